#pragma once
#include <cstdint>

#include "platform/rtl/datetime.h"
#include "platform/rtl/string.h"
#include "wzeinfo/exclude_user.h"

namespace wz {

class TssDate;

// What the exclusive-use calls need of the company-state object.
struct ExcludeCallContext {
  int32_t SysKind = 0;  // the system kind; the calls reach the server on kinds 2 and 5 only
  String DatabaseName;  // the current company database's name: the company connection's
  String UserName;      // the declared user's name
  int32_t UserID = 0;   // the declared user's ID, put before the computer name on the hosted edition
};

// The process-wide object that every refused declaration fills and returns; hosts must not free
// it.
TExcludeUserDll& ExcludeUserDll();

// The exclusive-use declarations and related services: stored procedures of schema "dbo" on the
// company connection. On other kinds than 2 and 5 each call does nothing and gives the answer of
// a declaration granted or of nothing to reload (CallIsSameStaff excepted, which is made on
// every kind). Server and connection errors pass to the caller.
//
// Declarations: nullptr when granted, else ExcludeUserDll() filled with the blocking user.
TExcludeUserDll* CallDeclareExecProcess(const ExcludeCallContext& cx, int32_t processID, int32_t subProcessID);
TExcludeUserDll* CallDeclareUseData(const ExcludeCallContext& cx, int32_t useSaSysID, int32_t useBoSysID,
                                    int32_t useStfID);
TExcludeUserDll* CallDeclareUseTownData(const ExcludeCallContext& cx, int32_t useTownID);
void CallUndeclareExecProcess(const ExcludeCallContext& cx);
void CallUndeclareUseData(const ExcludeCallContext& cx, int32_t useSaSysID, int32_t useBoSysID, int32_t useStfID);
void CallUndeclareUseTownData(const ExcludeCallContext& cx, int32_t useTownID);
void CallChgStfHead(const ExcludeCallContext& cx);
// The load time of a table (0 when the server has none); on the connection `conName` when given.
TDateTime CallGetLoadTime(const ExcludeCallContext& cx, const String& tblName, const String& conName);
bool CallNeedReload(const ExcludeCallContext& cx, const String& tblName, TDateTime loadTime);
bool CallWorkTmpBank(const ExcludeCallContext& cx, const String& proc, int32_t userID, int32_t code);
bool CallWorkTmpShiten(const ExcludeCallContext& cx, const String& proc, int32_t userID, int32_t bankID, int32_t code);
bool CallWorkTmpShikaku(const ExcludeCallContext& cx, const String& proc, int32_t userID, int32_t code);
bool CallWorkTmpStaff(const ExcludeCallContext& cx, const String& proc, int32_t userID, int32_t stfNo);
bool CallIsSameStaff(const ExcludeCallContext& cx, const String& stfName, const TssDate& birthday);

// The @ComputerName this workstation sends: its name (the terminal client's in terminal-server
// mode), after the user's ID as ten digits on the hosted edition.
String ExcludeComputerName(const ExcludeCallContext& cx);

}  // namespace wz
