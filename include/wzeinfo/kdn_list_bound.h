#pragma once
// The allocating operations of TKDN_List, compiled into every module that creates a list.
#include <cstring>
#include <new>

#include "wzeinfo/kdn_list.h"

namespace wz {

inline void* TKDN_List::AllocBlock(int64_t bytes) noexcept {
  return ::operator new(static_cast<std::size_t>(bytes > 0 ? bytes : 1), std::nothrow);
}

inline void TKDN_List::Grow(TKDN_List* self) {
  if (self->FCount < self->FCapacity) return;
  // The pointer list's growth steps: +4 below 8 slots, +16 below 64, else a quarter more.
  int32_t delta = self->FCapacity > 64 ? self->FCapacity / 4 : (self->FCapacity > 8 ? 16 : 4);
  int32_t capacity = self->FCapacity + delta;
  auto** list = static_cast<void**>(AllocBlock(static_cast<int64_t>(capacity) * sizeof(void*)));
  if (list == nullptr) throw std::bad_alloc();
  if (self->FCount > 0) std::memcpy(list, self->FList, sizeof(void*) * self->FCount);
  FreeBlock(self->FList);
  self->FList = list;
  self->FCapacity = capacity;
}

inline void TKDN_List::BoundInsert(TKDN_List* self, int32_t index, const void* item) {
  if (index < 0 || index > self->FCount) RaiseIndexError(index);
  void* block = AllocBlock(self->FSize);
  if (block == nullptr) throw std::bad_alloc();
  try {
    Grow(self);
  } catch (...) {
    FreeBlock(block);
    throw;
  }
  if (self->FSize > 0) std::memcpy(block, item, self->FSize);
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
  if (index < 0 || index >= self->FCount) RaiseIndexError(index);
  FreeBlock(self->FList[index]);
  --self->FCount;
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
  if (source == self) return;
  self->FClear(self);
  for (int32_t i = 0; i < source->FCount; ++i) {
    // Each copy is this list's item size; a shorter source item is padded with zero bytes.
    void* block = AllocBlock(self->FSize);
    if (block == nullptr) throw std::bad_alloc();
    std::memset(block, 0, self->FSize);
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
  FreeBlock(self->FList);
  self->FList = nullptr;
  self->FCount = 0;
  self->FCapacity = 0;
}

}  // namespace wz
