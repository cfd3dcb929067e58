// The company's statutory tables with its own rates, department tables, premiums and the rate
// exports, on a company made by the updater and made-up grade rows in the common database.
#include <gtest/gtest.h>

#include "foundation/calendar/date_object.h"
#include "interface/company/company_state.h"
#include "platform/data/connection.h"
#include "records/rates/tbl_ctrl.h"
#include "records/rates/tukin_hikazei.h"
#include "support/company_suite.h"
#include "wzeinfo/company_exports.h"
#include "wzeinfo/rate_exports.h"

namespace wz::test {
namespace {

// Exercises rate lookups and premium calculations where a company's settings, its earlier-rate
// rows and the statutory tables disagree. The fixture makes one company, puts grade rows and
// commuting-limit rules into the common database, then starts the library and loads the company's
// settings. Tests alter the data with SQL and read results through DMWZInfo_Main or the WZ_
// exports, which hand over the same table object. Tables and some settings stay in memory once
// read, so the order of data changes, reloads and lookups matters.
class RateTablesTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    MakeSuite({{1, u"第一商事"}});
    // The last SITBL value acts as the lowest pay of its grade: 98,999 yen falls on the 98,000
    // grade, 100,000 yen on the one starting at 99,000.
    for (const char16_t* sql :
         {u"INSERT INTO SITBL VALUES (1, 1, 3270, 98000, 0)", u"INSERT INTO SITBL VALUES (2, 2, 3330, 100000, 99000)",
          u"INSERT INTO SITBL VALUES (3, 3, 3670, 110000, 101000)",
          u"INSERT INTO THIKAZEI (TEKIYOUDATE, TRAINLIMIT) VALUES ('2014-04-01', 100000)",
          u"INSERT INTO THIKAZEI (TEKIYOUDATE, TRAINLIMIT) VALUES ('2016-06-01', 150000)"})
      ExecOnDB(Common(), sql);
    StartLibraryHere();
    DMWZInfo_Main->InitKanyo(1, 0);
  }
  static String Common() { return String(kProgramFolder) + u"\\DB\\WZCOM.QDB"; }
  // The text goes into the SET clause as it stands, and columns it does not name keep their
  // earlier values.
  static void SetKanyo(const String& assignments) {
    ExecOnDB(CompanyDB(1), u"UPDATE KANYO SET " + assignments + u" WHERE EXTRACTNO = 2147483647");
  }
  static Currency C(const char16_t* text) { return StrToCurr(text); }
};

