/*
 * Checks directive strings against expected text, by the kind of argument: integers, strings,
 * floats and currency. The type passed matters as much as the directive, since an argument of the
 * wrong type is refused and the width of an integer changes its unsigned form. The last test
 * checks that a directive and argument that do not fit raise EConvertError, and compares the
 * message.
 */
#include "platform/rtl/format.h"

#include <gtest/gtest.h>

#include "platform/rtl/exception.h"

namespace wz {
namespace {

TEST(FormatTest, IntegerDirectives) {
  EXPECT_EQ(Format(u"%d", 42), u"42");
  EXPECT_EQ(Format(u"%.3d", 7), u"007");
  EXPECT_EQ(Format(u"%.3d", -7), u"-007");
  EXPECT_EQ(Format(u"WZDT%.3d.QDB", 12), u"WZDT012.QDB");
  EXPECT_EQ(Format(u"[%5d][%-5d]", 12, 34), u"[   12][34   ]");
  // A star takes its number from the arguments ahead of the value: 4 is the width for 1, then 3 is
  // the precision for 2.
  EXPECT_EQ(Format(u"%*d|%.*d", 4, 1, 3, 2), u"   1|002");
  EXPECT_EQ(Format(u"%u", -1), u"4294967295");
  EXPECT_EQ(Format(u"%u", int64_t{-1}), u"18446744073709551615");
  EXPECT_EQ(Format(u"%x %X %.4x", 255, -1, 10), u"FF FFFFFFFF 000A");
  EXPECT_EQ(Format(u"%d", int64_t{-9223372036854775807LL - 1}), u"-9223372036854775808");
}

TEST(FormatTest, StringsIndexesAndPercent) {
  String s = u"名前";
  EXPECT_EQ(Format(u"%s=%s", s, u"値"), u"名前=値");
  EXPECT_EQ(Format(u"%.2s|%-4s|%4s", u"abcdef", u"ab", u"cd"), u"ab|ab  |  cd");
  // An index also moves the position for what follows: after %0:s the plain %s takes argument 1,
  // which is b.
  EXPECT_EQ(Format(u"%1:s %0:s %s", u"a", u"b"), u"b a b");
  EXPECT_EQ(Format(u"100%%"), u"100%");
  EXPECT_EQ(Format(u"%s", u'x'), u"x");
}

TEST(FormatTest, FloatDirectives) {
  struct Case {
    const char16_t* fmt;
    // The field type turns integer entries such as 0 and -5 into floats; an int argument is
    // refused by %f, as BadDirectivesRaise shows.
    long double v;
    const char16_t* out;
  } cases[] = {
      {u"%g", 0.1, u"0.1"},
      {u"%g", 1.0 / 3, u"0.333333333333333"},  // 15 significant digits, not C's 6
      {u"%g", 123456.5, u"123456.5"},
      {u"%g", 1e20, u"1E20"},
      {u"%g", 1.5e-7, u"1.5E-7"},
      {u"%g", 0.0001, u"0.0001"},
      {u"%g", 0, u"0"},
      {u"%.3g", 1234.5, u"1.23E3"},
      {u"%f", 2.5, u"2.50"},
      {u"%.0f", 2.5, u"3"},  // half away from zero
      {u"%.1f", -0.04, u"0.0"},
      {u"%.2f", -1.005, u"-1.00"},  // the double is below 1.005
      {u"%e", 1.5, u"1.50000000000000E+000"},
      {u"%.3e", -1234.5, u"-1.23E+003"},
      {u"%n", 1234567.891, u"1,234,567.89"},
      {u"%.0n", -999.5, u"-1,000"},
      {u"%m", 1234.5, u"\u00A51,235"},
      {u"%m", -5, u"-\u00A55"},
      {u"%8.2f|", 3.14159, u"    3.14|"},
      {u"%-8.1f|", 3.14159, u"3.1     |"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.fmt, c.v), c.out) << ToUtf8(c.fmt);
}

TEST(FormatTest, CurrencyGeneralHasFifteenSignificantDigits) {
  // Rounded from the exact decimal digits, never rounded twice through a binary value.
  EXPECT_EQ(Format(u"%g", StrToCurr(u"100000000000.0025")), u"100000000000.003");
  // A double near this size moves in steps of 1/64, so .4999 would become .5 and round up to 346
  // at the end.
  EXPECT_EQ(Format(u"%g", StrToCurr(u"123456789012345.4999")), u"123456789012345");
  EXPECT_EQ(Format(u"%g", StrToCurr(u"123456789012.3456")), u"123456789012.346");
  EXPECT_EQ(Format(u"%g", StrToCurr(u"12345678901.2345")), u"12345678901.2345");
  EXPECT_EQ(Format(u"%.18g", StrToCurr(u"123456789012.3456")), u"123456789012.3456");
  EXPECT_EQ(Format(u"%g", StrToCurr(u"-0.5")), u"-0.5");
  EXPECT_EQ(Format(u"%g", Currency(1000)), u"1000");
  EXPECT_EQ(Format(u"%.2f", StrToCurr(u"0.125")), u"0.13");
  // The raw value counts ten-thousandths, so this is -922337203685477.5808 before it is rounded to
  // fifteen digits.
  EXPECT_EQ(Format(u"%g", Currency::FromRaw(INT64_MIN)), u"-922337203685478");
}

TEST(FormatTest, BadDirectivesRaise) {
  // Gives back the message, or a plain text when nothing was thrown, so that a missing exception
  // shows up as a failed comparison.
  auto message = [](auto&& f) {
    try {
      f();
    } catch (const EConvertError& e) {
      return e.Message();
    }
    return String(u"no exception");
  };
  EXPECT_EQ(message([] { Format(u"%d", u"x"); }), u"Format '%d' invalid or incompatible with argument");
  EXPECT_EQ(message([] { Format(u"%f", 1); }), u"Format '%f' invalid or incompatible with argument");
  EXPECT_EQ(message([] { Format(u"%s %s", u"a"); }), u"No argument for format '%s %s'");
  EXPECT_EQ(message([] { Format(u"%q", 1); }), u"Format '%q' invalid or incompatible with argument");
  EXPECT_EQ(message([] { Format(u"abc %", 1); }), u"Format 'abc %' invalid or incompatible with argument");
}

}  // namespace
}  // namespace wz
