// Withholding tax lookups on small made-up tables of the common database.
#include "records/rates/tbl_ctrl.h"

#include <gtest/gtest.h>

#include "platform/rtl/exception.h"
#include "support/company_suite.h"

namespace wz::test {
namespace {

// One control is loaded for each test after the rows are in place. Null dates are enough here,
// since each tax lookup brings its own date.
class TaxTablesTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    CreateCommonDB();
    // An MTAX row is the starting salary, eight Kou cells for 0 to 7 dependants, the Otu cell, and
    // the Kou and Otu percentages for pay above the start. DTAX adds a Hei cell after Otu and a
    // third percentage. BWTHHLD starts with the rate, followed by the lower bounds in thousands of
    // yen.
    for (const char16_t* sql : {
             u"INSERT INTO MTAX VALUES (88000, 1000, 900, 800, 700, 600, 500, 400, 300, 5000, NULL, NULL)",
             u"INSERT INTO MTAX VALUES (100000, 5000, 4500, 4000, 3500, 3000, 2500, 2000, 6000, NULL, NULL, NULL)",
             u"INSERT INTO MTAX VALUES (200000, 9000, 8900, 8800, 8700, 8600, 8500, 8400, 8000, 20000, 20.42, 10.21)",
             u"INSERT INTO MTAXOLD VALUES (88000, 111, 110, 109, 108, 107, NULL, 105, 104, 222, NULL, NULL)",
             u"INSERT INTO DTAX VALUES (3000, 100, 90, 80, 70, 60, 50, 40, 30, 500, 300, NULL, NULL, NULL)",
             u"INSERT INTO DTAX VALUES (5000, 200, 190, 180, 170, 160, 150, 140, 130, 1000, NULL, NULL, NULL, NULL)",
             u"INSERT INTO DTAX VALUES (9000, 400, 390, 380, 370, 360, 350, 340, 330, 2000, 900, NULL, NULL, 30.63)",
             u"INSERT INTO BWTHHLD VALUES (2.042, 68, 70, 72, 74, 76, 78, 80, 100, NULL)",
             u"INSERT INTO BWTHHLD VALUES (4.084, 79, 81, 83, 85, 87, 89, 91, 200, 50)",
             u"INSERT INTO BWTHHLDO VALUES (3.063, 60, 60, 60, 60, 60, 60, 60, 60, 60)",
         })
      ExecOnDB(Common(), sql);
    Tables = std::make_unique<TTblCtrl>(Common());
    Tables->Load(nullptr, nullptr, nullptr, {});
  }
  static String Common() { return String(kProgramFolder) + u"\\DB\\WZCOM.QDB"; }

  // Two neighbouring days on either side of the change from the old tables to the new ones.
  const TDateTime New = EncodeDate(2020, 1, 1);
  const TDateTime Old = EncodeDate(2019, 12, 31);
  std::unique_ptr<TTblCtrl> Tables;
};

