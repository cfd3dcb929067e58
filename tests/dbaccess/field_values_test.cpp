/*
 * Checks the numeric and date helpers: rounding and cutting at a digit position, dates as YYYYMMDD
 * numbers, lenient text conversion and removal of a trailing backslash.
 */
#include "dbaccess/field_values.h"

#include <gtest/gtest.h>

#include "dbaccess/number_routines.h"
#include "platform/rtl/exception.h"

namespace wz::WZInfo_Func {
namespace {

// The position names the digit to be dropped: 3 is the hundreds digit, so 12345 gives 12000, and
// -2 is the second decimal, so 1.25 gives 1.3. Halves go away from zero, and that digit alone
// decides: 1234.9 at position 1 stays 1230. Position 0 acts like -1.
TEST(DigitRoundingTest, RoundAndTruncAtDigit) {
  struct Case {
    int digits;
    long double value, round, trunc;
  } cases[] = {
      {-1, 2.5L, 3, 2},
      {-1, -2.5L, -3, -2},
      {-2, 1.25L, 1.3L, 1.2L},
      {1, 1235, 1240, 1230},
      {1, 1234.9L, 1230, 1230},
      {3, 12345, 12000, 12000},
      {-1, 2.9L, 3, 2},
      {3, 999, 1000, 0},
      {3, 499, 0, 0},
      {3, 500, 1000, 0},
      {-3, 1.2L, 1.2L, 1.2L},
      {0, 2.5L, 3, 2},
      {3, -12345, -12000, -12000},
      {3, -999, -1000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.digits << " " << static_cast<double>(c.value));
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundAtDigit(c.digits, c.value)), static_cast<double>(c.round));
    EXPECT_DOUBLE_EQ(static_cast<double>(TruncAtDigit(c.digits, c.value)), static_cast<double>(c.trunc));
  }
}

TEST(YmdDatesTest, ConversionsAndBadDates) {
  EXPECT_EQ(DateToYMD(EncodeDate(2020, 8, 14)), 20200814);
  EXPECT_EQ(DateToYM(EncodeDate(2020, 8, 14)), 202008);
  EXPECT_EQ(YMDToDate(20200814), EncodeDate(2020, 8, 14));
  // A day or month that does not exist gives 0.0, while a negative number or an oversized year
  // raises.
  EXPECT_EQ(YMDToDate(20200230), 0.0);
  EXPECT_EQ(YMDToDate(0), 0.0);
  EXPECT_THROW(YMDToDate(-20200101), ERangeError);
  EXPECT_THROW(YMDToDate(700000101), ERangeError) << "year 70000 must not wrap to 4464";
  EXPECT_EQ(EncodeYMDDate(2020, 13, 1), 0.0);
  EXPECT_EQ(StrToIntOrZero(u"12"), 12);
  EXPECT_EQ(StrToIntOrZero(u""), 0);
  // Text that is not a number as a whole gives 0; the leading 1 is not used.
  EXPECT_EQ(StrToIntOrZero(u"1x"), 0);
  String s = u"C:\\VOR\\";
  CutTrailingYen(s);
  EXPECT_EQ(s, u"C:\\VOR");
  CutTrailingYen(s);
  EXPECT_EQ(s, u"C:\\VOR");
}

}  // namespace
}  // namespace wz::WZInfo_Func
