/*
 * Checks number and text conversions in both directions. The Try forms report bad input by their
 * result, and StrToInt and StrToFloat by an exception that quotes the text, so both routes are
 * tested. Floats go out either at fifteen significant digits or through a picture string, and the
 * tables pick values where rounding, sign or exponent form changes the result.
 */
#include "platform/rtl/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/exception.h"

namespace wz {
namespace {

TEST(NumberTextTest, IntegerConversions) {
  EXPECT_EQ(IntToStr(-42), u"-42");
  EXPECT_EQ(IntToHex(255, 4), u"00FF");
  // Leading blanks pass but a trailing one does not. Hex is read as a 32-bit pattern, so $FFFFFFFF
  // is -1, while decimal 2147483648, one past INT32_MAX, fails.
  struct Case {
    const char16_t* in;
    bool ok;
    int32_t value;
  } cases[] = {{u"123", true, 123},
               {u"  -5", true, -5},
               {u"+7", true, 7},
               {u"$1F", true, 31},
               {u"0x10", true, 16},
               {u"2147483647", true, 2147483647},
               {u"-2147483648", true, INT32_MIN},
               {u"2147483648", false, 0},
               {u"12 ", false, 0},
               {u"", false, 0},
               {u"-", false, 0},
               {u"1.0", false, 0},
               {u"１２", false, 0},
               {u"$FFFFFFFF", true, -1}};
  for (const auto& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(TryStrToInt(c.in, v), c.ok) << ToUtf8(c.in);
    if (c.ok) {
      EXPECT_EQ(v, c.value) << ToUtf8(c.in);
    }
  }
  EXPECT_EQ(StrToIntDef(u"x", -1), -1);
  EXPECT_EQ(StrToInt64(u"9223372036854775807"), INT64_MAX);
  try {
    StrToInt(u"abc");
    // Reached only if nothing was thrown; it ends the test as failed.
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'abc' is not a valid integer value");
  }
}

TEST(NumberTextTest, FloatToStrUsesFifteenDigits) {
  // 0.1 + 0.2 is 0.30000000000000004 as a double and shows 0.3 after fifteen digits. 1e15 needs
  // sixteen digits before the point and so takes the exponent form, where 123456789012345 stays
  // plain.
  struct Case {
    long double v;
    const char16_t* out;
  } cases[] = {{0.1, u"0.1"},
               {0.1 + 0.2, u"0.3"},
               {-2.5, u"-2.5"},
               {1e15, u"1E15"},
               {123456789012345.0, u"123456789012345"},
               {1e-5, u"1E-5"},
               {0.00012, u"0.00012"},
               {100, u"100"},
               {2.0 / 3, u"0.666666666666667"}};
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.v), c.out) << static_cast<double>(c.v);
  EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), u"INF");
  EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), u"-INF");
  EXPECT_EQ(FloatToStr(std::nan("")), u"NAN");
}

TEST(NumberTextTest, StrToFloat) {
  EXPECT_EQ(StrToFloat(u" 1.5 "), 1.5L);
  EXPECT_EQ(StrToFloat(u"-2e3"), -2000.0L);
  EXPECT_EQ(StrToFloat(u".5"), 0.5L);
  EXPECT_EQ(StrToFloat(u"5."), 5.0L);
  // A thousands separator, an exponent without digits or without a mantissa, and a value beyond
  // the range of Extended are refused.
  for (const char16_t* bad : {u"", u"1,000", u"e5", u"1e", u"1.2.3", u"abc", u"1e99999"}) {
    Extended v;
    EXPECT_FALSE(TryStrToFloat(bad, v)) << ToUtf8(bad);
  }
  try {
    StrToFloat(u"x1");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'x1' is not a valid floating point value");
  }
}

TEST(NumberTextTest, FormatFloatPictures) {
  // The sections are positive, negative and zero. The choice follows the rounded value: -0.001
  // becomes 0.00 and takes the zero section. An empty negative section falls back to the first
  // with a minus sign, so -2 gives -2.00.
  struct Case {
    const char16_t* fmt;
    long double v;
    const char16_t* out;
  } cases[] = {
      {u"#,##0.00", 1234567.891, u"1,234,567.89"},
      {u"#,##0.00", -0.5, u"-0.50"},
      {u"#,##0", 999.5, u"1,000"},
      {u"0", 2.5, u"3"},
      {u"000", 7, u"007"},
      {u"#", 0, u""},
      {u"#.##", 0.5, u".5"},
      {u"0.##", 1, u"1"},
      {u"0.0#", 1.25, u"1.25"},
      {u"#.", 12, u"12"},
      {u".00", 12.5, u"12.50"},
      {u"0.00;(0.00);zero", -1.5, u"(1.50)"},
      {u"0.00;(0.00);zero", 0, u"zero"},
      {u"0.00;(0.00);zero", -0.001, u"zero"},
      {u"0.00;;zero", -2, u"-2.00"},
      {u"0.0", -0.04, u"0.0"},
      {u"\"No.\"000", 5, u"No.005"},
      {u"'¥'#,##0", 1500, u"¥1,500"},
      {u"0.00E+00", 1234.5, u"1.23E+03"},
      {u"0.0E-0", 0.00012, u"1.2E-4"},
      {u"", 1.5, u"1.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(c.fmt, c.v), c.out) << ToUtf8(c.fmt) << " " << static_cast<double>(c.v);
  EXPECT_EQ(FormatCurr(u"#,##0.0000", StrToCurr(u"922337203685477.5807")), u"922,337,203,685,477.5807");
}

}  // namespace
}  // namespace wz
