// The company's switches that the hosts consult, and the few values written beside them.
#include "dbaccess/code_converters.h"
#include "foundation/environment/product_context.h"
#include "foundation/environment/vor_sys.h"
#include "interface/company/company_sql.h"
#include "interface/company/company_state.h"
#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"

namespace wz {
namespace {

// A flag computed once; a computation that raised is tried again on the next call.
template <class F>
bool CachedFlag(bool& value, bool& loaded, F compute) {
  // loaded is set after compute has returned, so an exception leaves both fields as they were.
  if (!loaded) {
    value = compute();
    loaded = true;
  }
  return value;
}

// In the other edition groups both PNOJCODE checks below answer true without a query.
bool IsPnoJcodeEdition() {
  const uint8_t group = GetEditionGroup();
  return group == 0 || group == 3 || group == 4;
}

}  // namespace

bool TDMWZInfo_Main::IsSwkRendo() {
  return CachedFlag(FIsSwkRendo, FIsSwkRendoLoaded, [this] {
    auto q = OpenQuery(NowDBPath(), {Format(u"select %s gqshiwakerendo from %s where %s = %d", u"GQSHIWAKERENDO",
                                            u"KANYO", u"EXTRACTNO", MaxLong)});
    // A company without the setting is linked on the embedded editions only.
    const int32_t byDefault = IsSqlServerEdition() ? 1 : 0;
    // Index 0 means linked, so a default of 1 comes out as false and a default of 0 as true. The
    // same default is handed to the converter for the stored field.
    if (q->IsEmpty()) return byDefault == 0;
    q->First();
    return ShiwakeRendoFromField(q->FieldByName(u"gqshiwakerendo"), byDefault) == 0;
  });
}

// Only a stored "2" switches this off; IsWebMeisaiUse works the other way round and needs a stored
// "1" to be on.
bool TDMWZInfo_Main::IsSwkWzSecUse() {
  return CachedFlag(FIsSwkWzSecUse, FIsSwkWzSecUseLoaded, [this] {
    auto q = OpenQuery(NowDBPath(), {Format(u"select %s swksecusediv from %s where %s = %d", u"SWKSECUSEDIV", u"KANYO",
                                            u"EXTRACTNO", MaxLong)});
    return FirstString(*q, u"swksecusediv") != u"2";
  });
}

bool TDMWZInfo_Main::IsWebMeisaiUse() {
  return CachedFlag(FIsWebMeisaiUse, FIsWebMeisaiUseLoaded, [this] {
    // WEBINFO is read without a condition, so its first row decides.
    auto q = OpenQuery(NowDBPath(), {Format(u"select %s INSPECTIONDIV from %s", u"INSPECTIONDIV", u"WEBINFO")});
    return FirstString(*q, u"INSPECTIONDIV") == u"1";
  });
}

bool TDMWZInfo_Main::IsYukyuGiveCarry() {
  auto q = OpenQuery(NowDBPath(),
                     {Format(u"select %s from %s where %s = %d", u"YUKYUGIVEDIV", u"KANYO", u"EXTRACTNO", MaxLong)});
  if (q->IsEmpty()) return false;
  q->First();
  // The converter gets -1 as its default, which keeps a value it cannot convert from passing for
  // index 0, the one that means true. This flag is not cached and is read at each call.
  return YukyuGiveDivFromField(q->FieldByName(u"YUKYUGIVEDIV"), -1) == 0;
}

bool TDMWZInfo_Main::IsLuFaConfIsPcAsAo() {
  return CachedFlag(FIsLuFaConfIsPcAsAo, FIsLuFaConfIsPcAsAoLoaded, [] { return IsJimusyoPC(); });
}

bool TDMWZInfo_Main::IsUseVORQA() {
  // These kinds are answered before the query, so USEVORQA is not read on them.
  if (FSysKind == 1 || FSysKind == 2 || FSysKind == 5) return false;
  auto q = OpenQuery(NowDBPath(), {u"SELECT IS_USEVORQA FROM USEVORQA"});
  return FirstString(*q, u"IS_USEVORQA") == u"1";
}

// The number is returned only if all three parts pass: "03", "12" and "3456" give "03-12-3456",
// while a first part of "3" fails for want of the leading 0. A failure yields a single space, not
// an empty string, so callers cannot test for emptiness.
String TDMWZInfo_Main::PhoneNoForVORQA() {
  auto q = OpenQuery(NowDBPath(), {Format(u"select %s, %s, %s from %s where %s = %d", u"TELNO1", u"TELNO2", u"TELNO3",
                                          u"KANYO", u"EXTRACTNO", MaxLong)});
  const String tel1 = FirstString(*q, u"TELNO1");
  const String tel2 = FirstString(*q, u"TELNO2");
  const String tel3 = FirstString(*q, u"TELNO3");
  auto isNumber = [](const String& s) { return StrToIntDef(s, -1) != -1; };
  const bool valid = isNumber(tel1) && isNumber(tel2) && isNumber(tel3) && tel1.starts_with(u"0") && tel1.size() <= 4 &&
                     !tel2.empty() && tel2.size() <= 4 && tel3.size() >= 3 && tel3.size() <= 5;
  return valid ? tel1 + u"-" + tel2 + u"-" + tel3 : String(u" ");
}

// No row is removed: the WEBSTFID rows of this employee get STFID -1 and keep their other columns.
// A repeated call finds nothing more to change.
void TDMWZInfo_Main::DeleteWebStfId(int32_t stfID) {
  auto q = NewQuery(NowDBPath(),
                    {Format(u"UPDATE %s set %s = :ATFSTFID where %s = :BEFSTFID", u"WEBSTFID", u"STFID", u"STFID")});
  q->ParamByName(u"ATFSTFID").SetAsInteger(-1);
  q->ParamByName(u"BEFSTFID").SetAsInteger(stfID);
  q->ExecSQL();
}

// Changes existing rows only. Member, family id and year must all match, so other years keep their
// GUID, and without a match nothing is written.
void TDMWZInfo_Main::UpdatePNOGUID2NenStkzk(int32_t stfID, int32_t kzkID, int32_t year, const String& pnoGuid) {
  auto q =
      NewQuery(NowDBPath(), {Format(u"UPDATE %s set %s = :PNOGUID where %s = :STFID AND %s = :KZKID AND %s = :YEAR",
                                    u"NENSTKZK", u"GUID_PERSONNO", u"MEMID", u"ID", u"NENCHOYEAR")});
  q->ParamByName(u"PNOGUID").SetAsString(pnoGuid);
  q->ParamByName(u"STFID").SetAsInteger(stfID);
  q->ParamByName(u"KZKID").SetAsInteger(kzkID);
  q->ParamByName(u"YEAR").SetAsInteger(year);
  q->ExecSQL();
}

// False means that a stored code differs from JimsyoCode. True also covers a null PNOJCD, so it
// does not prove that a code is stored.
bool TDMWZInfo_Main::CheckPnoJcode() {
  if (!IsPnoJcodeEdition()) return true;
  auto q = OpenQuery(NowDBPath(), {u"SELECT * FROM PNOJCODE WHERE RECNO = 1"});
  if (FirstIsNull(*q, u"PNOJCD")) return true;
  return q->FieldByName(u"PNOJCD")->AsInteger() == TaaVorSys().JimsyoCode();
}

bool TDMWZInfo_Main::IsExistPnoJcode() {
  if (!IsPnoJcodeEdition()) return true;
  auto q = OpenQuery(NowDBPath(), {u"SELECT * FROM PNOJCODE WHERE RECNO = 1"});
  if (q->IsEmpty()) return true;
  q->First();
  return !q->FieldByName(u"PNOJCD")->IsNull();
}

}  // namespace wz
