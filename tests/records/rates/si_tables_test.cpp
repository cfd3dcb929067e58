// Social-insurance grades, the rates held for them and the premium tables, on small made-up grade
// tables and the rate tables the common database comes with.
#include "records/rates/tbl_ctrl.h"

#include <gtest/gtest.h>

#include "dbaccess/fb_connect.h"
#include "platform/rtl/exception.h"
#include "support/company_suite.h"

namespace wz::test {
namespace {

// Each test builds its own TTblCtrl through Loaded, because UpdRate changes the rates inside a
// control and would otherwise reach the next test.
class SITablesTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    CreateCommonDB();
    // The last number of a SITBL row is the pay at which its grade starts. A row's PayTo is the
    // start of the following row, so grade 1 ends at 63,000 and grade 5 has no end.
    for (const char16_t* sql : {
             // health-insurance grades 1-5, pension grades only for 3 and 4
             u"INSERT INTO SITBL VALUES (1, NULL, 1930, 58000, 0)",
             u"INSERT INTO SITBL VALUES (2, NULL, 2270, 68000, 63000)",
             u"INSERT INTO SITBL VALUES (3, 1, 2630, 78000, 73000)",
             u"INSERT INTO SITBL VALUES (4, 2, 2930, 88000, 83000)",
             u"INSERT INTO SITBL VALUES (5, NULL, 3270, 98000, 93000)",
             u"INSERT INTO SITBLOD2 VALUES (1, 1, 1000, 30000, 0)",
             u"INSERT INTO SITBLOD2 VALUES (2, 2, 1100, 40000, 35000)",
             u"INSERT INTO SITBLOLD VALUES (1, 1, 900, 20000, 0)",
             u"INSERT INTO SI697TBL VALUES (1, 1000, 500, 500, 0)",
             u"INSERT INTO SI697TBL VALUES (2, 2000, 1000, 1000, 50000)",
             u"INSERT INTO SI697TBL VALUES (3, NULL, 1500, NULL, 100000)",
             u"INSERT INTO LADTBL VALUES (1, 3000, 1500, 1500, 100000)",
             u"INSERT INTO LADTBL VALUES (2, 2000, 1000, 1000, 50000)",
             u"INSERT INTO LADTBL VALUES (3, 1000, 500, 500, 0)",
         })
      ExecOnDB(Common(), sql);
    Tokyo.SetAsInteger(13);
    // One attachment for the many rate reads, as the rate exports hold it.
    Com = std::make_unique<TFBConnectCom>(u"C:\\APP\\");
    Com->ExecuteWithConName(Common(), u"WZINFO:" + Common());
  }
  void TearDown() override {
    // The attachment goes first, so that it is not held while the base class tears the suite down.
    Com.reset();
    CompanySuiteTest::TearDown();
  }
  static String Common() { return String(kProgramFolder) + u"\\DB\\WZCOM.QDB"; }
  static TssDate Date(int ymd) { return TssDate::CreateFromSeirekiINT(ymd); }
  // Rates of the next change after 2024-03-01 (Tokyo 98.26, pension 183) and the given earlier dates.
  std::unique_ptr<TTblCtrl> Loaded(const TSekouDateList& earlier, const TssDate* dt = nullptr) {
    auto t = std::make_unique<TTblCtrl>(Common());
    TssDate shaho = Date(20240301);
    t->Load(dt, &shaho, &Tokyo, earlier);
    return t;
  }
  TWzNum Tokyo;
  std::unique_ptr<TFBConnectCom> Com;
};

// Index 0 is the older generation and index 1 the newer. The pair moves on between October and
// November 2016: SITblOd2 is the newer table for a date in October and the older one for a date in
// November. An empty date uses SITbl for both.
TEST_F(SITablesTest, GradeTablesByPayMonth) {
  struct Case {
    TssDate dt;
    const char16_t *older, *newer;
    bool readTypeIsOld;
  } cases[] = {{TssDate(), u"SITbl", u"SITbl", false},
               {Date(20161031), u"SITblOld", u"SITblOd2", true},
               {Date(20161101), u"SITblOd2", u"SITbl", false}};
  for (const Case& c : cases) {
    auto t = Loaded({}, &c.dt);
    EXPECT_EQ(t->SICtrl()->TableName(0), c.older);
    EXPECT_EQ(t->SICtrl()->TableName(1), c.newer);
    EXPECT_EQ(t->SIReadTypeIsOld(), c.readTypeIsOld);
  }
  // The row counts differ, five in SITBL, two in SITBLOD2 and one in SITBLOLD, so the count alone
  // tells which table was read.
  auto t = Loaded({}, nullptr);
  EXPECT_EQ(t->GetSIRankCount(false), 5) << "no pay month: both generations read SITbl";
}