// No pay dates: the rates now in force are those of the newest earlier-rate date, 2024-03-01, and
// KANYO holds them; the statutory rates of the next change are Tokyo's 98.26 and 183 for pensions.
TEST_F(RateTablesTest, TheCompanysOwnRatesOverrideTheStatutoryOnes) {
  EXPECT_EQ(DMWZInfo_Main->ShahoSekouDateNow()->SeirekiINT(), 20240301);
  // The cases below hold only while KANYO supplies the company's rates, so the test stops here
  // otherwise.
  ASSERT_TRUE(DMWZInfo_Main->IsNewNowRate());
  struct Case {
    const char16_t* kanyo;
    const char16_t *kenAll, *kenStaff, *ippanAll, *ippanStaff, *kounaiAll, *kounaiStaff, *kou4Staff;
  } cases[] = {
      // salary and bonus health rates differ: the statutory rate; equal shares: the company's
      {u"SKENPOCOPER = 100, BKENPOCOPER = 99, SKENPOJYUPER = 50, BKENPOJYUPER = 50, KKOUSEIDIV = '1', "
       u"KKOUSEIDECPER = 30, SKOUSEIJYUPER = 90, BKOUSEIJYUPER = 80, SKOUSEIMJYUPER = 88",
       u"98.26", u"50", u"153", u"91.5", u"183", u"88", u"90"},
      // not a fund member: no reduction
      {u"SKENPOCOPER = 100, BKENPOCOPER = 100, KKOUSEIDIV = '2', KKOUSEIDECPER = 30, KKOUSEIMDECPER = 20, "
       u"SKOUSEIJYUPER = NULL, SKOUSEIMJYUPER = NULL",
       u"100", u"50", u"183", u"91.5", u"183", u"91.5", u"91.5"},
      {u"KKOUSEIDIV = '1', KKOUSEIMDECPER = 20", u"100", u"50", u"153", u"91.5", u"163", u"91.5", u"91.5"},
  };
  // The cases build on one another. The third still has the health rates and the reduction of 30
  // set by the second, so it expects 183 - 30 = 153 and 183 - 20 = 163.
  for (const Case& c : cases) {
    SetKanyo(c.kanyo);
    // Loads the tables again so that the rates are worked out from the KANYO values just written.
    WZ_LOADTBL();
    const TSIRateRec& r = WZ_TBLCTRL()->SICtrl()->SIRateNew();
    SCOPED_TRACE(ToUtf8(c.kanyo));
    EXPECT_EQ(r.Kenpo[pkAll], C(c.kenAll));
    EXPECT_EQ(r.Kenpo[pkStaff], C(c.kenStaff));
    // The company's share is what the staff share leaves of the total, in the first case 98.26 -
    // 50 = 48.26.
    EXPECT_EQ(r.Kenpo[pkCompany], C(c.kenAll) - C(c.kenStaff));
    EXPECT_EQ(r.KouIppan[pkAll], C(c.ippanAll));
    EXPECT_EQ(r.KouIppan[pkStaff], C(c.ippanStaff));
    EXPECT_EQ(r.KouKounai[pkAll], C(c.kounaiAll));
    EXPECT_EQ(r.KouKounai[pkStaff], C(c.kounaiStaff));
    EXPECT_EQ(r.Kou4[pkAll], C(c.ippanAll));
    // This share follows the salary rate alone: the first case gives 90 although the bonus rate is
    // 80, while KouIppan falls back to half of 183.
    EXPECT_EQ(r.Kou4[pkStaff], C(c.kou4Staff));
  }
}

TEST_F(RateTablesTest, EarlierRatesWithinTwoYearsOfTheNewest) {
  ExecOnDB(CompanyDB(1), u"UPDATE OLDRATE SET SKENPOCOPER = 77, BKENPOCOPER = 77 WHERE SEKOUDATE = '2024-03-01'");
  // Only the date is given, so this row has no company rates and its lookup must fall back to the
  // statutory one. Exactly two years before the newest row still counts.
  ExecOnDB(CompanyDB(1), u"INSERT INTO OLDRATE (SEKOUDATE) VALUES ('2022-03-01')");
  TTblCtrl* t = WZ_TBLCTRL();
  EXPECT_EQ(t->SICtrl()->SIRateCount(), 2) << "2020 and older are cut";
  // A lookup takes the first row dated after the day asked for: 2023-01-01 leads to the 2024 row,
  // 2021-01-01 to the 2022 row.
  TssDate before = TssDate::CreateFromSeireki(2023, 1, 1), older = TssDate::CreateFromSeireki(2021, 1, 1);
  EXPECT_EQ(t->GetKenpoRate(false, &before)[pkAll], C(u"77")) << "the company's rate of the 2024 row";
  EXPECT_EQ(t->GetKenpoRate(false, &older)[pkAll], C(u"98.26")) << "the statutory rate in force on 2022-03-01";
}

// A salary paid in May 2023 puts the rates in force at 2020-03-01; the 2024 earlier-rate row then
// holds the rates of the next change, not KANYO.
TEST_F(RateTablesTest, RatesOfTheNextChangeFromTheEarlierRateRow) {
  ExecOnDB(CompanyDB(1),
           u"INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID) VALUES "
           u"(1, '2023-05-01', '2023-05-25', '1', 1)");
  ExecOnDB(CompanyDB(1),
           u"UPDATE OLDRATE SET SKENPOCOPER = 66, BKENPOCOPER = 66, KKOUSEIJYUPER = 11 "
           u"WHERE SEKOUDATE = '2024-03-01'");
  // KANYO gets different figures so that reading the wrong source shows: 100 instead of 66, and a
  // fund premium of 2,400 instead of 1,100.
  SetKanyo(u"SKENPOCOPER = 100, BKENPOCOPER = 100, KKOUSEIJYUPER = 24");
  // SetUp loaded the settings before the pay date existed, so they are loaded again before the
  // rate date is asked for.
  DMWZInfo_Main->InitKanyo(1, 0);
  EXPECT_EQ(DMWZInfo_Main->ShahoSekouDateNow()->SeirekiINT(), 20200301);
  EXPECT_FALSE(WZ_ISNEWNOWRATE());
  const TSIRateRec& r = WZ_TBLCTRL()->SICtrl()->SIRateNew();
  EXPECT_EQ(r.Kenpo[pkAll], C(u"66"));
  // With no company staff share the result is not 33, half of the company's own 66.
  EXPECT_EQ(r.Kenpo[pkStaff], C(u"49.63")) << "half the statutory rate of the change after 2020-03-01";
  EXPECT_EQ(DMWZInfo_Main->KikinPremium(true, true, 100000, saMNMember, nullptr), C(u"1100"));
}

