/*
 * Keeps an array of pointers to items of FSize bytes each, and copies items in and out whole.
 * Searching depends on FSorted: Sort sets it and Update clears it, so IndexOf uses bisection on
 * ordered items and a plain scan otherwise. Sort and IndexOf need FCompareItems and raise without
 * it.
 */
#include "wzeinfo/kdn_list.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"

namespace wz {

void TKDN_List::RaiseIndexError(int32_t index) {
  throw EListError(Format(u"List index out of bounds (%d)", index));
}

void TKDN_List::RaiseNoCompareItems() { throw Exception(u"CompareItemsがありません"); }

void* TKDN_List::Items(int32_t index) const {
  if (index < 0 || index >= FCount) RaiseIndexError(index);
  return FList[index];
}

void TKDN_List::Update(int32_t index, const void* item) {
  std::memcpy(Items(index), item, FSize);
  // The new bytes may break the order that bisection in IndexOf relies on.
  FSorted = false;
}

void TKDN_List::ItemByIndex(int32_t index, void* item) const { std::memcpy(item, Items(index), FSize); }

int32_t TKDN_List::IndexOf(const void* item) const {
  if (FCompareItems == nullptr) RaiseNoCompareItems();
  if (!FSorted) {
    for (int32_t i = 0; i < FCount; ++i)
      if (FCompareItems(FList[i], item) == 0) return i;
    return -1;
  }
  // The first of several equal items.
  int32_t lo = 0, hi = FCount - 1;
  bool hit = false;
  while (hi >= lo) {
    int32_t mid = (lo + hi) / 2;
    int32_t c = FCompareItems(FList[mid], item);
    if (c < 0) {
      lo = mid + 1;
    } else {
      if (c == 0) hit = true;
      // A match does not stop the search, since an equal item may lie further left. Searching 1,
      // 3, 3, 5 for 3 hits at mid 1, then finds 1 smaller at mid 0 and ends with lo = 1.
      hi = mid - 1;
    }
  }
  return hit ? lo : -1;
}

void TKDN_List::Sort() {
  if (FCompareItems == nullptr) RaiseNoCompareItems();
  TKDN_CompareItems compare = FCompareItems;
  if (FCount > 1)
    std::sort(FList, FList + FCount, [compare](const void* a, const void* b) { return compare(a, b) < 0; });
  FSorted = true;
}

}  // namespace wz
