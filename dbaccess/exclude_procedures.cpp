/*
 * Calls the company database's stored procedures by which users declare, release and check the use
 * of processes and data. Apart from CallIsSameStaff, a function first asks OnServer and gives a
 * neutral answer on other kinds; then it fills a ProcCall, runs it and translates the return
 * value. The declarations share AddDeclarationHead and Refusal: null means accepted, and a pointer
 * leads to the one shared object describing who is in the way. A release must give the same
 * computer name and IDs as its declaration.
 */
#include "dbaccess/exclude_procedures.h"

#include "foundation/calendar/date_object.h"
#include "foundation/environment/product_context.h"
#include "platform/data/stored_proc.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_utils.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

bool OnServer(const ExcludeCallContext& cx) { return cx.SysKind == 2 || cx.SysKind == 5; }

// One call's stored-procedure component on the company connection, schema "dbo".
class ProcCall {
public:
  // The parameters are declared by hand in each call, so the list is emptied once the procedure is
  // named.
  ProcCall(const String& connection, const char16_t* name) {
    FProc.SetConnectionName(connection);
    FProc.SetSchemaName(u"dbo");
    FProc.SetStoredProcName(name);
    FProc.ClearParams();
  }
  TFDProcParam& Add(TFieldType type, const char16_t* name, TParamType direction) {
    return FProc.CreateParam(type, name, direction);
  }
  TFDProcParam& In(const char16_t* name, int32_t value) {
    TFDProcParam& p = Add(ftInteger, name, ptInput);
    p.SetAsInteger(value);
    return p;
  }
  TFDProcParam& In(const char16_t* name, const String& value) {
    TFDProcParam& p = Add(ftWideString, name, ptInput);
    p.SetAsString(value);
    return p;
  }
  // ReturnValue looks this parameter up by name, so it must be added before Exec wherever the
  // return value is read. The Undeclare calls read none and leave it out.
  TFDProcParam& Result() { return Add(ftInteger, u"@Return", ptResult); }
  void Exec() { FProc.ExecProc(); }
  TFDProcParam& Param(const char16_t* name) { return FProc.ParamByName(name); }
  int32_t ReturnValue() { return Param(u"@Return").AsInteger(); }

private:
  TFDStoredProc FProc;
};

// The six parameters every declaration begins with.
void AddDeclarationHead(ProcCall& call, const ExcludeCallContext& cx) {
  call.Result();
  call.Add(ftWideString, u"@ComputerName", ptInputOutput).SetAsString(ExcludeComputerName(cx));
  call.Add(ftWideString, u"@UserName", ptInputOutput).SetAsString(cx.UserName);
  call.Add(ftInteger, u"@ProcessID", ptInputOutput);
  call.Add(ftInteger, u"@SubProcessID", ptInputOutput);
  call.Add(ftWideString, u"@ProcessName", ptOutput);
}

// A return value of 0 means accepted and gives null. Otherwise the shared object is filled, so the
// caller must not delete the pointer and should read it before the next refusal overwrites it.
TExcludeUserDll* Refusal(ProcCall& call) {
  if (call.ReturnValue() == 0) return nullptr;
  TExcludeUserDll& out = ExcludeUserDll();
  String computer = call.Param(u"@ComputerName").AsString();
  if (IsCloudEdition()) computer = GetNameSecondPart(computer);  // drops the user ID in front
  out.SetComputerName(Trim(computer).c_str());
  out.SetUserName(Trim(call.Param(u"@UserName").AsString()).c_str());
  out.SetProcessID(call.Param(u"@ProcessID").AsInteger());
  out.SetSubProcessID(call.Param(u"@SubProcessID").AsInteger());
  out.SetProcessName(call.Param(u"@ProcessName").AsString().c_str());
  return &out;
}

// The order is fixed: entries 0 to 2 are the date and 3 to 6 the time, matching the indexes
// CallGetLoadTime and CallNeedReload use.
const char16_t* const kTimeParts[] = {u"@Year", u"@Month", u"@Day", u"@HH", u"@MM", u"@SS", u"@MS"};

