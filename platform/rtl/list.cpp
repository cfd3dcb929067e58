/*
 * Implements a pointer list on a std::vector while keeping its own capacity figure, FCapacity,
 * apart from the vector's. Count never exceeds FCapacity: Add and Insert grow first when the two
 * are equal, and SetCount raises the capacity before it resizes. The list stores pointers alone,
 * so removing an entry does not free the object behind it.
 */
#include "platform/rtl/list.h"

#include <algorithm>

#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"

namespace wz {

namespace {

constexpr int MaxListSize = 0x7FFFFFFF / 16;

[[noreturn]] void IndexError(int index) { throw EListError(Format(u"List index out of bounds (%d)", index)); }

}  // namespace

void TList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) IndexError(index);
}

void TList::Grow() {
  // The step rises with the size: an empty list grows through 4, 8, 12, 28, 44, 60, 76 and 95.
  int delta = FCapacity > 64 ? FCapacity / 4 : (FCapacity > 8 ? 16 : 4);
  SetCapacity(FCapacity + delta);
}

void TList::SetCapacity(int capacity) {
  if (capacity < Count() || capacity > MaxListSize)
    throw EListError(Format(u"List capacity out of bounds (%d)", capacity));
  FCapacity = capacity;
  // reserve does not shrink, so a lower capacity changes FCapacity but releases no memory.
  FItems.reserve(capacity);
}

void TList::SetCount(int count) {
  if (count < 0 || count > MaxListSize) throw EListError(Format(u"List count out of bounds (%d)", count));
  if (count > FCapacity) SetCapacity(count);
  FItems.resize(count, nullptr);
}

void* TList::Get(int index) const {
  CheckIndex(index);
  return FItems[index];
}

void TList::Put(int index, void* item) {
  CheckIndex(index);
  FItems[index] = item;
}

int TList::Add(void* item) {
  if (Count() == FCapacity) Grow();
  FItems.push_back(item);
  return Count() - 1;
}

void TList::Insert(int index, void* item) {
  // An index equal to Count is valid here, so CheckIndex, which rejects it, does not fit.
  if (index < 0 || index > Count()) IndexError(index);
  if (Count() == FCapacity) Grow();
  FItems.insert(FItems.begin() + index, item);
}

void TList::Delete(int index) {
  CheckIndex(index);
  FItems.erase(FItems.begin() + index);
}

int TList::Remove(void* item) {
  int index = IndexOf(item);
  if (index >= 0) Delete(index);
  return index;
}

void* TList::Extract(void* item) {
  int index = IndexOf(item);
  if (index < 0) return nullptr;
  Delete(index);
  return item;
}

// The search is linear and the first of several equal pointers wins, which also decides what
// Remove and Extract take out.
int TList::IndexOf(const void* item) const {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TList::Clear() {
  FItems.clear();
  FItems.shrink_to_fit();
  FCapacity = 0;
}

void TList::Exchange(int a, int b) {
  CheckIndex(a);
  CheckIndex(b);
  std::swap(FItems[a], FItems[b]);
}

// The target is the item's final position, counted after the gap has closed: moving 0 to 2 in A B
// C D gives B C A D. Equal indexes return before the range checks and so raise nothing.
void TList::Move(int from, int to) {
  if (from == to) return;
  CheckIndex(from);
  CheckIndex(to);
  void* item = FItems[from];
  FItems.erase(FItems.begin() + from);
  FItems.insert(FItems.begin() + to, item);
}

void TList::Pack() { FItems.erase(std::remove(FItems.begin(), FItems.end(), nullptr), FItems.end()); }

TList* TList::Expand() {
  if (Count() == FCapacity) Grow();
  return this;
}

void* TList::First() const { return Get(0); }
void* TList::Last() const { return Get(Count() - 1); }

void TList::Sort(const TListSortCompare& compare) {
  // A merge sort stays inside the array even when a caller's compare function is inconsistent.
  std::stable_sort(FItems.begin(), FItems.end(), [&](void* a, void* b) { return compare(a, b) < 0; });
}

}  // namespace wz