TEST_F(RateTablesTest, TheTablesBelongToTheCompanyState) {
  TTblCtrl* first = WZ_TBLCTRL();
  EXPECT_EQ(WZ_TBLCTRL(), first) << "a second call hands over the same object";
  EXPECT_EQ(DMWZInfo_Main->TblCtrl(), first);
  EXPECT_EQ(FDManager().FindConnection(u"WZINFO:" + Common()), nullptr) << "named connections end with the call";
  EXPECT_EQ(FDManager().FindConnection(u"WZINFO:" + CompanyDB(1)), nullptr);
  EXPECT_EQ(first->SI697RankCount(), 0) << "the tables stay loaded after the call";
  WZ_UNLOADTBL();
  // The old pointer is not used after the unload, nor compared with the new one, since a new
  // object may get the same address.
  TTblCtrl* again = WZ_TBLCTRL();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetSIRankCount(true), 3);
}

TEST_F(RateTablesTest, DepartmentsWithTheirOwnHealthRates) {
  // The department sets a total rate but no staff share, so the two come from different sources:
  // 95 from the row, the share from the statutory rate.
  ExecOnDB(CompanyDB(1),
           u"INSERT INTO BUKA (ID, BEGINNO, EXTRACTNO, CD, KKENPOCUSTOM, KKENPOTODOFUCD, KKENPOCOPER) "
           u"VALUES (501, 1, 2147483647, 501, '1', 27, 95)");
  ExecOnDB(CompanyDB(1),
           u"INSERT INTO BUKA (ID, BEGINNO, EXTRACTNO, CD, KKENPOCUSTOM) "
           u"VALUES (502, 1, 2147483647, 502, '2')");
  TTblCtrl* own = WZ_SECTBLCTRL(501);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(WZ_SECTBLCTRL(502), nullptr);
  EXPECT_EQ(own->MTaxCtrl(), nullptr) << "grade tables only";
  TShahoRateRec ken = own->GetKenpoRate(true, nullptr);
  EXPECT_EQ(ken[pkAll], C(u"95"));
  EXPECT_EQ(ken[pkStaff], C(u"49.27")) << "half of Osaka's statutory 98.54";
  EXPECT_EQ(own->GetKouseiRate(saMNMember, true, nullptr)[pkAll], Currency());

  // 100,000 yen falls on the grade of 100,000: 100,000 x 49.27 / 1000
  EXPECT_EQ(WZ_SECKKENPOPREMIUM(501, true, true, 100000, nullptr).Raw, C(u"4927").Raw());
  // One yen below the next grade: 98,000 x 49.27 / 1000 = 4,828.46, with the fraction kept.
  EXPECT_EQ(WZ_SECKKENPOPREMIUM(501, true, true, 98999, nullptr).Raw, C(u"4828.46").Raw());
  // A department without its own tables gives a premium of zero.
  EXPECT_EQ(WZ_SECKKENPOPREMIUM(502, true, true, 100000, nullptr).Raw, 0);
}

