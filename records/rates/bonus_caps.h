#pragma once
#include <cstdint>

#include "platform/rtl/currency.h"

namespace wz {

class TssDate;

// Caps of the standard bonus amount in yen by index 0..4; -2147483648 means no cap. An index
// above 4 raises ERangeError.
int32_t StdBonusLimit(uint8_t index);
// The yearly cap: dates before 2016-04-01 take the older table; a nil or empty date the newer.
int32_t StdBonusYearLimit(const TssDate* date, uint8_t index);

// Whether the rate tables of 2016 apply on a date (from November 2016; a nil or empty date too).
bool UsesRateTable2016(const TssDate* date);
// The standard bonus amount: cut to thousands of yen, then capped per payment or per year.
Currency KenpoStdBonus(bool byDate, const TssDate* date, Currency amount);
Currency KouseiStdBonus(Currency amount);

}  // namespace wz
