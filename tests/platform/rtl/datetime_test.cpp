/*
 * Pins the number form of a date. Whole days count from 1899-12-30 and the fraction is the time of
 * day. Known numbers are checked beside round trips, since a matching error in encoder and decoder
 * would cancel out.
 */
#include "platform/rtl/datetime.h"

#include <gtest/gtest.h>

#include "platform/rtl/exception.h"

namespace wz {
namespace {

TEST(DateTimeTest, EncodeDecodeAgreeWithThePlatformEpoch) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(2019, 5, 1), 43586.0);
  for (auto [y, m, d] : {std::tuple{1, 1, 1}, {1989, 1, 7}, {2000, 2, 29}, {2024, 12, 31}, {9999, 12, 31}}) {
    Word yy, mm, dd;
    DecodeDate(EncodeDate(y, m, d), yy, mm, dd);
    EXPECT_EQ(std::tuple(int(yy), int(mm), int(dd)), std::tuple(y, m, d));
  }
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 27)), 1);  // Sunday
}

TEST(DateTimeTest, BeforeTheEpochTheWholePartIsTheDayAndTheFractionTheTime) {
  // -1.5 is 1899-12-29 (a Friday) at noon, not 1899-12-28.
  Word y, m, d, h, n, s, ms;
  DecodeDate(-1.5, y, m, d);
  EXPECT_EQ(std::tuple(int(y), int(m), int(d)), std::tuple(1899, 12, 29));
  DecodeTime(-1.5, h, n, s, ms);
  EXPECT_EQ(int(h), 12);
  EXPECT_EQ(DayOfWeek(-1.5), DayOfWeek(EncodeDate(1899, 12, 29)));
  EXPECT_EQ(DayOfWeek(-1.5), 6);
}

TEST(DateTimeTest, TimeOfDayRoundTrip) {
  Word h, n, s, ms;
  // Adding the time works because this day number is positive; for day -1 the sum -1 + 0.5 = -0.5
  // would read as noon of day 0.
  DecodeTime(EncodeDate(2020, 1, 1) + EncodeTime(9, 5, 0, 250), h, n, s, ms);
  EXPECT_EQ(std::tuple(int(h), int(n), int(s), int(ms)), std::tuple(9, 5, 0, 250));
}

}  // namespace
}  // namespace wz