// Common body of the four CallWorkTmp functions, which differ only in the procedure and its
// numbers. False means either a kind without a server or a return value other than 0.
bool WorkTmp(const ExcludeCallContext& cx, const char16_t* name, const String& proc,
             std::initializer_list<std::pair<const char16_t*, int32_t>> values) {
  if (!OnServer(cx)) return false;
  ProcCall call(cx.DatabaseName, name);
  call.Result();
  call.In(u"@Proc", proc);
  for (const auto& [param, value] : values) call.In(param, value);
  call.Exec();
  return call.ReturnValue() == 0;
}

}  // namespace

// Created at the first call and shared by the whole process.
TExcludeUserDll& ExcludeUserDll() {
  static TExcludeUserDll instance;
  return instance;
}

// In the cloud edition user 12 on PC1 becomes "0000000012PC1", so two users on one computer have
// separate marks. DeleteBusyInfo depends on these ten digits when it picks the marks to delete.
String ExcludeComputerName(const ExcludeCallContext& cx) {
  String name = GetClientComputerName();
  return IsCloudEdition() ? Format(u"%.10d", cx.UserID) + name : name;
}

TExcludeUserDll* CallDeclareExecProcess(const ExcludeCallContext& cx, int32_t processID, int32_t subProcessID) {
  if (!OnServer(cx)) return nullptr;
  ProcCall call(cx.DatabaseName, u"WZ_DECLAREEXECPROCESS");
  AddDeclarationHead(call, cx);
  // AddDeclarationHead has already created both parameters, so they are looked up and given a
  // value, not added again.
  call.Param(u"@ProcessID").SetAsInteger(processID);
  call.Param(u"@SubProcessID").SetAsInteger(subProcessID);
  call.Exec();
  return Refusal(call);
}

// The data is named by three IDs together, and CallUndeclareUseData takes the same three.
TExcludeUserDll* CallDeclareUseData(const ExcludeCallContext& cx, int32_t useSaSysID, int32_t useBoSysID,
                                    int32_t useStfID) {
  if (!OnServer(cx)) return nullptr;
  ProcCall call(cx.DatabaseName, u"WZ_DECLAREUSEDATA");
  AddDeclarationHead(call, cx);
  call.In(u"@UseSaSysID", useSaSysID);
  call.In(u"@UseBoSysID", useBoSysID);
  call.In(u"@UseStfID", useStfID);
  call.Exec();
  return Refusal(call);
}

TExcludeUserDll* CallDeclareUseTownData(const ExcludeCallContext& cx, int32_t useTownID) {
  if (!OnServer(cx)) return nullptr;
  ProcCall call(cx.DatabaseName, u"WZ_DECLAREUSETOWNDATA");
  AddDeclarationHead(call, cx);
  call.In(u"@UseTownID", useTownID);
  call.Exec();
  return Refusal(call);
}

// The computer name is the only key sent, so no process ID is needed. Nothing is read back; a
// failure shows only as an exception.
void CallUndeclareExecProcess(const ExcludeCallContext& cx) {
  if (!OnServer(cx)) return;
  ProcCall call(cx.DatabaseName, u"WZ_UNDECLAREEXECPROCESS");
  call.In(u"@ComputerName", ExcludeComputerName(cx));
  call.Exec();
}

void CallUndeclareUseData(const ExcludeCallContext& cx, int32_t useSaSysID, int32_t useBoSysID, int32_t useStfID) {
  if (!OnServer(cx)) return;
  ProcCall call(cx.DatabaseName, u"WZ_UNDECLAREUSEDATA");
  call.In(u"@ComputerName", ExcludeComputerName(cx));
  call.In(u"@UseSaSysID", useSaSysID);
  call.In(u"@UseBoSysID", useBoSysID);
  call.In(u"@UseStfID", useStfID);
  call.Exec();
}

void CallUndeclareUseTownData(const ExcludeCallContext& cx, int32_t useTownID) {
  if (!OnServer(cx)) return;
  ProcCall call(cx.DatabaseName, u"WZ_UNDECLAREUSETOWNDATA");
  call.In(u"@ComputerName", ExcludeComputerName(cx));
  call.In(u"@UseTownID", useTownID);
  call.Exec();
}

