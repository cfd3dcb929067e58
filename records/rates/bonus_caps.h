#pragma once
#include <cstdint>

namespace wz {

class TssDate;

// Caps of the standard bonus amount in yen by index 0..4; -2147483648 means no cap. An index
// above 4 raises ERangeError.
int32_t StdBonusLimit(uint8_t index);
// The yearly cap: dates before 2016-04-01 take the older table; a nil or empty date the newer.
int32_t StdBonusYearLimit(const TssDate* date, uint8_t index);

}  // namespace wz
