/*
 * Rounds and cuts numbers at a decimal digit, converts between dates and yyyymmdd numbers, and
 * moves column values to and from records that mark a missing value with a special number. The
 * date helpers build on EncodeYMDDate and DecodeYMDDate, and the date columns build on those
 * helpers. Each column getter and its setter share one marker, so a null that is read and written
 * back stays null.
 */
#include "interface/wzinfo_func.h"

#include <cmath>

#include "foundation/calendar/date_object.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/number_text.h"

namespace wz::WZInfo_Func {

namespace {

Extended AtDigit(int digits, Extended value, bool round) {
  if (digits == 0) digits = -1;
  if (digits < 0) {
    const int n = -digits;
    if (round) {
      Extended step = 1;
      for (int i = 0; i < n; ++i) step *= 0.1L;
      // Half a unit added away from zero turns the later cut into rounding: at -3, 1.2345 becomes
      // 1.2395 and is cut to 1.23.
      value = value > 0 ? value + 5 * step : value - 5 * step;
    }
    String text = FormatFloat(u"0.##################", value);
    size_t point = text.find(u'.');
    if (point != String::npos && text.size() - point - 1 >= static_cast<size_t>(n)) text.resize(point + 1 + (n - 1));
    return StrToFloat(text);
  }
  const int n = digits;
  // With the decimals gone, FormatFloat has none left to round up into the integer part.
  value = std::trunc(value);
  if (round) {
    Extended step = 1;
    for (int i = 1; i < n; ++i) step *= 10;
    value = value > 0 ? value + 5 * step : value - 5 * step;
  }
  // The pattern asks for at least one decimal, so a whole number still has a point to count from.
  // Rounding 1250 at 2 gives 1300.0, keeps 13 and puts two zeros back.
  String text = FormatFloat(u"0.0#################", value);
  size_t point = text.find(u'.');  // 0-based: the integer part has `point` characters
  if (point != String::npos && point >= static_cast<size_t>(n))
    text = text.substr(0, point - n) + String(n, u'0');
  else
    text = u"0";
  // A negative number can lose all its digits: -30 rounded at 2 becomes -80, then the text -00,
  // and is returned as plain 0.
  if (text == u"-" + String(n, u'0')) return 0;
  return StrToFloat(text);
}

}  // namespace

Extended RoundAtDigit(int digits, Extended value) { return AtDigit(digits, value, true); }
Extended TruncAtDigit(int digits, Extended value) { return AtDigit(digits, value, false); }

TDateTime EncodeYMDDate(Word year, Word month, Word day) {
  // Tested first, so that 30 February gives 0 and does not reach EncodeDate.
  if (!TssDate::CreateFromSeireki(year, month, day).IsGoodYMD()) return 0;
  return EncodeDate(year, month, day);
}

void DecodeYMDDate(TDateTime date, Word& year, Word& month, Word& day) {
  year = month = day = 0;
  DecodeDate(date, year, month, day);
}

TDateTime YMDToDate(int32_t ymd) {
  if (ymd == 0) return 0;
  // Each part becomes a Word: a negative value or a year past 65535 is a range error, not
  // another date.
  const int32_t year = ymd / 10000, month = ymd % 10000 / 100, day = ymd % 100;
  // Every part is tested because division cuts toward zero: -1 gives year 0 and month 0, and only
  // the day is negative.
  for (int32_t part : {year, month, day})
    if (part < 0 || part > 65535) throw ERangeError(u"Range check error");
  return EncodeYMDDate(static_cast<Word>(year), static_cast<Word>(month), static_cast<Word>(day));
}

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

int32_t StrToIntOrZero(const String& s) {
  int32_t v;
  return TryStrToInt(s, v) ? v : 0;
}

void CutTrailingYen(String& s) {
  // Japanese code pages show the backslash as a yen sign. At most one is removed.
  if (!s.empty() && s.back() == u'\\') s.pop_back();
}

int32_t GetFieldInt(const TField* field) { return field->IsNull() ? kNoInt : field->AsInteger(); }

Currency GetFieldCurr(const TField* field) { return field->IsNull() ? NoCurr() : field->AsCurrency(); }

int32_t GetFieldYMD(const TField* field) { return field->IsNull() ? 0 : DateToYMD(field->AsDateTime()); }

void SetFieldInt(TField* field, int32_t value) {
  // The marker cannot be stored as a real number, since it empties the column.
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

}  // namespace wz::WZInfo_Func