// Health grades 1, 2 and 5 have no pension grade. The Internal fields fill the gap from the
// nearest end of the pension range: grade 1 takes pension grade 1 with 78,000 a month, grade 5
// takes pension grade 2 with 2,930 a day. NenkinRank itself stays null, so the two cases can still
// be told apart.
TEST_F(SITablesTest, PensionGradesOutsideTheirRangeAndRowsBySum) {
  auto t = Loaded({});
  TSIStrct* first = t->SIData(true, 0);
  TSIStrct* last = t->SIData(true, 4);
  EXPECT_TRUE(first->NenkinRank.IsNull());
  EXPECT_EQ(first->InternalNRank.AsInteger(), 1);
  EXPECT_EQ(first->InternalNGetugaku.AsInteger(), 78000);
  EXPECT_EQ(last->InternalNRank.AsInteger(), 2);
  EXPECT_EQ(last->InternalNNichigaku.AsInteger(), 2930);
  EXPECT_EQ(first->PayTo.AsInteger(), 63000);
  EXPECT_TRUE(last->PayTo.IsNull());
  // Rows are counted from 0, so 5 is one past the last of the five.
  EXPECT_THROW(t->SIData(true, 5), EListError);

  EXPECT_EQ(t->SIDataFromSum(true, 63000)->KenpoRank.AsInteger(), 2) << "a sum equal to PayTo is the next row";
  // This lookup holds to the ends of the table: a negative sum gives the first row, although the
  // premium calculation finds no grade for a negative pay.
  EXPECT_EQ(t->SIDataFromSum(true, -5)->KenpoRank.AsInteger(), 1);
  EXPECT_EQ(t->SIDataFromSum(true, 5000000)->KenpoRank.AsInteger(), 5);
}

TEST_F(SITablesTest, MonthlyPremiums) {
  auto t = Loaded({});
  // The premium rests on the grade's monthly amount and not on the pay: 100,000 is past the 93,000
  // where grade 5 starts, and that grade stands for 98,000.
  TPremiumRec ken = t->SSIKenPremium(true, true, Currency(100000), nullptr);
  EXPECT_EQ(ken.Rank, 5);
  EXPECT_EQ(ken.Premium[pkAll], StrToCurr(u"9629.48"));  // 98,000 x 98.26 / 1000
  EXPECT_EQ(ken.Premium[pkStaff], StrToCurr(u"4814.74"));
  EXPECT_EQ(ken.Premium[pkCompany], StrToCurr(u"4814.74"));

  // Rank here is the pension grade, so the row of health grade 4 answers 2. Pay of 100,000 is in
  // health grade 5, which has no pension grade, and the calculation falls back to the 88,000 of
  // the row before.
  TPremiumRec kou = t->SSIKouPremium(true, true, Currency(100000), saMNMember, nullptr);
  EXPECT_EQ(kou.Rank, 2) << "above the last pension grade: that grade";
  EXPECT_EQ(kou.Premium[pkAll], Currency(16104));  // 88,000 x 183 / 1000
  EXPECT_EQ(kou.Premium[pkStaff], Currency(8052));

  // No earlier rates are loaded and the date is null, so this passes only because the grade is
  // looked up before the rates.
  TPremiumRec none = t->SSIKenPremium(false, true, Currency(-1), nullptr);
  EXPECT_EQ(none.Rank, 0) << "below every grade; the earlier rates are not even asked";
  EXPECT_EQ(none.Premium[pkAll], Currency());
}

