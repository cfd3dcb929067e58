// The personal-number exports. Four of them first build the access record (who reaches whose
// number from which menu); all act on the open company's database. Exceptions pass to the host
// unchanged.
#include "wzeinfo/pno_exports.h"

#include "dbaccess/call_connections.h"
#include "interface/company/company_state.h"
#include "interface/company/operation_log.h"
#include "interface/exports/export_arguments.h"
#include "platform/rtl/format.h"
#include "platform/win/file_names.h"
#include "platform/win/file_system.h"
#include "records/base/record_fields.h"
#include "records/personal_number/person_num_common.h"
#include "records/personal_number/pno_rights.h"

using namespace wz;

namespace {

// Gathers the user, company and menu of one access. The callers finish it before they enter
// TPersonNumCommon with it, so a lookup that raises here does so before a number is read, written
// or deleted.
TPNoAccessInfo AccessInfo(int32_t jcd, int32_t kcd, const char16_t* PNoName, bool IsNew, const char16_t* UserName) {
  const String dbPath = DMWZInfo_Main->NowDBPath();
  TPNoAccessInfo info;
  // Codes become plain decimal text without leading zeros: jcd 7 gives "7".
  info.AOCode = Format(u"%d", jcd);
  info.CompanyCode = Format(u"%d", kcd);
  if (UserName == nullptr || UserName[0] == u'\0') {
    // Without a name the logged-in user stands in; this call fills both fields.
    DMWZInfo_Main->SetLogUser(info.UserId, info.UserName);
  } else {
    info.UserName = UserName;
    // A given name is kept as passed and only its id is looked up, in the open company's database.
    info.UserId = TPersonNumCommon::GetUserIDFromNM(info.UserName, dbPath);
  }
  info.PNoName = TextIn(PNoName);
  // The id, code and name below are all taken from this one constant, so that they describe the
  // same menu.
  const TAllMenuNo menu = IsNew ? mnCmdRunStaffCtrlAdd : mnCmdRunStaffCtrlEdt;
  info.MenuId = GetLogMenuID(menu);
  info.MenuNo = GetLogMenuCode(menu);
  info.MenuName = GetLogMenuName(dbPath, menu);
  return info;
}

// The folder of the company file on the embedded editions; the database name itself elsewhere.
String DBDirectory(const String& dbPath) { return FileExists(dbPath) ? ExtractFileDir(dbPath) : dbPath; }

// Maps the interface's codes one by one instead of casting, so the two sets of values need not
// match. An unlisted code gives pnotNone, which WZPNO_WRITEACCESSLOG still passes to
// InsertLogData.
TPNoOperationType OperationOf(int32_t code) {
  switch (code) {
    case WZPNO_OP_REFERENCE: return TPNoOperationType::pnotReference;
    case WZPNO_OP_REGISTUPDATE: return TPNoOperationType::pnotRegistUpdate;
    case WZPNO_OP_DELETE: return TPNoOperationType::pnotDelete;
    default: return TPNoOperationType::pnotNone;
  }
}

}  // namespace

