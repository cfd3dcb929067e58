/*
 * Checks which days count as holidays and what they are called, first with the built-in rules and
 * then with changes from a Holiday.ini. Most tests write the ini and its registry setting through
 * UseIni, then ask a date object, which consults the process-wide holiday table. The ini has to be
 * in place before the first lookup, because a table that was read successfully serves the later
 * ones. Others look into the table or the list made for one year, where days are stored as month *
 * 100 + day.
 */
#include "foundation/calendar/holiday.h"

#include <gtest/gtest.h>

#include "foundation/calendar/date_object.h"
#include "foundation/system/common_folder.h"
#include "foundation/system/registry.h"
#include "platform/rtl/exception.h"
#include "platform/win/clock.h"
#include "support/suite_root.h"

namespace wz {
namespace {

class HolidayTest : public test::SuiteRootTest {
protected:
  void TearDown() override {
    // Both the table and the clock source are process-wide, so they are reset for the next test.
    FreeHolidayTable();
    Clock::SetSource({});
    SuiteRootTest::TearDown();
  }
  static void SetIniSetting(const String& value) {
    TssRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\Software\\VOR\\Common\\Linkora", true));
    reg.WriteString(u"HolidayINI", value);
  }
  // "Holiday.ini" in a folder that the registry names.
  void UseIni(const String& text) {
    WriteFile(u"C:\\VOR\\Holiday.ini", ToAnsi(text));
    // The trailing backslash marks the value as a folder, to which the name Holiday.ini is added.
    SetIniSetting(u"C:\\VOR\\");
  }
  static bool Holiday(int y, int m, int d) { return TssDate::CreateFromSeireki(y, m, d).IsHoliday(); }
  static String Name(int y, int m, int d) { return TssDate::CreateFromSeireki(y, m, d).HolidayName(); }
};

TEST_F(HolidayTest, BuiltInRulesWithoutIni) {
  // Some days follow from others: 23 September 2001 is a Sunday, so Monday the 24th is a
  // substitute holiday and the 25th is not. An impossible date (29 February 2001) or one without a
  // month is no holiday and raises no error.
  struct Case {
    int y, m, d;
    bool holiday;
  } cases[] = {
      {2001, 1, 15, true},  {2001, 1, 16, false},                        // fixed
      {2001, 3, 20, true},  {2001, 3, 21, false},                        // vernal equinox by formula
      {2001, 9, 23, true},  {2001, 9, 24, true},  {2001, 9, 25, false},  // autumnal on a Sunday
      {2018, 2, 12, true},                                               // after 11 February, a Sunday
      {2009, 5, 4, true},   {2009, 5, 6, false},                         // only the day after a Sunday
      {1965, 2, 11, false}, {1966, 2, 11, true},                         // years of an entry
      {2001, 9, 30, true},                                               // a plain Sunday
      {2001, 2, 29, false}, {2001, 0, 15, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Holiday(c.y, c.m, c.d), c.holiday) << c.y << "-" << c.m << "-" << c.d;
  EXPECT_EQ(GetHolidayTable().Count(), 13);
}

TEST_F(HolidayTest, NamesWithoutIni) {
  EXPECT_EQ(Name(2018, 2, 12), u"振替休日");
  EXPECT_EQ(Name(2001, 9, 24), u"振替休日");
  EXPECT_EQ(Name(2009, 5, 4), u"");  // a table holiday without a name line
  EXPECT_EQ(Name(2001, 9, 30), u"");
  EXPECT_EQ(Name(2001, 1, 16), u"");
}

TEST_F(HolidayTest, ADateWithoutYearIsJudgedInTheCurrentYear) {
  // Year 0 takes the year of the clock at each lookup, not when the table is read. The equinox is
  // on 20 March in 2001 and on 21 March in 2003, so the same date changes its answer without the
  // table being freed.
  Clock::SetSource([] { return EncodeDate(2001, 6, 1); });
  EXPECT_TRUE(TssDate::CreateFromSeireki(0, 3, 20).IsHoliday());
  Clock::SetSource([] { return EncodeDate(2003, 6, 1); });  // 2003: 21 March
  EXPECT_FALSE(TssDate::CreateFromSeireki(0, 3, 20).IsHoliday());
  // the date object's own weekday counts for Sundays, and a date without year has none
  EXPECT_FALSE(TssDate::CreateFromSeireki(0, 3, 23).IsHoliday());  // 23 March 2003 is a Sunday
}

// The years on a HOLIDAYDELETE line are those in which the day remains a holiday: 15 January still
// counts in 1999 but not in 2001. A weekly rule reads month, week * weekday with Sunday as 1, so
// "1,2*2" is the second Monday of January, the 8th in 2001. The fixed equinox line replaces the
// formula for 2001 only, moving the day from the 20th to the 21st, while 2002 is still calculated.
TEST_F(HolidayTest, IniChangesTheTable) {
  UseIni(
      u"[HOLIDAYDELETE]\r\n1=1/15:1948-1999\r\n"
      u"[WEEKHOLIDAYADD]\r\nseijin=1,2*2:2000-2999\r\nnone=2,5*1:2001-2001\r\n!off=7,3*2:2000-2999\r\n"
      u"[HOLIDAYADD]\r\nx=8/11:2016-2999\r\n"
      u"[SYUNBUNNOTCALC]\r\n1=3/21:2001-2001\r\n");
  struct Case {
    int y, m, d;
    bool holiday;
  } cases[] = {
      {2001, 1, 15, false}, {1999, 1, 15, true}, {2001, 1, 8, true},  {1999, 1, 11, false}, {2001, 3, 21, true},
      {2001, 3, 20, false}, {2002, 3, 21, true}, {2016, 8, 11, true}, {2015, 8, 11, false}, {2001, 7, 16, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Holiday(c.y, c.m, c.d), c.holiday) << c.y << "-" << c.m << "-" << c.d;
  const TssHoliday& t = GetHolidayTable();
  // The 13 built-in entries plus two weekly rules, 11 August and the fixed equinox. The "!off"
  // line adds nothing, and the HOLIDAYDELETE line does not lower the count.
  EXPECT_EQ(t.TableCount(), 17);
  // sorted by MMDD: the fixed equinox entry first, then the weekly ones
  EXPECT_EQ(t.items().front()->MMDD, kFixedSyunbunMMDD);
  EXPECT_EQ(t.items()[1]->HolidayKind, hkWeekHoliday);
  EXPECT_EQ(t.items().back()->MMDD, 1223);
}

TEST_F(HolidayTest, TheYearListDatesWeeklyHolidays) {
  UseIni(u"[WEEKHOLIDAYADD]\r\na=1,2*2:2000-2999\r\nb=2,5*1:2001-2001\r\nc=4,0*2:2000-2999\r\n");
  TssHolidayYearRecords records;
  auto list = MakeYearHolidayList(GetHolidayTable(), 2001, records);
  // The 13 built-in entries, the two equinoxes and the three weekly rules. A rule that has no day
  // in this year stays in the list with MMDD 0.
  ASSERT_EQ(list.size(), 13u + 2 + 3);
  EXPECT_EQ(records.iWeekHolidayTblCount, 2);
  // The second Monday of January 2001 is the 8th: 1 * 100 + 8.
  EXPECT_EQ(records.WeekHolidayTbl[0].MMDD, 108);
  EXPECT_EQ(records.WeekHolidayTbl[1].MMDD, 0);  // February 2001 has no fifth Sunday
  EXPECT_EQ(records.WeekHolidayTbl[2].MMDD, 0);  // no week 0
  EXPECT_EQ(records.SyunbunTbl[0].MMDD, 320);
  EXPECT_EQ(records.SyunbunTbl[1].MMDD, 923);
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1]->MMDD, list[i]->MMDD);
}

TEST_F(HolidayTest, NamesFromIni) {
  // The part before "=" is a day, a weekly rule or an equinox word in upper or lower case, and a
  // range of years may follow it. The unknown key XYZ is ignored and does not raise.
  UseIni(
      u"[WEEKHOLIDAYADD]\r\n1=1,2*2:2000-2999\r\n"
      u"[HOLIDAYNAME]\r\n1/1=元日\r\nSYUNBUN:2000-2999=春分の日\r\nsyubun=秋分の日\r\n"
      u"1,2*2:2000-2999=成人の日\r\n!5/3=憲法記念日\r\n1/1:2001-2001=旧元日\r\nXYZ=無効\r\n"
      u"[HOLIDAYNAMEEX]\r\nSYUNBUN:2001-2001=春分\r\n");
  EXPECT_EQ(Name(2000, 1, 1), u"元日");
  EXPECT_EQ(Name(2001, 1, 1), u"旧元日");  // the later line wins
  EXPECT_EQ(Name(2000, 3, 20), u"春分の日");
  EXPECT_EQ(Name(2001, 3, 20), u"春分");  // HOLIDAYNAMEEX over HOLIDAYNAME
  EXPECT_EQ(Name(1999, 3, 21), u"");      // outside the years of the line
  EXPECT_EQ(Name(2001, 9, 23), u"秋分の日");
  EXPECT_EQ(Name(2001, 1, 8), u"成人の日");
  EXPECT_EQ(Name(2001, 5, 3), u"");  // "!" lines are skipped
}

TEST_F(HolidayTest, ANonNumericValueRaisesAndTheTableIsTriedAgain) {
  UseIni(u"[HOLIDAYADD]\r\n1=8/x:2016-2999\r\n");
  EXPECT_THROW(GetHolidayTable(), EConvertError);
  // The failed table was not kept, so the next lookup reads the ini again and fails again. For the
  // same reason the corrected ini below works without FreeHolidayTable.
  EXPECT_THROW(Holiday(2001, 1, 1), EConvertError);
  UseIni(u"[HOLIDAYADD]\r\n1=8/11\r\n");  // no years
  EXPECT_THROW(GetHolidayTable(), EConvertError);
  UseIni(u"[HOLIDAYADD]\r\n1=8/11:2016-2999\r\n[HOLIDAYNAME]\r\n8/11:2016=山の日\r\n");
  // The faulty year range in HOLIDAYNAME does not disturb the table, which now has 13 + 1 entries.
  // It raises only when a name is asked for.
  EXPECT_EQ(GetHolidayTable().Count(), 14);
  EXPECT_THROW(Name(2016, 8, 11), EConvertError);
}

// MM * 100 + DD of huge numbers overflowed; wrapped around, 42949673/100 became 4 January.
TEST_F(HolidayTest, HugeMonthsAndDaysNeverLandOnARealDay) {
  UseIni(
      u"[HOLIDAYADD]\r\n1=42949673/100:2000-2999\r\n2=2147483647/2147483647:2000-2999\r\n"
      u"[SYUNBUNNOTCALC]\r\n1=3/2147483647:2001-2001\r\n"
      u"[HOLIDAYNAME]\r\n42949673/100=x\r\n2147483647/2147483647=y\r\n");
  // 42949673 * 100 + 100 is 4294967400, which is 104 more than 2 to the power 32, and 104 would
  // read as 4 January.
  EXPECT_FALSE(Holiday(2001, 1, 4));
  EXPECT_EQ(Name(2001, 1, 4), u"");
  EXPECT_TRUE(Holiday(2001, 1, 1));
  const TssHoliday& t = GetHolidayTable();
  // A value that is too large is held at INT32_MAX, so it sorts behind the real days and matches
  // none of them.
  EXPECT_EQ(t.items().back()->MMDD, INT32_MAX);
  TssHolidayYearRecords records;
  MakeYearHolidayList(t, 2001, records);
  EXPECT_EQ(records.SyunbunTbl[0].MMDD, INT32_MAX);
}

TEST_F(HolidayTest, TheTableHoldsFiftyEntries) {
  String text = u"[HOLIDAYADD]\r\n";
  // The 13 built-in entries and these 40 make 53, more than the table holds. The surplus is
  // dropped without an error. Days repeat after 28 lines, and the repeats take up entries of their
  // own.
  for (int i = 1; i <= 40; ++i)
    text += u"k" + AsciiToString(std::to_string(i)) + u"=6/" + AsciiToString(std::to_string(i % 28 + 1)) +
            u":2000-2999\r\n";
  text += u"[SYUNBUNNOTCALC]\r\n1=3/21:2001-2001\r\n";
  UseIni(text);
  EXPECT_EQ(GetHolidayTable().Count(), kHolidayCapacity);
  // By the formula the equinox of 2001 is on 20 March, so the 21st could be a holiday only through
  // the dropped line.
  EXPECT_FALSE(Holiday(2001, 3, 21));  // the equinox line found no room
}

TEST_F(HolidayTest, WithoutTheSettingTheIniOfTheDataFolderIsRead) {
  // HolidayINI is not set here, so the file name comes from the data folder, which must be
  // registered before CreateObject.
  TssRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"\\Software\\Vor\\Common\\Linkora", true));
  reg.WriteString(u"DataFolder", u"D:\\VORDATA");
  TaaCommonFolder::CreateObject();
  WriteFile(u"D:\\VORDATA\\Holiday.ini", "[HOLIDAYADD]\r\n1=8/11:2016-2999\r\n");
  EXPECT_EQ(GetHolidayIniFileName(), u"D:\\VORDATA\\Holiday.ini");
  EXPECT_TRUE(Holiday(2016, 8, 11));
}

TEST_F(HolidayTest, IniFileName) {
  SetIniSetting(u"D:\\Other\\hol.ini");
  EXPECT_EQ(GetHolidayIniFileName(), u"D:\\Other\\hol.ini");
  SetIniSetting(u"D:\\Other\\");
  EXPECT_EQ(GetHolidayIniFileName(), u"D:\\Other\\Holiday.ini");
}

}  // namespace
}  // namespace wz
