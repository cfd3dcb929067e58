// Rates in force by date and prefecture, read from the common database's rate tables.
#include "records/rates/shaho_rates.h"

#include <gtest/gtest.h>

#include "foundation/calendar/date_object.h"
#include "foundation/containers/wz_num.h"
#include "support/company_suite.h"

namespace wz::test {
namespace {

// The rate functions take the database path on each call, so this fixture keeps no connection or
// loaded table between calls.
class ShahoRatesTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    CreateCommonDB();
  }
  static String Common() { return String(kProgramFolder) + u"\\DB\\WZCOM.QDB"; }
  // A default TWzNum is empty, which is not the same as one holding 0, so a code has to be set
  // even when it is 0.
  static TWzNum Prefecture(int32_t code) {
    TWzNum n;
    n.SetAsInteger(code);
    return n;
  }
};

// The flag chooses between the row in force on the date and the one after it: for Tokyo on
// 2009-09-01, 82.26 is in force and 95.26 follows.
TEST_F(ShahoRatesTest, HealthInsuranceByDateAndPrefecture) {
  TWzNum tokyo = Prefecture(13);
  TWzNum empty;
  struct Case {
    TssDate date;
    const TWzNum* prefecture;
    bool next;
    Currency rate;
  } cases[] = {
      {TssDate::CreateFromSeireki(2009, 8, 31), &empty, false, StrToCurr(u"82")},  // national table
      {TssDate::CreateFromSeireki(2009, 9, 1), &tokyo, false, StrToCurr(u"82.26")},
      {TssDate::CreateFromSeireki(2009, 9, 1), &tokyo, true, StrToCurr(u"95.26")},
      {TssDate::CreateFromSeireki(2016, 3, 1), &tokyo, false, StrToCurr(u"99.26")},
      {TssDate::CreateFromSeireki(2030, 1, 1), &tokyo, true, Currency()},  // no later row
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShahoKenpoRate(Common(), &c.date, c.prefecture, c.next), c.rate)
        << ToUtf8(c.date.DateString(u"yyyymmdd"));

  TssDate day = TssDate::CreateFromSeireki(2016, 3, 1);
  // Prefecture codes run from 1 to 47, so these two sit just outside each end. They give a zero
  // rate and no exception.
  for (int32_t code : {0, 48}) {
    TWzNum outside = Prefecture(code);
    EXPECT_EQ(ShahoKenpoRate(Common(), &day, &outside, false), Currency()) << code;
  }
  // An empty prefecture was enough for the national table on 2009-08-31, but by 2016 it matches no
  // rate and gives 0.
  EXPECT_EQ(ShahoKenpoRate(Common(), &day, &empty, false), Currency());
  EXPECT_EQ(ShahoKenpoRate(Common(), nullptr, &tokyo, false), Currency());
  EXPECT_EQ(ShahoKenpoRateHalf(Common(), &day, &tokyo, false), StrToCurr(u"49.63"));
}

TEST_F(ShahoRatesTest, PensionRatesAndTheNextChange) {
  TssDate before = TssDate::CreateFromSeireki(2008, 12, 1);
  TssDate after = TssDate::CreateFromSeireki(2012, 3, 1);
  EXPECT_EQ(ShahoKouseiIppanRate(Common(), &before, false), StrToCurr(u"153.5"));
  EXPECT_EQ(ShahoKouseiKounaiRate(Common(), &after, false), StrToCurr(u"172.88"));
  // Half of 167.66, kept to two decimals without rounding to a whole number.
  EXPECT_EQ(ShahoKouseiIppanRateHalf(Common(), &after, false), StrToCurr(u"83.83"));
  EXPECT_EQ(ShahoKouseiKounaiRateHalf(Common(), &after, true), StrToCurr(u"89.72"));

  TssDate next;
  ShahoNextTekiyouDate(Common(), &after, &next);
  EXPECT_EQ(next.SeirekiINT(), 20160301);
  TssDate last = TssDate::CreateFromSeireki(2030, 1, 1);
  // The variable still holds 2016-03-01 from the call above, so the check below shows that a
  // search without a result overwrites the output.
  ShahoNextTekiyouDate(Common(), &last, &next);
  EXPECT_EQ(next.SeirekiINT(), 18991230) << "no later change gives the date of value 0";
  TssDate untouched = TssDate::CreateFromSeireki(2001, 1, 1);
  // A null start date is different from a search that finds nothing: the output keeps the value it
  // had.
  ShahoNextTekiyouDate(Common(), nullptr, &untouched);
  EXPECT_EQ(untouched.SeirekiINT(), 20010101);
}

}  // namespace
}  // namespace wz::test
