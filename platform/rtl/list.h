#pragma once
#include <functional>
#include <vector>

#include "platform/rtl/object.h"

namespace wz {

// The platform's list of untyped pointers. Index errors raise EListError
// "List index out of bounds (n)"; the capacity and count writers have their own texts.
class TList : public TObject {
  WZ_CLASS(TList, TObject)

public:
  using TListSortCompare = std::function<int(void*, void*)>;

  int Count() const { return static_cast<int>(FItems.size()); }
  void SetCount(int count);  // new entries are nil
  int Capacity() const { return FCapacity; }
  void SetCapacity(int capacity);

  void* Get(int index) const;
  void Put(int index, void* item);
  void* operator[](int index) const { return Get(index); }

  int Add(void* item);
  void Insert(int index, void* item);  // index = Count appends
  void Delete(int index);
  int Remove(void* item);     // former index or -1
  void* Extract(void* item);  // the item when found, else nil
  int IndexOf(const void* item) const;
  void Clear();
  void Exchange(int a, int b);
  void Move(int from, int to);
  void Pack();  // drops nil entries
  TList* Expand();
  void* First() const;  // raise on an empty list, as the platform does
  void* Last() const;
  void Sort(const TListSortCompare& compare);

private:
  void CheckIndex(int index) const;
  void Grow();

  std::vector<void*> FItems;
  int FCapacity = 0;
};

}  // namespace wz
