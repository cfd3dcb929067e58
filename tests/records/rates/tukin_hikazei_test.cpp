// Non-taxable commuting limits by date and distance, on made-up rule rows.
#include "records/rates/tukin_hikazei.h"

#include <gtest/gtest.h>

#include "support/company_suite.h"

namespace wz::test {
namespace {

// The largest int32_t, so no 32-bit amount compares as above the limit.
constexpr int32_t kNoLimit = 2147483647;

// The rows are kept in the database and each test makes its own control, because SetOldEnd changes
// the rule dates a control works with.
class TukinHikazeiTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    CreateCommonDB();
    ExecOnDB(Common(),
             u"INSERT INTO THIKAZEI (TEKIYOUDATE, TRAINLIMIT, CAR1LIMIT, CAR1KYORIFROM, CAR2LIMIT, "
             u"CAR2KYORIFROM, CAR3LIMIT, CAR3KYORIFROM) VALUES ('2014-04-01', 100000, 4100, 2, 6500, 10, "
             u"11300, 15)");
    // The newer rule leaves the train limit and the third bracket's limit empty and starts that
    // bracket at a fraction, 15.5, so that 15.4 still belongs to bracket 2.
    ExecOnDB(Common(),
             u"INSERT INTO THIKAZEI (TEKIYOUDATE, TRAINLIMIT, CAR1LIMIT, CAR1KYORIFROM, CAR2LIMIT, "
             u"CAR2KYORIFROM, CAR3LIMIT, CAR3KYORIFROM) VALUES ('2016-01-01', NULL, 4200, 2, 7100, 10, "
             u"NULL, 15.5)");
  }
  static String Common() { return String(kProgramFolder) + u"\\DB\\WZCOM.QDB"; }
  static TssDate Date(int ymd) { return TssDate::CreateFromSeirekiINT(ymd); }
};

TEST_F(TukinHikazeiTest, LimitsByDateAndDistance) {
  TTukinHikazeiDBCtrl ctrl(Common());
  TssDate mid = Date(20150101), early = Date(20130101), empty;
  // An empty date and a null pointer differ: the first selects the newest rule, the second gives
  // no limit whatever the distance.
  struct Case {
    const TssDate* date;
    const char16_t* kyori;
    int32_t limit;
  } cases[] = {
      {&mid, u"10", 6500},                                  // exactly a bracket's lower distance
      {&mid, u"9.9", 4100},      {&mid, u"1.9", kNoLimit},  // below bracket 1
      {&early, u"12", 6500},                                // before every rule: the oldest
      {&empty, u"3", 4200},                                 // no date: the newest
      {&empty, u"16", kNoLimit},                            // a bracket without a limit
      {&empty, u"15.4", 7100},   {nullptr, u"3", kNoLimit},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ctrl.HikazeiLimitFindCar(c.date, StrToCurr(c.kyori)), c.limit) << ToUtf8(c.kyori);
  EXPECT_EQ(ctrl.HikazeiLimitFindTrain(&mid), 100000);
  EXPECT_EQ(ctrl.HikazeiLimitFindTrain(&empty), kNoLimit) << "a rule without a public-transport limit";
  EXPECT_EQ(ctrl.Count(), 2);
  // An index outside the list gives null on both sides and does not raise.
  EXPECT_EQ(ctrl.List(2), nullptr);
  EXPECT_EQ(ctrl.List(-1), nullptr);
  // Rules are listed from the oldest and brackets are counted from 0, so this is bracket 3 of the
  // 2016 rule.
  EXPECT_EQ(ctrl.List(1)->CarKyoriFrom[2].AsCurrency(), StrToCurr(u"15.5"));
}

TEST_F(TukinHikazeiTest, TheEndOfThePreviousRuleMovesTheNewest) {
  TTukinHikazeiDBCtrl ctrl(Common());
  // This day is after the newest rule's own start of 2016-01-01. Once that start moves to April,
  // the same day belongs to the 2014 rule with its 100,000.
  TssDate feb = Date(20160201);
  EXPECT_EQ(ctrl.HikazeiLimitFindTrain(&feb), kNoLimit);
  // The argument is the last day of the previous rule, so the newest one starts a day later.
  ctrl.SetOldEnd(Date(20160331));
  EXPECT_EQ(ctrl.HikazeiLimitFindTrain(&feb), 100000) << "the newest rule now starts on 2016-04-01";
  EXPECT_EQ(ctrl.List(1)->TekiyouDate.SeirekiINT(), 20160401);
  ctrl.SetOldEnd(Date(20160331));
  EXPECT_TRUE(ctrl.Loaded()) << "the same date does not reload";
  // A different date discards the loaded rules. Loaded has to be checked before List, which reads
  // them again and gives the new start of 2015-07-01.
  ctrl.SetOldEnd(Date(20150630));
  EXPECT_FALSE(ctrl.Loaded());
  EXPECT_EQ(ctrl.List(1)->TekiyouDate.SeirekiINT(), 20150701);
}

TEST_F(TukinHikazeiTest, AnEmptyTableHasNoLimit) {
  ExecOnDB(Common(), u"DELETE FROM THIKAZEI");
  TTukinHikazeiDBCtrl ctrl(Common());
  TssDate d = Date(20200101);
  // There is no newest rule to move here, and the lookups below still have to end without a limit.
  ctrl.SetOldEnd(Date(20151231));
  EXPECT_EQ(ctrl.HikazeiLimitFindCar(&d, Currency(20)), kNoLimit);
  EXPECT_EQ(ctrl.HikazeiLimitFindTrain(&d), kNoLimit);
  EXPECT_EQ(ctrl.Count(), 0);
}

}  // namespace
}  // namespace wz::test
