/*
 * Fits a record to a list whose items may have another size, both counted in bytes. Adding adapts
 * the record, while the check lets a writer refuse short items before it reads any.
 */
#include "records/base/kdn_list_records.h"

#include <cstring>
#include <vector>

#include "platform/rtl/format.h"
#include "wzeinfo/errors.h"

namespace wz {

void AddRecord(TKDN_List& list, const void* record, std::size_t recordSize) {
  if (static_cast<std::size_t>(list.Size()) <= recordSize) {
    list.Add(record);  // the list copies its own item size
    return;
  }
  // Passing the record itself would let the list read past its end; an 80-byte record in a
  // 100-byte item gets 20 zero bytes.
  std::vector<unsigned char> item(static_cast<std::size_t>(list.Size()), 0);
  std::memcpy(item.data(), record, recordSize);
  list.Add(item.data());
}

void RequireItemsHold(const TKDN_List& list, std::size_t recordSize) {
  if (static_cast<std::size_t>(list.Size()) >= recordSize) return;
  throw EArgumentException(Format(u"リストの項目の大きさ %d バイトでは %d バイトの記録を書けません",
                                  {list.Size(), static_cast<int32_t>(recordSize)}));
}

}  // namespace wz
