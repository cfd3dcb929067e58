/*
 * Keeps the items as separately allocated byte blocks behind an array of pointers, so inserting,
 * deleting and sorting move pointers and never the item bytes. Adding goes through BoundInsert,
 * which allocates the block, lets Grow make room and then links it in. The Bound functions are
 * reached through the pointers set by the constructor, while lookup, update and sort run in the
 * calling module because they neither allocate nor free item memory. FSorted ties Sort to IndexOf:
 * a change to the contents clears it, and IndexOf searches by halves only while it is set.
 */
#pragma once
// The code of TKDN_List, compiled into every module that uses a list.
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "wzeinfo/kdn_list.h"

namespace wz {

inline void TKDN_List::IndexError(int32_t index) {
#ifndef WZ_BUILDING_LIBRARY
  // A weak function that nothing defines has a null address, so this test tells whether the
  // library is linked.
  if (&TKDN_List::RaiseIndexError == nullptr)
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
#endif
  RaiseIndexError(index);
}

inline void TKDN_List::NoCompareItems() {
#ifndef WZ_BUILDING_LIBRARY
  if (&TKDN_List::RaiseNoCompareItems == nullptr) throw std::logic_error("CompareItemsがありません");
#endif
  RaiseNoCompareItems();
}

inline void* TKDN_List::AllocBlock(int64_t bytes) noexcept {
  // At least one byte is requested, so items of size 0 still get a block; null means that memory
  // ran out, which callers turn into std::bad_alloc.
  return ::operator new(static_cast<std::size_t>(bytes > 0 ? bytes : 1), std::nothrow);
}

inline void TKDN_List::Grow(TKDN_List* self) {
  if (self->FCount < self->FCapacity) return;
  // The pointer list's growth steps: +4 below 8 slots, +16 below 64, else a quarter more.
  int32_t delta = self->FCapacity > 64 ? self->FCapacity / 4 : (self->FCapacity > 8 ? 16 : 4);
  // Starting from empty, the capacity runs 0, 4, 8, 12, 28, 44, 60, 76, 95.
  int32_t capacity = self->FCapacity + delta;
  auto** list = static_cast<void**>(AllocBlock(static_cast<int64_t>(capacity) * sizeof(void*)));
  // Thrown before the old array is touched, so a failed growth leaves the list as it was.
  if (list == nullptr) throw std::bad_alloc();
  if (self->FCount > 0) std::memcpy(list, self->FList, sizeof(void*) * self->FCount);
  FreeBlock(self->FList);
  self->FList = list;
  self->FCapacity = capacity;
}

inline void TKDN_List::BoundInsert(TKDN_List* self, int32_t index, const void* item) {
  // An index equal to FCount is valid and appends.
  if (index < 0 || index > self->FCount) IndexError(index);
  void* block = AllocBlock(self->FSize);
  if (block == nullptr) throw std::bad_alloc();
  // The block is not in the list yet, so it must be freed here if growing fails.
  try {
    Grow(self);
  } catch (...) {
    FreeBlock(block);
    throw;
  }
  if (self->FSize > 0) std::memcpy(block, item, self->FSize);
  // With 3 items and index 1, the pointers in slots 1 and 2 move to slots 2 and 3.
  if (index < self->FCount)
    std::memmove(self->FList + index + 1, self->FList + index, sizeof(void*) * (self->FCount - index));
  self->FList[index] = block;
  ++self->FCount;
  self->FSorted = false;
}

inline int32_t TKDN_List::BoundAdd(TKDN_List* self, const void* item) {
  BoundInsert(self, self->FCount, item);
  return self->FCount - 1;
}

inline void TKDN_List::BoundDelete(TKDN_List* self, int32_t index) {
  if (index < 0 || index >= self->FCount) IndexError(index);
  FreeBlock(self->FList[index]);
  --self->FCount;
  // FCount is already lowered, so it equals the number of the last slot; deleting the last item
  // moves nothing. The array keeps its capacity.
  if (index < self->FCount)
    std::memmove(self->FList + index, self->FList + index + 1, sizeof(void*) * (self->FCount - index));
  self->FSorted = false;
}

inline void TKDN_List::BoundClear(TKDN_List* self) {
  if (self->FCount == 0) return;
  for (int32_t i = 0; i < self->FCount; ++i) FreeBlock(self->FList[i]);
  FreeBlock(self->FList);
  self->FList = nullptr;
  self->FCount = 0;
  self->FCapacity = 0;
  self->FSorted = false;
}

inline void TKDN_List::BoundAssign(TKDN_List* self, const TKDN_List* source) {
  // Without this test, clearing the list would destroy the very items to be copied.
  if (source == self) return;
  self->FClear(self);
  for (int32_t i = 0; i < source->FCount; ++i) {
    // Each copy is this list's item size; a shorter source item is padded with zero bytes.
    void* block = AllocBlock(self->FSize);
    if (block == nullptr) throw std::bad_alloc();
    std::memset(block, 0, self->FSize);
    // The smaller size bounds the copy: a 60-byte item going into a 40-byte one is cut to its
    // first 40 bytes.
    std::memcpy(block, source->FList[i], self->FSize < source->FSize ? self->FSize : source->FSize);
    try {
      Grow(self);
    } catch (...) {
      FreeBlock(block);
      throw;
    }
    self->FList[self->FCount++] = block;
  }
  self->FSorted = false;
}

inline void TKDN_List::BoundDestroy(TKDN_List* self) noexcept {
  for (int32_t i = 0; i < self->FCount; ++i) FreeBlock(self->FList[i]);
  // Deletes can leave an array with no items, which BoundClear skips, so the array is freed here
  // whatever the count.
  FreeBlock(self->FList);
  self->FList = nullptr;
  self->FCount = 0;
  self->FCapacity = 0;
}

inline void* TKDN_List::Items(int32_t index) const {
  if (index < 0 || index >= FCount) IndexError(index);
  return FList[index];
}

inline void TKDN_List::Update(int32_t index, const void* item) {
  std::memcpy(Items(index), item, FSize);
  // The new bytes may sort elsewhere.
  FSorted = false;
}

inline void TKDN_List::ItemByIndex(int32_t index, void* item) const { std::memcpy(item, Items(index), FSize); }

inline int32_t TKDN_List::IndexOf(const void* item) const {
  if (FCompareItems == nullptr) NoCompareItems();
  if (!FSorted) {
    for (int32_t i = 0; i < FCount; ++i)
      if (FCompareItems(FList[i], item) == 0) return i;
    return -1;
  }
  // The first of several equal items.
  int32_t lo = 0, hi = FCount - 1;
  bool hit = false;
  // A match does not stop the search but moves hi below it, so lo ends on the first equal item.
  // Seeking 5 in 2, 5, 5, 9: mid 1 matches and hi becomes 0, mid 0 is smaller and lo becomes 1,
  // which is returned.
  while (hi >= lo) {
    int32_t mid = (lo + hi) / 2;
    int32_t c = FCompareItems(FList[mid], item);
    if (c < 0) {
      lo = mid + 1;
    } else {
      if (c == 0) hit = true;
      hi = mid - 1;
    }
  }
  return hit ? lo : -1;
}

inline void TKDN_List::Sort() {
  if (FCompareItems == nullptr) NoCompareItems();
  // A merge by index bounds: the host's callback may not be a consistent order, and the standard
  // sorts then read past the ends of the array.
  std::vector<void*> from(FList, FList + FCount), to(from.size());
  const size_t n = from.size();
  // Each pass merges neighbouring runs of width items, and the right item goes first only when
  // strictly smaller, so equal items keep their order. With 5 items the widths are 1, 2 and 4; a
  // run without a partner is just copied.
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = lo + width < n ? lo + width : n, hi = lo + 2 * width < n ? lo + 2 * width : n;
      size_t a = lo, b = mid, out = lo;
      while (a < mid && b < hi) to[out++] = FCompareItems(from[b], from[a]) < 0 ? from[b++] : from[a++];
      while (a < mid) to[out++] = from[a++];
      while (b < hi) to[out++] = from[b++];
    }
    from.swap(to);
  }
  // The list's own array is written only here, so an exception from the callback leaves the old
  // order intact.
  if (n > 0) std::memcpy(FList, from.data(), n * sizeof(void*));
  FSorted = true;
}

}  // namespace wz
