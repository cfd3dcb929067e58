/*
 * Sets the adjustment counts of a department's staff back to 0 and works out the highest count in
 * use in the company. The constructor reads that maximum, so it reflects the tables before any
 * reset. ExecbySec then handles salary and bonus in turn: the system IDs of pay dates still to
 * come are collected, and current staff of the department on those systems are updated. Exceptions
 * in either step are traced and turned into 0 or false, so the caller carries on.
 */
#include "interface/departments/clss_reset_adjust_count.h"

#include <algorithm>

#include "dbaccess/field_values.h"
#include "foundation/calendar/date_object.h"
#include "interface/company/company_sql.h"
#include "interface/company/company_state.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_list.h"
#include "platform/rtl/trace.h"

namespace wz {

using namespace WZInfo_Func;

TKdnResetAdjustCount::TKdnResetAdjustCount(const String& dbPath, int32_t KanyoAdjustCnt, int32_t RenewNo)
    : FDBpath(dbPath), FKanyoAdjustCnt(KanyoAdjustCnt), FRenewNo(RenewNo) {
  FAdjustCnt = GetMaxAdjustCount();
}

TKdnResetAdjustCount::~TKdnResetAdjustCount() = default;

int32_t TKdnResetAdjustCount::GetMaxAdjustCount() {
  static const char16_t* const kStatements[][2] = {
      {u"select MAX(ADJUSTCOUNT) SecMax from BUKA where ADJUSTCOUNT <> :MaxLong", u"SecMax"},
      {u"select MAX(ADJUSTCOUNT) SSysMax from STAIKEI where ADJUSTCOUNT <> :MaxLong", u"SSysMax"},
      {u"select MAX(ADJUSTCOUNT) BSysMax from BTAIKEI where ADJUSTCOUNT <> :MaxLong", u"BSysMax"},
      {u"select MAX(SAADJUSTCOUNT) StfSMax from STKIHON where SAADJUSTCOUNT <> :MaxLong", u"StfSMax"},
      {u"select MAX(BOADJUSTCOUNT) StfBMax from STKIHON where BOADJUSTCOUNT <> :MaxLong", u"StfBMax"},
      {u"select MAX(NENADJUSTCOUNT) StfNMax from STKIHON where NENADJUSTCOUNT <> :MaxLong", u"StfNMax"},
  };
  try {
    // The company's own count is the floor: with 4 there, 6 in BUKA and 5 among the staff, the
    // result is 6. Rows holding MaxLong are left out, as they would always win.
    int32_t result = FKanyoAdjustCnt;
    for (const auto& s : kStatements) {
      auto q = NewQuery(FDBpath, {s[0]});
      q->ParamByName(u"MaxLong").SetAsInteger(MaxLong);
      q->Open();
      result = std::max(result, FirstInt(*q, s[1], 0));
    }
    return result;
  } catch (...) {
    // A company whose tables cannot be read counts from 0.
    TraceCaught("the department's adjustment count could not be read; counting from 0");
    return 0;
  }
}

TssDate& TKdnResetAdjustCount::GetNowDate() {
  // Each call replaces the object, so a reference from an earlier call is no longer valid.
  FNowDate = std::make_unique<TssDate>();
  FNowDate->SetNowDate();
  return *FNowDate;
}

void TKdnResetAdjustCount::GetPendingSysIDs(bool Bonus, TStringList& List) {
  auto q = NewQuery(FDBpath, {u"SELECT SYSID,SUPDATE FROM SHIKYUBI WHERE RENEWNO=:MAXLONG AND BONUSDIV=:BONUSDIV AND "
                              u"SUPDATE IS NOT NULL"});
  q->ParamByName(u"MAXLONG").SetAsInteger(MaxLong);
  q->ParamByName(u"BONUSDIV").SetAsString(Bonus ? u"2" : u"1");
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    const int32_t payDate = DateToYMD(q->FieldByName(u"SUPDATE")->AsDateTime());
    // Both sides are whole days, so a pay date of today still counts as pending.
    if (payDate >= DateToYMD(GetNowDate().DateTime())) List.Add(Format(u"%d", q->FieldByName(u"SYSID")->AsInteger()));
  }
}

bool TKdnResetAdjustCount::ResetCounts(bool Bonus, int32_t ID) {
  TStringList ids;
  GetPendingSysIDs(Bonus, ids);
  bool changed = false;
  // At most 50 IDs go into one statement: 120 IDs make runs of 50, 50 and 20. An empty list runs
  // no statement at all.
  for (int from = 0; from < ids.Count(); from += 50) {
    String chunk;
    for (int i = from; i < ids.Count() && i < from + 50; ++i) chunk += (i > from ? u"," : u"") + ids[i];
    auto q = NewQuery(FDBpath, {Format(u"update stkihon set %s = :ResetAdjustCount where %s = :MaxLong and %s = :SecID "
                                       u"and %s in (%s)",
                                       Bonus ? u"BOADJUSTCOUNT" : u"SAADJUSTCOUNT", u"EXTRACTNO", u"BUKAID",
                                       Bonus ? u"BONUSSYSID" : u"SYSTEMID", chunk)});
    q->ParamByName(u"ResetAdjustCount").SetAsInteger(0);
    q->ParamByName(u"MaxLong").SetAsInteger(MaxLong);
    q->ParamByName(u"SecID").SetAsInteger(ID);
    q->ExecSQL();
    if (q->RowsAffected() > 0) changed = true;
  }
  return changed;
}

bool TKdnResetAdjustCount::ExecbySec(int32_t ID) {
  try {
    const bool salary = ResetCounts(false, ID);
    // Both results are stored before they are combined; calling inside the || would skip the bonus
    // whenever salary had changed something.
    const bool bonus = ResetCounts(true, ID);
    return salary || bonus;
  } catch (...) {
    // The reset is best effort: the department's row is already written.
    TraceCaught("the department's adjustment reset failed");
    return false;
  }
}

}  // namespace wz