TEST_F(SITablesTest, EarlierRatesByDate) {
  // A lookup takes the first entry dated after the day asked for. 2018-01-01 therefore gets the
  // 2020 entry and 2015-01-01 the 2016 one, while 2020-03-01 has no later entry and raises.
  auto t = Loaded({Date(20160301), Date(20200301)});
  TssDate between = Date(20180101), before = Date(20150101), newest = Date(20200301), empty;
  EXPECT_EQ(t->GetKenpoRate(false, &between)[pkAll], StrToCurr(u"98.26")) << "the entry after the date";
  EXPECT_EQ(t->GetKenpoRate(false, &before)[pkAll], StrToCurr(u"99.26"));
  EXPECT_EQ(t->GetKouseiRate(saKMember, false, &between)[pkStaff], StrToCurr(u"91.5"));
  try {
    t->GetKenpoRate(false, &newest);
    FAIL() << "a date on or after the newest entry";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"GetKenpoRateで意図していない日付が使用されました。(20200301)");
  }
  // When the earlier rates are updated, null and empty dates are both refused, each with its own
  // word in the message. The current rates, with true as the first argument, accept a null date,
  // as the rounding test below uses.
  for (auto [date, text] : {std::pair<const TssDate*, String>{nullptr, u"notAssigned"}, {&empty, u"Empty"}}) {
    try {
      t->UpdRate(false, date, {}, {}, {}, {}, {}, {}, {}, {});
      FAIL();
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), u"UpdRateで意図していない日付が使用されました。(" + text + u")");
    }
  }
  TssDate first = Date(20160301);
  t->UpdRate(false, &first, Currency(100), Currency(40), {}, {}, {}, {}, {}, {});
  // No company rate is passed to UpdRate, so it comes out as the remainder: 100 - 40 = 60.
  TShahoRateRec changed = t->GetKenpoRate(false, &before);
  EXPECT_EQ(changed[pkAll], Currency(100)) << "an update at an entry's own date changes that entry";
  EXPECT_EQ(changed[pkCompany], Currency(60));
  // The neighbouring entry has to keep its own rates.
  EXPECT_EQ(t->GetKenpoRate(false, &between)[pkAll], StrToCurr(u"98.26"));

  auto single = Loaded({Date(20160301)});
  // With two entries a date this late raises, but a single entry is used without regard to its
  // date.
  TssDate late = Date(20300101);
  EXPECT_EQ(single->GetKenpoRate(false, &late)[pkAll], StrToCurr(u"99.26")) << "one entry answers every date";
}

TEST_F(SITablesTest, BonusPremiumsAndTheRoundingOfTheEmployeeShare) {
  auto t = Loaded({});
  // Health and pension have separate caps for one payment, so the same bonus is charged on
  // different amounts: 2,000,000 x 98.26 / 1000 = 196,520 and 1,500,000 x 183 / 1000 = 274,500.
  TPremiumRec ken = t->BSIKenPremium(true, Currency(2345678), afNone, nullptr);
  EXPECT_EQ(ken.Premium[pkAll], Currency(196520)) << "standard bonus 2,000,000";
  EXPECT_EQ(ken.Premium[pkStaff], Currency(98260));
  TPremiumRec kou = t->BSIKouPremium(true, Currency(2345678), afNone, saMNMember, nullptr);
  EXPECT_EQ(kou.Premium[pkAll], Currency(274500)) << "standard bonus 1,500,000";

  // The share before rounding is pay x rate / 1000, so 100,000 at 12.3401 is 1,234.01: afUp makes
  // it 1,235 and afCut 1,234. Exactly half goes down in the three middle modes. The smallest step
  // above it, 1,234.5001, already goes up under af50cOver50u.
  struct Case {
    int32_t pay;
    const char16_t* staffRate;
    TAdjustFrac frac;
    const char16_t* staff;
  } cases[] = {
      {100000, u"12.3401", afUp, u"1235"},      {100000, u"12.3401", afCut, u"1234"},
      {100000, u"12.345", af50c51u, u"1234"},   {100000, u"12.3451", af50c51u, u"1235"},
      {100000, u"12.345", af5c6u, u"1234"},     {1000, u"1234.5001", af50cOver50u, u"1235"},
      {1000, u"1234.5", af50cOver50u, u"1234"}, {100000, u"12.3401", afNone, u"1234.01"},
  };
  for (const Case& c : cases) {
    // Updating the current rates in place lets one control serve all the cases. The total rate of
    // 3,000 is larger than each staff rate here, which keeps the company's remainder positive.
    t->UpdRate(true, nullptr, Currency(3000), StrToCurr(c.staffRate), {}, {}, {}, {}, {}, {});
    TPremiumRec p = t->BSIKenPremium(true, Currency(c.pay), c.frac, nullptr);
    EXPECT_EQ(p.Premium[pkStaff], StrToCurr(c.staff)) << ToUtf8(c.staffRate) << " " << int(c.frac);
    // The company bears what rounding takes from or adds to the employee's share, so the two parts
    // still add up to the total.
    EXPECT_EQ(p.Premium[pkCompany], p.Premium[pkAll] - p.Premium[pkStaff]);
  }
}

