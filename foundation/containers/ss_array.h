#pragma once
#include <functional>
#include <memory>

#include "foundation/containers/ss_iterator.h"
#include "platform/rtl/list.h"

namespace wz {

// Negative, zero or positive as item1 sorts before, equal to or after item2.
using TssObjCompare = std::function<int(TObject* item1, TObject* item2)>;

class TssArrayIterator;

// Indexed array of object references over a TList; index errors are the list's.
class TssCustomArray : public TObject {
  WZ_CLASS(TssCustomArray, TObject)

public:
  TssCustomArray() = default;
  TssCustomArray(const TssCustomArray&) = delete;
  TssCustomArray& operator=(const TssCustomArray&) = delete;

  virtual TObject* GetObject(int index) const { return static_cast<TObject*>(fArray.Get(index)); }
  virtual void SetObject(int index, TObject* item) { fArray.Put(index, item); }
  virtual int Capacity() const { return fArray.Capacity(); }
  virtual void SetCapacity(int value) { fArray.SetCapacity(value); }
  virtual int Count() const { return fArray.Count(); }
  virtual void SetCount(int value) { fArray.SetCount(value); }
  virtual void Clear() { fArray.Clear(); }
  virtual void Exchange(int index1, int index2) { fArray.Exchange(index1, index2); }
  virtual void Move(int curIndex, int newIndex) { fArray.Move(curIndex, newIndex); }
  virtual void Pack() { fArray.Pack(); }
  TssCustomArray* Expand();
  // Item 0 / item Count-1, nil when empty.
  TObject* First();
  TObject* Last();
  void Sort(const TssObjCompare& compare);
  // First index whose item is not nil and compares equal to item; -1 when none.
  int Find(TObject* item, const TssObjCompare& compare) const;

protected:
  TList fArray;
  int fIndex = 0;
};

// The array that frees its items on Delete, Remove, Clear, a shrinking Count and destruction
// while IsOwner is set.
class TssArray : public TssCustomArray {
  WZ_CLASS(TssArray, TssCustomArray)

public:
  TssArray() = default;
  ~TssArray() override;

  bool IsOwner() const { return fOwner; }
  void SetIsOwner(bool value) { fOwner = value; }

  void SetCapacity(int value) override;
  void SetCount(int value) override;
  void Clear() override;
  virtual int Add(TObject* item);
  // A non-owning array returns the item; an owning one frees it and returns nil.
  virtual TObject* Delete(int index);
  virtual int Remove(TObject* item);
  virtual int IndexOf(const TObject* item) const;
  virtual int Insert(int index, TObject* item);

  std::unique_ptr<TssArrayIterator> CreateIterator();

private:
  bool fOwner = false;
};

class TssArrayIterator : public TssIterator {
  WZ_CLASS(TssArrayIterator, TssIterator)

public:
  explicit TssArrayIterator(TssArray* ary) : FArray(ary) {}
  bool HasNext() override;
  TObject* Next() override;
  bool hasPrev() override;
  TObject* First() override;
  TObject* Prev() override;
  TObject* Last() override;
  // true: positioned after the last item, for a walk with hasPrev/Prev; false: before the first.
  void SetReverse(bool value);

private:
  TssArray* FArray;
  int FIndex = -1;
};

}  // namespace wz
