#pragma once
// The data type of a column in the readers' and writers' item tables.
#include <cstdint>

namespace wz {

enum TDbDataType : uint8_t { ddtInt, ddtSmallint, ddtNumeric, ddtChar, ddtDate, ddtTimeStamp, ddtBlob };

}  // namespace wz
