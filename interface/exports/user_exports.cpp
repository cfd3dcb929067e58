// The users and roles, the logged-in user, the operation log and the company flags. Each wrapper
// forwards to the company-state object; exceptions pass to the host unchanged.
#include "wzeinfo/user_exports.h"

#include "dbaccess/call_connections.h"
#include "interface/company/company_state.h"
#include "interface/exports/export_arguments.h"
#include "records/base/record_fields.h"

using namespace wz;

namespace {

// The selected company only; another code answers False without reaching the database.
bool IsSelectedCompany(int32_t kanyoCD) { return kanyoCD == DMWZInfo_Main->NowKanyoCD(); }

}  // namespace

extern "C" {

// Opens no connection scope, in contrast to the other exports here.
void WZ_SETWZ4USERID(int32_t UserID) { DMWZInfo_Main->SetWz4UserID(UserID); }

void USER_GETUSERLIST(TKDN_List* UserList) {
  TCallConnections call;
  // A null list is let pass and nothing is read; the record exports below raise instead.
  if (UserList == nullptr) return;
  DMWZInfo_Main->GetUserList(UserList);
}

bool USER_GETUSERREC(const char16_t* UserID, TKDNUserRec* UserRec) {
  TCallConnections call;
  return DMWZInfo_Main->GetUserRec(UserID, Required(UserRec, "UserRec"));
}

bool USER_UPDATEUSERREC(const TKDNUserRec* UserRec) {
  TCallConnections call;
  // Copied before the call, so the host's const record stays as it was whatever UpdateUserRec does
  // to `copy`.
  TKDNUserRec copy = Required(UserRec, "UserRec");
  return DMWZInfo_Main->UpdateUserRec(copy);
}

bool USER_DELETEUSERREC(const TKDNUserRec* UserRec) {
  TCallConnections call;
  TKDNUserRec copy = Required(UserRec, "UserRec");
  return DMWZInfo_Main->DeleteUserRec(copy);
}

bool USER_GETUSERKIND(int32_t KanyoCD) {
  TCallConnections call;
  // False has two meanings: another company, or the kind itself. With company 12 selected, KanyoCD
  // 15 ends at the comparison and GetUserKind is not called.
  return IsSelectedCompany(KanyoCD) && DMWZInfo_Main->GetUserKind();
}

bool USER_UPDATEUSERKIND(int32_t KanyoCD, bool kind) {
  TCallConnections call;
  // For another company UpdateUserKind is not called, so `kind` cannot land in the selected
  // company by mistake.
  return IsSelectedCompany(KanyoCD) && DMWZInfo_Main->UpdateUserKind(kind);
}

bool USER_PNOBRAQSAVEDIV(void) {
  TCallConnections call;
  return DMWZInfo_Main->PNoBraqSaveDiv();
}

void WZ_STFNEW_LOGWRITE(const char16_t* Note) {
  TCallConnections call;
  // The four log exports differ only in this menu constant. The add and edit constants are the
  // ones AccessInfo uses for personal-number access.
  DMWZInfo_Main->LogWrite(mnCmdRunStaffCtrlAdd, TextIn(Note));
}
void WZ_STFEDT_LOGWRITE(const char16_t* Note) {
  TCallConnections call;
  DMWZInfo_Main->LogWrite(mnCmdRunStaffCtrlEdt, TextIn(Note));
}
void WZ_STFIDO_LOGWRITE(const char16_t* Note) {
  TCallConnections call;
  DMWZInfo_Main->LogWrite(mnCmdRunStaffCtrlIdou, TextIn(Note));
}
void WZ_SECTION_LOGWRITE(const char16_t* Note) {
  TCallConnections call;
  DMWZInfo_Main->LogWrite(mnSectionInf, TextIn(Note));
}

bool WZ_ISSWKRENDO(void) {
  TCallConnections call;
  // This flag and those after it are asked from the company-state object on each call; nothing is
  // kept here.
  return DMWZInfo_Main->IsSwkRendo();
}
bool WZ_ISSWKWZSECUSE(void) {
  TCallConnections call;
  return DMWZInfo_Main->IsSwkWzSecUse();
}
bool WZ_ISWEBMEISAIUSE(void) {
  TCallConnections call;
  return DMWZInfo_Main->IsWebMeisaiUse();
}
bool WZ_GETLUFACONFISPCASAO(void) {
  TCallConnections call;
  return DMWZInfo_Main->IsLuFaConfIsPcAsAo();
}
bool WZ_GETISUSEVORQA(void) {
  TCallConnections call;
  return DMWZInfo_Main->IsUseVORQA();
}

void WZ_GETPHONENOFORVORQA(char16_t** TelNo) {
  TCallConnections call;
  // Checked first, so a null buffer raises before the number is asked for.
  char16_t* buffer = RequiredBuffer(TelNo, "TelNo");
  CopyTextOut(buffer, WZ_PHONENO_CAPACITY, DMWZInfo_Main->PhoneNoForVORQA());
}

bool WZ_ISYUKYUGIVECARRY(void) {
  TCallConnections call;
  return DMWZInfo_Main->IsYukyuGiveCarry();
}
void WZ_DELETEWEBSTFID(int32_t StfID) {
  TCallConnections call;
  DMWZInfo_Main->DeleteWebStfId(StfID);
}

void WZ_UPDATEPNOGUID2NENSTKZK(int32_t StfID, int32_t KzkID, int32_t Year, const char16_t* PNOGUID) {
  TCallConnections call;
  // StfID, KzkID and Year are all int32_t, so a swap in this call would compile unnoticed; they go
  // on in the order received.
  DMWZInfo_Main->UpdatePNOGUID2NenStkzk(StfID, KzkID, Year, TextIn(PNOGUID));
}

}  // extern "C"
