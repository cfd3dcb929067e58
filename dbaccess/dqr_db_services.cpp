/*
 * Reads and updates the group database's records of companies, workstations, versions and started
 * users, one short statement per call. A method builds a KeyedQuery on the shared FConnection,
 * which fills in the group and product keys, then gives the remaining parameters and runs it. A
 * read that finds no row answers with an empty text, zero, False or an empty list. Between calls
 * only the answer of GetIsUseTos is kept. DeleteBusyInfo works across two databases: it takes the
 * started users from the group connection and then cleans tables on the connection its caller
 * names.
 */
#include "dbaccess/dqr_db.h"
#include "dbaccess/sv_connect.h"
#include "foundation/environment/product_context.h"
#include "foundation/strings/string_routines.h"
#include "platform/data/query.h"
#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"

namespace wz {

namespace {

// One statement with the group and product keys already given.
class KeyedQuery {
public:
  // The keys are looked up with FindParam because a statement may leave one out, as GetIsUseTos
  // does with :pcd. The group is padded to six digits, so 42 is sent as "000042".
  KeyedQuery(TFDConnection& c, const String& sql, int32_t group) {
    FQuery.SetConnection(&c);
    FQuery.SetSQLText(sql);
    if (FQuery.FindParam(u"gcd")) FQuery.ParamByName(u"gcd").SetAsString(Format(u"%.6d", group));
    if (FQuery.FindParam(u"pcd")) FQuery.ParamByName(u"pcd").SetAsString(kDqrProductCode);
  }
  TFDQuery* operator->() { return &FQuery; }
  // Pads the company code to three digits, so 7 becomes "007". There is no FindParam check here,
  // so the statement must contain the named parameter.
  void SetCode(const char16_t* name, int32_t code) { FQuery.ParamByName(name).SetAsString(Format(u"%.3d", code)); }

private:
  TFDQuery FQuery;
};

// Shared by WZ_WsEnter and WZ_WsLeave. It only changes a row that is already there for the user
// and workstation; it never adds one.
constexpr char16_t kWsUpdate[] =
    u"UPDATE CT_T_STARTINGSYS SET CD_CPNY = :cd "
    u"WHERE CD_CPNYGR = :gcd and "
    u"      CD_PRODUCT = :pcd and "
    u"      SEQ_USER = :user and "
    u"      NM_WS = :ws ";

}  // namespace

// The answer is 0 whenever the statement runs without an exception, even if no row matched.
int32_t TDMWZDQRDB::WZ_WsEnter(int32_t CompanyCode, const String& WsName, int32_t SeqUser) {
  KeyedQuery q(*FConnection, kWsUpdate, FGroupCD);
  q.SetCode(u"cd", CompanyCode);
  q->ParamByName(u"user").SetAsInteger(SeqUser);
  q->ParamByName(u"ws").SetAsString(WsName);
  q->ExecSQL();
  return 0;
}

// The row stays and only its company code is blanked, so GetStartedUsers no longer finds this user
// under the company.
void TDMWZDQRDB::WZ_WsLeave(int32_t, const String& WsName, int32_t SeqUser) {
  KeyedQuery q(*FConnection, kWsUpdate, FGroupCD);
  q->ParamByName(u"cd").SetAsString(String());
  q->ParamByName(u"user").SetAsInteger(SeqUser);
  q->ParamByName(u"ws").SetAsString(WsName);
  q->ExecSQL();
}

String TDMWZDQRDB::GetSvPrgVer() {
  KeyedQuery q(*FConnection,
               u"SELECT INNER_VERSION FROM CT_M_CURPRODUCTVERSION WHERE "
               u" CD_CPNYGR = :gcd and CD_PRODUCT = :pcd",
               FGroupCD);
  q->Open();
  return SvPrgVerToText(q->IsEmpty() ? String() : q->FieldByName(u"INNER_VERSION")->AsString());
}

// The texts must be equal character for character: 0 means the same version, 2 a different one.
// The server's version is read anew on each call.
int32_t TDMWZDQRDB::WZ_Vercheck(int32_t, const String& PrgVer) { return PrgVer == GetSvPrgVer() ? 0 : 2; }

// A company without a row answers 0, the same as a stored size of 0.
int32_t TDMWZDQRDB::GetDBSize(int32_t KanyoCD) {
  KeyedQuery q(*FConnection,
               u"SELECT SIZE_DB SIZE FROM CT_M_CPNY WHERE CD_CPNYGR = :gcd and CD_PRODUCT = :pcd and CD_CPNY = :code",
               FGroupCD);
  q.SetCode(u"code", KanyoCD);
  q->Open();
  return q->IsEmpty() ? 0 : q->FieldByName(u"SIZE")->AsInteger();
}

// The new size goes to two places: the company's own row and a new row in CT_T_SYNCORDERSIZE. The
// second is inserted even when the update matched no company.
void TDMWZDQRDB::SetDBSize(int32_t KanyoCD, int32_t NewSize) {
  KeyedQuery update(*FConnection,
                    u"UPDATE CT_M_CPNY SET SIZE_DB = :newsize "
                    u"WHERE CD_CPNYGR = :gcd and CD_PRODUCT = :pcd and CD_CPNY = :code ",
                    FGroupCD);
  update.SetCode(u"code", KanyoCD);
  update->ParamByName(u"newsize").SetAsInteger(NewSize);
  update->ExecSQL();
  KeyedQuery order(*FConnection,
                   u"INSERT INTO CT_T_SYNCORDERSIZE (CD_CPNYGR, CD_PRODUCT, CD_CPNY, SIZE_DB) "
                   u"VALUES (:gcd, :pcd, :code, :newsize) ",
                   FGroupCD);
  order.SetCode(u"code", KanyoCD);
  order->ParamByName(u"newsize").SetAsInteger(NewSize);
  order->ExecSQL();
}

void TDMWZDQRDB::SetCompanyName(int32_t kcd, const String& name) {
  KeyedQuery q(*FConnection,
               u"UPDATE CT_M_CPNY SET NM_CPNY = :comname "
               u"WHERE CD_CPNYGR = :gcd AND CD_PRODUCT = :pcd AND CD_CPNY = :code",
               FGroupCD);
  q.SetCode(u"code", kcd);
  q->ParamByName(u"comname").SetAsString(ZenTrimRight(name));
  q->ExecSQL();
}

// The company code arrives as text and is not padded here, so the caller gives it in its stored
// form. The statement does not filter by product.
String TDMWZDQRDB::GetWebPaySlipGUID(const String& KanyoCD, const String& AoCD) {
  KeyedQuery q(*FConnection,
               u"SELECT GUID FROM CT_I_WZ4CWEBINFO WHERE CD_CPNY = :code and CD_AO = :aocd and CD_CPNYGR = :gcd",
               FGroupCD);
  q->ParamByName(u"code").SetAsString(KanyoCD);
  q->ParamByName(u"aocd").SetAsString(AoCD);
  q->Open();
  return q->IsEmpty() ? String() : q->FieldByName(u"GUID")->AsString();
}

bool TDMWZDQRDB::IsRestoreNow(int32_t KanyoCD) {
  KeyedQuery q(*FConnection,
               u"SELECT IS_RESTORENOW FROM CT_T_ANYTIMERESTORESTATUS "
               u"WHERE CD_CPNYGR = :gcd AND CD_PRODUCT = :pcd AND CD_CPNY = :code",
               FGroupCD);
  q.SetCode(u"code", KanyoCD);
  q->Open();
  return !q->IsEmpty() && q->FieldByName(u"IS_RESTORENOW")->AsInteger() == 1;
}

// True when the group has no row in CT_M_NONPROFITGR. The loaded flag is set only after the read
// succeeds, so a failed query is tried again on the next call, while later changes to the table go
// unnoticed by this object.
bool TDMWZDQRDB::GetIsUseTos() {
  if (FIsUseTosLoaded) return FIsUseTos;
  KeyedQuery q(*FConnection,
               u"SELECT COUNT(*) AS CNT "
               u"FROM CT_M_NONPROFITGR "
               u"WHERE CD_CPNYGR = :gcd ",
               FGroupCD);
  q->Open();
  FIsUseTos = q->FieldByName(u"CNT")->AsInteger() <= 0;
  FIsUseTosLoaded = true;
  return FIsUseTos;
}

// The numbers are written without padding, user 42 as "42", because IsStartedOtherUser compares
// them with the same IntToStr form.
void TDMWZDQRDB::GetStartedUsers(int32_t code, std::vector<String>& list) {
  list.clear();
  KeyedQuery q(
      *FConnection,
      u"SELECT SEQ_USER FROM CT_T_STARTINGSYS WHERE CD_CPNYGR = :gcd and CD_PRODUCT = :pcd and CD_CPNY = :code",
      FGroupCD);
  q.SetCode(u"code", code);
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) list.push_back(IntToStr(q->FieldByName(u"SEQ_USER")->AsInteger()));
}

