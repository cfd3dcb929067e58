#pragma once
// Records in a host's list whose item size is not the record's. A larger item gets the record and
// zero bytes after it; a smaller one, on a read, the record's first bytes, as many as the item
// holds; a write refuses items too small to hold the record, so that no row is made of a part of one.
#include <cstddef>

#include "wzeinfo/kdn_list.h"

namespace wz {

void AddRecord(TKDN_List& list, const void* record, std::size_t recordSize);
template <class R>
void AddRecord(TKDN_List& list, const R& record) {
  AddRecord(list, &record, sizeof record);
}

// Raises EArgumentException when the list's items are smaller than the record.
void RequireItemsHold(const TKDN_List& list, std::size_t recordSize);

}  // namespace wz