// The care premium is the rounded combined premium less the health premium passed in. Pay of
// 50,000 falls on the lowest grade, 98,000, so 5,713.40 becomes 5,713, and 5,713 - 4,836 = 877.
TEST_F(RateTablesTest, FundAndLongTermCarePremiums) {
  SetKanyo(u"KKOUSEIJYUPER = 24, KKOUSEIMJYUPER = 30, KAIGOJYUPER = 8.95");
  ExecOnDB(CompanyDB(1), u"UPDATE OLDRATE SET KAIGOJYUPER = 9.5 WHERE SEKOUDATE = '2024-03-01'");
  WZ_TBLCTRL();
  EXPECT_EQ(DMWZInfo_Main->KikinPremium(true, true, 100000, saKMember, nullptr), C(u"3000"));
  EXPECT_EQ(DMWZInfo_Main->KikinPremium(true, true, 100000, saMNMember, nullptr), C(u"2400"));

  // 98,000 x (8.95 + 49.35) / 1000 = 5,713.40
  EXPECT_EQ(DMWZInfo_Main->KaigoPremium(true, true, 50000, C(u"49.35"), 4836, true, nullptr), Currency(877));
  struct Case {
    const char16_t* kenpoRate;
    // When true, a fraction of exactly 0.50 is dropped and 0.51 is raised to the next yen; when
    // false, both are dropped.
    bool is50c51u;
    int32_t premium;
  } cases[] = {{u"48.185", true, 5713}, {u"48.1851", true, 5714}, {u"48.185", false, 5713}, {u"48.1851", false, 5713}};
  for (const Case& c : cases)  // 100,000 x (8.95 + rate) / 1000 = 5,713.50 or 5,713.51
    EXPECT_EQ(DMWZInfo_Main->KaigoPremium(true, true, 100000, C(c.kenpoRate), 0, c.is50c51u, nullptr),
              Currency(c.premium))
        << ToUtf8(c.kenpoRate) << c.is50c51u;
  TssDate target = TssDate::CreateFromSeireki(2023, 1, 1);
  // 100,000 x 9.5 / 1000 = 950; KANYO's 8.95 would give 895.
  EXPECT_EQ(DMWZInfo_Main->KaigoPremium(false, true, 100000, Currency(), 0, false, &target), Currency(950))
      << "the earlier-rate row of the next change after the target date";
  EXPECT_EQ(WZ_KIKINPREMIUM(false, true, 100000, saMNMember, nullptr).Raw, 0) << "no target date, no row";
}

TEST_F(RateTablesTest, SettingsFlagsDatesAndCommutingLimits) {
  EXPECT_FALSE(WZ_ISDSPSECKKENPO());
  SetKanyo(u"KENPOTYPE = '1'");
  // The new value shows without loading the settings again.
  EXPECT_TRUE(WZ_ISDSPSECKKENPO());
  EXPECT_TRUE(WZ_ISSHAHOADJUST());
  ExecOnDB(CompanyDB(1), u"UPDATE SYSCTRL SET ISSHAHOADJUST = '2' WHERE RECNO = 1");
  EXPECT_FALSE(WZ_ISSHAHOADJUST());

  TssDate a = TssDate::CreateFromSeireki(2024, 3, 1), b = TssDate::CreateFromSeireki(2010, 1, 1);
  TssDate* next = WZ_TOSHAHOSEKOUDATENOW(&a);
  EXPECT_EQ(next->SeirekiINT(), 20250301);
  EXPECT_EQ(WZ_TOSHAHOSEKOUDATENOW(&b), next) << "cached whatever the argument";

  TssDate spring = TssDate::CreateFromSeireki(2016, 3, 1);
  // The largest 32-bit integer stands for no limit.
  EXPECT_EQ(WZ_THIKAZEICTRL(twUnknown, &spring, TWzCurrency{0}), 2147483647);
  EXPECT_EQ(WZ_THIKAZEICTRL(twTrain, &spring, TWzCurrency{0}), 150000)
      << "without an end date set the newest rule starts on 2016-01-01";
  EXPECT_EQ(WZ_THIKAZEICTRL(twCar, &spring, TWzCurrency{100000}), 2147483647) << "no car brackets";
  // Drops the settings held in memory so that the next lookup sees the end date written below.
  DMWZInfo_Main->FinalKanyo();
  ExecOnDB(CompanyDB(1), u"UPDATE SYSCTRL SET THIKAZEIOLDEND = '2016-03-31' WHERE RECNO = 1");
  // 2016-03-01 now lies before the old rule's end, so the 2014 limit applies.
  EXPECT_EQ(WZ_THIKAZEICTRL(twTrain, &spring, TWzCurrency{0}), 100000);
}

}  // namespace
}  // namespace wz::test
