#include "wzeinfo/kdn_list.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"

namespace wz {

void TKDN_List::RaiseIndexError(int32_t index) { throw EListError(Format(u"List index out of bounds (%d)", index)); }

void TKDN_List::RaiseNoCompareItems() { throw Exception(u"CompareItemsがありません"); }

void* TKDN_List::Items(int32_t index) const {
  if (index < 0 || index >= FCount) RaiseIndexError(index);
  return FList[index];
}

void TKDN_List::Update(int32_t index, const void* item) {
  std::memcpy(Items(index), item, FSize);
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
      hi = mid - 1;
    }
  }
  return hit ? lo : -1;
}

void TKDN_List::Sort() {
  if (FCompareItems == nullptr) RaiseNoCompareItems();
  // A merge by index bounds: the host's callback may not be a consistent order, and the standard
  // sorts then read past the ends of the array.
  std::vector<void*> from(FList, FList + FCount), to(from.size());
  const size_t n = from.size();
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t a = lo, b = mid, out = lo;
      while (a < mid && b < hi) to[out++] = FCompareItems(from[b], from[a]) < 0 ? from[b++] : from[a++];
      while (a < mid) to[out++] = from[a++];
      while (b < hi) to[out++] = from[b++];
    }
    from.swap(to);
  }
  std::copy(from.begin(), from.end(), FList);
  FSorted = true;
}

}  // namespace wz
