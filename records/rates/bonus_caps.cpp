/*
 * Limits a bonus to a statutory cap and tells from a date which generation of tables applies. Both
 * bonus functions fetch a cap by index, 0 for KenpoStdBonus and 2 for KouseiStdBonus, and leave
 * the cutting and capping to CappedBonus. No state is kept between calls.
 */
#include "records/rates/bonus_caps.h"

#include "dbaccess/number_routines.h"
#include "foundation/calendar/date_object.h"
#include "platform/rtl/exception.h"

namespace wz {

namespace {

constexpr int32_t kNoCap = INT32_MIN;
constexpr int32_t kPerPayment[] = {2000000, 2000000, 1500000, 1500000, kNoCap};
constexpr int32_t kYear2007[] = {5400000, 5400000, kNoCap, kNoCap, kNoCap};
constexpr int32_t kYear2016[] = {5730000, 5730000, kNoCap, kNoCap, kNoCap};

void CheckIndex(uint8_t index) {
  if (index > 4) throw ERangeError(u"Range check error");
}

}  // namespace

int32_t StdBonusLimit(uint8_t index) {
  CheckIndex(index);
  return kPerPayment[index];
}

int32_t StdBonusYearLimit(const TssDate* date, uint8_t index) {
  CheckIndex(index);
  if (date == nullptr || date->IsEmpty() || date->Compare(TssDate::CreateFromSeireki(2016, 4, 1)) >= 0)
    return kYear2016[index];
  return kYear2007[index];
}

bool UsesRateTable2016(const TssDate* date) {
  if (!date || date->IsEmpty()) return true;
  TssDate from = TssDate::CreateFromSeireki(2016, 10, 1);
  // The added month moves the boundary to 2016-11-01, so 2016-10-31 still gives false.
  from.AddM(1, false);
  return date->Compare(from) >= 0;
}

namespace {

Currency CappedBonus(int32_t cap, Currency amount) {
  // Through KouseiStdBonus, 1,623,400 is cut to 1,623,000 and then capped at 1,500,000, while
  // 1,234,567 comes back as 1,234,000.
  Currency truncated = Currency::FromDouble(WZInfo_Func::TruncAtDigit(3, amount.ToExtended()));
  if (cap == INT32_MIN) return truncated;  // no cap
  return truncated < Currency(cap) ? truncated : Currency(cap);
}

}  // namespace

Currency KenpoStdBonus(bool byDate, const TssDate* date, Currency amount) {
  return CappedBonus(byDate ? StdBonusYearLimit(date, 0) : StdBonusLimit(0), amount);
}

Currency KouseiStdBonus(Currency amount) { return CappedBonus(StdBonusLimit(2), amount); }

}  // namespace wz
