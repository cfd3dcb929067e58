// The employee facade's sub-record lists: one reader or writer per call on the open company.
#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_list.h"
#include "platform/rtl/trace.h"
#include "records/base/company_context.h"
#include "records/codes/record_codes.h"
#include "records/staff/exp_staff_no_history.h"
#include "records/staff/exp_staff_salary.h"
#include "records/staff/exp_staff_sub.h"
#include "records/staff/imp_staff_no_history.h"
#include "records/staff/imp_staff_salary.h"
#include "records/staff/imp_staff_sub.h"
#include "records/staff/staff_proc.h"
#include "wzeinfo/kdn_list.h"

namespace wz {

namespace {

// The path is fetched for each reader and writer, so a call works on the company open at that
// moment.
String NowDB() { return CompanyContext().NowDBPath(); }

// One write call: the writer's work in the call's transaction.
template <class Writer, class Op>
bool WriteRec(TDMWZInfo_StaffProc& owner, Op op) {
  // The transaction has to be open before the writer touches the database. An exception from the
  // writer skips Commit and passes on to the caller.
  TDMWZInfo_StaffProc::TWriteCall call(owner);
  {
    // The inner block ends the writer's life before Commit, so whatever its destructor does still
    // falls inside the transaction.
    Writer writer(NowDB());
    op(writer);
  }
  call.Commit();
  // True is the only value returned; a failed write shows itself as an exception, not as false.
  return true;
}

// Chooses between the writer's two list operations at run time. Both branches are compiled for
// each Writer, so the class must offer Delete and Execute taking a list, even where one caller
// uses just one of them.
template <class Writer>
bool WriteList(TDMWZInfo_StaffProc& owner, TKDN_List& AList, bool remove) {
  return WriteRec<Writer>(owner, [&](Writer& w) { remove ? w.Delete(AList) : w.Execute(AList); });
}

}  // namespace

// The reader is a temporary that lives until the end of the statement, so nothing of it remains
// between calls. The readers of this group take the list first and the employee second.
void TDMWZInfo_StaffProc::GetStfFamilyList(int32_t MemID, TKDN_List& AList) {
  TExpStfFamily(NowDB()).Execute(AList, MemID);
}

void TDMWZInfo_StaffProc::GetStfCapacityList(int32_t MemID, TKDN_List& AList) {
  TExpStfCapacity(NowDB()).Execute(AList, MemID);
}

void TDMWZInfo_StaffProc::GetStfWorkHistoryList(int32_t MemID, TKDN_List& AList) {
  TExpStfWorkHistory(NowDB()).Execute(AList, MemID);
}

// The caller passes the interface's record code, while the reader expects the internal bonus
// division, so the code is converted first. The reader also needs the division for the default of
// its BONUSDIV column.
void TDMWZInfo_StaffProc::GetStfPayWayList(int16_t BonusDiv, int32_t MemID, TKDN_List& AList) {
  TExpStfPayWay(NowDB()).Execute(RecCodeToBonusDiv(BonusDiv, bdSalary), AList, MemID);
}

void TDMWZInfo_StaffProc::GetStfTukinList(int32_t MemID, TKDN_List& AList) {
  TExpStfTukin(NowDB()).Execute(AList, MemID);
}

// False selects Execute, true in the Delete functions below selects Delete. The whole list is
// written in one transaction, so a record that fails keeps the earlier ones of the same list from
// being committed.
bool TDMWZInfo_StaffProc::UpdateStfPayway(TKDN_List& AList) { return WriteList<TImpStfPayWay>(*this, AList, false); }
bool TDMWZInfo_StaffProc::UpdateStfFamily(TKDN_List& AList) { return WriteList<TImpStfFamily>(*this, AList, false); }
bool TDMWZInfo_StaffProc::UpdateStfTukin(TKDN_List& AList) { return WriteList<TImpStfTukin>(*this, AList, false); }
bool TDMWZInfo_StaffProc::UpdateStfCapacity(TKDN_List& AList) {
  return WriteList<TImpStfCapacity>(*this, AList, false);
}
bool TDMWZInfo_StaffProc::UpdateStfWorkHistory(TKDN_List& AList) {
  return WriteList<TImpStfWorkHistory>(*this, AList, false);
}
// Deletion takes the same record type and list as the update and differs only in the flag.
bool TDMWZInfo_StaffProc::DeleteStfPayway(TKDN_List& AList) { return WriteList<TImpStfPayWay>(*this, AList, true); }
bool TDMWZInfo_StaffProc::DeleteStfFamily(TKDN_List& AList) { return WriteList<TImpStfFamily>(*this, AList, true); }
bool TDMWZInfo_StaffProc::DeleteStfTukin(TKDN_List& AList) { return WriteList<TImpStfTukin>(*this, AList, true); }
bool TDMWZInfo_StaffProc::DeleteStfCapacity(TKDN_List& AList) { return WriteList<TImpStfCapacity>(*this, AList, true); }
bool TDMWZInfo_StaffProc::DeleteStfWorkHistory(TKDN_List& AList) {
  return WriteList<TImpStfWorkHistory>(*this, AList, true);
}

void TDMWZInfo_StaffProc::GetStfRenrakuList(int32_t MemID, TKDN_List& AList) {
  TExpStfRenraku(NowDB()).Execute(AList, MemID);
}

// Takes no employee id, unlike its neighbours, so the caller must tell the employees apart by the
// MemId in each record.
void TDMWZInfo_StaffProc::GetStfIdouList(TKDN_List& AList) { TExpStfIdou(NowDB()).Execute(AList); }

// Fills one record instead of a list, so the caller supplies the storage.
void TDMWZInfo_StaffProc::GetStfCalInfRec(int32_t MemID, TWZ_StfCalInf_Rec& rec) {
  TExpStfCalInf(NowDB()).Execute(rec, MemID);
}

// These items belong to a pay system, so the key is SysID; the StKomoku readers take an employee's
// MemID. Both are plain int32_t and the compiler will not notice a mix-up. The key comes before
// the list here, the reverse of the readers above.
void TDMWZInfo_StaffProc::GetStfSkomokuItem(int32_t SysID, TKDN_List& AList) {
  TExpStfSalary_SKomokuItem(NowDB()).Execute(SysID, AList);
}

void TDMWZInfo_StaffProc::GetStfStkomokuItem(int32_t MemID, TKDN_List& AList) {
  TExpStfSalary_StKomokuItem(NowDB()).Execute(MemID, AList);
}

// The Uchi pair follows the same split: this one by pay system, the next one by employee.
void TDMWZInfo_StaffProc::GetStfSkomokuUchiItem(int32_t SysID, TKDN_List& AList) {
  TExpStfSalary_SKomokuUchiItem(NowDB()).Execute(SysID, AList);
}

void TDMWZInfo_StaffProc::GetStfStkomokuUchiItem(int32_t MemID, TKDN_List& AList) {
  TExpStfSalary_StKomokuUchiItem(NowDB()).Execute(MemID, AList);
}

// Answers true only for an employee without a single row in STIDOU: a count of 0 gives true, a
// count of 1 gives false. False also stands for a count that could not be read, so it does not
// prove that transfers exist.
bool TDMWZInfo_StaffProc::CanAddStfIdou(int32_t ID) {
  try {
    TwzQuery qry;
    qry.SetDatabaseName(NowDB());
    qry.SQL().Add(u" SELECT COUNT(MEMID) CNT ");
    qry.SQL().Add(u" FROM ");
    qry.SQL().Add(CompanyContext().GetQualifiedTblName(u"STIDOU"));
    qry.SQL().Add(u" WHERE ");
    qry.SQL().Add(Format(u"MEMID = %d ", {ID}));
    qry.Open();
    // The count is taken before Close, while the query still stands on its row.
    const bool result = !qry.Eof() && qry.FieldByName(u"CNT")->AsInteger() <= 0;
    qry.Close();
    return result;
  } catch (...) {
    // The exception ends here, so the caller sees a refusal and the cause is left in the trace
    // alone.
    TraceCaught("CanAddStfIdou could not count the employee's transfers");
    return false;
  }
}

// Goes through WriteRec directly because only Execute is called; WriteList would also demand a
// Delete for lists.
bool TDMWZInfo_StaffProc::UpdateStfSalaryItem(TKDN_List& AList) {
  return WriteRec<TImpStfSalaryItem>(*this, [&](TImpStfSalaryItem& w) { w.Execute(AList); });
}
bool TDMWZInfo_StaffProc::UpdateStfSalaryUchiItem(TKDN_List& AList) {
  return WriteRec<TImpStfSalaryUchiItem>(*this, [&](TImpStfSalaryUchiItem& w) { w.Execute(AList); });
}
bool TDMWZInfo_StaffProc::UpdateStfRenraku(TKDN_List& AList) {
  return WriteRec<TImpStfRenraku>(*this, [&](TImpStfRenraku& w) { w.Execute(AList); });
}
bool TDMWZInfo_StaffProc::UpdateStfIdouList(TKDN_List& AList) {
  return WriteRec<TImpStfIdou>(*this, [&](TImpStfIdou& w) { w.Execute(AList); });
}

// Uses the same writer class as the list form above; the argument type picks the overload for a
// single record.
bool TDMWZInfo_StaffProc::UpdateStfIdouRec(const TWz_StfIdouItem_Rec& rec) {
  return WriteRec<TImpStfIdou>(*this, [&](TImpStfIdou& w) { w.Execute(rec); });
}
bool TDMWZInfo_StaffProc::UpdateStfCalInfRec(const TWZ_StfCalInf_Rec& rec) {
  return WriteRec<TImpStfCalInf>(*this, [&](TImpStfCalInf& w) { w.Execute(rec); });
}
// Removes one record per call and therefore one per transaction, where the family or commuting
// lists are deleted as a whole.
bool TDMWZInfo_StaffProc::DeleteStfRenraku(const TWZ_StfRenraku_Rec& rec) {
  return WriteRec<TImpStfRenraku>(*this, [&](TImpStfRenraku& w) { w.Delete(rec); });
}
bool TDMWZInfo_StaffProc::DeleteStfIdouRec(const TWz_StfIdouItem_Rec& rec) {
  return WriteRec<TImpStfIdou>(*this, [&](TImpStfIdou& w) { w.Delete(rec); });
}

}  // namespace wz
