// The company family, the company list, paths and settings, and the payroll state. Each wrapper
// forwards to one singleton; exceptions pass to the host unchanged.
#include "wzeinfo/company_exports.h"

#include "dbaccess/call_connections.h"
#include "foundation/calendar/date_object.h"
#include "interface/company/company_opener.h"
#include "interface/company/company_state.h"
#include "interface/exports/export_arguments.h"
#include "interface/link/kdn_conv_mutex.h"
#include "interface/manuals/manual_browser_holder.h"
#include "platform/data/connection.h"
#include "platform/data/database_attachments.h"
#include "records/base/record_fields.h"

using namespace wz;

namespace {

// The host's pointer variable names its buffer; the variable itself is not changed. The buffer is
// checked before the text is made.
template <class F>
void TextOut(char16_t* buffer, size_t capacity, F text) {
  // The text is produced here, while the calling export is still running, so whatever that export
  // holds in locals is still alive.
  CopyTextOut(buffer, capacity, text());
}

}  // namespace

extern "C" {

void WZ_INITKANYO(int32_t KanyoCD, int32_t GroupCD) {
  TCallConnections call;
  DMWZInfo_Main->InitKanyo(KanyoCD, GroupCD);
}
// Closing the company closes its files: the kept attachments go, and the suite's gate with them.
void WZ_FINALKANYO(void) {
  // The company is finished first, and only then are the attachments it worked through let go.
  DMWZInfo_Main->FinalKanyo();
  DatabaseAttachments::TryLetGo();
}

void WZ_OPENDB(int32_t KanyoCD, int32_t GroupCD) {
  // The mutex is taken before the connections. Locals are destroyed in reverse order, so the
  // connections' bracket ends while the mutex is still held.
  TKdnConvMutexBracket mutex;
  TCallConnections call;
  DMWZInfo_MainDB->OpenDB(KanyoCD, GroupCD);
}

void WZ_CLOSEDB(void) {
  DMWZInfo_MainDB->CloseDB();
  // The manual browser is freed between closing the database and letting the attachments go, which
  // stays the last step here as in WZ_FINALKANYO.
  FreeManualBrowser();
  DatabaseAttachments::TryLetGo();
}

bool WZ_ISDBOPEN(void) { return DMWZInfo_MainDB->IsDBOpen(); }

bool WZ_LEVELUPDB(int32_t KanyoCD) {
  // The same order as in WZ_OPENDB: mutex outside, connections inside.
  TKdnConvMutexBracket mutex;
  TCallConnections call;
  return DMWZInfo_MainDB->LevelUpDB(KanyoCD);
}

// A transaction begins in one export and ends in another, so its state has to live in
// DMWZInfo_MainDB and not in a local of a single call.
void WZ_STARTTRAN(void) { DMWZInfo_MainDB->StartTran(); }
void WZ_COMMITTRAN(void) { DMWZInfo_MainDB->CommitTran(); }
void WZ_ROLLBACKTRAN(void) { DMWZInfo_MainDB->RollBackTran(); }
bool WZ_ISINTRANSACTION(void) { return DMWZInfo_MainDB->IsInTransaction(); }
// The exclusive-use exports read the system kind from this same object at each call, so the host
// has to declare it before using them.
void WZ_DECLARESYSKIND(int32_t SysKind) { DMWZInfo_Main->DeclareSysKind(SysKind); }

bool OPENDB(int32_t KanyoCD, int32_t GroupCD) {
  TCallConnections call;
  // WZ_OPENDB returns nothing, so the answer is that of the level-up alone. An exception while
  // opening leaves the function before the level-up starts.
  WZ_OPENDB(KanyoCD, GroupCD);
  return WZ_LEVELUPDB(KanyoCD);
}

void CLOSEDB(void) { WZ_CLOSEDB(); }
void GETKANYOLIST(TKDN_List* CodeList) { WZ_GETKANYOLIST(&Required(CodeList, "CodeList")); }

bool GETKANYOREC(int32_t KanyoCD, TWZ_Kanyo_Rec* Rec) {
  TWZ_Kanyo_Rec& rec = Required(Rec, "Rec");
  // Read into a local first: when the company is not found, the host's record stays exactly as it
  // was.
  TWZ_Kanyo_Rec local{};
  if (!WZ_GETKANYOREC(KanyoCD, &local)) return false;
  // Only Code and Name are handed over; other fields of the host's record keep what they held.
  rec.Code = local.Code;
  SetStrField(rec.Name, StrField(local.Name));
  return true;
}

int32_t GETLINKVERSION(void) { return WZ_GETLINKVERSION(); }

void Shutdown(void) {
  TFDManager& manager = FDManager();
  // Counting down keeps the remaining indexes valid even if closing a connection takes it out of
  // the manager's list. With 3 connections the order is 2, 1, 0.
  for (int i = manager.ConnectionCount() - 1; i >= 0; --i) {
    TFDConnection* connection = manager.Connections(i);
    if (connection->Connected()) connection->Close();
  }
  // Comes after the loop, so that no connection of the manager is still open when the attachments
  // are let go.
  DatabaseAttachments::TryLetGo();
}

void WZ_GETKANYOLIST(TKDN_List* CodeList) { DMWZInfo_Main->GetKanyoList(Required(CodeList, "CodeList")); }
bool WZ_ISEXISTKANYO(int32_t KanyoCD) {
  TCallConnections call;
  return DMWZInfo_Main->IsExistKanyo(KanyoCD);
}
bool WZ_GETKANYOREC(int32_t KanyoCD, TWZ_Kanyo_Rec* KanyoRec) {
  TCallConnections call;
  return DMWZInfo_Main->GetKanyoRec(KanyoCD, Required(KanyoRec, "KanyoRec"));
}
int32_t WZ_GETLINKVERSION(void) { return DMWZInfo_Main->GetLinkVersion(); }
bool WZ_ISNEEDUPDATE(int32_t KanyoCD) {
  TCallConnections call;
  return DMWZInfo_Main->IsNeedUpdate(KanyoCD);
}
void WZ_SETNEEDUPDATE(int32_t KanyoCD) {
  TCallConnections call;
  DMWZInfo_Main->SetNeedUpdate(KanyoCD);
}
void WZ_RESETNEEDUPDATE(int32_t KanyoCD) {
  TCallConnections call;
  DMWZInfo_Main->ReSetNeedUpdate(KanyoCD);
}
void WZ_GETDBPATH(int32_t KanyoCD, char16_t** Path) {
  TCallConnections call;
  // The lambda runs inside TextOut, before this function returns, so the path lookup still happens
  // under the connections' bracket above.
  TextOut(RequiredBuffer(Path, "Path"), WZ_PATH_CAPACITY, [&] { return DMWZInfo_Main->GetDBPath(KanyoCD); });
}
void WZ_EXEPATH(char16_t** Path) {
  // Unlike WZ_GETDBPATH this takes no connections' bracket; the same holds for the two path
  // exports below.
  TextOut(RequiredBuffer(Path, "Path"), WZ_PATH_CAPACITY, [] { return DMWZInfo_Main->ExePath(); });
}
void WZ_ComDBPath(char16_t** Path) {
  TextOut(RequiredBuffer(Path, "Path"), WZ_PATH_CAPACITY, [] { return DMWZInfo_Main->ComDBPath(); });
}
void WZ_NowDBPath(char16_t** Path) {
  TextOut(RequiredBuffer(Path, "Path"), WZ_PATH_CAPACITY, [] { return DMWZInfo_Main->NowDBPath(); });
}
bool WZ_INSTALLED(void) {
  TCallConnections call;
  return DMWZInfo_Main->Installed();
}
bool WZ_TREATASTIME60(void) {
  TCallConnections call;
  return DMWZInfo_Main->TreatAsTime60();
}
bool WZ_CANENTRYSTAFF(void) {
  TCallConnections call;
  return DMWZInfo_Main->CanEntryStaff();
}
bool WZ_GETISDEMOCOMPANY(void) {
  TCallConnections call;
  return DMWZInfo_Main->IsDemoCompany();
}

int32_t WZ_GETLASTPROCYM(void) {
  TCallConnections call;
  return DMWZInfo_Main->GetLastProcYM();
}
bool WZ_NENCHOISPAYDATEBASE(void) {
  TCallConnections call;
  return DMWZInfo_Main->NenchoIsPaydateBase();
}
TssDate* WZ_CURRENTYEAR(void) {
  TCallConnections call;
  // The pointer goes to the host as the company object returns it; no copy is made here or in the
  // two exports that follow.
  return DMWZInfo_Main->CurrentYear();
}
TssDate* WZ_CURRENTPAYMONTH(void) {
  TCallConnections call;
  return DMWZInfo_Main->CurrentPayMonth();
}
TssDate* WZ_CURRENTBOPAYMONTH(void) {
  TCallConnections call;
  return DMWZInfo_Main->CurrentBoPayMonth();
}
void WZ_LATESTSAPAYDATE(TWz_StfRelDate_Rec* Rec, int32_t SysID) {
  TCallConnections call;
  // The record pointer is checked before the company object is asked, so the lookup does not start
  // without a place for its result.
  DMWZInfo_Main->LatestSaPaydate(Required(Rec, "Rec"), SysID);
}
void WZ_LATESTBOPAYDATE(TWz_StfRelDate_Rec* Rec, int32_t SysID) {
  TCallConnections call;
  DMWZInfo_Main->LatestBoPaydate(Required(Rec, "Rec"), SysID);
}
bool WZ_ISSACALCNOW(int32_t SaSysID) {
  TCallConnections call;
  return DMWZInfo_Main->IsSaCalcNow(SaSysID);
}
bool WZ_ISBOCALCNOW(int32_t BoSysID) {
  TCallConnections call;
  return DMWZInfo_Main->IsBoCalcNow(BoSysID);
}
bool WZ_EXISTSAREC(int32_t MemID) {
  TCallConnections call;
  return DMWZInfo_Main->ExistSaRec(MemID);
}
bool WZ_EXISTBOREC(int32_t MemID) {
  TCallConnections call;
  return DMWZInfo_Main->ExistBoRec(MemID);
}
bool WZ_SACALCED(int32_t MemID) {
  TCallConnections call;
  return DMWZInfo_Main->SaCalced(MemID);
}
bool WZ_BOCALCED(int32_t MemID) {
  TCallConnections call;
  return DMWZInfo_Main->BoCalced(MemID);
}
bool WZ_ISNENCHOKIKAN(void) {
  TCallConnections call;
  return DMWZInfo_Main->IsNenchoKikan();
}
bool WZ_NENCHOPRGISINSTALLED(void) {
  TCallConnections call;
  return DMWZInfo_Main->NenchoPrgIsInstalled();
}
bool WZ_ISEXISTREINREC(int32_t MemID, TssDate* RetireDate) {
  TCallConnections call;
  // RetireDate is passed on without the Required check that the record arguments get, so a null
  // pointer reaches IsExistReInRec as it is.
  return DMWZInfo_Main->IsExistReInRec(MemID, RetireDate);
}
// A static function: it needs neither the company object nor a connection.
double WZ_ROUSAIHOSTNEW(void) { return TDMWZInfo_Main::RousaihoStNew(); }

}  // extern "C"
