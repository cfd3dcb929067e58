#pragma once
// Sparse containers of the string grid: a row of cells or the rows of a grid take room only for
// the indexes that hold something.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl/component.h"
#include "platform/vcl/persistent.h"

namespace wz {

// Raises EListError "リストのインデックスが範囲を超えています (Index)".
[[noreturn]] void ListIndexError(int Index);

// Sections of 16 or 256 pointers.
enum class TSPAQuantum { SPASmall, SPALarge };
// Called with each present item in index order; a non-zero result stops the walk.
using TSPAApply = std::function<int(int Index, void* Item)>;

// A two-level array of pointers: a directory of sections, a section made when an index in it is
// first made present. Items are not owned.
class TSparsePointerArray : public TObject {
  WZ_CLASS(TSparsePointerArray, TObject)
public:
  explicit TSparsePointerArray(TSPAQuantum Quantum);
  // The item, nil for an index never made present; the last read is cached.
  void* GetAt(int Index);
  // The slot of Index, its section made on demand. Raises EListError beyond the directory's
  // 65,535 sections (and for a negative index).
  void*& MakeAt(int Index);
  // Stores Item (nil clears the slot and lowers HighBound to the highest index still holding one).
  void PutAt(int Index, void* Item);
  int ForAll(const TSPAApply& ApplyFunction) const;
  int HighBound() const { return FHighBound; }
  int SectionSize() const { return FSectionSize; }

private:
  static constexpr int kMaxSections = 65535;
  std::vector<std::unique_ptr<void*[]>> secDir;
  uint16_t indexMask;
  uint16_t secShift;
  int FHighBound = -1;
  uint16_t FSectionSize;
  int cachedIndex = -1;
  void* cachedPointer = nullptr;
};

// A list over a sparse array: Count is one past the highest stored item (or as Insert and Delete
// leave it). Items are not owned.
class TSparseList : public TObject {
  WZ_CLASS(TSparseList, TObject)
public:
  explicit TSparseList(TSPAQuantum Quantum);
  int Count() const { return FCount; }
  void* Get(int Index);
  void Put(int Index, void* Item);
  void Insert(int Index, void* Item);
  void Delete(int Index);
  void Exchange(int Index1, int Index2);
  void Move(int CurIndex, int NewIndex);
  int ForAll(const TSPAApply& ApplyFunction) const { return FList->ForAll(ApplyFunction); }
  void Clear();
  TSPAQuantum Quantum() const { return FQuantum; }

protected:
  virtual void Error(int Index) const { ListIndexError(Index); }

private:
  std::unique_ptr<TSparsePointerArray> FList;
  int FCount = 0;
  TSPAQuantum FQuantum;
};

// A sparse list of strings with objects; an absent item reads as the empty string and nil.
// Streams its items as the property "List": the number of items, then index and string of each.
class TStringSparseList : public TPersistent {
  WZ_CLASS(TStringSparseList, TPersistent)
public:
  explicit TStringSparseList(TSPAQuantum Quantum);
  ~TStringSparseList() override;
  int Count() const { return FList->Count(); }
  String Get(int Index) const;
  TObject* GetObject(int Index) const;
  // An empty string without an object removes the item.
  void Put(int Index, const String& S);
  void PutObject(int Index, TObject* AObject);
  void Insert(int Index, const String& S);
  int Add(const String& S);
  void Delete(int Index);
  void Exchange(int Index1, int Index2);
  // Moves item From to To, the ones between shifting by one.
  void Move(int CurIndex, int NewIndex);
  void Clear();
  // The stored items in index order; a non-zero result of Do stops the walk.
  int ForAll(const std::function<int(int Index, const String& S, TObject* Object)>& Do) const;
  TSparseList& List() { return *FList; }
  TNotifyEvent OnChange;

  bool ReadProperty(const String& Name, const TPropValue& Value) override;

protected:
  virtual void Changed();
  // Raises EStringSparseListError "未定義の項目に対する PutObject です".
  [[noreturn]] virtual void Error();
  void DefineProperties(TPropertyWriter& Writer) const override;

private:
  struct TStrItem {
    TObject* FObject;
    String FString;
  };
  TStrItem* Item(int Index) const { return static_cast<TStrItem*>(FList->Get(Index)); }
  std::unique_ptr<TSparseList> FList;
};

}  // namespace wz
