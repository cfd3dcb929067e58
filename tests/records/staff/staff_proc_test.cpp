// The employee facade and the time conversions on a company of their own, with a company context
// of the test's own instead of the library's company state: system kinds and link-system answers
// that a host cannot arrange.
#include "records/staff/staff_proc.h"

#include <gtest/gtest.h>

#include "dbaccess/field_values.h"
#include "platform/rtl/number_text.h"
#include "records/base/company_context.h"
#include "records/staff/staff_code_utils.h"
#include "support/company_suite.h"
#include "wzeinfo/errors.h"

namespace wz::test {
namespace {

constexpr int32_t kCompany = 3;

// The overrides read the fields on each call, so a test can change the kind, the link or the time
// setting between two calls without registering again.
class TestCompanyContext final : public TCompanyContext {
public:
  String DBPath;
  int32_t Kind = 0;
  bool Linked = false;
  int32_t StaffCodeKind = 0;
  bool Time60 = false;

  String NowDBPath() override { return DBPath; }
  String ComDBPath() override { return String(); }
  String TmpPath() override { return String(); }
  int32_t SysKind() const override { return Kind; }
  int32_t NowKanyoCD() const override { return kCompany; }
  String GetQualifiedTblName(const String& tbl) const override { return tbl; }
  bool TreatAsTime60() override { return Time60; }
  // Only this company and the WZ system count as linked. A caller that passes other arguments gets
  // the unlinked answer, and the expected code would no longer come out.
  bool IsUseLink(int32_t kanyoCD, TKDN_SystemType systemType) override {
    return Linked && kanyoCD == kCompany && systemType == WZ;
  }
  int32_t GetCodeKind(int32_t kanyoCD, TKDN_MasterType masterType) override {
    return kanyoCD == kCompany && masterType == DB_STAFF ? StaffCodeKind : 0;
  }
};

class StaffProcTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    MakeSuite({{kCompany, u"見本商事"}});
    FContext.DBPath = CompanyDB(kCompany);
    // A plain pointer to a member of the fixture is registered, so the registration must not
    // outlive the test.
    RegisterCompanyContext(&FContext);
  }
  void TearDown() override {
    // Withdrawn while FContext still exists; the fixture destroys it after this method.
    RegisterCompanyContext(nullptr);
    CompanySuiteTest::TearDown();
  }
  // IDs start at 1 on each call, so the table has to be emptied before employees are added a
  // second time.
  void AddEmployees(std::initializer_list<int32_t> codes) {
    int32_t id = 1;
    // The comma joins the insert and ++id into one statement, which keeps both inside this loop
    // without braces.
    for (int32_t code : codes)
      ExecOnDB(CompanyDB(kCompany), u"insert into STKIHON (ID, BEGINNO, EXTRACTNO, MEMNO) values (" + IntToStr(id) +
                                        u", 1, 2147483647, " + IntToStr(code) + u")"),
          ++id;
  }

  TestCompanyContext FContext;
  TDMWZInfo_StaffProc FProc;
};

// The new code is one past the largest, as {1, 2, 7} gives 8. When the largest is already the end
// of the range, the lowest free code is taken: {0, 1, 999999} gives 2, and in the narrower range
// {1, 2, 999998} gives 3. An empty table gives 1, although 0 is allowed.
TEST_F(StaffProcTest, NewStaffCodeFollowsTheLinkSystemsCodeRange) {
  // Linked to the link system with its own staff codes, the code range ends at 999998 and starts
  // at 1; otherwise it is 0 to 999999. Only the stand-alone Firebird kind asks the link system.
  struct Case {
    int32_t kind;
    bool linked;
    int32_t codeKind;
    std::initializer_list<int32_t> codes;
    int32_t expected;
  } cases[] = {
      {0, false, 0, {}, 1},       {0, false, 0, {1, 2, 7}, 8},
      {0, false, 0, {999999}, 0}, {0, false, 0, {0, 1, 999999}, 2},
      {0, true, 1, {999998}, 1},  {0, true, 1, {1, 2, 999998}, 3},
      {0, true, 1, {5}, 6},       {0, true, 0, {999999}, 0},
      {1, true, 1, {999999}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << c.linked << c.codeKind << " expects " << c.expected);
    ExecOnDB(CompanyDB(kCompany), u"delete from STKIHON");
    AddEmployees(c.codes);
    FContext.Kind = c.kind;
    FContext.Linked = c.linked;
    FContext.StaffCodeKind = c.codeKind;
    EXPECT_EQ(FProc.GetNewStaffCode(), c.expected);
  }
}

TEST_F(StaffProcTest, NewStaffIDIsOnePastTheLargestAndRefusesToOverflow) {
  EXPECT_EQ(FProc.GetNewStaffID(), 1);
  AddEmployees({10, 20});
  // IDs count, not employee codes: the codes 10 and 20 were stored under IDs 1 and 2.
  EXPECT_EQ(FProc.GetNewStaffID(), 3);
  // With the largest 32-bit ID taken, one more does not fit.
  ExecOnDB(CompanyDB(kCompany), u"insert into STKIHON (ID, BEGINNO, EXTRACTNO) values (2147483647, 1, 1)");
  EXPECT_THROW(FProc.GetNewStaffID(), EIntOverflow);
}

TEST_F(StaffProcTest, WorkingTimeConvertsOnlyWhenTheCompanyCountsMinutes) {
  // Raw values are ten-thousandths, so 75000 is 7.5 hours and 73000 is 7.30, meaning 7 hours 30
  // minutes.
  const Currency decimal = Currency::FromRaw(75000), minutes = Currency::FromRaw(73000);
  const Currency none = Currency::FromRaw(NoValueCurrRaw);
  FContext.Time60 = false;
  EXPECT_EQ(Time100To60IfTime60(decimal), decimal);
  EXPECT_EQ(Time60To100IfTime60(minutes), minutes);
  FContext.Time60 = true;
  EXPECT_EQ(Time100To60IfTime60(decimal), minutes);
  EXPECT_EQ(Time60To100IfTime60(minutes), decimal);
  EXPECT_EQ(Time100To60IfTime60(none), none) << "the no-value marker stays";
  TWZ_STAFF_Rec rec{};
  rec.ShoteiTime.Raw = 82500;  // 8.25 hours
  // The record is changed in place: a quarter of an hour becomes 15 minutes, 8.25 to 8.15, and the
  // second call has to restore it exactly.
  StaffRecTimeTo60(rec);
  EXPECT_EQ(rec.ShoteiTime.Raw, 81500);
  StaffRecTimeTo100(rec);
  EXPECT_EQ(rec.ShoteiTime.Raw, 82500);
}

// A plain TEST, because the fixture would register a context.
TEST(CompanyContextTest, ReadersWithoutAContextRaise) {
  RegisterCompanyContext(nullptr);
  EXPECT_THROW(CompanyContext(), Exception);
  // Creating the object needs no context; it is looked up when a method runs.
  TDMWZInfo_StaffProc proc;
  EXPECT_THROW(proc.GetNewStaffID(), Exception);
}

}  // namespace
}  // namespace wz::test
