// The payroll state of the sample company through the exports, as a host sees it: December's open
// pay dates, the earlier months closed, and employees with and without a finished calculation.
#include <gtest/gtest.h>

#include "platform/rtl/format.h"
#include "staff_host_fixture.h"
#include "wzeinfo/company_records.h"

namespace wz::test {
namespace {

class SamplePayrollStateTest : public StaffExportsTest {
protected:
  void SetUp() override {
    StaffExportsTest::SetUp();
    FYear =
        static_cast<int32_t>(Ints(u"select extract(year from SYSTEMYEAR) from KANYO where EXTRACTNO = 2147483647")[0]);
  }
  template <class R, class... A>
  R Call(const char* name, A... args) {
    return FHost->Get<R (*)(A...)>(name)(args...);
  }
  TWz_StfRelDate_Rec PayDate(const char* name, int32_t sysID) {
    TWz_StfRelDate_Rec rec{};
    Call<void>(name, &rec, sysID);
    return rec;
  }
  int32_t FYear = 0;
};

TEST_F(SamplePayrollStateTest, TheOpenPayDatesAreDecembers) {
  EXPECT_EQ(Call<int32_t>("WZ_GETLASTPROCYM"), FYear * 100 + 12);
  EXPECT_TRUE(Call<bool>("WZ_ISNENCHOKIKAN"));
  for (const char* name : {"WZ_ISSACALCNOW", "WZ_ISBOCALCNOW"}) {
    EXPECT_TRUE(Call<bool>(name, int32_t{1})) << name;
    EXPECT_FALSE(Call<bool>(name, int32_t{2})) << name << ": no such pay system";
  }
  TWz_StfRelDate_Rec rec = PayDate("WZ_LATESTSAPAYDATE", 1);
  EXPECT_EQ(rec.RelDate, FYear * 10000 + 1225);
  EXPECT_EQ(rec.RelDateID, 12);
  rec = PayDate("WZ_LATESTBOPAYDATE", -1);
  EXPECT_EQ(rec.RelDate, FYear * 10000 + 1210);
  EXPECT_EQ(rec.RelDateID, 14);
}

TEST_F(SamplePayrollStateTest, CalculatedAnswersForTheCurrentPayDateOfTheEmployeesPaySystem) {
  // The department changed once since the company began; an employee whose counters are behind it
  // needs a new calculation.
  ExecOnDB(CompanyDB(kCompany), u"update BUKA set ADJUSTCOUNT = 3");
  struct Case {
    const char* name;
    int32_t adjust;             // SAADJUSTCOUNT and BOADJUSTCOUNT
    int32_t salaryID, bonusID;  // the pay dates of the employee's statements (calculation state "3")
    bool statements, calced;    // WZ_EXISTSAREC/BOREC and WZ_SACALCED/BOCALCED
  } cases[] = {
      {"finished on the open pay dates", 3, 12, 14, true, true},
      {"finished on closed pay dates only", 3, 11, 13, false, false},
      {"finished, but the department changed since", 2, 12, 14, true, false},
  };
  int32_t id = 100;
  for (const Case& c : cases) {
    ++id;
    ExecOnDB(CompanyDB(kCompany),
             Format(u"insert into STKIHON (ID, BEGINNO, EXTRACTNO, MEMNO, BUKAID, SYSTEMID, BONUSSYSID, SAADJUSTCOUNT, "
                    u"BOADJUSTCOUNT) values (%d, 1, 2147483647, %d, 1, 1, 1, %d, %d)",
                    {id, id, c.adjust, c.adjust}));
    ExecOnDB(CompanyDB(kCompany),
             Format(u"insert into SALARY (MEMID, SHIKYUBIID, CALCCOND) values (%d, %d, '3')", {id, c.salaryID}));
    ExecOnDB(CompanyDB(kCompany),
             Format(u"insert into BONUS (MEMID, SHIKYUBIID, CALCCOND) values (%d, %d, '3')", {id, c.bonusID}));
    EXPECT_EQ(Call<bool>("WZ_EXISTSAREC", id), c.statements) << c.name;
    EXPECT_EQ(Call<bool>("WZ_EXISTBOREC", id), c.statements) << c.name;
    EXPECT_EQ(Call<bool>("WZ_SACALCED", id), c.calced) << c.name;
    EXPECT_EQ(Call<bool>("WZ_BOCALCED", id), c.calced) << c.name;
  }
}

}  // namespace
}  // namespace wz::test
