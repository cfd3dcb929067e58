// The employee facade's own deletions: the check before deleting an employee, the deletion of the
// employee with every row that names it, and its pay rows of the open pay date.
#include <array>

#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"
#include "platform/rtl/trace.h"
#include "records/base/company_context.h"
#include "records/staff/staff_proc.h"

namespace wz {
namespace {

struct TStaffColumn {
  const char16_t* Table;
  const char16_t* Column;
};

// Every table that holds rows of one employee, and the column naming the employee.
constexpr std::array<TStaffColumn, 50> kStaffTables = {{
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
    {u"NENCHO", u"MemID"},
    {u"SHAHOSTF", u"MemID"},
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

// The pay tables of one division: the rows, the employee's pay system in STKIHON, the stored
// division code, and the table of the rows' second part.
struct TPayTable {
  const char16_t* Table;
  const char16_t* SysColumn;
  const char16_t* BonusDiv;
  const char16_t* PartTable;
};
constexpr TPayTable kSalaryRows{u"SALARY", u"SYSTEMID", u"1", u"SALARY_UCHIWAKE"};
constexpr TPayTable kBonusRows{u"BONUS", u"BONUSSYSID", u"2", u"SHAHOBO"};

const String kStaffWithPayMessage = u"指定された社員は前月以前の支給実績があるため、\r削除できません。\r";

String NowDB() { return CompanyContext().NowDBPath(); }

// The employee's rows of T of the open pay date of its own pay system.
void DeleteOpenPayDateRows(TwzQuery& qry, const char16_t* table, const TPayTable& pay, int32_t MemID) {
  qry.SQL().Clear();
  qry.SQL().Add(Format(u"DELETE FROM %s", {table}));
  qry.SQL().Add(Format(u"WHERE %s = %d AND %s = (", {u"MEMID", MemID, u"SHIKYUBIID"}));
  qry.SQL().Add(Format(u"SELECT PD.%s", {u"ID"}));
  qry.SQL().Add(Format(u"FROM %s PD, %s ST", {u"SHIKYUBI", u"STKIHON"}));
  qry.SQL().Add(u"WHERE");
  qry.SQL().Add(Format(u"ST.%s = %d   AND", {u"ID", MemID}));
  qry.SQL().Add(Format(u"ST.%s = %d   AND", {u"EXTRACTNO", MaxLong}));
  qry.SQL().Add(Format(u"PD.%s = %d   AND", {u"RENEWNO", MaxLong}));
  qry.SQL().Add(Format(u"PD.%s = '%s' AND", {u"BONUSDIV", pay.BonusDiv}));
  qry.SQL().Add(Format(u"ST.%s = PD.%s", {pay.SysColumn, u"SYSID"}));
  qry.SQL().Add(u")");
  qry.ExecSQL();
}

bool DeletePayRows(TDMWZInfo_StaffProc& owner, int32_t MemID, const TPayTable& pay) {
  TDMWZInfo_StaffProc::TWriteCall call(owner);
  {
    TwzQuery qry;
    qry.SetDatabaseName(NowDB());
    DeleteOpenPayDateRows(qry, pay.Table, pay, MemID);
    if (&pay == &kSalaryRows) {
      // The paid leave taken in the open month goes with the salary rows.
      qry.SQL().Clear();
      for (const String& line :
           {String(u"UPDATE"), String(u"STCALINF"), String(u"SET"), Format(u"%s = NULL, ", {u"YUKYU"}),
            Format(u"%s = NULL  ", {u"YUKYUTIME"}), String(u"WHERE"), Format(u"%s = %d", {u"MEMID", MemID})})
        qry.SQL().Add(line);
      qry.ExecSQL();
    }
  }
  TwzQuery part;
  part.SetDatabaseName(NowDB());
  DeleteOpenPayDateRows(part, pay.PartTable, pay, MemID);
  call.Commit();
  return true;
}

}  // namespace

bool TDMWZInfo_StaffProc::CanDeleteStaff(int32_t ID, String& ErrMsg) {
  ErrMsg.clear();
  try {
    for (const char16_t* table : {u"SALARY", u"BONUS"}) {
      TwzQuery qry;
      qry.SetDatabaseName(NowDB());
      qry.SQL().Add(u"SELECT COUNT(*) CNT");
      qry.SQL().Add(Format(u"FROM %s PD, %s MS", {u"SHIKYUBI", table}));
      qry.SQL().Add(u"WHERE");
      qry.SQL().Add(Format(u"MS.%s =  %d and", {u"MEMID", ID}));
      qry.SQL().Add(Format(u"PD.%s <> %d and", {u"RENEWNO", MaxLong}));
      qry.SQL().Add(Format(u"MS.%s =  PD.%s", {u"SHIKYUBIID", u"ID"}));
      qry.Open();
      const TField* cnt = qry.Eof() ? nullptr : qry.FieldByName(u"CNT");
      if (cnt != nullptr && !cnt->IsNull() && cnt->AsInteger() > 0) {
        ErrMsg = kStaffWithPayMessage;
        return false;
      }
    }
    return true;
  } catch (...) {
    TraceCaught("CanDeleteStaff could not read the employee's pay rows");
    return false;
  }
}

bool TDMWZInfo_StaffProc::DeleteStaffRec(int32_t MemID) {
  // One transaction on the Firebird files: a failing table leaves every row of the employee.
  TWriteCall call(*this);
  {
    TwzQuery qry;
    qry.SetDatabaseName(NowDB());
    for (const TStaffColumn& t : kStaffTables) {
      qry.SQL().Clear();
      qry.SQL().Add(
          Format(u"DELETE FROM %s WHERE %s = %d", {CompanyContext().GetQualifiedTblName(t.Table), t.Column, MemID}));
      qry.ExecSQL();
    }
  }
  CompanyContext().DeleteWebStfId(MemID);
  call.Commit();
  return true;
}

bool TDMWZInfo_StaffProc::DeleteStfSalary(int32_t MemID) { return DeletePayRows(*this, MemID, kSalaryRows); }

bool TDMWZInfo_StaffProc::DeleteStfBonus(int32_t MemID) { return DeletePayRows(*this, MemID, kBonusRows); }

}  // namespace wz
