// The terms-of-service consent of the hosted edition: whether the newest version has been
// consented to, the notice of a revision, one user at a time running the outside consent program.
#include <cmath>

#include "dbaccess/dqr_db.h"
#include "dbaccess/field_values.h"
#include "dbaccess/msg_confirm_tos.h"
#include "dbaccess/sv_connect.h"
#include "foundation/calendar/wareki.h"
#include "foundation/environment/product_context.h"
#include "foundation/system/external_cmd.h"
#include "platform/data/database_attachments.h"
#include "platform/data/query.h"
#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"
#include "platform/win/file_names.h"

namespace wz {

namespace {

// One of the module's statements, closed on every path; the usual keys given when it names them.
class TosQuery {
public:
  // The text goes in before any value because Text, Int and Float find their parameters by name.
  // Those setters return the object, so one expression can build, fill and run a statement on a
  // temporary that is gone when the expression ends.
  TosQuery(TFDConnection& c, const String& sql) {
    FQuery.SetConnection(&c);
    FQuery.SetSQLText(sql);
  }
  TosQuery& Text(const char16_t* name, const String& v) {
    FQuery.ParamByName(name).SetAsString(v);
    return *this;
  }
  TosQuery& Int(const char16_t* name, int32_t v) {
    FQuery.ParamByName(name).SetAsInteger(v);
    return *this;
  }
  TosQuery& Float(const char16_t* name, double v) {
    FQuery.ParamByName(name).SetAsFloat(v);
    return *this;
  }
  // The group's keys: its code and the product's.
  TosQuery& Group(const String& group) { return Text(u"CD_CPNYGR", group).Text(u"CD_PRODUCT", kDqrProductCode); }
  // The company's keys: the group's and the company code.
  TosQuery& Company(const String& group, const String& company) { return Group(group).Text(u"CD_CPNY", company); }
  // The first column of the first row as an integer (0 without a row or for NULL).
  int32_t First() {
    // Only the first column is looked at, so the order of the columns in the SELECT matters to
    // callers that name several.
    FQuery.Open();
    return FQuery.IsEmpty() ? 0 : FQuery.Fields()[0]->AsInteger();
  }
  bool Counts() { return First() > 0; }
  void Exec() { FQuery.ExecSQL(); }

private:
  TFDQuery FQuery;
};

// The digits of year to millisecond ("%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d%3.3d") read as one number.
double Stamp(TDateTime t) {
  // 5 March 2024, 09:07:02.045 becomes 20240305090702045. Seventeen digits are more than a double
  // holds exactly, so the last one may shift by a unit or two, but a later time never gives a
  // smaller number, which is what ClearStaleLocks relies on.
  Word y, mo, d, h, mi, s, ms;
  DecodeDate(t, y, mo, d);
  DecodeTime(t, h, mi, s, ms);
  long double v = 0;
  // Each part first shifts the number left by its own width: 2024 and month 3 give 2024 * 100 + 3
  // = 202403.
  for (auto [part, digits] : {std::pair<int, int>{y, 4}, {mo, 2}, {d, 2}, {h, 2}, {mi, 2}, {s, 2}, {ms, 3}})
    v = v * std::pow(10.0L, digits) + part;
  return static_cast<double>(v);
}

constexpr char16_t kLockedByOther[] = u"他のユーザで利用契約の確認がされています。しばらくしてから起動してください。";

}  // namespace

// The same six-digit form that KeyedQuery gives :gcd; both must agree with the stored codes.
String TDMWZDQRDB::GroupKey() const { return Format(u"%.6d", FGroupCD); }
String TDMWZDQRDB::CompanyKey() const { return Format(u"%.3d", FCompanyCode); }

int32_t TDMWZDQRDB::GetCatService() {
  return TosQuery(*FConnection,
                  u"SELECT CAT_SERVICE FROM CT_M_CPNYGR4BEQ WHERE CD_CPNYGR =:CD_CPNYGR AND CD_PRODUCT =:CD_PRODUCT")
      .Group(GroupKey())
      .First();
}

// MAX over no rows still yields one row holding NULL, which First turns into 0.
int32_t TDMWZDQRDB::GetNewestTosVersion(int32_t cat) {
  return TosQuery(*FConnection,
                  u"SELECT MAX(TOS_VERSION) AS TOS_VERSION FROM CT_M_TOS4BEQ WHERE CD_PRODUCT =:CD_PRODUCT AND "
                  u"CAT_SERVICE =:CAT_SERVICE")
      .Text(u"CD_PRODUCT", kDqrProductCode)
      .Int(u"CAT_SERVICE", cat)
      .First();
}

// The value becomes the `side` of the other consent methods. A user without a row, or whose user
// group has none, counts as 0.
int32_t TDMWZDQRDB::GetIsAo() {
  return TosQuery(*FConnection,
                  u"SELECT GR.IS_AO FROM CT_M_USER AS UR INNER JOIN CT_M_USERGR AS GR ON UR.SEQ_USERGR = GR.SEQ_USERGR "
                  u"WHERE UR.SEQ_USER =:SEQ_USER")
      .Int(u"SEQ_USER", FSeqUser)
      .First();
}

// Version, category and side must all match, so a consent given on one side does not count for the
// other.
bool TDMWZDQRDB::IsAssented(int32_t ver, int32_t cat, int32_t side) {
  return TosQuery(*FConnection,
                  u"SELECT COUNT(*) AS CNT FROM CT_T_TOSBYCPNY WHERE CD_CPNYGR = :CD_CPNYGR AND CD_CPNY = :CD_CPNY AND "
                  u"CD_PRODUCT = :CD_PRODUCT AND TOS_VERSION = :TOS_VERSION AND CAT_SERVICE = :CAT_SERVICE AND "
                  u"IS_AO = :IS_AO")
      .Company(GroupKey(), CompanyKey())
      .Int(u"TOS_VERSION", ver)
      .Int(u"CAT_SERVICE", cat)
      .Int(u"IS_AO", side)
      .Counts();
}

// This statement names its parameters gcd, pcd and code, so the Group and Company helpers do not
// fit and the keys are given one by one. Only a stored 1 counts as launched.
bool TDMWZDQRDB::IsLaunched() {
  return TosQuery(*FConnection,
                  u"SELECT IS_LAUNCHED FROM CT_M_CPNY WHERE "
                  u" CD_CPNYGR = :gcd and CD_PRODUCT = :pcd and CD_CPNY = :code ")
             .Text(u"gcd", GroupKey())
             .Text(u"pcd", kDqrProductCode)
             .Text(u"code", CompanyKey())
             .First() == 1;
}

// Decides whether an unconsented newest version is a revision of something accepted before. Side 1
// is satisfied by a CT_M_NOTUSE_TOS row, a group consent or a company consent to whichever version
// in the same category. Another side may use the first two only below version 3; from then on it
// needs the company's consent to the version just before, so version 5 asks for version 4.
bool TDMWZDQRDB::HasPreviousConsent(int32_t ver, int32_t cat, int32_t side) {
  // The lambdas query only when called, so a positive earlier test spares the later statements.
  auto paper = [&] {
    return TosQuery(*FConnection,
                    u"SELECT COUNT(*) AS CNT FROM CT_M_NOTUSE_TOS WHERE CD_CPNYGR = :CD_CPNYGR AND CD_PRODUCT = "
                    u":CD_PRODUCT")
        .Group(GroupKey())
        .Counts();
  };
  auto groupConsent = [&] {
    return TosQuery(*FConnection,
                    u"SELECT COUNT(*) AS CNT FROM CT_T_TOS WHERE CD_CPNYGR = :CD_CPNYGR AND CD_PRODUCT = :CD_PRODUCT")
        .Group(GroupKey())
        .Counts();
  };
  if (side == 1) {
    if (paper()) return true;
    // Below version 3 a group consent of either side will do; from version 3 the row must carry
    // IS_AO 1.
    bool found = ver < 3 ? groupConsent()
                         : TosQuery(*FConnection,
                                    u"SELECT COUNT(*) AS CNT FROM CT_T_TOS WHERE CD_CPNYGR = :CD_CPNYGR AND CD_PRODUCT "
                                    u"= :CD_PRODUCT AND IS_AO = :IS_AO")
                               .Group(GroupKey())
                               .Int(u"IS_AO", 1)
                               .Counts();
    if (found) return true;
    return TosQuery(*FConnection,
                    u"SELECT COUNT(*) AS CNT FROM CT_T_TOSBYCPNY WHERE CD_CPNYGR = :CD_CPNYGR AND CD_CPNY = :CD_CPNY "
                    u"AND CD_PRODUCT = :CD_PRODUCT AND IS_AO = :IS_AO AND CAT_SERVICE = :CAT_SERVICE")
        .Company(GroupKey(), CompanyKey())
        .Int(u"IS_AO", side)
        .Int(u"CAT_SERVICE", cat)
        .Counts();
  }
  if (ver < 3) return paper() || groupConsent();
  return TosQuery(*FConnection,
                  u"SELECT COUNT(*) AS CNT FROM CT_T_TOSBYCPNY WHERE CD_CPNYGR = :CD_CPNYGR AND CD_CPNY = :CD_CPNY AND "
                  u"CD_PRODUCT = :CD_PRODUCT AND TOS_VERSION = :LAST_TOS_VERSION AND IS_AO = :IS_AO AND "
                  u"CAT_SERVICE = :CAT_SERVICE")
      .Company(GroupKey(), CompanyKey())
      .Int(u"LAST_TOS_VERSION", ver - 1)
      .Int(u"IS_AO", side)
      .Int(u"CAT_SERVICE", cat)
      .Counts();
}

// The workstation is not part of the condition, so a row the same user left behind from another
// computer goes too.
void TDMWZDQRDB::ClearOwnLock(int32_t side) {
  TosQuery(*FConnection,
           u"DELETE FROM CT_W_TOSBYCPNY WHERE CD_CPNYGR = :CD_CPNYGR AND CD_CPNY = :CD_CPNY AND CD_PRODUCT = "
           u":CD_PRODUCT AND IS_AO = :IS_AO AND SEQ_USER = :SEQ_USER")
      .Company(GroupKey(), CompanyKey())
      .Int(u"IS_AO", side)
      .Int(u"SEQ_USER", FSeqUser)
      .Exec();
}

// Removes locks older than one day, since a TDateTime counts in days. Side and user are not
// tested, so this covers all the company's locks. TryLock writes the times with the same Stamp,
// which makes the comparison valid.
void TDMWZDQRDB::ClearStaleLocks() {
  TDateTime now = SysNow();
  TosQuery(*FConnection,
           u"DELETE FROM CT_W_TOSBYCPNY WHERE CD_CPNYGR = :CD_CPNYGR AND CD_CPNY = :CD_CPNY AND CD_PRODUCT = "
           u":CD_PRODUCT AND YMDHMS_ASSENTING <:DATE")
      .Company(GroupKey(), CompanyKey())
      .Float(u"DATE", Stamp(now - 1))
      .Exec();
}

// Looks for another user's row first and then inserts its own. Rows of the same user are not
// counted, so ExecuteTos removes them with ClearOwnLock beforehand.
bool TDMWZDQRDB::TryLock(int32_t side) {
  bool other = TosQuery(*FConnection,
                        u"SELECT COUNT(*) AS CNT FROM CT_W_TOSBYCPNY WHERE CD_CPNYGR = :CD_CPNYGR AND CD_CPNY = "
                        u":CD_CPNY AND CD_PRODUCT = :CD_PRODUCT AND IS_AO = :IS_AO AND SEQ_USER <> :SEQ_USER")
                   .Company(GroupKey(), CompanyKey())
                   .Int(u"IS_AO", side)
                   .Int(u"SEQ_USER", FSeqUser)
                   .Counts();
  if (other) return false;
  // An Exception from the insert, whatever its cause, is answered as a lock not obtained.
  try {
    TosQuery(*FConnection,
             u"INSERT INTO CT_W_TOSBYCPNY (CD_CPNYGR, CD_CPNY, CD_PRODUCT, IS_AO, SEQ_USER, NM_WS, YMDHMS_ASSENTING) "
             u"VALUES (:CD_CPNYGR, :CD_CPNY, :CD_PRODUCT, :IS_AO, :SEQ_USER, :NM_WS, :YMDHMS_ASSENTING)")
        .Company(GroupKey(), CompanyKey())
        .Int(u"IS_AO", side)
        .Int(u"SEQ_USER", FSeqUser)
        .Text(u"NM_WS", GetClientComputerName())
        .Float(u"YMDHMS_ASSENTING", Stamp(SysNow()))
        .Exec();
  } catch (const Exception&) {
    return false;  // another user took the lock in between
  }
  return true;
}

// The arguments are positional: for a revision by user 12 of group 42 and company 7 they read
// UPDATE, 000042, the product code, 12, 007 and the flag. That last flag is "1" only for a
// revision with `first` set. A program that does not start answers 0, which ExecuteTos does not
// take as consent.
int32_t TDMWZDQRDB::RunConsentProgram(bool revised, const String& ExePath, bool first) {
  TssExternalCmd cmd;
  cmd.SetExeName(IncludeTrailingPathDelimiter(ExePath) + u"Purvan\\Purvan.exe");
  cmd.SetParam(Format(u"%S %S %S %S %S %S", String(revised ? u"UPDATE" : u"ASSENT"), GroupKey(),
                      String(kDqrProductCode), IntToStr(FSeqUser), CompanyKey(),
                      String(revised && first ? u"1" : u"0")));
  // Waiting is needed for the exit code, and it keeps the caller's lock in place while the program
  // runs.
  cmd.SetWait(true);
  DatabaseAttachments::TryLetGo();  // the program may attach the suite's files itself
  if (!cmd.Execute()) return 0;
  return static_cast<int32_t>(cmd.ExitCode());
}

// Answers True when the start may go on. It leaves early if the group does not use the terms or
// the newest version is already accepted; otherwise it may show a notice, takes the lock and runs
// the consent program.
bool TDMWZDQRDB::ExecuteTos(const String& ExePath) {
  if (!GetIsUseTos()) return true;
  const int32_t cat = GetCatService();
  const int32_t ver = GetNewestTosVersion(cat);
  const int32_t side = GetIsAo();
  if (IsAssented(ver, cat, side)) return true;
  const bool revised = IsLaunched() && HasPreviousConsent(ver, cat, side);
  bool noticeShown = false;
  // Only side 0 gets a notice. `noticeShown` is set only while the limit lies ahead, and from then
  // on it stands for permission to go on without consent.
  if (side == 0 && revised) {
    const int32_t limit =
        TosQuery(*FConnection,
                 u"SELECT YMD_ASSENTLIMIT, YMD_REVISED, CNT_MONTHMORATRIUM FROM CT_M_TOS4BEQ WHERE "
                 u"CD_PRODUCT =:CD_PRODUCT AND TOS_VERSION =:TOS_VERSION AND CAT_SERVICE =:CAT_SERVICE")
            .Text(u"CD_PRODUCT", kDqrProductCode)
            .Int(u"TOS_VERSION", ver)
            .Int(u"CAT_SERVICE", cat)
            .First();
    TFMWZMsgConfirmTos form;
    // The limit day itself no longer counts as before the limit. A missing row or NULL reads as 0
    // and so also leads to Execute2.
    if (YMDOfDate(SysDate()) < limit) {
      form.Execute1(WZInfo_Func::YMDToDate(limit));
      noticeShown = true;
    } else {
      form.Execute2();
    }
  }
  // Old rows must go before TryLock, or another user's abandoned lock would still block this one.
  ClearOwnLock(side);
  ClearStaleLocks();
  if (TryLock(side)) {
    const int32_t c = RunConsentProgram(revised, ExePath, !noticeShown);
    // For a revision, side 1 or a user still before the limit goes on whatever the program
    // answers. Otherwise only exit code 1 will do: side 0 past the limit with exit code 0 gives
    // False.
    const bool result = revised ? (side == 1 || noticeShown || c == 1) : c == 1;
    ClearOwnLock(side);
    return result;
  }
  // The same leniency applies when someone else holds the lock: these users go on without the
  // program having run, the others get the message and are stopped.
  if (revised && (side == 1 || noticeShown)) return true;
  ShowSvConnectError(kLockedByOther, 7004);
  return false;
}

}  // namespace wz