extern "C" {

int32_t WZPNO_GETGUID(char16_t** guid) {
  TCallConnections call;
  char16_t* buffer = RequiredBuffer(guid, "guid");
  String key;
  const int32_t result = TPersonNumCommon::GetPersonNumGUID(key);
  // A result other than 0 gives the host an empty text, whatever the call put in `key`.
  CopyTextOut(buffer, WZPNO_GUID_CAPACITY, result == 0 ? key : String());
  return result;
}

int32_t WZPNO_GETPNO(int32_t jcd, int32_t kcd, const char16_t* guid, const char16_t* PNoName, bool IsNew,
                     char16_t** pno, const char16_t* UserName, bool IsOutputLog) {
  TCallConnections call;
  // Checked before AccessInfo, so a null buffer raises before any lookup or read of the number.
  char16_t* buffer = RequiredBuffer(pno, "pno");
  const TPNoAccessInfo info = AccessInfo(jcd, kcd, PNoName, IsNew, UserName);
  const String dbPath = DMWZInfo_Main->NowDBPath();
  String number;
  // The path goes in twice, as folder and whole: for an existing file C:\data\a.fdb DBDirectory
  // gives C:\data, for a server's database name the name itself.
  const int32_t result = TPersonNumCommon::GetPersonNumber(jcd, kcd, TextIn(guid), DBDirectory(dbPath), dbPath, info,
                                                           number, IsOutputLog, false);
  // Copied whatever the result is; `number` starts empty, so the host gets an empty text if
  // GetPersonNumber left it untouched.
  CopyTextOut(buffer, WZPNO_PNO_CAPACITY, number);
  return result;
}

int32_t WZPNO_WRITEPNO(int32_t jcd, int32_t kcd, const char16_t* guid, const char16_t* pno, const char16_t* PNoName,
                       bool IsNew, const char16_t* UserName) {
  TCallConnections call;
  const TPNoAccessInfo info = AccessInfo(jcd, kcd, PNoName, IsNew, UserName);
  const String dbPath = DMWZInfo_Main->NowDBPath();
  return TPersonNumCommon::WriteToPersonNumberStorage(jcd, kcd, TextIn(guid), TextIn(pno), DBDirectory(dbPath), dbPath,
                                                      info);
}

void WZPNO_WRITEACCESSLOG(int32_t jcd, int32_t kcd, const char16_t* PNoName, bool IsNew, const char16_t* UserName,
                          int32_t Operation) {
  TCallConnections call;
  const TPNoAccessInfo info = AccessInfo(jcd, kcd, PNoName, IsNew, UserName);
  TPersonNumCommon::InsertLogData(OperationOf(Operation), info, DMWZInfo_Main->NowDBPath());
}

void WZPNO_DELETERETIREDPNO(int32_t stfid, int32_t kazokuid, int32_t jcd, int32_t kcd, const char16_t* PNoName,
                            bool IsNew, const char16_t* UserName) {
  TCallConnections call;
  const TPNoAccessInfo info = AccessInfo(jcd, kcd, PNoName, IsNew, UserName);
  // jcd and kcd only feed the access record; the number to delete is named by stfid and kazokuid.
  TPersonNumCommon::DeleteRetiredPNO(DMWZInfo_Main->NowDBPath(), stfid, kazokuid, info);
}

void WZPNO_LOGWRITE(void) {}

// Only the text is handed over, with no database path, so no connection scope is opened.
bool WZPNO_CHECKPNO(const char16_t* pno) { return TPersonNumCommon::IsValidKojinNumber(TextIn(pno)); }

int32_t WZPNO_GETUSERIDFROMNM(const char16_t* UserName) {
  TCallConnections call;
  // Unlike in AccessInfo, an empty name is not replaced by the logged-in user here.
  return TPersonNumCommon::GetUserIDFromNM(TextIn(UserName), DMWZInfo_Main->NowDBPath());
}

int32_t WZPNO_GETFAMILYID(int32_t stfid, int32_t lno) {
  TCallConnections call;
  return TPersonNumCommon::GetFamilyIDFromLno(stfid, lno, DMWZInfo_Main->NowDBPath());
}

void WZPNO_GETNOTINPREASON(int32_t stfid, int32_t famid, char16_t** reason) {
  TCallConnections call;
  char16_t* buffer = RequiredBuffer(reason, "reason");
  const String text = TPersonNumCommon::GetNotInpReason_Staff(DMWZInfo_Main->NowDBPath(), stfid, famid);
  // Written only after the read has succeeded; an exception leaves the host's buffer as it was.
  CopyTextOut(buffer, WZPNO_REASON_CAPACITY, text);
}

void WZPNO_PUTNOTINPREASON(int32_t stfid, int32_t famid, const char16_t* reason) {
  TCallConnections call;
  TPersonNumCommon::PutNotInpReason_Staff(DMWZInfo_Main->NowDBPath(), stfid, famid, TextIn(reason));
}

int32_t WZPNO_GETJIMUCODE(void) {
  TCallConnections call;
  return DMWZInfo_Main->PNOJimuCode();
}

bool WZPNO_CANREFERENCE(int32_t UserID) {
  TCallConnections call;
  // The answer is for the user id passed in, not for the logged-in user.
  return CanReferencePNo(UserID, DMWZInfo_Main->NowDBPath());
}
bool WZPNO_CANUPDATE(int32_t UserID) {
  TCallConnections call;
  return CanUpdatePNo(UserID, DMWZInfo_Main->NowDBPath());
}

bool WZPNO_CHECKPNOJCODE(void) {
  TCallConnections call;
  return DMWZInfo_Main->CheckPnoJcode();
}
bool WZPNO_ISEXISTPNOJCODE(void) {
  TCallConnections call;
  return DMWZInfo_Main->IsExistPnoJcode();
}

}  // extern "C"
