/*
 * Checks Currency, a 64-bit count of ten-thousandths, through its text forms, arithmetic, limits
 * and conversions. Raw() exposes that count, so rounding can be checked to the last unit.
 */
#include "platform/rtl/currency.h"

#include <gtest/gtest.h>

#include "platform/rtl/exception.h"

namespace wz {
namespace {

// Text is rounded half to even at the fourth decimal: 1.00005 is 10000.5 units and becomes 10000,
// while 1.00015 is 10001.5 and becomes 10002. In the last case a distant 1 lifts the value above
// the tie, so digits far to the right must still count.
TEST(CurrencyTest, TextFormsRoundTrip) {
  struct Case {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {{u"0", u"0"},
               {u"1.5", u"1.5"},
               {u"-2147483648", u"-2147483648"},
               {u"0.0001", u"0.0001"},
               {u" 12.30 ", u"12.3"},
               {u"1.00005", u"1"},
               {u"1.00015", u"1.0002"},
               {u"-0.00005", u"0"},
               // More decimals than any 128-bit power of ten holds.
               {u"0.00000000000000000000000000000000000000000001", u"0"},
               {u"1.00005000000000000000000000000000000000000001", u"1.0001"}};
  for (const auto& c : cases) EXPECT_EQ(CurrToStr(StrToCurr(c.in)), c.out) << ToUtf8(c.in);
}

TEST(CurrencyTest, BadTextRaisesConvertError) {
  for (const char16_t* s : {u"", u"abc", u"1.2.3", u"--1", u"."}) {
    EXPECT_THROW(StrToCurr(s), EConvertError) << ToUtf8(s);
  }
  try {
    StrToCurr(u"x");
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'x' is not a valid floating point value");
  }
}

TEST(CurrencyTest, ArithmeticIsExactAndRoundsHalfToEven) {
  EXPECT_EQ(StrToCurr(u"0.1") + StrToCurr(u"0.2"), StrToCurr(u"0.3"));
  // In raw units 5 * 5000 / 10000 is 2.5, which goes to 2; the next line's 7.5 goes to 8.
  EXPECT_EQ(StrToCurr(u"0.0005") * StrToCurr(u"0.5"), StrToCurr(u"0.0002"));  // 0.00025 -> even
  EXPECT_EQ(StrToCurr(u"0.0015") * StrToCurr(u"0.5"), StrToCurr(u"0.0008"));  // 0.00075 -> even
  EXPECT_EQ(Currency(10) / Currency(3), StrToCurr(u"3.3333"));
  EXPECT_EQ(MulDiv(Currency(300000), StrToCurr(u"99.1"), Currency(1000)), Currency(29730));
  EXPECT_THROW(Currency(1) / Currency(0), EZeroDivide);
  EXPECT_THROW(Currency::FromRaw(INT64_MAX) + Currency::FromRaw(1), EOverflow);
  // A whole number beyond 922,337,203,685,477 has no Currency value.
  EXPECT_EQ(Currency(int64_t{922337203685477}).Raw(), 9223372036854770000);
  // Times 10000 this is 9223372036854780000, just above INT64_MAX.
  EXPECT_THROW(Currency(int64_t{922337203685478}), EOverflow);
  EXPECT_THROW(Currency(INT64_MIN), EOverflow);
}

TEST(CurrencyTest, FromDoubleRoundsToNearest) {
  EXPECT_EQ(Currency::FromDouble(1.23456L).Raw(), 12346);
  EXPECT_EQ(Currency::FromDouble(-1.5L).Round(), -2);
  // 123456789 with 6 decimals is 123.456789, or 1234567.89 units.
  EXPECT_EQ(Currency::FromScaled(123456789, 6).Raw(), 1234568);
}

}  // namespace
}  // namespace wz
