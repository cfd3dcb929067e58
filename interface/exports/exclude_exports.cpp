// The exclusive-use declarations and work tables. Each wrapper hands the company-state object's
// system kind, company connection and declared user to the stored-procedure call of the same
// name; exceptions pass to the host unchanged.
#include "wzeinfo/exclude_exports.h"

#include "dbaccess/exclude_procedures.h"
#include "foundation/calendar/date_object.h"
#include "interface/company/company_state.h"
#include "records/base/record_fields.h"

using namespace wz;

namespace {

// Built anew for each export and kept nowhere, so a change of company, system kind or user takes
// effect with the next call. The company must therefore be set before a declaration is made.
ExcludeCallContext Context() {
  ExcludeCallContext cx;
  cx.SysKind = DMWZInfo_Main->SysKind();
  cx.DatabaseName = DMWZInfo_Main->CompanyDBpath();
  cx.UserName = DMWZInfo_Main->WZ4UserName();
  cx.UserID = DMWZInfo_Main->WZ4UserID();
  return cx;
}

}  // namespace

extern "C" {

TExcludeUserDll* WZ_DECLAREEXECPROCESS(int32_t ProcessID, int32_t SubProcessID) {
  // The result pointer is handed straight to the host; this wrapper neither keeps nor frees it.
  return CallDeclareExecProcess(Context(), ProcessID, SubProcessID);
}

TExcludeUserDll* WZ_DECLAREUSEDATA(int32_t UseSaSysID, int32_t UseBoSysID, int32_t UseStfID) {
  return CallDeclareUseData(Context(), UseSaSysID, UseBoSysID, UseStfID);
}

TExcludeUserDll* WZ_DECLAREUSETOWNDATA(int32_t UseTownID) { return CallDeclareUseTownData(Context(), UseTownID); }

// Takes no process numbers: what to withdraw is told by the context alone, unlike the two exports
// below, which repeat the IDs of their declaration.
void WZ_UNDECLAREEXECPROCESS(void) { CallUndeclareExecProcess(Context()); }

void WZ_UNDECLAREUSEDATA(int32_t UseSaSysID, int32_t UseBoSysID, int32_t UseStfID) {
  CallUndeclareUseData(Context(), UseSaSysID, UseBoSysID, UseStfID);
}

void WZ_UNDECLAREUSETOWNDATA(int32_t UseTownID) { CallUndeclareUseTownData(Context(), UseTownID); }

void WZ_CHGSTFHEAD(void) { CallChgStfHead(Context()); }

double WZ_GETLOADTIME(const char16_t* TblName) { return CallGetLoadTime(Context(), TextIn(TblName), String()); }

bool WZ_NEEDRELOAD(const char16_t* TblName, double LoadTime) {
  // LoadTime comes from the host, as no load time is remembered here between calls.
  return CallNeedReload(Context(), TextIn(TblName), LoadTime);
}

bool WZ_WORKTMPBANK(const char16_t* Proc, int32_t UserID, int32_t Code) {
  // UserID is the host's argument and travels beside the user in the context; neither replaces the
  // other. Proc is passed on unchecked, here and in the three exports below.
  return CallWorkTmpBank(Context(), TextIn(Proc), UserID, Code);
}

bool WZ_WORKTMPSHITEN(const char16_t* Proc, int32_t UserID, int32_t BankID, int32_t Code) {
  return CallWorkTmpShiten(Context(), TextIn(Proc), UserID, BankID, Code);
}

bool WZ_WORKTMPSHIKAKU(const char16_t* Proc, int32_t UserID, int32_t Code) {
  return CallWorkTmpShikaku(Context(), TextIn(Proc), UserID, Code);
}

bool WZ_WORKTMPSTAFF(const char16_t* Proc, int32_t UserID, int32_t StfNo) {
  return CallWorkTmpStaff(Context(), TextIn(Proc), UserID, StfNo);
}

bool WZ_ISSAMESTAFF(const char16_t* StfName, const TssDate* Birthday) {
  const TssDate none;  // no date given: an empty one
  // A null Birthday must not be dereferenced, so the local empty date stands in. Both branches are
  // const objects, so choosing between them makes no copy.
  return CallIsSameStaff(Context(), TextIn(StfName), Birthday ? *Birthday : none);
}

}  // extern "C"
