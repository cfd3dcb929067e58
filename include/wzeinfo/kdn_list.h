#pragma once
// The list that crosses the interface. The creator states the item size; the list owns byte copies
// of the items. Every operation that allocates or frees item memory goes through functions that
// the constructor binds in the creating module, so that memory is always allocated and released by
// the module that created the list, whichever module calls.
// An export that fills a list copies each record into an item of the list's size: a larger item
// holds the record followed by zero bytes, a smaller one the record's first bytes. An export that
// writes from a list refuses items smaller than its record (EArgumentException), writing nothing.
#include <cstdint>
#include <type_traits>

#include "wzeinfo/export.h"

namespace wz {

// Negative when item1 sorts before item2, 0 when equal, positive otherwise.
using TKDN_CompareItems = int32_t (*)(const void* item1, const void* item2);

// All of the list's code is inline and compiled into each module on its own (hidden, so that one
// module's copy never replaces another's): a host that loads the library with dlopen uses a list
// from this header alone. Index and compare errors raise the library's EListError and Exception
// where the library is linked; in a module without it they are std::out_of_range and
// std::logic_error with the same texts.
class WZ_EXPORT TKDN_List {
public:
  WZ_LOCAL explicit TKDN_List(int32_t size) noexcept
      : FSize(size < 0 ? 0 : size),
        FAdd(&BoundAdd),
        FInsert(&BoundInsert),
        FClear(&BoundClear),
        FDelete(&BoundDelete),
        FAssign(&BoundAssign),
        FDestroy(&BoundDestroy) {}
  WZ_LOCAL ~TKDN_List() { FDestroy(this); }
  TKDN_List(const TKDN_List&) = delete;
  TKDN_List& operator=(const TKDN_List&) = delete;

  // Copies Size() bytes of item and appends them; returns the new index.
  WZ_LOCAL int32_t Add(const void* item) { return FAdd(this, item); }
  WZ_LOCAL void Insert(int32_t index, const void* item) { FInsert(this, index, item); }
  // Frees every item; an empty list stays as it is (sorted flag included).
  WZ_LOCAL void Clear() { FClear(this); }
  WZ_LOCAL void Delete(int32_t index) { FDelete(this, index); }
  // Clear, then a copy of each of source's items (Size() bytes of this list each).
  WZ_LOCAL void Assign(const TKDN_List& source) { FAssign(this, &source); }

  WZ_LOCAL void Update(int32_t index, const void* item);
  WZ_LOCAL void ItemByIndex(int32_t index, void* item) const;
  // Address of the item in place.
  WZ_LOCAL void* Items(int32_t index) const;
  // Index of an item equal by the compare callback, -1 when none; binary after Sort.
  WZ_LOCAL int32_t IndexOf(const void* item) const;
  WZ_LOCAL void Sort();

  WZ_LOCAL int32_t Count() const { return FCount; }
  WZ_LOCAL int32_t Capacity() const { return FCapacity; }
  WZ_LOCAL int32_t Size() const { return FSize; }
  WZ_LOCAL bool Sorted() const { return FSorted; }
  WZ_LOCAL void SetSorted(bool value) { FSorted = value; }
  WZ_LOCAL TKDN_CompareItems CompareItems() const { return FCompareItems; }
  WZ_LOCAL void SetCompareItems(TKDN_CompareItems compare) {
    FCompareItems = compare;
    FSorted = false;
  }

  // The library's errors, defined in the library. Outside the library's own build they are weak, so
  // that a module without the library links and takes the standard exceptions instead.
#ifdef WZ_BUILDING_LIBRARY
  [[noreturn]] static void RaiseIndexError(int32_t index);
  [[noreturn]] static void RaiseNoCompareItems();
#else
  [[noreturn]] __attribute__((weak)) static void RaiseIndexError(int32_t index);
  [[noreturn]] __attribute__((weak)) static void RaiseNoCompareItems();
#endif

private:
  [[noreturn]] WZ_LOCAL static void IndexError(int32_t index);
  [[noreturn]] WZ_LOCAL static void NoCompareItems();
  WZ_LOCAL static void* AllocBlock(int64_t bytes) noexcept;
  WZ_LOCAL static void FreeBlock(void* block) noexcept { ::operator delete(block); }
  WZ_LOCAL static void Grow(TKDN_List* self);
  WZ_LOCAL static int32_t BoundAdd(TKDN_List* self, const void* item);
  WZ_LOCAL static void BoundInsert(TKDN_List* self, int32_t index, const void* item);
  WZ_LOCAL static void BoundClear(TKDN_List* self);
  WZ_LOCAL static void BoundDelete(TKDN_List* self, int32_t index);
  WZ_LOCAL static void BoundAssign(TKDN_List* self, const TKDN_List* source);
  WZ_LOCAL static void BoundDestroy(TKDN_List* self) noexcept;

  void** FList = nullptr;
  int32_t FCount = 0;
  int32_t FCapacity = 0;
  TKDN_CompareItems FCompareItems = nullptr;
  int32_t FSize;
  bool FSorted = false;
  int32_t (*FAdd)(TKDN_List*, const void*);
  void (*FInsert)(TKDN_List*, int32_t, const void*);
  void (*FClear)(TKDN_List*);
  void (*FDelete)(TKDN_List*, int32_t);
  void (*FAssign)(TKDN_List*, const TKDN_List*);
  void (*FDestroy)(TKDN_List*) noexcept;
};

static_assert(std::is_standard_layout_v<TKDN_List>, "host and library share the layout");

}  // namespace wz

#include "wzeinfo/kdn_list_bound.h"
