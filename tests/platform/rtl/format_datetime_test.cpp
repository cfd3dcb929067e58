/*
 * Turns fixed moments into text through picture strings and compares the results. One table covers
 * the tokens, with a value of one-digit fields to show padding and one at the end of a year and
 * day. A second test takes the two hours where a twelve-hour clock departs from the plain
 * remainder.
 */
#include "platform/rtl/format_datetime.h"

#include <gtest/gtest.h>

namespace wz {
namespace {

TEST(FormatDateTimeTest, Tokens) {
  // 2019-05-01 (Wednesday) 09:05:07.045 and 2019-12-31 (Tuesday) 23:59:59.999
  TDateTime morning = EncodeDate(2019, 5, 1) + EncodeTime(9, 5, 7, 45);
  TDateTime night = EncodeDate(2019, 12, 31) + EncodeTime(23, 59, 59, 999);
  // The meaning of mm depends on what came before: in "mm hh mm mm" the first is month 12, the one
  // after hh is minute 59, and the last is month 12 again.
  struct Case {
    const char16_t* format;
    TDateTime value;
    const char16_t* expected;
  } cases[] = {
      {u"yyyymmdd", morning, u"20190501"},
      {u"yyyy/mm/dd", morning, u"2019/05/01"},
      {u"YY-M-D", morning, u"19-5-1"},
      {u"y", morning, u"19"},
      {u"yyy", morning, u"2019"},
      {u"ddd dddd", morning, u"水 水曜日"},
      {u"mmm|mmmm", night, u"12月|12月"},
      {u"hhnnss", morning, u"090507"},
      {u"h:n:s.z", morning, u"9:5:7.45"},
      {u"hh:nn:ss.zzz", night, u"23:59:59.999"},
      {u"hh:mm", morning, u"09:05"},                // mm after hh is minutes
      {u"hh\"時\"mm\"分\"", morning, u"09時05分"},  // also across quoted text
      {u"mm hh mm mm", night, u"12 23 59 12"},
      {u"h am/pm", night, u"11 pm"},
      {u"h AM/PM", morning, u"9 AM"},
      {u"hh a/p", night, u"11 p"},
      {u"h ampm", night, u"11 午後"},
      {u"am/pm hh", night, u"pm 23"},  // a marker before the hour leaves 24 hours
      {u"'yyyy'\"mm\"dd", morning, u"yyyymm01"},
      {u"dd'unclosed", morning, u"01unclosed"},
      {u"c", morning, u"2019/05/01 9:05:07"},
      {u"c", EncodeDate(2019, 5, 1), u"2019/05/01"},
      {u"", EncodeDate(2019, 5, 1), u"2019/05/01"},
      {u"ddddd", night, u"2019/12/31"},
      {u"GGGEE年x", morning, u"GGGEE年x"},  // letters that are no token are copied
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToUtf8(FormatDateTime(c.format, c.value)), ToUtf8(c.expected)) << ToUtf8(c.format);
}

TEST(FormatDateTimeTest, TwelveHourClockAtMidnightAndNoon) {
  // Hour 0 and hour 12 both leave 0 when divided by 12, yet must print 12; adding 0.5 to the day
  // gives noon.
  EXPECT_EQ(FormatDateTime(u"h am/pm", EncodeDate(2020, 1, 1)), u"12 am");
  EXPECT_EQ(FormatDateTime(u"h am/pm", EncodeDate(2020, 1, 1) + 0.5), u"12 pm");
}

}  // namespace
}  // namespace wz
