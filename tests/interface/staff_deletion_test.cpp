// Deleting employees through the exports: the check before deleting, every table that names the
// employee, one transaction on the Firebird files, and the pay rows of the open pay date.
#include <array>

#include "interface/staff_host_fixture.h"
#include "platform/rtl/format.h"

namespace wz::test {
namespace {

// The tables holding an employee's rows and the column that names the employee.
struct StaffTable {
  // The name goes unquoted into the SQL of Count and AddRow and is compared with the system
  // catalogue there, so it has to be in upper case as Firebird stores it.
  const char16_t* Table;
  const char16_t* Column;
};
// The size is written out, so it must change together with the list: with fewer entries than 50
// the rest would hold null names. WEBSTFID is left out because its row outlives the employee with
// STFID -1; the tests check it on its own.
constexpr std::array<StaffTable, 50> kStaffTables = {{
    {u"STKIHON", u"ID"},
    {u"STCALINF", u"MEMID"},
    {u"STIDOU", u"MEMID"},
    {u"STFURI", u"MEMID"},
    {u"STKAZOKU", u"MEMID"},
    {u"STKOMOKU", u"MEMID"},
    {u"STKOMOKU_UCHIWAKE", u"MEMID"},
    {u"STRIREKI", u"MEMID"},
    {u"STSIKAKU", u"MEMID"},
    {u"STTUKIN", u"MEMID"},
    {u"NENCHO", u"MEMID"},
    {u"SHAHOSTF", u"MEMID"},
    {u"SALARY", u"MEMID"},
    {u"SALARY_UCHIWAKE", u"MEMID"},
    {u"BONUS", u"MEMID"},
    {u"SHAHOBO", u"MEMID"},
    {u"REINCOME", u"MEMID"},
    {u"YJYAKUIN", u"MEMID"},
    {u"STJYUMIN", u"MEMID"},
    {u"STFCMNT", u"MEMID"},
    {u"RETIRE", u"MEMID"},
    {u"SASOCHK", u"MEMID"},
    {u"BOSOCHK", u"MEMID"},
    {u"STRENRAK", u"MEMID"},
    {u"NENHOINF", u"MEMID"},
    {u"SHAHONEN", u"MEMID"},
    {u"NENSTKHN", u"MEMID"},
    {u"NENSTKZK", u"MEMID"},
    {u"YKGIVE", u"STFID"},
    {u"PNOREASON_STAFF", u"ID_STAFF"},
    {u"PNOREASON_KAZOKU", u"ID_STAFF"},
    {u"WEBFUYOID", u"ID_STAFF"},
    {u"STFUYOIDO_KAZOKU", u"ID_STAFF"},
    {u"STFUYOIDO_STAFF", u"ID_STAFF"},
    {u"STGAINHOKEN", u"ID_STAFF"},
    {u"STLOSSHOKEN", u"ID_STAFF"},
    {u"NENJISHINHO", u"MEMID"},
    {u"NENSHAHO", u"MEMID"},
    {u"NENKYOSAI", u"MEMID"},
    {u"NENHAITOKU", u"MEMID"},
    {u"STCTRLNOINFO", u"ID_STAFF"},
    {u"NENJUMINTOKUCHO", u"MEMID"},
    {u"YUKYUGET", u"MEMID"},
    {u"STTENKIN", u"MEMID"},
    {u"JIKIGAIN", u"STFID"},
    {u"JIKILOSS", u"STFID"},
    {u"STROHOFOREIGNER", u"MEMID"},
    {u"JIKISANT", u"STFID"},
    {u"JIKIGEPN", u"STFID"},
    {u"JIKIBONS", u"STFID"},
}};

// Rows are prepared and counted with SQL directly on the company database, while registering and
// deleting go through the library's exports, so a test compares what an export did with what the
// tables really hold.
class StaffDeletionTest : public StaffExportsTest {
protected:
  // The ID -1 belongs to no employee, so the call registers a new one and writes the ID it gave
  // into the record. Registering also adds the employee's STCALINF and WEBSTFID rows.
  int32_t AddEmployee(const std::u16string& name, int32_t code) {
    TWZ_STAFF_Rec rec = NewEmployee(name, code);
    rec.ID = -1;
    EXPECT_TRUE(FHost->UpdateStfKihon(&rec));
    return rec.ID;
  }
  // One row naming the employee in the table: every other column that must have a value gets the
  // employee's ID, a date or a one-character code, so that two employees' rows never collide.
  static void AddRow(const StaffTable& t, int32_t id) {
    // STKIHON and STCALINF already have their row from the registration. Skipping them keeps the
    // count at exactly one per table, which the tests rely on.
    if (Count(t, id) > 0) return;
    TFDConnection c;
    SetFBConnectParams(c, CompanyDB(kCompany));
    TFDQuery q;
    q.SetConnection(&c);
    // The employee's column is asked for by name as well, since it may allow NULL and would
    // otherwise be missing from the insert. Catalogue names are padded with blanks, hence the
    // TRIM.
    q.SetSQLText(
        u"SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F"
        u" ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '" +
        String(t.Table) + u"' AND (RF.RDB$NULL_FLAG = 1 OR TRIM(RF.RDB$FIELD_NAME) = '" + t.Column + u"')");
    q.Open();
    String columns, values;
    for (q.First(); !q.Eof(); q.Next()) {
      // Firebird's type codes: 12 is DATE and 35 TIMESTAMP, 14 is CHAR and 37 VARCHAR. Other types
      // take the ID as a bare number, so for employee 2 a number, a date and a text column give
      // "2, '2020-04-01', '1'".
      const int type = q.Fields()[1]->AsInteger();
      const String value = type == 12 || type == 35   ? String(u"'2020-04-01'")
                           : type == 14 || type == 37 ? String(u"'1'")
                                                      : Format(u"%d", {id});
      columns += (columns.empty() ? u"" : u", ") + q.Fields()[0]->AsString();
      values += (values.empty() ? u"" : u", ") + value;
    }
    q.Close();
    c.Close();
    ExecOnDB(CompanyDB(kCompany), u"INSERT INTO " + String(t.Table) + u" (" + columns + u") VALUES (" + values + u")");
  }
  // Counts all rows of the employee, so in STKIHON the closed generations count too, not just the
  // current row.
  static int64_t Count(const StaffTable& t, int32_t id) {
    return Ints(Format(u"SELECT COUNT(*) FROM %s WHERE %s = %d", {t.Table, t.Column, id}))[0];
  }
  // The export takes the address of a pointer to the text buffer. It gets the address of this
  // function's own parameter, so the caller's array stays where it is and receives the text.
  bool CanDelete(int32_t id, char16_t* buffer) {
    return FHost->Get<bool (*)(int32_t, char16_t**)>("WZSTAFF_CANDELETESTAFF")(id, &buffer);
  }
  bool DeleteStaffRec(int32_t id) { return FHost->Get<bool (*)(int32_t)>("WZSTAFF_DELETESTAFFREC")(id); }
};

TEST_F(StaffDeletionTest, CanDeleteStaffRefusesOnlyAnEmployeeWithPayRowsOfAClosedPayDate) {
  const int32_t id = AddEmployee(u"山田太郎", 1);
  ExecOnDB(CompanyDB(kCompany), Format(u"INSERT INTO SALARY (MEMID, SHIKYUBIID) VALUES (%d, 12)", {id}));
  char16_t buffer[40];
  // The filler shows how far the export writes: a unit that is still "#" afterwards was not
  // touched.
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  // Pay rows on the open pay date only: may be deleted, the buffer holds a lone terminator.
  EXPECT_TRUE(CanDelete(id, buffer));
  EXPECT_EQ(buffer[0], u'\0');
  EXPECT_EQ(buffer[1], u'#');

  ClosePayDate();  // pay date 12 now belongs to a closed generation
  EXPECT_FALSE(CanDelete(id, buffer));
  const std::u16string message = u"指定された社員は前月以前の支給実績があるため、\r削除できません。\r";
  // With 33 units the text fills 0 to 32 and the terminator is at 33, so 34 is the first unit that
  // must still be "#".
  ASSERT_EQ(message.size(), 33u);
  EXPECT_EQ(std::u16string(buffer), message);
  EXPECT_EQ(buffer[34], u'#') << "nothing written past the terminator";

  // A bonus row of a closed pay date (the June bonus) refuses as well.
  const int32_t other = AddEmployee(u"佐藤花子", 2);
  // This employee has no SALARY row, so the refusal can come from the bonus alone.
  ExecOnDB(CompanyDB(kCompany), Format(u"INSERT INTO BONUS (MEMID, SHIKYUBIID) VALUES (%d, 13)", {other}));
  EXPECT_FALSE(CanDelete(other, buffer));
  EXPECT_EQ(std::u16string(buffer), message);
}

TEST_F(StaffDeletionTest, DeleteStaffRecRemovesTheEmployeesRowsFromEveryTableAndNoOneElses) {
  const int32_t gone = AddEmployee(u"山田太郎", 1);
  const int32_t kept = AddEmployee(u"佐藤花子", 2);
  // The second employee gets the same rows, so a deletion that forgot its condition on the
  // employee would show up in the counts.
  for (const StaffTable& t : kStaffTables) {
    AddRow(t, gone);
    AddRow(t, kept);
  }
  ASSERT_EQ(Ints(Format(u"SELECT COUNT(*) FROM WEBSTFID WHERE STFID = %d", {gone}))[0], 1);

  EXPECT_TRUE(DeleteStaffRec(gone));
  for (const StaffTable& t : kStaffTables) {
    EXPECT_EQ(Count(t, gone), 0) << ToUtf8(t.Table);
    EXPECT_EQ(Count(t, kept), 1) << ToUtf8(t.Table);
  }
  // The web identifier is marked, not deleted.
  EXPECT_EQ(Ints(Format(u"SELECT COUNT(*) FROM WEBSTFID WHERE STFID = %d", {gone}))[0], 0);
  // One row in all carries the mark: the kept employee's identifier is still in use.
  EXPECT_EQ(Ints(u"SELECT COUNT(*) FROM WEBSTFID WHERE STFID = -1")[0], 1);
}

TEST_F(StaffDeletionTest, AFailureMidwayLeavesEveryRowOfTheEmployee) {
  const int32_t id = AddEmployee(u"山田太郎", 1);
  for (const StaffTable& t : kStaffTables) AddRow(t, id);
  // The last table refuses deletions.
  ExecOnDB(CompanyDB(kCompany), u"CREATE EXCEPTION WZ_TEST_REFUSED 'refused'");
  // The trigger fires per deleted row, so it needs the JIKIBONS row added above. The exception it
  // names must exist before it is created.
  ExecOnDB(CompanyDB(kCompany),
           u"CREATE TRIGGER WZ_TEST_JIKIBONS FOR JIKIBONS BEFORE DELETE AS BEGIN EXCEPTION WZ_TEST_REFUSED; END");

  // The failure reaches the host as an exception, not as the answer False.
  EXPECT_ANY_THROW(DeleteStaffRec(id));
  for (const StaffTable& t : kStaffTables) EXPECT_EQ(Count(t, id), 1) << ToUtf8(t.Table);
  EXPECT_EQ(Ints(Format(u"SELECT COUNT(*) FROM WEBSTFID WHERE STFID = %d", {id}))[0], 1);
}

TEST_F(StaffDeletionTest, PayRowsOfTheOpenPayDateGoWithTheirSecondPart) {
  // The sample's open pay dates: salary 12 and bonus 14; pay date 11 is closed.
  const int32_t id = AddEmployee(u"山田太郎", 1);
  // Each statement has a single %d for the employee. The UPDATE changes the STCALINF row that came
  // with the registration.
  for (const char16_t* sql : {u"INSERT INTO SALARY (MEMID, SHIKYUBIID) VALUES (%d, 12)",
                              u"INSERT INTO SALARY (MEMID, SHIKYUBIID) VALUES (%d, 11)",
                              u"INSERT INTO SALARY_UCHIWAKE (MEMID, SHIKYUBIID, LNO) VALUES (%d, 12, 1)",
                              u"INSERT INTO BONUS (MEMID, SHIKYUBIID) VALUES (%d, 14)",
                              u"INSERT INTO SHAHOBO (MEMID, SHIKYUBIID, LNO) VALUES (%d, 14, 1)",
                              u"UPDATE STCALINF SET YUKYU = 2, YUKYUTIME = 3 WHERE MEMID = %d"})
    ExecOnDB(CompanyDB(kCompany), Format(sql, {id}));

  EXPECT_TRUE(FHost->Get<bool (*)(int32_t)>("WZSTAFF_DELETESTFSALARY")(id));
  // The row of closed pay date 11 stays; the one of open pay date 12 is gone.
  EXPECT_EQ(Ints(Format(u"SELECT SHIKYUBIID FROM SALARY WHERE MEMID = %d", {id})), std::vector<int64_t>{11});
  EXPECT_EQ(Ints(Format(u"SELECT COUNT(*) FROM SALARY_UCHIWAKE WHERE MEMID = %d", {id}))[0], 0);
  // The 2 set above is cleared: INT32_MIN is the marker for a number without a value.
  EXPECT_EQ(Ints(Format(u"SELECT YUKYU FROM STCALINF WHERE MEMID = %d", {id}))[0], INT32_MIN);
  EXPECT_EQ(Ints(Format(u"SELECT COUNT(*) FROM BONUS WHERE MEMID = %d", {id}))[0], 1) << "bonus rows stay";

  EXPECT_TRUE(FHost->Get<bool (*)(int32_t)>("WZSTAFF_DELETESTFBONUS")(id));
  // The salary call left this row of pay date 14 in place, so its removal is the work of the bonus
  // call.
  EXPECT_EQ(Ints(Format(u"SELECT COUNT(*) FROM BONUS WHERE MEMID = %d", {id}))[0], 0);
  EXPECT_EQ(Ints(Format(u"SELECT COUNT(*) FROM SHAHOBO WHERE MEMID = %d", {id}))[0], 0);
}

}  // namespace
}  // namespace wz::test
