/*
 * Moves values between database fields and the program's own forms: nullable numbers, date
 * objects, and plain integers or money with marker values. Each pair of functions maps a NULL
 * column to the missing value of its form and back. The yyyymmdd functions do the date arithmetic
 * for the field functions at the end.
 */
#include "dbaccess/field_values.h"

#include "foundation/calendar/date_object.h"
#include "foundation/containers/wz_num.h"
#include "platform/data/field.h"
#include "platform/rtl/exception.h"

namespace wz {

void NumToFieldInt(TField* field, const TWzNum& num) {
  if (num.IsNull())
    field->Clear();
  else
    field->SetAsInteger(num.AsInteger());
}

void FieldIntToNum(TWzNum& num, const TField* field) {
  // Cleared first, so a NULL column does not leave the previous number in place.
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
  // Empty only when all three parts are below 1; a date with just the year filled still goes
  // through DateTime().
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

namespace WZInfo_Func {

TDateTime EncodeYMDDate(Word year, Word month, Word day) {
  // EncodeDate raises on an impossible date, so the check comes first: 2023, 2, 30 gives 0.
  if (!TssDate::CreateFromSeireki(year, month, day).IsGoodYMD()) return 0;
  return EncodeDate(year, month, day);
}

void DecodeYMDDate(TDateTime date, Word& year, Word& month, Word& day) {
  year = month = day = 0;
  DecodeDate(date, year, month, day);
}

// 20240315 splits into 2024, 3 and 15. Division cuts toward zero, so -101 gives month -1 and
// raises, while 20240230 passes the range test and gives 0 as an invalid date.
TDateTime YMDToDate(int32_t ymd) {
  if (ymd == 0) return 0;
  // Each part becomes a Word: a negative value or a year past 65535 is a range error, not
  // another date.
  const int32_t year = ymd / 10000, month = ymd % 10000 / 100, day = ymd % 100;
  for (int32_t part : {year, month, day})
    if (part < 0 || part > 65535) throw ERangeError(u"Range check error");
  return EncodeYMDDate(static_cast<Word>(year), static_cast<Word>(month), static_cast<Word>(day));
}

// 15 March 2024 gives 20240315. The parts widen to int before multiplying, so even year 65535 fits
// the result.
int32_t DateToYMD(TDateTime date) {
  Word y, m, d;
  DecodeYMDDate(date, y, m, d);
  return y * 10000 + m * 100 + d;
}

int32_t DateToYM(TDateTime date) {
  Word y, m, d;
  DecodeYMDDate(date, y, m, d);
  return y * 100 + m;
}

int32_t GetFieldInt(const TField* field) { return field->IsNull() ? kNoInt : field->AsInteger(); }

Currency GetFieldCurr(const TField* field) { return field->IsNull() ? NoCurr() : field->AsCurrency(); }

int32_t GetFieldYMD(const TField* field) { return field->IsNull() ? 0 : DateToYMD(field->AsDateTime()); }

void SetFieldInt(TField* field, int32_t value) {
  // The marker -2147483648 is written as NULL, so it cannot be stored as a number.
  if (value == kNoInt)
    field->Clear();
  else
    field->SetAsInteger(value);
}

void SetFieldCurr(TField* field, Currency value) {
  if (value == NoCurr())
    field->Clear();
  else
    field->SetAsCurrency(value);
}

void SetFieldYMD(TField* field, int32_t ymd) {
  if (ymd == 0)
    field->Clear();
  else
    field->SetAsDateTime(YMDToDate(ymd));
}

}  // namespace WZInfo_Func
}  // namespace wz