// The own user answers False even when listed, which lets DeleteBusyInfo go on to its branch for
// the user's own marks.
bool TDMWZDQRDB::IsStartedOtherUser(const std::vector<String>& list, int32_t user) const {
  if (user == FSeqUser) return false;
  const String text = IntToStr(user);
  for (const String& s : list)
    if (s == text) return true;
  return false;
}

void TDMWZDQRDB::DeleteBusyInfo(int32_t kCode, const String& DBName) {
  std::vector<String> started;
  GetStartedUsers(kCode, started);
  TFDQuery read, remove;
  read.SetConnectionName(DBName);
  remove.SetConnectionName(DBName);
  // Reading and deleting use separate queries, so a delete does not replace the result being
  // walked through. A user with several marks simply has the same delete repeated.
  for (const char16_t* table : {u"BUSYPROCESS", u"BUSYDATA", u"BUSYTOWNDATA"}) {
    read.Close();
    read.SetSQLText(String(u"SELECT COMPUTERNAME FROM ") + table);
    read.Open();
    for (read.First(); !read.Eof(); read.Next()) {
      const int32_t user = StrToInt(GetNameFirstPart(read.FieldByName(u"COMPUTERNAME")->AsString()));
      if (IsStartedOtherUser(started, user)) continue;
      // Ten fixed digits keep the LIKE prefix exact: "0000000012%" finds user 12 but not user 123,
      // whose marks begin "0000000123". This is the form ExcludeComputerName gives in the cloud
      // edition.
      const String own = Format(u"%.10d", user);
      if (user == FSeqUser) {
        // The user's marks from other computers go; those of this computer stay.
        remove.SetSQLText(String(u"DELETE FROM ") + table + u" WHERE COMPUTERNAME LIKE :nm AND COMPUTERNAME != :flnm");
        remove.ParamByName(u"flnm").SetAsString(own + GetClientComputerName());
      } else {
        remove.SetSQLText(String(u"DELETE FROM ") + table + u" WHERE COMPUTERNAME LIKE :nm");
      }
      remove.ParamByName(u"nm").SetAsString(own + u"%");
      remove.ExecSQL();
    }
  }
  // The own user is left out, so own temporary rows are cleared together with those of users who
  // are not started. With 5, 12 and 30 started and 12 the own user, the list is "5,30".
  String others;
  for (const String& s : started) {
    if (s == IntToStr(FSeqUser)) continue;
    others += others.empty() ? s : u"," + s;
  }
  // The list holds only numbers formatted here, so it may stand in the statement's text.
  for (const char16_t* table : {u"TMPBANK", u"TMPSHIKAKU", u"TMPSHITEN", u"TMPSTAFF"}) {
    // An empty list needs the statement without WHERE, since NOT IN with nothing in the brackets
    // is not valid SQL; the whole table is then emptied.
    remove.SetSQLText(others.empty() ? String(u"DELETE FROM ") + table
                                     : String(u"DELETE FROM ") + table + u" WHERE USERID NOT IN ( " + others + u" )");
    remove.ExecSQL();
  }
}

}  // namespace wz
