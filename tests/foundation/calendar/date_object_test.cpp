/*
 * Checks a date class that keeps year, month and day as separate numbers, where 0 means a missing
 * part and impossible values are stored as given. Arithmetic, differences, validity, Japanese era
 * views and text output are mostly driven by tables of cases that build a date from its parts and
 * compare the result part by part. Dates without a year or a day follow rules of their own, so
 * many cases leave parts out. The era table and the clock are shared by the whole process and are
 * reset after each test.
 */
#include "foundation/calendar/date_object.h"

#include <gtest/gtest.h>

#include "foundation/calendar/era_table.h"
#include "platform/win/clock.h"

namespace wz {
namespace {

using P = std::tuple<int, int, int>;

P Parts(const TssDate& d) { return {d.YYYY(), d.MM(), d.DD()}; }
// No check is made here, which is how the cases can start from dates such as month 13 or day 0.
TssDate Date(P p) { return TssDate::CreateFromSeireki(std::get<0>(p), std::get<1>(p), std::get<2>(p)); }

class DateObjectTest : public ::testing::Test {
protected:
  void TearDown() override {
    FreeEraTable();
    // An empty source takes away the fixed clock a test may have set, so that it does not leak
    // into the next one.
    Clock::SetSource({});
  }
};

TEST_F(DateObjectTest, Additions) {
  enum Op { Y, M, D };
  // A day beyond the end of the target month is cut to its last day: 2020-01-31 plus one month is
  // 02-29. Without a year, the year stays 0 and February has 28 days, so 12-31 plus two months is
  // 02-28. With only a day, the result is held between 0 and 31: 15 plus 20 gives 31.
  struct Case {
    P start;
    Op op;
    int n;
    // When set, the start day counts as the first day of the span, which shortens the move by one
    // day in either direction: one year from 2020-04-01 ends on 2021-03-31, and one year back on
    // 2019-04-02. Zero years change nothing, but zero days still step back one, from 15 to 14.
    bool addStart;
    P expected;
  } cases[] = {
      {{2020, 2, 29}, Y, 1, false, {2021, 2, 28}},
      {{2020, 2, 29}, Y, 4, false, {2024, 2, 29}},
      {{2020, 4, 1}, Y, 1, true, {2021, 3, 31}},
      {{2020, 4, 1}, Y, -1, true, {2019, 4, 2}},
      {{2020, 4, 1}, Y, 0, true, {2020, 4, 1}},
      {{2020, 1, 31}, M, 1, false, {2020, 2, 29}},
      {{2019, 1, 31}, M, 1, false, {2019, 2, 28}},
      {{2020, 3, 1}, M, -1, true, {2020, 2, 2}},
      {{2020, 4, 1}, M, 1, true, {2020, 4, 30}},
      {{2020, 11, 30}, M, 14, false, {2022, 1, 30}},
      {{2020, 3, 31}, M, -13, false, {2019, 2, 28}},
      {{2020, 2, 0}, M, 1, true, {2020, 3, 0}},
      {{0, 12, 31}, M, 2, false, {0, 2, 28}},
      {{2020, 12, 31}, D, 1, false, {2021, 1, 1}},
      {{2020, 3, 1}, D, -1, false, {2020, 2, 29}},
      {{2021, 3, 1}, D, -1, false, {2021, 2, 28}},
      {{2020, 5, 5}, D, 1, true, {2020, 5, 5}},
      {{2020, 5, 5}, D, -1, true, {2020, 5, 5}},
      {{2020, 1, 1}, D, 366, false, {2021, 1, 1}},
      {{2020, 1, 1}, D, -366, false, {2018, 12, 31}},
      {{2020, 1, 31}, D, 30, true, {2020, 2, 29}},
      {{0, 2, 28}, D, 1, false, {0, 3, 1}},
      {{0, 0, 15}, D, 20, false, {0, 0, 31}},
      {{0, 0, 15}, D, -20, false, {0, 0, 0}},
      {{0, 0, 15}, D, 0, true, {0, 0, 14}},
      {{2020, 13, 5}, D, 10, false, {2021, 2, 15}},
      // The ends of the Integer range: no overflow past the limits of a day.
      {{0, 0, 15}, D, INT32_MAX, false, {0, 0, 31}},
      {{0, 0, 15}, D, INT32_MIN, false, {0, 0, 0}},
      {{0, 0, 15}, D, INT32_MAX, true, {0, 0, 31}},
      {{0, 0, 15}, D, INT32_MIN, true, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    TssDate d = Date(c.start);
    if (c.op == Y) d.AddY(c.n, c.addStart);
    if (c.op == M) d.AddM(c.n, c.addStart);
    if (c.op == D) d.AddD(c.n, c.addStart);
    EXPECT_EQ(Parts(d), c.expected) << "op " << c.op << " n " << c.n << " from " << std::get<0>(c.start) << "-"
                                    << std::get<1>(c.start) << "-" << std::get<2>(c.start);
  }
}

TEST_F(DateObjectTest, AddingTheMostNegativeIntegerOfDaysGivesAMonthAndDay) {
  TssDate d = Date({2020, 3, 15});
  d.AddD(INT32_MIN, false);
  EXPECT_TRUE(d.IsGoodMD()) << d.MM() << "/" << d.DD();
  // The range is far longer than the years available, so this also checks that month and day stay
  // valid when the year hits its limit.
  EXPECT_EQ(d.YYYY(), 0);  // the year stops at 0, as a year is never made negative
}

TEST_F(DateObjectTest, Differences) {
  struct Case {
    P date, start;
    // The plus forms round a started unit up and the minus forms drop it: 2020-04-01 to 2020-06-02
    // is 3 or 2 months. A negative span rounds away from zero, so 13 months backwards is -2 years
    // in dfYplus. In dfYMplus, 11 months and 10 days become 12 months and are not carried into a
    // year.
    TssDiffFormat format;
    // Counting the start day adds one day to the length, away from zero: 14 days become 15 and -14
    // become -15. That day can complete a larger unit, as 11 months and 30 days become one year.
    bool addStart;
    // Whole months are counted first, and the days run from there: from 2020-01-31 one month
    // reaches 02-29, and 15 more days reach 03-15. A date whose parts do not suit the form gives
    // three zeros, not an exception.
    P expected;
  } cases[] = {
      {{2021, 3, 31}, {2020, 4, 1}, dfYMD, true, {1, 0, 0}},
      {{2021, 3, 31}, {2020, 4, 1}, dfYMD, false, {0, 11, 30}},
      {{2020, 6, 15}, {2020, 4, 1}, dfYMD, false, {0, 2, 14}},
      {{2020, 6, 15}, {2020, 4, 1}, dfYMD, true, {0, 2, 15}},
      {{2020, 4, 1}, {2020, 6, 15}, dfYMD, false, {0, -2, -14}},
      {{2020, 4, 1}, {2020, 6, 15}, dfYMD, true, {0, -2, -15}},
      {{2020, 2, 29}, {2020, 1, 31}, dfYMD, false, {0, 1, 0}},  // month end to month end
      {{2020, 3, 15}, {2020, 1, 31}, dfYMD, false, {0, 1, 15}},
      {{2024, 2, 29}, {2020, 2, 29}, dfYMD, false, {4, 0, 0}},
      {{2020, 3, 1}, {2020, 2, 1}, dfD, false, {0, 0, 29}},
      {{2020, 3, 1}, {2020, 2, 1}, dfD, true, {0, 0, 30}},
      {{2021, 3, 1}, {2020, 3, 1}, dfD, false, {0, 0, 365}},
      {{0, 0, 20}, {0, 0, 5}, dfD, true, {0, 0, 16}},
      {{0, 3, 20}, {0, 1, 15}, dfD, false, {0, 0, 64}},
      {{0, 3, 20}, {0, 1, 15}, dfMD, false, {0, 2, 5}},
      {{2021, 5, 10}, {2020, 1, 10}, dfMD, false, {0, 16, 0}},
      {{2020, 6, 2}, {2020, 4, 1}, dfMplus, false, {0, 3, 0}},
      {{2020, 6, 2}, {2020, 4, 1}, dfMminus, false, {0, 2, 0}},
      {{2020, 6, 2}, {2020, 4, 1}, dfYMplus, false, {0, 3, 0}},
      {{2021, 3, 20}, {2020, 4, 10}, dfYMplus, false, {0, 12, 0}},  // not a year
      {{2021, 3, 20}, {2020, 4, 10}, dfYMminus, false, {0, 11, 0}},
      {{2021, 5, 0}, {2020, 4, 0}, dfYMminus, false, {1, 1, 0}},
      {{2021, 5, 0}, {2020, 4, 0}, dfYplus, false, {2, 0, 0}},
      {{2021, 5, 0}, {2020, 4, 0}, dfYminus, false, {1, 0, 0}},
      {{2020, 4, 0}, {2021, 5, 0}, dfYplus, false, {-2, 0, 0}},
      {{2021, 0, 0}, {2020, 0, 0}, dfYplus, false, {1, 0, 0}},
      // parts that do not suit the form
      {{2021, 3, 0}, {2020, 4, 1}, dfYMD, false, {0, 0, 0}},
      {{2021, 3, 5}, {0, 4, 1}, dfMD, false, {0, 0, 0}},
      {{2021, 3, 5}, {2020, 4, 0}, dfYMplus, false, {0, 0, 0}},
      {{2021, 0, 5}, {2020, 0, 1}, dfD, false, {0, 0, 0}},
      {{0, 2, 29}, {0, 1, 1}, dfMD, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    TssYMD r = Date(c.date).DiffDate(Date(c.start), c.format, c.addStart);
    EXPECT_EQ(P(r.Y, r.M, r.D), c.expected) << "form " << c.format << " date " << std::get<0>(c.date) << "-"
                                            << std::get<1>(c.date) << "-" << std::get<2>(c.date);
  }
}

TEST_F(DateObjectTest, ValidityAndViews) {
  TssDate zero = TssDate::CreateFromSeireki(1899, 12, 30);
  // This is day zero of the date-time count, so 0 is a real date here and also the answer for an
  // invalid one below. IsGoodYMD() is what tells them apart.
  EXPECT_EQ(zero.DateTime(), 0);
  EXPECT_TRUE(zero.IsGoodYMD());
  TssDate bad = TssDate::CreateFromSeireki(2021, 2, 29);
  EXPECT_FALSE(bad.IsGoodYMD());
  EXPECT_EQ(bad.DateTime(), 0);
  EXPECT_EQ(bad.YoubiIndex(), 0);
  EXPECT_EQ(bad.Youbi(), u"");
  EXPECT_EQ(bad.WeekIndex(), 0);
  EXPECT_FALSE(bad.IsHoliday());
  EXPECT_EQ(bad.HolidayName(), u"");
  EXPECT_FALSE(TssDate::CreateFromSeireki(0, 2, 29).IsGoodMD());  // a date without year has 28
  EXPECT_TRUE(TssDate::CreateFromSeireki(2020, 2, 29).IsGoodMD());
  EXPECT_TRUE(TssDate::CreateFromSeireki(1867, 1, 0).IsGoodYM());
  EXPECT_FALSE(TssDate::CreateFromSeireki(1866, 1, 0).IsGoodYM());
  EXPECT_TRUE(TssDate::CreateFromSeireki(2021, 2, 28).IsMatubi());
  EXPECT_FALSE(TssDate::CreateFromSeireki(2020, 2, 0).IsMatubi());
  // An empty date is not a leap year, although 0 divides by 400.
  EXPECT_FALSE(TssDate().IsLeapYear());
  EXPECT_TRUE(TssDate::CreateFromSeireki(2000, 0, 0).IsLeapYear());
  EXPECT_FALSE(TssDate::CreateFromSeireki(1900, 0, 0).IsLeapYear());

  TssDate d = TssDate::CreateFromSeirekiINT(20200229);
  EXPECT_EQ(Parts(d), P(2020, 2, 29));
  // Saturday is 7, which leaves 0 free for an invalid date.
  EXPECT_EQ(d.YoubiIndex(), 7);
  EXPECT_EQ(d.Youbi(), u"土");
  EXPECT_EQ(d.WeekIndex(), 5);
  EXPECT_EQ(d.SeirekiINT(), 20200229);
  d.SetDD(100);
  // Day 100 does not fit the two digits of YYYYMMDD. Added up it would read as 20200300, so the
  // whole value becomes 0.
  EXPECT_EQ(d.SeirekiINT(), 0);
  EXPECT_EQ(Parts(TssDate::CreateFromSeirekiINT(-5)), P(0, 0, 0));
  EXPECT_EQ(Parts(TssDate::CreateFromSeirekiINT(1345)), P(0, 13, 45));  // stored as given
  d.Clear();
  EXPECT_TRUE(d.IsEmpty());

  // The fraction is the time of day, 18:00 here, and is dropped; a value far outside the calendar,
  // as on the next line, gives an empty date.
  EXPECT_EQ(Parts(TssDate::CreateFromDateTime(EncodeDate(2019, 5, 1) + 0.75)), P(2019, 5, 1));
  EXPECT_EQ(Parts(TssDate::CreateFromDateTime(1e12)), P(0, 0, 0));
  Clock::SetSource([] { return EncodeDate(2024, 7, 1) + 0.3; });
  EXPECT_EQ(Parts(TssDate::CreateToday()), P(2024, 7, 1));
  TssDate m = TssDate::CreateFromSeireki(2024, 2, 3);
  m.SetGetumatu();
  EXPECT_EQ(m.DD(), 29);
  EXPECT_EQ(TssDate::CreateFromDate(m).Compare(m), 0);
  EXPECT_LT(TssDate::CreateFromSeireki(2024, 1, 31).Compare(m), 0);
  // February 30 does not exist, but it still sorts after the 29th.
  EXPECT_GT(TssDate::CreateFromSeireki(2024, 2, 30).Compare(m), 0);
}

TEST_F(DateObjectTest, EraViewsAndWriters) {
  // The eras change within a year: 1989-01-07 is year 64 of era 3 and the next day is year 1 of
  // era 4. Where the day or month is missing, the later era wins, so January 1989 belongs to era 4
  // and July 1912 to era 2. Dates before the first era give 0 for both.
  struct Case {
    P date;
    int era, yy;
  } views[] = {
      {{1989, 1, 7}, 3, 64}, {{1989, 1, 8}, 4, 1},  {{1989, 1, 0}, 4, 1}, {{1989, 0, 0}, 4, 1},
      {{1912, 7, 0}, 2, 1},  {{1912, 6, 0}, 1, 45}, {{1868, 1, 1}, 0, 0}, {{1866, 1, 1}, 0, 0},
  };
  for (const Case& c : views) {
    TssDate d = Date(c.date);
    EXPECT_EQ(std::tuple(d.NengoIndex(), d.YY()), std::tuple(c.era, c.yy))
        << std::get<0>(c.date) << "-" << std::get<1>(c.date);
  }
  TssDate h = TssDate::CreateFromSeireki(1990, 1, 1);
  EXPECT_EQ(std::tuple(h.NengoString(), h.NengoG(), h.NengoGG()),
            std::tuple(String(u"平成"), String(u"H"), String(u"平")));
  EXPECT_EQ(TssDate().NengoString(), u"");

  // Year 1 of era 4 is 1989, so year 2 is 1990. That year has no February 29, yet the day is kept
  // and only the validity check fails.
  TssDate w = TssDate::CreateFromWareki(4, 2, 2, 29);
  EXPECT_EQ(Parts(w), P(1990, 2, 29));
  EXPECT_FALSE(w.IsGoodYMD());
  EXPECT_EQ(Parts(TssDate::CreateFromWareki(3, 64, 1, 7)), P(1989, 1, 7));
  EXPECT_EQ(Parts(TssDate::CreateFromWareki(4, 0, 1, 1)), P(1988, 1, 1));  // era year 0 is one before 1

  TssDate e = TssDate::CreateFromSeireki(1990, 5, 1);  // era 4 year 2
  e.SetNengoIndex(3);                                  // the era changes, the era year stays
  // Year 1 of era 3 is 1926, so era year 2 is 1927. Setting the same era again must not move the
  // year, and the unknown era 9 clears it.
  EXPECT_EQ(e.YYYY(), 1927);
  e.SetNengoIndex(3);
  EXPECT_EQ(e.YYYY(), 1927);
  e.SetNengoIndex(9);
  EXPECT_EQ(e.YYYY(), 0);
  TssDate waiting = TssDate::CreateFromSeireki(5, 0, 0);  // an era year waiting for its era
  waiting.SetNengoIndex(4);
  // The stored 5 is taken as an era year: 1988 + 5 = 1993.
  EXPECT_EQ(waiting.YYYY(), 1993);

  TssDate leap = TssDate::CreateFromSeireki(1992, 2, 29);  // era 4 year 4
  leap.SetYY(5);
  // Unlike creation, this setter cuts the day to the month's end, as 1993 is no leap year.
  EXPECT_EQ(Parts(leap), P(1993, 2, 28));
  leap.SetYY(5);
  EXPECT_EQ(leap.YYYY(), 1993);
}

TEST_F(DateObjectTest, DateString) {
  struct Case {
    P date;
    // Missing parts become blanks of the field's width, full-width ones for the era name. Z pads
    // with a blank where a doubled letter pads with 0, FST writes year 1 as 元, and LST writes a
    // month's last day as 末. Quoted text is copied, and an unclosed quote drops the rest: MM'rest
    // gives 03.
    const char16_t *format, *expected;
  } cases[] = {
      {{0, 4, 0}, u"GGGEE年MM月DD日", u"\u3000\u3000  年04月  日"},
      {{0, 4, 0}, u"GGE.ZM.ZD|E|YYYY|YY|M|D", u"\u3000 . 4.  | |    |  |4| "},
      {{1989, 1, 0}, u"GGGFSTE年ZM月LSTDD日", u"平成元年 1月  日"},
      {{1990, 2, 0}, u"gge/fstee/fstze/ee", u"平2/02/ 2/02"},
      {{2020, 2, 30}, u"yyyy/mm/dd yy", u"2020/02/30 20"},
      {{2021, 2, 28}, u"LSTD|LSTZD|LSTDD", u"末|末|末"},  // a complete date goes to the era formatter
      {{0, 2, 28}, u"LSTD|LSTZD|LSTDD|ZD", u"末|末|末|28"},
      {{0, 3, 5}, u"LSTD|LSTZD|LSTDD", u"5| 5|05"},
      {{0, 3, 5}, u"'MM'MM\"D\"D", u"MM03D5"},
      {{0, 3, 5}, u"MM'rest", u"03"},
      {{1989, 1, 8}, u"GGGEE年MM月DD日(ddd)", u"平成01年01月08日(日)"},
      {{0, 0, 0}, u"", u""},
  };
  // Both sides are converted to UTF-8 so that a failure prints readable text.
  for (const Case& c : cases)
    EXPECT_EQ(ToUtf8(Date(c.date).DateString(c.format)), ToUtf8(c.expected)) << ToUtf8(c.format);
}

}  // namespace
}  // namespace wz
