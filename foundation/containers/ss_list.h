#pragma once
#include <cstdint>
#include <memory>

#include "foundation/containers/ss_array.h"
#include "foundation/containers/ss_iterator.h"

namespace wz {

// One link of a list. A plain cell keeps no back link: Prev is the sentinel.
class TssListCell : public TObject {
  WZ_CLASS(TssListCell, TObject)

public:
  explicit TssListCell(TObject* item = nullptr);
  TObject* Item() const { return FItem; }
  virtual TssListCell* Next() const { return FNextCell; }
  virtual void SetNext(TssListCell* cell);
  virtual TssListCell* Prev() const;
  virtual void SetPrev(TssListCell* cell);

  // The process-wide end cell: item nil, Next itself. Walking past either end of any list lands
  // here, so a walk yields nil instead of failing.
  static TssListCell* Sentinel();

protected:
  struct Tag {};
  explicit TssListCell(Tag);  // the sentinel: linked to itself

private:
  TssListCell* FNextCell;
  TObject* FItem;
};

// The cell of TssList: it has no Prev at all.
class TssSListCell : public TssListCell {
  WZ_CLASS(TssSListCell, TssListCell)

public:
  using TssListCell::TssListCell;
  TssListCell* Prev() const override;
  void SetPrev(TssListCell* cell) override;
};

class TssListIterator;

// Singly linked object list with an optional sort order. Index operations never raise:
// out-of-range ones answer nil or do nothing.
class TssCustomList : public TObject {
  WZ_CLASS(TssCustomList, TObject)

public:
  TssCustomList();
  explicit TssCustomList(TssObjCompare compare);
  ~TssCustomList() override;
  TssCustomList(const TssCustomList&) = delete;
  TssCustomList& operator=(const TssCustomList&) = delete;

  int Count() const { return FCount; }
  bool IsOwner() const { return FIsOwner; }
  virtual void SetIsOwner(bool value) { FIsOwner = value; }
  bool OwnsObjects() const { return FIsOwner; }
  void SetOwnsObjects(bool value) { SetIsOwner(value); }

  virtual TObject* GetItem(int index) const;
  virtual void Clear();
  // Unlinks the first cell holding item without freeing the item; nil when absent.
  virtual TObject* Extract(TObject* item);
  virtual int IndexOf(const TObject* item) const;
  // The list's own walking position.
  virtual TObject* First();
  virtual TObject* Last();
  virtual TObject* Next();
  virtual TObject* Prev();
  virtual void Add(TObject* item) = 0;
  virtual TObject* Delete(int index) = 0;
  virtual void Exchange(int index1, int index2) = 0;
  virtual void Insert(int index, TObject* item) = 0;
  virtual void Move(int curIndex, int newIndex) = 0;
  // Deletes the first cell holding item: the item when the list does not own it, else nil.
  virtual TObject* Remove(TObject* item);

  std::unique_ptr<TssListIterator> CreateIterator() const;

protected:
  virtual TssListCell* FindCell(const TObject* item, int& index) const;
  // The cell at position k: -1 the head cell, Count-1 the last, the sentinel outside.
  TssListCell* CellAt(int k) const;
  // Called before a cell is freed; keeps positions off freed cells.
  void Forget(TssListCell* cell, TssListCell* before);

  bool FIsOwner = false;
  TssObjCompare FCompare;
  bool FSorted = false;
  TssListCell* FLastCell = nullptr;
  std::unique_ptr<TssListCell> FRootCell;
  int FCount = 0;
  TssListCell* FCurrCell;
  // Bumped whenever a cell is freed; iterators made before then stop instead of touching it.
  std::shared_ptr<uint64_t> FCellGeneration;
};

class TssList : public TssCustomList {
  WZ_CLASS(TssList, TssCustomList)

public:
  TssList();
  explicit TssList(TssObjCompare compare);
  ~TssList() override;

  TObject* Prev() override;
  // Sorted: after every item that compares equal or lower.
  void Add(TObject* item) override;
  TObject* Delete(int index) override;
  void Exchange(int index1, int index2) override;
  // Ignores the sort order; an index outside 0..Count inserts nothing.
  void Insert(int index, TObject* item) override;
  void Move(int curIndex, int newIndex) override;
};

// Walks a list from its head cell. It remembers the last cell of the moment it was made; once a
// cell of the list has been freed (or the list is gone) it answers as if at the end.
class TssListIterator : public TssIterator {
  WZ_CLASS(TssListIterator, TssIterator)

public:
  TssListIterator(TssListCell* root, TssListCell* last, std::shared_ptr<uint64_t> generation);
  bool HasNext() override;
  TObject* Next() override;
  bool hasPrev() override;
  TObject* First() override;
  TObject* Prev() override;
  TObject* Last() override;

private:
  bool Valid() const;

  TssListCell* FRootCell;
  TssListCell* FCurrCell;
  TssListCell* FLastCell;
  std::shared_ptr<uint64_t> FGeneration;
  uint64_t FSeen;
};

}  // namespace wz
