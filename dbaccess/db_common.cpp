#include "dbaccess/db_common.h"

#include "dbaccess/wz_query.h"
#include "interface/wzinfo_func.h"
#include "platform/data/database_path.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/win/file_system.h"
#include "records/rates/bonus_caps.h"

namespace wz {

void NumToFieldInt(TField* field, const TWzNum& num) {
  if (num.IsNull())
    field->Clear();
  else
    field->SetAsInteger(num.AsInteger());
}

void FieldIntToNum(TWzNum& num, const TField* field) {
  num.Clear();
  if (!field->IsNull()) num.SetAsInteger(field->AsInteger());
}

void NumToFieldCurr(TField* field, const TWzNum& num) {
  if (num.IsNull())
    field->Clear();
  else
    field->SetAsCurrency(num.AsCurrency());
}

void FieldCurrToNum(TWzNum& num, const TField* field) {
  num.Clear();
  if (!field->IsNull()) num.SetAsCurrency(field->AsCurrency());
}

void DateToField(TField* field, const TssDate& date) {
  if (date.YYYY() < 1 && date.MM() < 1 && date.DD() < 1)
    field->Clear();
  else
    field->SetAsDateTime(date.DateTime());
}

void FieldToDate(TssDate& date, const TField* field) {
  if (field->IsNull())
    date.Clear();
  else
    date.SetDateTime(field->AsDateTime());
}

String SelectWhereSql(const String& table, const String& where) {
  return Format(u"select * from %s where %s", table, where);
}

int32_t NextRecNo(const String& databaseName, const String& tableName) {
  TwzQuery q;
  q.SetDatabaseName(databaseName);
  q.SQL().Add(Format(u"select max(%s) ValueOfMax from %s", String(u"RECNO"), tableName));
  q.Open();
  q.First();
  if (q.IsEmpty()) return 1;
  int32_t max = q.FieldByName(u"ValueOfMax")->AsInteger();
  if (max == INT32_MAX) throw EIntOverflow(u"Integer overflow");
  return max + 1;
}

bool IsAltIO() {
  static const bool answer = FileExists(HostProgramFolder() + u"AltIO");
  return answer;
}

bool LocateRecord(TwzQuery* query, const String& keyFields, const Variant& keyValues, TLocateOptions options) {
  if (!query) return false;
  if (!IsAltIO() && query->ParamCount() == 0) return query->Locate(keyFields, keyValues, options);
  bool cached = query->CachedUpdates();
  if (query->RecNo() < -1) query->SetCachedUpdates(true);
  bool found = query->Locate(keyFields, keyValues, options);
  query->SetCachedUpdates(cached);
  return found;
}

bool UsesRateTable2016(const TssDate* date) {
  if (!date || date->IsEmpty()) return true;
  TssDate from = TssDate::CreateFromSeireki(2016, 10, 1);
  from.AddM(1, false);
  return date->Compare(from) >= 0;
}

namespace {

Currency CappedBonus(int32_t cap, Currency amount) {
  Currency truncated = Currency::FromDouble(WZInfo_Func::TruncAtDigit(3, amount.ToExtended()));
  if (cap == INT32_MIN) return truncated;  // no cap
  return truncated < Currency(cap) ? truncated : Currency(cap);
}

}  // namespace

Currency KenpoStdBonus(bool byDate, const TssDate* date, Currency amount) {
  return CappedBonus(byDate ? StdBonusYearLimit(date, 0) : StdBonusLimit(0), amount);
}

Currency KouseiStdBonus(Currency amount) { return CappedBonus(StdBonusLimit(2), amount); }

int32_t IndexOfCodeChar(const String& text, const Char* codes, int high) {
  Char c = text.empty() ? u'#' : text[0];
  for (int i = 0; i <= high; ++i)
    if (codes[i] == c) return i;
  return kCodeNotFound;
}

int32_t IndexOfSmallInt(int16_t value, const int16_t* values, int high) {
  for (int i = 0; i <= high; ++i)
    if (values[i] == value) return i;
  return kCodeNotFound;
}

namespace {

// h + round(f * mul / div) / 10000 on the fraction f in 1/10000 hours.
Currency ScaleFraction(Currency value, int64_t mul, int64_t div) {
  int64_t raw = value.Raw();
  int64_t h = raw / Currency::Scale;
  int64_t f = raw - h * Currency::Scale;
  int64_t n = f * mul;
  int64_t scaled = (n >= 0 ? n + div / 2 : n - div / 2) / div;
  return Currency::FromRaw(h * Currency::Scale + scaled);
}

}  // namespace

Currency Time100To60(Currency value) { return ScaleFraction(value, 60, 100); }
Currency Time60To100(Currency value) { return ScaleFraction(value, 100, 60); }

}  // namespace wz
