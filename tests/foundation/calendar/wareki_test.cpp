/*
 * Checks the formatting of dates with Japanese era tokens, the search for such tokens in a format,
 * and the conversions between western dates and era years. The lookups go through the process-wide
 * era table, so era numbers run from 1 to 4 here and 0 stands for no era. The last test covers
 * month lengths and the system time functions, which read a replaceable clock.
 */
#include "foundation/calendar/wareki.h"

#include <gtest/gtest.h>

#include "foundation/calendar/era_table.h"
#include "platform/win/clock.h"

namespace wz {
namespace {

// The process-wide era table holds the built-in eras here: no era file beside the test program.
class WarekiTest : public ::testing::Test {
protected:
  void TearDown() override {
    FreeEraTable();
    Clock::SetSource({});
  }
};

// Positions count from 1, and 0 means not found. Quoted text is passed over, and a quote that is
// never closed hides everything after it. In "LSLSTD" the second L ends the partial match and is
// itself skipped, so the search goes on at S and misses the token.
TEST_F(WarekiTest, FindFormatToken) {
  struct Case {
    const char16_t *token, *text;
    int pos;
  } cases[] = {
      {u"EE", u"YYEE", 3},
      {u"G", u"", 0},
      {u"GG", u"'GG'GG", 5},
      {u"G", u"\"G\"G", 4},
      {u"G", u"\"abc G", 0},
      {u"LSTD", u"XLSTD", 2},
      // after a partial match the mismatching character (here the opening quote) is skipped
      {u"EE", u"E\"a\"EE", 0},
      {u"LSTD", u"LSLSTD", 0},
      {u"EE", u"E", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FindFormatToken(c.token, c.text), c.pos) << ToUtf8(c.text);
}

// G, GG and GGG give the initial, the short and the long era name. A leading Z pads with a space
// where a doubled letter pads with a zero. FST writes 元 for year 1 only, and LST writes 末 only on
// the last day of the month, 29 February in 1988. 24 December 1926 is the last day of Taisho, in
// its year 1926 - 1911 = 15.
TEST_F(WarekiTest, FormatWarekiDateTime) {
  struct Case {
    const char16_t* format;
    TDateTime date;
    const char16_t* expected;
  } cases[] = {
      {u"GGGEE年MM月DD日", EncodeDate(1989, 1, 8), u"平成01年01月08日"},
      {u"GGGEE年MM月DD日", EncodeDate(1989, 1, 7), u"昭和64年01月07日"},
      {u"ggge\"年\"m\"月\"d\"日\"", EncodeDate(1989, 1, 8), u"平成1年1月8日"},
      {u"GGFSTE年", EncodeDate(1989, 1, 8), u"平元年"},
      {u"GEE.ZM.ZD", EncodeDate(1989, 1, 8), u"H01. 1. 8"},
      {u"GE.ZM.ZD", EncodeDate(1989, 1, 8), u"H1. 1. 8"},
      {u"LSTD日", EncodeDate(1989, 1, 31), u"末日"},
      {u"LSTD日", EncodeDate(1989, 1, 30), u"30日"},
      {u"LSTDD|LSTZD", EncodeDate(1989, 2, 5), u"05| 5"},
      {u"LSTZD", EncodeDate(1988, 2, 29), u"末"},
      {u"FSTEE|FSTZE|FSTE", EncodeDate(1990, 1, 1), u"02| 2|2"},
      {u"FSTEE|FSTZE", EncodeDate(1912, 7, 30), u"元|元"},
      {u"ZE|EE|E", EncodeDate(1926, 12, 24), u"15|15|15"},
      {u"ZM/ZD", EncodeDate(2000, 10, 3), u"10/ 3"},
      {u"ZM月", EncodeDate(2000, 3, 3), u" 3月"},
      {u"'GG'GG", EncodeDate(2000, 3, 3), u"GG平"},
      {u"yyyymmdd hhnnss", EncodeDate(2000, 3, 3) + EncodeTime(4, 5, 6, 0), u"20000303 040506"},
      // before the first era the era tokens reach the platform formatter as they are
      {u"GGGEE", EncodeDate(1868, 9, 7), u"GGGEE"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToUtf8(FormatWarekiDateTime(c.format, c.date)), ToUtf8(c.expected)) << ToUtf8(c.format);
}

TEST_F(WarekiTest, EraLookups) {
  int era, year, month, day;
  EXPECT_TRUE(DateToWareki(EncodeDate(1989, 1, 7), era, year, month, day));
  EXPECT_EQ(std::tuple(era, year, month, day), std::tuple(3, 64, 1, 7));
  EXPECT_TRUE(DateToWareki(EncodeDate(1989, 1, 8) + 0.5, era, year, month, day));
  EXPECT_EQ(std::tuple(era, year, month, day), std::tuple(4, 1, 1, 8));
  EXPECT_FALSE(DateToWareki(EncodeDate(1868, 9, 7), era, year, month, day));
  // The variables still held the result of the call before, so the zeros show that a failed
  // conversion clears all four.
  EXPECT_EQ(std::tuple(era, year, month, day), std::tuple(0, 0, 0, 0));

  String name;
  // The return value is the year within the era. 1989 counts as Heisei 1 as a whole, although its
  // first week was still Showa 64.
  EXPECT_EQ(WesternYearToEra(1989, era, year, name), 1);
  EXPECT_EQ(std::tuple(era, name), std::tuple(4, String(u"平成")));
  EXPECT_EQ(WesternYearToEra(1988, era, year, name), 63);
  EXPECT_EQ(std::tuple(era, name), std::tuple(3, String(u"昭和")));
  EXPECT_EQ(WesternYearToEra(1867, era, year, name), 0);
  EXPECT_EQ(std::tuple(era, year, name), std::tuple(0, 0, String()));

  EXPECT_EQ(EraCount(), 4);
  EXPECT_EQ(GetEraLongName(2), u"大正");
  EXPECT_EQ(GetEraShortName(3), u"昭");
  EXPECT_EQ(GetEraInitial(1), u"M");
  EXPECT_EQ(GetEraStartDate(4), EncodeDate(1989, 1, 8));
  // Numbers just outside 1 to 4 give empty texts and a start of 0, without an error.
  for (int outside : {0, 5, -1}) {
    EXPECT_EQ(GetEraLongName(outside), u"");
    EXPECT_EQ(GetEraInitial(outside), u"");
    EXPECT_EQ(GetEraStartDate(outside), 0);
  }
}

TEST_F(WarekiTest, MonthDaysAndClock) {
  // 2000 is a leap year because it divides by 400, and 1900 is not. A month outside 1 to 12 has 0
  // days.
  EXPECT_EQ(GetMonthDays(2000, 2), 29);
  EXPECT_EQ(GetMonthDays(1900, 2), 28);
  EXPECT_EQ(GetMonthDays(2001, 13), 0);
  EXPECT_EQ(GetMonthDays(2001, 0), 0);
  TDateTime now = EncodeDate(2024, 2, 29) + EncodeTime(13, 30, 0, 0);
  Clock::SetSource([now] { return now; });
  EXPECT_EQ(SysNow(), now);
  EXPECT_EQ(SysDate(), EncodeDate(2024, 2, 29));
  // 13:30 is the fraction 0.5625 of a day. Taking it out of a full date and time can lose the
  // lowest bits, hence the comparison with a tolerance.
  EXPECT_DOUBLE_EQ(SysTime(), EncodeTime(13, 30, 0, 0));
}

}  // namespace
}  // namespace wz
