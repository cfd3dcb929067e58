/*
 * Checks the reasons recorded for a person's missing number and the two checks that ask for
 * persons with neither a number nor a reason. The tests insert employee and family rows directly,
 * then call the next-month check for the whole company or the retirement check for one employee
 * with differing dates. The same rows can give different answers by date, because 2016 and 2018
 * change who is asked for.
 */
#include "person_num_fixture.h"
#include "platform/rtl/datetime.h"

namespace wz {
namespace {

using C = TPersonNumCommon;
using test::PersonNumTest;

// Its helpers write only the columns that the checks depend on.
class PnoReasonsTest : public PersonNumTest {
protected:
  // Employee rows of the current generation; codes as stored.
  static void Staff(int32_t id, const char* zaisyoku, const char* taxTable, const char* guid, const char* fuyou = "1") {
    // A null guid is stored as NULL and an empty one as an empty text; both have to count as
    // having no key.
    String sql =
        u"INSERT INTO STKIHON (ID, BEGINNO, EXTRACTNO, ZAISYOKUDIV, TAXTABLEDIV, FUYOUDIV, GUID_PERSONNO) "
        u"VALUES (" +
        AsciiToString(std::to_string(id)) + u", 1, 2147483647, '" + AsciiToString(zaisyoku) + u"', '" +
        AsciiToString(taxTable) + u"', '" + AsciiToString(fuyou) + u"', " +
        (guid ? u"'" + AsciiToString(guid) + u"'" : String(u"NULL")) + u")";
    Exec(sql);
  }

