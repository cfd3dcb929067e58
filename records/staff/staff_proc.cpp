/*
 * Reads and writes employees in the open company's database and finds new codes and IDs. Each
 * update opens a TWriteCall, runs its writer and then calls Commit; an exception skips Commit, and
 * the destructor rolls back. FWriteDepth counts nested calls, so that only the outermost one
 * starts and ends the transaction. The lock, the connection scope and the transaction pointer live
 * in the facade, where nested calls and AskOutsideWriteCall share them. The functions for new
 * numbers reserve nothing: a number stays free only while other writers are kept out.
 */
#include "records/staff/staff_proc.h"

#include "dbaccess/call_connections.h"
#include "dbaccess/code_converters.h"
#include "dbaccess/fb_connect.h"
#include "dbaccess/wz_query.h"
#include "platform/data/connection.h"
#include "platform/data/database_path.h"
#include "platform/data/database_write_lock.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_list.h"
#include "records/base/company_context.h"
#include "records/base/exp_item_base.h"
#include "records/staff/exp_staff.h"
#include "records/staff/exp_staff_head.h"
#include "records/staff/imp_staff.h"
#include "records/staff/staff_code_utils.h"
#include "wzeinfo/kdn_list.h"

namespace wz {

TDMWZInfo_StaffProc* DMWZInfo_StaffProc = nullptr;

TDMWZInfo_StaffProc::TDMWZInfo_StaffProc() = default;
TDMWZInfo_StaffProc::~TDMWZInfo_StaffProc() = default;

namespace {

String NowDB() { return CompanyContext().NowDBPath(); }

bool IsServerKind() { return TCompanyContext::IsServerKind(CompanyContext().SysKind()); }

}  // namespace

// ---- the write call ----

TDMWZInfo_StaffProc::TWriteCall::TWriteCall(TDMWZInfo_StaffProc& owner)
    : FOwner(owner), FOutermost(owner.FWriteDepth == 0) {
  // On the file databases the lock comes before the transaction, so the call starts from what the
  // previous holder committed. Lock and scope stay in locals until nothing more can fail, because
  // a constructor that throws gets no destructor call to clean up the owner.
  if (FOutermost && !IsServerKind()) {
    const String path = NowDB();
    auto lock = path.empty() ? nullptr : std::make_unique<DatabaseWriteLock>(path);
    // The call's own attachment to the file, so reads before and after the write share it.
    auto scope = std::make_unique<TCallConnections>();
    TFDConnection* c = path.empty() ? nullptr : TCallConnections::ForFile(path);
    if (c != nullptr && !c->InTransaction()) {
      c->StartTransaction();
      FOwner.FWriteTransaction = c;
    }
    FOwner.FWriteLock = std::move(lock);
    FOwner.FWriteScope = std::move(scope);
  } else if (FOutermost) {
    // A transaction that the host has already opened is left alone: FWriteTransaction stays null,
    // so neither Commit nor the destructor ends it.
    TFDConnection* c = FDManager().FindConnection(NowDB());
    if (c != nullptr && c->Connected() && !c->InTransaction()) {
      c->StartTransaction();
      FOwner.FWriteTransaction = c;
    }
  }
  ++FOwner.FWriteDepth;
}

void TDMWZInfo_StaffProc::TWriteCall::Commit() {
  if (FDone) return;
  FDone = true;
  // The changes of a nested call wait for the outermost one and are lost if that one rolls back.
  if (!FOutermost) return;
  // The pointer is cleared along with the commit, so the destructor finds nothing to roll back.
  if (TFDConnection* c = std::exchange(FOwner.FWriteTransaction, nullptr); c != nullptr && c->InTransaction())
    c->Commit();
}

TDMWZInfo_StaffProc::TWriteCall::~TWriteCall() {
  --FOwner.FWriteDepth;
  // A nested call that fails undoes nothing by itself; if the outer call catches the error and
  // commits, the statements already run are kept.
  if (!FOutermost) return;
  // The lock goes after the connection, once the transaction has ended.
  auto lock = std::move(FOwner.FWriteLock);
  auto scope = std::move(FOwner.FWriteScope);
  if (TFDConnection* c = std::exchange(FOwner.FWriteTransaction, nullptr)) {
    try {
      if (c->InTransaction()) c->Rollback();
    } catch (...) {
      // The connection's close at the end of the call rolls back whatever is left.
    }
  }
  scope.reset();
}

bool TDMWZInfo_StaffProc::AskOutsideWriteCall(const std::function<bool()>& ask) {
  // The lock is held only during a write call on a file database; in other cases there is nothing
  // to pause.
  if (!FWriteLock) return ask();
  PauseWriteCall();
  bool answer = false;
  try {
    answer = ask();
  } catch (...) {
    try {
      ResumeWriteCall();
    } catch (...) {
      // The call ends with the question's error; its end copes with a lock not taken again.
    }
    throw;
  }
  ResumeWriteCall();
  return answer;
}

void TDMWZInfo_StaffProc::PauseWriteCall() {
  // Committed before the lock goes, so the next holder sees finished work. The pointer is kept, as
  // ResumeWriteCall needs it to start the new transaction on the same connection.
  if (FWriteTransaction != nullptr && FWriteTransaction->InTransaction()) FWriteTransaction->Commit();
  FWriteLock.reset();
}

void TDMWZInfo_StaffProc::ResumeWriteCall() {
  // As at the call's start: the lock first, then the transaction.
  FWriteLock = std::make_unique<DatabaseWriteLock>(NowDB());
  if (FWriteTransaction != nullptr && !FWriteTransaction->InTransaction()) FWriteTransaction->StartTransaction();
}

// ---- reading ----

void TDMWZInfo_StaffProc::GetStaffHeadList(TWZ_StaffAP AP, TKDN_List& AList) {
  TExpStaffHead reader(NowDB());
  if (AP == WZ_STAFF_UPDATE)
    reader.GetUpdList(AList);
  else
    reader.GetAllList(AList);
}

int32_t TDMWZInfo_StaffProc::GetCountStaff(TWZ_StaffAP AP) {
  // Reads the whole head list, so the count agrees with what GetStaffHeadList returns for the same
  // AP.
  TKDN_List list(sizeof(TWZ_StaffHead_Rec));
  GetStaffHeadList(AP, list);
  return list.Count();
}

bool TDMWZInfo_StaffProc::IDToStaff(int32_t ID, TWZ_STAFF_Rec& Rec) {
  TExpStaff reader(NowDB());
  reader.Execute(Rec, ID);
  return true;
}

bool TDMWZInfo_StaffProc::StaffCodeToID(int32_t CD, int32_t& ID) {
  // A failed lookup shows as -1 in ID, not in the result, which is True either way.
  ID = StfCodeToID(NowDB(), CD);
  return true;
}

bool TDMWZInfo_StaffProc::StaffIDToCode(int32_t ID, int32_t& CD) {
  CD = StfIDToCode(NowDB(), ID);
  return true;
}

// ---- writing ----

bool TDMWZInfo_StaffProc::UpdateStaffRec(const TWZ_STAFF_Rec& Rec) {
  TWriteCall call(*this);
  TImpStaffHead writer(NowDB());
  writer.Execute(Rec);
  call.Commit();
  return true;
}

bool TDMWZInfo_StaffProc::UpdateStfMemNo(const TWZ_StaffHead_Rec& Rec) {
  TWriteCall call(*this);
  TImpStfMemNo writer(NowDB());
  writer.Execute(Rec);
  call.Commit();
  return true;
}

bool TDMWZInfo_StaffProc::UpdateStfKihon(TWZ_STAFF_Rec& Rec) {
  TWriteCall call(*this);
  bool isNew = false;
  {
    TImpStaff writer(NowDB());
    writer.Execute(Rec, isNew);
  }
  // Runs inside the same write call, so a new employee and its STCALINF row are stored together or
  // not at all. Rec.ID is read after the writer has run.
  if (isNew) InsertCalInf(Rec.ID);
  call.Commit();
  return true;
}

void TDMWZInfo_StaffProc::InsertCalInf(int32_t MemID) {
  TwzQuery qry;
  qry.SetDatabaseName(NowDB());
  for (const char16_t* line :
       {u"INSERT INTO STCALINF (", u"MEMID,", u"PRESAAZUKEDIV,", u"PRESAAZUKEWAY,", u"PREBOAZUKEDIV,",
        u"PREBOAZUKEWAY,", u"LASTSAAZUKEDIV,", u"LASTSAAZUKEWAY,", u"LASTBOAZUKEDIV,", u"LASTBOAZUKEWAY,",
        u"YUKYUTPERDAY,", u"DAITAIKANSANRATE", u") VALUES ("})
    qry.SQL().Add(line);
  const String div = Flag12ToCode(0);
  const String way = NTaxTukinDivToCode(0);
  // The values follow the column order above: the ID, four pairs of div and way, then 8 for
  // YUKYUTPERDAY and 25 for DAITAIKANSANRATE.
  qry.SQL().Add(Format(u"%d, '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', %d, %d)",
                       {MemID, div, way, div, way, div, way, div, way, 8, 25}));
  qry.ExecSQL();
}

// ---- numbers ----

int32_t TDMWZInfo_StaffProc::GetNewStaffCode() {
  TCompanyContext& company = CompanyContext();
  int32_t limit = 999999;
  // The highest code drops to 999998 only when SysKind is 0, the link is in use and the company's
  // staff code kind is at least 1.
  if (company.SysKind() == 0 && company.IsUseLink(company.NowKanyoCD(), WZ))
    limit = company.GetCodeKind(company.NowKanyoCD(), DB_STAFF) >= 1 ? 999998 : 999999;
  const String table = company.GetQualifiedTblName(u"STKIHON");
  {
    TwzQuery qry;
    qry.SetDatabaseName(NowDB());
    qry.SQL().Add(Format(u"SELECT MAX(%s) MAXCLSSCD FROM %s WHERE %s=%d", {u"MEMNO", table, u"EXTRACTNO", MaxLong}));
    qry.Open();
    if (!qry.Eof()) {
      const TField* f = qry.FieldByName(u"MAXCLSSCD");
      // MAX over no rows is NULL, so the first employee gets code 1. With 120 as the highest
      // current code the answer is 121, and gaps below it are not looked for.
      const int32_t max = f->IsNull() ? 0 : f->AsInteger();
      if (max < limit) return max + 1;
    }
  }
  TwzQuery qry;
  qry.SetDatabaseName(NowDB());
  qry.SQL().Add(
      Format(u"SELECT %s FROM %s WHERE %s=%d ORDER BY %s", {u"MEMNO", table, u"EXTRACTNO", MaxLong, u"MEMNO"}));
  qry.Open();
  // Reached once the highest code is at the limit. The ordered codes are compared with a counter,
  // and the first mismatch is a gap: with 0, 1, 3 the counter stands at 2 when 3 is read, so 2 is
  // returned.
  int32_t c = limit == 999998 ? 1 : 0;
  for (qry.First(); !qry.Eof(); qry.Next()) {
    const TField* f = qry.FieldByName(u"MEMNO");
    if (f->IsNull() || f->AsInteger() != c) return c;
    if (++c > limit) break;
  }
  return limit;
}

int32_t TDMWZInfo_StaffProc::GetNewStaffID() {
  TwzQuery qry;
  qry.SetDatabaseName(NowDB());
  // There is no EXTRACTNO condition, unlike in the code search: closed rows count too, so the new
  // ID lies above every ID still in the table.
  qry.SQL().Add(Format(u"SELECT MAX(%s) MAXCLSSID FROM %s", {u"ID", CompanyContext().GetQualifiedTblName(u"STKIHON")}));
  qry.Open();
  const TField* f = qry.FieldByName(u"MAXCLSSID");
  const int32_t max = qry.Eof() || f->IsNull() ? 0 : f->AsInteger();
  // Adding 1 to the largest int32_t would overflow, which is undefined in C++, so the call raises
  // first.
  if (max == MaxLong) throw EIntOverflow(u"Integer overflow");
  return max + 1;
}

}  // namespace wz
