/*
 * Translates between employee codes and IDs, stores kana initials and converts working time
 * between decimal hours and hours.minutes. Both translations go through one lookup that sees
 * current rows only, those with EXTRACTNO at MaxLong. The record conversions change their fields
 * in place through the IfTime60 functions, which decide whether a value is converted at all.
 */
#include "records/staff/staff_code_utils.h"

#include "dbaccess/db_common.h"
#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"
#include "records/base/company_context.h"
#include "records/base/exp_item_base.h"
#include "records/base/kdn_list_records.h"
#include "records/base/record_fields.h"
#include "records/staff/staff_record_fields.h"
#include "wzeinfo/kdn_list.h"

namespace wz {

std::unique_ptr<TwzQuery> OpenStfQuery(const String& DBName, const String& SQL) {
  auto qry = std::make_unique<TwzQuery>();
  qry->SetDatabaseName(DBName);
  qry->SQL().Add(SQL);
  qry->Open();
  qry->First();
  return qry;
}

// Accepts an empty pointer and leaves the caller's pointer empty, so a second call does nothing.
void CloseStfQuery(std::unique_ptr<TwzQuery>& Query) {
  if (Query) Query->Close();
  Query.reset();
}

namespace {

int32_t LookUp(const String& DBName, const String& table, const String& keyColumn, int32_t key,
               const char16_t* answerColumn) {
  try {
    const String where = Format(u"%s = %s and %s = %s", {keyColumn, IntToStr(key), u"EXTRACTNO", IntToStr(MaxLong)});
    auto qry = OpenStfQuery(DBName, SelectWhereSql(table, where));
    int32_t result = -1;
    if (!qry->IsEmpty()) result = qry->FieldByName(answerColumn)->AsInteger();
    CloseStfQuery(qry);
    return result;
  } catch (...) {
    // The translations answer -1 for every failure.
    return -1;
  }
}

}  // namespace

int32_t StfCodeToID(const String& DBName, int32_t Code) {
  return LookUp(DBName, CompanyContext().GetQualifiedTblName(u"STKIHON"), u"MEMNO", Code, u"ID");
}

int32_t StfIDToCode(const String& DBName, int32_t ID) { return LookUp(DBName, u"STKIHON", u"ID", ID, u"MEMNO"); }

namespace {

String InitialSql() {
  return Format(u"Update %s set %s = :Initial where  %s = :ID", {u"STKIHON", u"KANAINITIAL", u"ID"});
}

}  // namespace

bool UpdateStfInitialList(const String& DBName, TKDN_List& AList) {
  if (AList.Count() == 0) return true;
  // The loop casts every item to TWZ_StaffHead_Rec, so the item size is checked before anything is
  // written.
  RequireItemsHold(AList, sizeof(TWZ_StaffHead_Rec));
  TwzQuery qry;
  qry.SetDatabaseName(DBName);
  qry.SQL().Add(InitialSql());
  // Prepared once for the whole list; each pass changes just the two parameters.
  qry.Prepare();
  for (int i = 0; i < AList.Count(); ++i) {
    const auto* item = static_cast<const TWZ_StaffHead_Rec*>(AList.Items(i));
    qry.ParamByName(u"Initial").SetAsString(StrField(item->Initial));
    qry.ParamByName(u"ID").SetAsInteger(item->ID);
    qry.ExecSQL();
  }
  qry.UnPrepare();
  return true;
}

bool UpdateStaffInitial(const String& DBName, int32_t ID, const String& Initial) {
  TwzQuery qry;
  qry.SetDatabaseName(DBName);
  qry.SQL().Add(InitialSql());
  qry.Prepare();
  qry.ParamByName(u"Initial").SetAsString(Initial);
  qry.ParamByName(u"ID").SetAsInteger(ID);
  qry.ExecSQL();
  qry.UnPrepare();
  return true;
}

namespace {

// h + round(f * mul / div) / 10000 on the fraction f in 1/10000 hours.
Currency ScaleFraction(Currency value, int64_t mul, int64_t div) {
  // To 60: 7.50 is raw 75000, so h = 7 and f = 5000; 5000 * 60 / 100 = 3000 gives 7.30. Back: 3000
  // * 100 / 60 = 5000 gives 7.50.
  int64_t raw = value.Raw();
  int64_t h = raw / Currency::Scale;
  int64_t f = raw - h * Currency::Scale;
  int64_t n = f * mul;
  // Integer division cuts toward zero, so half the divisor is added with the sign of n to round to
  // the nearest. For 7.3333, (199980 + 50) / 100 = 2000, which gives 7.20.
  int64_t scaled = (n >= 0 ? n + div / 2 : n - div / 2) / div;
  return Currency::FromRaw(h * Currency::Scale + scaled);
}

}  // namespace

Currency Time100To60(Currency value) { return ScaleFraction(value, 60, 100); }
Currency Time60To100(Currency value) { return ScaleFraction(value, 100, 60); }

Currency Time100To60IfTime60(Currency Value) {
  // The no-value mark has to come through unchanged; scaled like a time, it could no longer be
  // recognised.
  if (Value.Raw() == NoValueCurrRaw || !CompanyContext().TreatAsTime60()) return Value;
  return Time100To60(Value);
}

Currency Time60To100IfTime60(Currency Value) {
  if (Value.Raw() == NoValueCurrRaw || !CompanyContext().TreatAsTime60()) return Value;
  return Time60To100(Value);
}

// The record does not say which form it holds, so a second call converts again: 7.50 becomes 7.30,
// then 7.18.
void StaffRecTimeTo60(TWZ_STAFF_Rec& Rec) {
  Rec.ShoteiTime.Raw = Time100To60IfTime60(Currency::FromRaw(Rec.ShoteiTime.Raw)).Raw();
}

void StaffRecTimeTo100(TWZ_STAFF_Rec& Rec) {
  Rec.ShoteiTime.Raw = Time60To100IfTime60(Currency::FromRaw(Rec.ShoteiTime.Raw)).Raw();
}

void ClssRecTimeTo60(TWZ_CLSS_Rec& Rec) {
  Rec.SYOTEITIME.Raw = Time100To60IfTime60(Currency::FromRaw(Rec.SYOTEITIME.Raw)).Raw();
}

void ClssRecTimeTo100(TWZ_CLSS_Rec& Rec) {
  Rec.SYOTEITIME.Raw = Time60To100IfTime60(Currency::FromRaw(Rec.SYOTEITIME.Raw)).Raw();
}

void StfRelInfoTimeTo60(TWz_StfRelInfo& Rec) {
  // The loop runs over pointers so that the values in Rec itself change, not copies.
  for (TWz_ShoteiInfo_Rec* info : {&Rec.BukaShoteiInfo, &Rec.TaikeiShoteiInfo})
    info->SyoteiTime.Raw = Time100To60IfTime60(Currency::FromRaw(info->SyoteiTime.Raw)).Raw();
}

}  // namespace wz