TEST_F(TaxTablesTest, MonthlyTaxByColumnSalaryAndDependants) {
  // Each dependant above seven takes 1,610 off the Kou7 cell. At 150,000 that cell is 6,000, so
  // twelve dependants would give 6,000 - 8,050 and the result stops at 0. Otu takes the same
  // amount off for each dependant, from the first one on.
  struct Case {
    TTaxTableDiv div;
    int32_t salary, fuyou, tax;
  } cases[] = {
      {ttdKou, 50000, 0, 0},          {ttdOtu, 50000, 0, 0},                                     // below the first row
      {ttdKou, 90000, 0, 1000},       {ttdKou, 99999, 3, 700},       {ttdKou, 150000, 8, 4390},  // Kou7 - 1,610
      {ttdKou, 150000, 10, 1170},                                                                // Kou7 - 4,830
      {ttdKou, 150000, 12, 0},     // the deduction makes it negative
      {ttdOtu, 150000, 2, 1780},   // the row without Otu is passed over: 5,000 - 3,220
      {ttdKou, 250001, 0, 19210},  // 9,000 + Trunc(20.42 x 50,001 / 100)
      {ttdOtu, 250001, 0, 25105},  // 20,000 + Trunc(10.21 x 50,001 / 100)
      {ttdNonRegident, 250001, 0, 0}, {ttdNotTaxable, 250001, 0, 0}, {ttdUnknown, 250001, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tables->MTax(New, c.div, c.salary, c.fuyou), c.tax) << int(c.div) << " " << c.salary << " " << c.fuyou;
  EXPECT_EQ(Tables->MTax(Old, ttdKou, 90000, 0), 111) << "before 2020 the old table";
  EXPECT_EQ(Tables->MTax(Old, ttdOtu, 90000, 0), 222);
}

TEST_F(TaxTablesTest, MonthlyTaxFailures) {
  // The monthly table has no Hei column, so this kind raises, whereas the kinds that bear no tax
  // simply give 0.
  EXPECT_THROW(Tables->MTax(New, ttdHei, 90000, 0), ETblIdxError);
  EXPECT_THROW(Tables->MTax(New, ttdKou, 90000, -1), ERangeError);
  EXPECT_THROW(Tables->MTax(Old, ttdKou, 90000, 5), EDataInvalid) << "an empty Kou cell";
  // 1,610 for each of more than two billion dependants does not fit in 32 bits, and the overflow
  // raises before it could wrap into a false tax.
  EXPECT_THROW(Tables->MTax(New, ttdKou, 250001, INT32_MAX), EIntOverflow);
}

// The daily deduction is 50 for each dependant, counted above seven for Kou and from the first for
// Otu. For 6,000 the row starting at 5,000 applies, except for Hei, which falls back to the 300 of
// the 3,000 row.
TEST_F(TaxTablesTest, DailyTax) {
  EXPECT_EQ(Tables->DTax(New, ttdHei, 6000, 5), 300) << "Hei ignores dependants; the row without Hei is passed over";
  EXPECT_EQ(Tables->DTax(New, ttdHei, 2000, 0), 0);
  EXPECT_EQ(Tables->DTax(New, ttdHei, 10000, 0), 900 + 306);  // Trunc(30.63 x 1,000 / 100)
  EXPECT_EQ(Tables->DTax(New, ttdKou, 6000, 9), 130 - 100);
  EXPECT_EQ(Tables->DTax(New, ttdOtu, 6000, 3), 1000 - 150);
  EXPECT_EQ(Tables->DTax(Old, ttdKou, 6000, 0), 0) << "the old daily table is empty";
}

TEST_F(TaxTablesTest, BonusRates) {
  // The highest row whose bound is reached wins: 80,000 is past both 68,000 and 79,000 and takes
  // 4.084, while 70,000 reaches only the first.
  EXPECT_EQ(Tables->BTaxKou(New, Currency(80000), 0), StrToCurr(u"4.084"));
  EXPECT_EQ(Tables->BTaxKou(New, Currency(70000), 0), StrToCurr(u"2.042"));
  EXPECT_EQ(Tables->BTaxKou(New, Currency(60000), 0), Currency());
  EXPECT_EQ(Tables->BTaxKou(New, Currency(150000), 9), StrToCurr(u"2.042")) << "above seven: the Kou7From column";
  EXPECT_EQ(Tables->BTaxOtu(New, Currency(60000)), StrToCurr(u"4.084")) << "the row without OtuFrom is passed over";
  EXPECT_EQ(Tables->BTaxOtu(New, Currency(40000)), Currency());
  EXPECT_EQ(Tables->BTaxKou(Old, Currency(60000), 0), StrToCurr(u"3.063"));
  // The table cell is 68. Index 1 holds the new table, as the old one starts at 60.
  EXPECT_EQ(Tables->BTaxCtrl()->Rows(1)[0]->KouFrom[0].AsInteger(), 68000) << "bounds held in yen";
}

TEST_F(TaxTablesTest, LoadForSecKeepsOnlyTheGradeTables) {
  // SetUp has already loaded the tax controls, so the nulls below show that this call takes them
  // away; the full Load afterwards brings them back.
  Tables->LoadForSec(nullptr, nullptr, nullptr, {});
  EXPECT_NE(Tables->SICtrl(), nullptr);
  EXPECT_EQ(Tables->MTaxCtrl(), nullptr);
  EXPECT_EQ(Tables->BTaxCtrl(), nullptr);
  EXPECT_THROW(Tables->MTax(New, ttdKou, 90000, 0), ETblIdxError) << "an unloaded control raises, never a null access";
  // The grade control exists but has no rows, because this fixture fills no SITBL.
  EXPECT_EQ(Tables->GetSIRankCount(true), 0);
  Tables->Load(nullptr, nullptr, nullptr, {});
  EXPECT_EQ(Tables->MTax(New, ttdKou, 90000, 0), 1000);
  EXPECT_NE(Tables->LADCtrl(), nullptr);
}

}  // namespace
}  // namespace wz::test