  // Takes the codes for the time before 2018 and from 2018 on separately, so that a test can make
  // a relative count in one period only.
  static void Family(int32_t id, int32_t memid, const char* kiso, const char* kiso2018, const char* handicap) {
    Exec(u"INSERT INTO STKAZOKU (ID, MEMID, BEGINNO, EXTRACTNO, KISOFUYOUDIV, KISOFUYOUDIV2018, HANDICAPDIV) VALUES (" +
         AsciiToString(std::to_string(id)) + u", " + AsciiToString(std::to_string(memid)) + u", 1, 2147483647, '" +
         AsciiToString(kiso) + u"', '" + AsciiToString(kiso2018) + u"', '" + AsciiToString(handicap) + u"')");
  }
};

TEST_F(PnoReasonsTest, ReasonsAreKeptOnePerPerson) {
  EXPECT_EQ(C::GetNotPNoInpReason_Company(DB()), u"");
  C::UpdateNotPNoInpReason_Company(DB(), u"代表者が海外");
  // The second reason replaces the first, which leaves a single row.
  C::UpdateNotPNoInpReason_Company(DB(), u"提供拒否");
  EXPECT_EQ(C::GetNotPNoInpReason_Company(DB()), u"提供拒否");
  EXPECT_EQ(FirstText(DB(), u"SELECT COUNT(*) FROM PNOREASON_COMPANY"), u"1");

  C::PutNotInpReason_Staff(DB(), 1, -1, u"未提出");
  C::PutNotInpReason_Staff(DB(), 1, -1, u"再依頼中");
  C::PutNotInpReason_Staff(DB(), 1, 7, u"家族分");
  // An empty reason overwrites the text but keeps the row, so the family table still counts one
  // below.
  C::PutNotInpReason_Staff(DB(), 1, 7, u"");
  EXPECT_EQ(FirstText(DB(), u"SELECT COUNT(*) FROM PNOREASON_STAFF"), u"1");
  EXPECT_EQ(FirstText(DB(), u"SELECT COUNT(*) FROM PNOREASON_KAZOKU"), u"1");
  // Family ID -1 stands for the employee, whose reason lies in a table apart from the relatives'
  // reasons.
  EXPECT_EQ(C::GetNotInpReason_Staff(DB(), 1, -1), u"再依頼中");
  EXPECT_EQ(C::GetNotInpReason_Staff(DB(), 1, 7), u"");
  EXPECT_EQ(C::GetNotInpReason_Staff(DB(), 2, -1), u"");
  // A family row with ID -1 is not the employee's reason.
  Exec(u"INSERT INTO PNOREASON_KAZOKU (ID_STAFF, ID_FAMILY, REASON_NOTINPUT) VALUES (2, -1, 'x')");
  EXPECT_EQ(C::GetNotInpReason_Staff(DB(), 2, -1), u"");
}

TEST_F(PnoReasonsTest, EmployeesWithoutNumberOrReason) {
  Staff(1, "1", "1", nullptr);  // employed, column kou, no key
  // The checks begin with 2016: the same employee is passed over for December 2015 and found for
  // January 2016.
  const TDateTime y2015 = EncodeDate(2015, 12, 1), y2016 = EncodeDate(2016, 1, 1), y2019 = EncodeDate(2019, 4, 1);
  EXPECT_FALSE(C::IsExistPnoNotInput_ForExecNextMonth(DB(), y2015));
  EXPECT_TRUE(C::IsExistPnoNotInput_ForExecNextMonth(DB(), y2016));
  EXPECT_TRUE(C::IsExistPnoNotInput_ForExecNextMonth(DB(), y2019));
  EXPECT_TRUE(C::IsExistPnoNotInput_ForRetireRegist(DB(), y2019, 1));
  // There is no employee 2, and the open case of employee 1 must not be reported for another ID.
  EXPECT_FALSE(C::IsExistPnoNotInput_ForRetireRegist(DB(), y2019, 2));
  EXPECT_FALSE(C::IsExistPnoNotInput_ForRetireRegist(DB(), y2015, 1));

  C::PutNotInpReason_Staff(DB(), 1, -1, u"");  // an empty reason is no reason
  EXPECT_TRUE(C::IsExistPnoNotInput_ForExecNextMonth(DB(), y2016));
  // A row whose reason is NULL must count like an empty text, as no reason.
  Exec(u"UPDATE PNOREASON_STAFF SET REASON_NOTINPUT = NULL");
  EXPECT_TRUE(C::IsExistPnoNotInput_ForExecNextMonth(DB(), y2016));
  C::PutNotInpReason_Staff(DB(), 1, -1, u"未提出");
  EXPECT_FALSE(C::IsExistPnoNotInput_ForExecNextMonth(DB(), y2016));
}

TEST_F(PnoReasonsTest, WhoCountsInTheChecks) {
  struct Case {
    const char* zaisyoku;
    const char* taxTable;
    const char* guid;
    bool counts;
  } const cases[] = {
      {"1", "1", nullptr, true},  {"2", "2", "", true},       {"3", "3", nullptr, true},  // retired counts too
      {"0", "1", nullptr, false}, {"4", "1", nullptr, false},                             // other states do not
      {"1", "4", nullptr, false},                                                         // non-resident column
      {"1", "1", "G1", false},                                                            // has a key
  };
  int32_t id = 1;
  for (const Case& c : cases) {
    // The check asks whether anyone in the company is without a number, so a row left from an
    // earlier case could answer for this one.
    Exec(u"DELETE FROM STKIHON");
    Staff(id, c.zaisyoku, c.taxTable, c.guid);
    EXPECT_EQ(C::IsExistPnoNotInput_ForExecNextMonth(DB(), EncodeDate(2017, 1, 1)), c.counts)
        << c.zaisyoku << c.taxTable;
    ++id;
  }
}

TEST_F(PnoReasonsTest, DependantsWithoutNumberOrReason) {
  // The employee has a key, so a positive answer below can only come from a relative.
  Staff(1, "1", "1", "G1");
  const TDateTime y2017 = EncodeDate(2017, 6, 1), y2018 = EncodeDate(2018, 6, 1);
  Family(7, 1, "1", "9", "9");  // a spouse of the deduction before 2018
  EXPECT_TRUE(C::IsExistPnoNotInput_ForExecNextMonth(DB(), y2017));
  EXPECT_FALSE(C::IsExistPnoNotInput_ForExecNextMonth(DB(), y2018));
  // The retirement check covers the employee's relatives as well as the employee.
  EXPECT_TRUE(C::IsExistPnoNotInput_ForRetireRegist(DB(), y2017, 1));
  C::PutNotInpReason_Staff(DB(), 1, 7, u"別居");
  EXPECT_FALSE(C::IsExistPnoNotInput_ForExecNextMonth(DB(), y2017));

  // An other spouse with a handicap: the next-month check from 2018 asks, the retirement check not.
  Family(8, 1, "9", "2", "2");
  // Relative 7 has code 9 for 2018 and did not count above, so this answer is due to relative 8.
  EXPECT_TRUE(C::IsExistPnoNotInput_ForExecNextMonth(DB(), y2018));
  EXPECT_FALSE(C::IsExistPnoNotInput_ForRetireRegist(DB(), y2018, 1));
  // A dependant of the deduction from 2018.
  Family(9, 1, "9", "3", "9");
  EXPECT_TRUE(C::IsExistPnoNotInput_ForRetireRegist(DB(), y2018, 1));
  // The employee's own dependant code decides whether the family counts at all.
  Exec(u"UPDATE STKIHON SET FUYOUDIV = '2'");
  // Relatives 8 and 9 still have neither key nor reason; only the employee's changed code silences
  // the check.
  EXPECT_FALSE(C::IsExistPnoNotInput_ForExecNextMonth(DB(), y2018));
}

}  // namespace
}  // namespace wz
