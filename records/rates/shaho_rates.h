#pragma once
// Health-insurance and welfare-pension rates in force on a date, per mille, from the rate tables of
// the database the caller names (the common database).
#include "platform/rtl/currency.h"
#include "platform/rtl/string.h"

namespace wz {

class TssDate;
class TWzNum;

// Current rate (IsNext False: the last row on or before Date) or next rate (the first row after).
// A nil date, and a prefecture outside 1 to 47 from 2009-09-01 on, give 0.
Currency ShahoKenpoRate(const String& dbName, const TssDate* date, const TWzNum* toDoFuKenCD, bool isNext);
Currency ShahoKouseiIppanRate(const String& dbName, const TssDate* date, bool isNext);
Currency ShahoKouseiKounaiRate(const String& dbName, const TssDate* date, bool isNext);
// Half the rate, rounded to four decimals with ties to even.
Currency ShahoKenpoRateHalf(const String& dbName, const TssDate* date, const TWzNum* toDoFuKenCD, bool isNext);
Currency ShahoKouseiIppanRateHalf(const String& dbName, const TssDate* date, bool isNext);
Currency ShahoKouseiKounaiRateHalf(const String& dbName, const TssDate* date, bool isNext);
// NextDate := the first rate change after Date (1899-12-30 when there is none); nothing happens
// unless both dates are given.
void ShahoNextTekiyouDate(const String& dbName, const TssDate* date, TssDate* nextDate);

}  // namespace wz
