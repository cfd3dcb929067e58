#include "records/rates/bonus_caps.h"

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

}  // namespace wz
