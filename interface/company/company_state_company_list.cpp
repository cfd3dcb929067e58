// The company list and the selected company's settings.
#include <cstring>
#include "records/base/kdn_list_records.h"

#include "dbaccess/code_converters.h"
#include "dbaccess/sv_connect.h"
#include "foundation/environment/product_context.h"
#include "interface/company/company_sql.h"
#include "interface/company/company_state.h"
#include "interface/company/db_convert_constants.h"
#include "interface/link/kdn_files.h"
#include "platform/data/connection.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_utils.h"
#include "platform/win/file_system.h"
#include "records/base/record_fields.h"

namespace wz {

// Kind 2 reads the list on the common database's connection, which is made here when no company
// was selected yet (hosts list the companies before they choose one); the other kinds read it on
// ComDBPath: the common file, or on kind 5 the company connection.
String TDMWZInfo_Main::KanyoTblDBName() {
  // A null FDBCom on kind 2 means nothing has opened the common database yet. Once made, the
  // connection stays in FDBCom, so later calls only hand out its database name.
  if (FSysKind != 2) return ComDBPath();
  if (FDBCom == nullptr) {
    FDBCom = std::make_unique<TSvConnectCom>(GetSettingsFolder());
    FDBCom->Execute(nullptr, -1);
  }
  return FDBCom->DatabaseName();
}

// On kind 2 the list's PATH names the company's database on the server. The open company's
// database is reached through the company connection; another one, for the length of a check,
// through a connection with that company's login registered under the database's name.
std::unique_ptr<TSvConnectKan> TDMWZInfo_Main::ReachCompanyDB(String& path, int32_t kanyoCD) {
  // Null comes back when path can already be queried: on other kinds, for an empty path, or when a
  // connection is registered under that name.
  if (FSysKind != 2 || path.empty() || FDManager().FindConnection(path) != nullptr) return nullptr;
  // The open company's own connection is reused, so path is rewritten to that connection's
  // database name. Callers must therefore query with path as it stands after this call.
  if (FDBKan != nullptr && FDBKan->Connection().Connected() && SameText(FDBKan->ConnectDB(), path)) {
    path = FDBKan->DatabaseName();
    return nullptr;
  }
  // The caller owns this connection and must keep it alive while it queries path. It is named
  // after path before Execute, so a query on path finds it.
  auto connection = std::make_unique<TSvConnectKan>(GetSettingsFolder());
  connection->Connection().SetConnectionName(path);
  connection->Execute(nullptr, kanyoCD);
  return connection;
}

// The newest matching log row alone decides. If the latest conversion failed, an earlier success
// does not count. A missing file, no row or a null in either column gives false.
bool TDMWZInfo_Main::IsUnicodeDBFile(const String& file) {
  if (!FileExists(file)) return false;
  auto q = NewQuery(file, {u"SELECT FIRST 1 IS_SUCCESS, CAT_PROC FROM DB_CONVERTLOG WHERE INNER_VERSION = "
                           u":CONVERTVER AND CAT_CONVERT = 2 ORDER BY SEQ_LOG DESC "});
  q->ParamByName(u"CONVERTVER").SetAsString(kConvertInnerVersion);
  q->Open();
  if (q->IsEmpty()) return false;
  q->First();
  TField* success = q->FieldByName(u"IS_SUCCESS");
  TField* proc = q->FieldByName(u"CAT_PROC");
  return !success->IsNull() && success->AsInteger() == 1 && !proc->IsNull() &&
         ConvertProcIndex(proc->AsInteger()) == kConvertProcUnicodeIndex;
}

bool TDMWZInfo_Main::IsUnicodeDB(int32_t kanyoCD) {
  // The code is narrowed to 16 bits for the file name below, so 40000 raises here instead of
  // wrapping round to another company's number.
  if (kanyoCD < -32768 || kanyoCD > 32767) throw ERangeError(u"Range check error");
  // The folder name has at least three digits: code 7 is looked for in DB\007, code 1234 in
  // DB\1234.
  String code = Format(u"%.3d", kanyoCD);
  return IsUnicodeDBFile(ExePath() + u"\\DB\\" + code + u"\\" + GetCompanyDBFileName(static_cast<int16_t>(kanyoCD)));
}

bool TDMWZInfo_Main::IsUnicodeComDB() {
  if (IsServerKind(FSysKind)) return false;
  return IsUnicodeDBFile(ComDBPath());
}

// path is taken by value because ReachCompanyDB may rewrite it. A company is usable when its KANYO
// row with EXTRACTNO MaxLong has a SYSTEMYEAR; off the server kinds its file must first pass the
// conversion check.
bool TDMWZInfo_Main::IsUsableCompany(String path, int32_t kanyoCD) {
  if (!IsServerKind(FSysKind) && !IsUnicodeDB(kanyoCD)) return false;
  // Declared before the query so that it is destroyed after it; the query runs on this connection.
  auto reached = ReachCompanyDB(path, kanyoCD);
  auto q =
      OpenQuery(path, {Format(u"select %s from %s where %s = %d", u"SYSTEMYEAR", u"KANYO", u"EXTRACTNO", MaxLong)});
  return !FirstIsNull(*q, u"SYSTEMYEAR");
}

// Codes are appended to whatever codeList already holds, in the order the database returns them.
// Each listed company is opened for its check, and one that fails is left out.
void TDMWZInfo_Main::GetKanyoList(TKDN_List& codeList) {
  auto q = OpenQuery(KanyoTblDBName(), {Format(u"select %s, %s from %s", u"PATH", u"KANYOCD", u"KANYOTBL")});
  for (q->First(); !q->Eof(); q->Next()) {
    String path = q->FieldByName(u"PATH")->AsString();
    int32_t code = q->FieldByName(u"KANYOCD")->AsInteger();
    if (!IsUsableCompany(path, code)) continue;
    // Code 7 is stored as "007".
    TStr3 item{};
    SetStrField(item, Format(u"%.3d", code));
    AddRecord(codeList, item);
  }
}

bool TDMWZInfo_Main::IsExistKanyo(int32_t kanyoCD) {
  auto q = OpenQuery(KanyoTblDBName(),
                     {Format(u"select %s from %s where %s = %d", u"PATH", u"KANYOTBL", u"KANYOCD", kanyoCD)});
  // An unlisted code ends here, before any company database is touched.
  if (q->IsEmpty()) return false;
  return IsUsableCompany(FirstString(*q, u"PATH"), kanyoCD);
}

// The result tells whether the code is listed, not whether its database can be read. True with a
// blank Name means a listed company whose path is empty, whose file is not converted or whose
// SYSTEMYEAR is null. kanyoRec is zeroed first, so a false return leaves no old data in it.
bool TDMWZInfo_Main::GetKanyoRec(int32_t kanyoCD, TWZ_Kanyo_Rec& kanyoRec) {
  std::memset(&kanyoRec, 0, sizeof kanyoRec);
  String path;
  {
    auto q = OpenQuery(KanyoTblDBName(),
                       {Format(u"select %s from %s where %s = %d", u"PATH", u"KANYOTBL", u"KANYOCD", kanyoCD)});
    if (q->IsEmpty()) return false;
    path = FirstString(*q, u"PATH");
  }
  kanyoRec.Code = kanyoCD;
  if (path.empty()) return true;
  if (!IsServerKind(FSysKind) && !IsUnicodeDB(kanyoCD)) return true;
  auto reached = ReachCompanyDB(path, kanyoCD);
  auto q = OpenQuery(
      path, {Format(u"select %s, %s from %s where %s = %d", u"NAME", u"SYSTEMYEAR", u"KANYO", u"EXTRACTNO", MaxLong)});
  if (!FirstIsNull(*q, u"SYSTEMYEAR")) SetStrField(kanyoRec.Name, FirstString(*q, u"NAME"));
  return true;
}

bool TDMWZInfo_Main::IsExistKanyoTblDBFile() { return FileExists(ExePath() + u"\\DB\\KANYOTBL.DB"); }

// FTreatAsTime60 is a text cache in which empty means not read yet. Index 1 is stored as "2" and
// gives false; index 0, also used when there is no row, is stored as "1" and gives true.
bool TDMWZInfo_Main::TreatAsTime60() {
  if (FTreatAsTime60.empty()) {
    auto q = OpenQuery(
        NowDBPath(), {Format(u"select %s TimeDiv from %s where %s = %d", u"TIMEDIV", u"KANYO", u"EXTRACTNO", MaxLong)});
    int32_t index = q->IsEmpty() ? 0 : TimeDivFromField(q->FieldByName(u"TimeDiv"), 0);
    FTreatAsTime60 = index == 1 ? u"2" : u"1";
  }
  return FTreatAsTime60 == u"1";
}

bool TDMWZInfo_Main::IsDemoCompany() {
  auto q =
      OpenQuery(NowDBPath(), {Format(u"select %s from %s where %s = %d", u"MODEL", u"KANYO", u"EXTRACTNO", MaxLong)});
  return !FirstIsNull(*q, u"MODEL") && FirstString(*q, u"MODEL") == u"D";
}

// Both tables need at least one row with EXTRACTNO MaxLong. STAIKEI is not queried when BUKA has
// none.
bool TDMWZInfo_Main::CanEntryStaff() {
  auto count = [&](const char16_t* table) {
    auto q =
        OpenQuery(NowDBPath(), {Format(u"select Count(*) CNT from %s where %s = %d", table, u"EXTRACTNO", MaxLong)});
    return FirstInt(*q, u"CNT", 0);
  };
  return count(u"BUKA") >= 1 && count(u"STAIKEI") >= 1;
}

}  // namespace wz