TEST_F(SITablesTest, FixedPremiumAmountsOfTheEarlyYears) {
  auto t = Loaded({});
  // The use date decides the rates, and both amounts come from the same base. For 2002-10-01 they
  // are 7 and 8 per 1,000: pay of 141,000 is in grade 13 with midpoint 142,500, which gives 997.5
  // and 1,140. Grade 0 has no midpoint, so 50,000 is multiplied as it is, to 350 and 400.
  struct Case {
    int32_t useDate, pay, rank;
    const char16_t *a, *b;
  } cases[] = {
      {19990401, 90000, 1, u"360", u"450"},     // table A, midpoint 90,000
      {20021001, 500000, 0, u"3500", u"4000"},  // index 49 counts as grade 0: on the pay itself
      {20010401, 100000, 3, u"612", u"714"},    // table B, midpoint 102,000, rates 6 and 7
      {20021001, 141000, 13, u"998", u"1140"},  // 997.5 rounds away from zero
      {19980401, 50000, 0, u"350", u"400"},     // below 92,000: grade 0
  };
  for (const Case& c : cases) {
    TLAMRec r = t->LAMPremium(c.useDate, Currency(c.pay));
    EXPECT_EQ(r.Rank, c.rank) << c.useDate << " " << c.pay;
    EXPECT_EQ(r.A, StrToCurr(c.a)) << c.useDate << " " << c.pay;
    EXPECT_EQ(r.B, StrToCurr(c.b)) << c.useDate << " " << c.pay;
  }
  try {
    // Past the years of the fixed amounts the call raises, so a zero premium cannot be mistaken
    // for a result.
    t->LAMPremium(20050401, Currency(100000));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"料額表による計算は廃止されています[TLAMCtrl.LAMPremium]");
  }
}

TEST_F(SITablesTest, PremiumTables) {
  auto t = Loaded({});
  EXPECT_EQ(t->SI697RankCount(), 3);
  TPremiumRec top = t->SI697Premium(Currency(120000));
  EXPECT_EQ(top.Rank, 3);
  EXPECT_EQ(top.Premium[pkAll], Currency()) << "an empty cell stays 0";
  // Row 3 fills only this cell, and the total is not worked out from it.
  EXPECT_EQ(top.Premium[pkCompany], Currency(1500));
  EXPECT_EQ(t->SI697Premium(Currency(60000)).Rank, 2);
  // The end of a row is again the start of the next, 50,000.
  EXPECT_EQ(t->SI697Data(0)->PayTo.AsInteger(), 50000);
  EXPECT_THROW(t->SI697Data(3), EListError);
  // LADtbl is held from its last row back to its first.
  EXPECT_EQ(t->LADPremium(Currency(60000)).Rank, 2);
  EXPECT_EQ(t->LADPremium(Currency(60000)).Premium[pkAll], Currency(2000));
  // Grades fall as pay rises in this table: grade 1 starts at 100,000 and grade 3 at 0, the
  // reverse of SI697TBL. The reversed order in memory lets the rows rise by pay.
  EXPECT_EQ(t->LADPremium(Currency(150000)).Rank, 1);
}

}  // namespace
}  // namespace wz::test
