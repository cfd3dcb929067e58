/*
 * Checks the standard-bonus caps, picked by index and, for the yearly one, also by date: at index
 * 0 the year cap steps from 5,400,000 to 5,730,000 on 2016-04-01, and at index 1 an empty or null
 * date gives the later amount.
 */
#include "records/rates/bonus_caps.h"

#include <gtest/gtest.h>

#include "foundation/calendar/date_object.h"
#include "platform/rtl/exception.h"

namespace wz {
namespace {

TEST(BonusCapsTest, CapsByIndexAndDate) {
  TssDate before = TssDate::CreateFromSeireki(2016, 3, 31), from = TssDate::CreateFromSeireki(2016, 4, 1);
  TssDate empty;
  // Index 4 is still accepted and returns INT32_MIN; 5 raises.
  const int32_t perPayment[] = {2000000, 2000000, 1500000, 1500000, INT32_MIN};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(StdBonusLimit(static_cast<uint8_t>(i)), perPayment[i]) << i;
  EXPECT_EQ(StdBonusYearLimit(&before, 0), 5400000);
  EXPECT_EQ(StdBonusYearLimit(&from, 0), 5730000);
  EXPECT_EQ(StdBonusYearLimit(&empty, 1), 5730000);
  EXPECT_EQ(StdBonusYearLimit(nullptr, 1), 5730000);
  for (const TssDate* d : {&before, &from}) EXPECT_EQ(StdBonusYearLimit(d, 2), INT32_MIN);
  EXPECT_THROW(StdBonusLimit(5), ERangeError);
  EXPECT_THROW(StdBonusYearLimit(nullptr, 5), ERangeError);
}

}  // namespace
}  // namespace wz