void CallChgStfHead(const ExcludeCallContext& cx) {
  if (!OnServer(cx)) return;
  ProcCall call(cx.DatabaseName, u"WZ_CHGSTFHEAD");
  call.Exec();
}

// An empty conName means the company's own connection. The answer 0 stands for no time: the kind
// has no server or the procedure returned something other than 0.
TDateTime CallGetLoadTime(const ExcludeCallContext& cx, const String& tblName, const String& conName) {
  if (!OnServer(cx)) return 0;
  ProcCall call(conName.empty() ? cx.DatabaseName : conName, u"WZ_GETLOADTIME");
  call.Result();
  call.In(u"@TblName", UpperCase(tblName));
  for (const char16_t* part : kTimeParts) call.Add(ftInteger, part, ptOutput);
  call.Exec();
  if (call.ReturnValue() != 0) return 0;
  int v[7];
  for (int i = 0; i < 7; ++i) {
    // Read as 64 bits so that a value outside the Word range is seen before it is narrowed: -1 or
    // 65536 raises the error.
    int64_t x = call.Param(kTimeParts[i]).Value().AsInt64();
    if (x < 0 || x > 65535) throw ERangeError(u"Range check error");  // the parts are Words
    v[i] = static_cast<int>(x);
  }
  // The date gives the whole days and the time the fraction, so their sum is one TDateTime.
  return EncodeDate(v[0], v[1], v[2]) + EncodeTime(v[3], v[4], v[5], v[6]);
}

// Sends a time such as CallGetLoadTime returns, split into the same seven parts down to the
// millisecond. Return value 0 means a reload is needed. A loadTime of 0 is sent as 30 December
// 1899, midnight.
bool CallNeedReload(const ExcludeCallContext& cx, const String& tblName, TDateTime loadTime) {
  if (!OnServer(cx)) return false;
  ProcCall call(cx.DatabaseName, u"WZ_NEEDRELOAD");
  call.Result();
  call.In(u"@TblName", UpperCase(tblName));
  Word parts[7];
  DecodeDate(loadTime, parts[0], parts[1], parts[2]);
  DecodeTime(loadTime, parts[3], parts[4], parts[5], parts[6]);
  for (int i = 0; i < 7; ++i) call.In(kTimeParts[i], parts[i]);
  call.Exec();
  return call.ReturnValue() == 0;
}

bool CallWorkTmpBank(const ExcludeCallContext& cx, const String& proc, int32_t userID, int32_t code) {
  return WorkTmp(cx, u"WZ_WORKTMPBANK", proc, {{u"@UserID", userID}, {u"@Code", code}});
}

// The branch code is sent along with its bank's ID, where CallWorkTmpBank needs only a code.
bool CallWorkTmpShiten(const ExcludeCallContext& cx, const String& proc, int32_t userID, int32_t bankID, int32_t code) {
  return WorkTmp(cx, u"WZ_WORKTMPSHITEN", proc, {{u"@UserID", userID}, {u"@BankID", bankID}, {u"@Code", code}});
}

bool CallWorkTmpShikaku(const ExcludeCallContext& cx, const String& proc, int32_t userID, int32_t code) {
  return WorkTmp(cx, u"WZ_WORKTMPSHIKAKU", proc, {{u"@UserID", userID}, {u"@Code", code}});
}

bool CallWorkTmpStaff(const ExcludeCallContext& cx, const String& proc, int32_t userID, int32_t stfNo) {
  return WorkTmp(cx, u"WZ_WORKTMPSTAFF", proc, {{u"@UserID", userID}, {u"@StfNo", stfNo}});
}

bool CallIsSameStaff(const ExcludeCallContext& cx, const String& stfName, const TssDate& birthday) {
  // Made on every kind: on the Firebird kinds no connection has the company's name, and the call
  // fails with the data-access layer's error.
  ProcCall call(cx.DatabaseName, u"WZ_ISSAMESTAFF");
  call.Result();
  call.In(u"@StfName", stfName);
  // The birthday goes as eight digits without separators: 5 March 1980 is "19800305".
  call.In(u"@Birthday", Format(u"%.4d%.2d%.2d", birthday.YYYY(), birthday.MM(), birthday.DD()));
  call.Exec();
  return call.ReturnValue() == 0;
}

}  // namespace wz
