// The edit's numbers: digit checks, the value range, the display patterns and the conversions.
#include <cstdint>
#include <cmath>

#include "foundation/system/process_routines.h"
#include "ui/controls/ss_edit.h"
#include "ui/controls/ss_edit_texts.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

// Optional sign and decimal digits, nothing else.
bool StrictInt64(const String& S, int64_t& Out) {
  // A sign with no digits fails, and so does "12.5". Out is written on success alone, so callers
  // see no partial value.
  size_t i = 0;
  bool negative = false;
  if (i < S.size() && (S[i] == u'+' || S[i] == u'-')) negative = S[i++] == u'-';
  if (i == S.size()) return false;
  uint64_t v = 0;
  for (; i < S.size(); ++i) {
    if (S[i] < u'0' || S[i] > u'9') return false;
    uint64_t next = v * 10 + (S[i] - u'0');
    // The division catches a product that wrapped past 64 bits, and the comparison the signed
    // range, which reaches one further below zero: "-9223372036854775808" converts, the same
    // digits without the sign do not.
    if (next / 10 != v || next > (negative ? 0x8000000000000000ULL : 0x7FFFFFFFFFFFFFFFULL)) return false;
    v = next;
  }
  // Negating in unsigned arithmetic keeps the lowest value free of signed overflow.
  Out = negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return true;
}

// The number as text without its grouping and without one trailing point.
String NumberText(String S) {
  // "12." becomes "12", and "." becomes empty, which InRange reads as 0 and the conversions
  // refuse.
  if (!S.empty() && S.back() == u'.') S.pop_back();
  return S;
}

}  // namespace

// Removes commas and nothing else; sign, point and blanks stay for the callers to judge.
String TssEdit::StripGrouping(const String& S) const {
  String out;
  for (char16_t c : S)
    if (c != u',') out += c;
  return out;
}

// Gives the display form used when the focus leaves: "1234.5" under "#,##0.00" becomes "1,234.50".
// Blank text, text that does not convert and a pattern that fails all give an empty string, so no
// exception reaches DoExit from here.
String TssEdit::FormatNumber(const String& S) {
  if (S.find_first_not_of(u' ') == String::npos) return String();
  Extended v = 0;
  // The locale's conversion: the Japanese locale has "." for the point, like the strict one.
  if (!TryStrToFloat(S, v)) return String();
  try {
    return FormatFloat(NumFormat(), v);
  } catch (const Exception&) {
    return String();
  }
}

bool TssEdit::InRange(const String& S) {
  Extended low = NumLimitMin(), high = NumLimitMax();
  // Both limits at 0, the default, mean no range at all. One limit of 0 still counts: 0 to 100
  // refuses negative numbers.
  if (low == 0 && high == 0) return true;
  String text = NumberText(StripGrouping(S));
  // A pattern such as "#." formats zero as an empty text, which must be tested as the value 0.
  if (text.empty()) text = u"0";
  ResetFPUControlWord();
  Extended v = 0;
  // A text that is no number (blanks let in by NumSpaceOK) is out of every range.
  if (!TryStrToFloat(text, v)) return false;
  return low <= v && v <= high;
}

// Expects text already stripped of commas. With 3 integer digits and 2 decimals allowed, "-123.45"
// passes the counts, "1234" has too many digits, and "-" has none. Empty text is decided by
// NumSpaceOK without looking at the range.
bool TssEdit::CheckDigits(const String& S) {
  if (S.empty()) return NumSpaceOK();
  int integer = 0, decimals = 0;
  bool point = false;
  for (size_t i = 0; i < S.size(); ++i) {
    char16_t c = S[i];
    if (c >= u'0' && c <= u'9') {
      ++(point ? decimals : integer);
    } else if (c == u'.') {
      if (point) return false;
      point = true;
    } else if ((c == u'+' || c == u'-') && i > 0) {
      return false;
    }
  }
  if (integer > MaxLenSeisu() || decimals > MaxLenSyosu() || integer + decimals == 0) return false;
  return InRange(S);
}

// Judges the configured digit counts, not the current text, so a field set up too wide for a type
// raises even when it is empty. The integer bounds are the digits that fit whatever their value:
// two nines fit an int8_t, three do not.
void TssEdit::CheckTypeCapacity(TNumType Type) const {
  int whole = MaxLenSeisu(), fraction = MaxLenSyosu();
  bool refused = false, named = false;
  switch (Type) {
    case TNumType::Shortint:
    case TNumType::Byte: refused = whole > 2 || fraction > 0; break;
    case TNumType::Smallint:
    case TNumType::Word: refused = whole > 4 || fraction > 0; break;
    case TNumType::Integer:
    case TNumType::Longint:
    case TNumType::Cardinal:
      refused = whole > 9 || fraction > 0;
      named = true;
      break;
    case TNumType::Real: refused = whole + fraction > 11; break;
    case TNumType::Single: refused = whole + fraction > 7; break;
    case TNumType::Double: refused = whole + fraction > 15; break;
    case TNumType::Extended:
    case TNumType::Comp: refused = whole + fraction > 19; break;
    // Currency is held as a 64-bit integer scaled by 10000, so 14 integer digits and 4 decimals
    // make 18 digits, which fit.
    case TNumType::Currency: refused = whole > 14 || fraction > 4; break;
  }
  // The 32-bit integer types put the control's name in front of the message.
  if (refused) throw ERangeError(named ? Name() + kTooFewDigits : String(kTooFewDigits));
}

// An empty field reads as 0, after the capacity check. "1,234." loses its comma and point and
// gives 1234, while "1.5" raises because the strict conversion takes no fraction.
int64_t TssEdit::ReadInteger(TNumType Type) {
  CheckTypeCapacity(Type);
  String text = Text();
  if (text.empty()) return 0;
  ResetFPUControlWord();
  int64_t v = 0;
  if (!StrictInt64(NumberText(StripGrouping(text)), v)) throw EConvertError(kConvertFailed);
  // Only AsCardinal converts through 64 bits; the others through 32, whose low bits the narrower
  // types take.
  if (Type != TNumType::Cardinal && (v < INT32_MIN || v > INT32_MAX)) throw EConvertError(kConvertFailed);
  return v;
}

Extended TssEdit::ReadFloat(TNumType Type) {
  CheckTypeCapacity(Type);
  String text = Text();
  if (text.empty()) return 0;
  ResetFPUControlWord();
  text = NumberText(StripGrouping(text));
  // ".5" is completed to "0.5" before the conversion, except for Comp. The trailing point is
  // already gone, so a lone "." is empty by now and fails below.
  if (Type != TNumType::Comp && !text.empty() && text[0] == u'.') text.insert(text.begin(), u'0');
  Extended v = 0;
  if (!TryStrToFloat(text, v)) throw EConvertError(kConvertFailed);
  return v;
}

// Both tests apply to the formatted text, so rounding by the pattern counts. The "***" shown
// instead is no number: reading it back through a numeric property raises, and CheckDigits refuses
// it.
void TssEdit::ShowFormatted(const String& Formatted, int IntegerDigits) {
  SetText(!InRange(Formatted) || IntegerDigits > MaxLenSeisu() ? String(u"***") : Formatted);
}

void TssEdit::FormatIntegerValue(int32_t Value) {
  String formatted;
  try {
    // The default pattern "#." shows 0 as an empty field, which ReadInteger turns back into 0.
    formatted = FormatFloat(NumFormat().empty() ? String(u"#.") : NumFormat(), Value);
  } catch (const Exception&) {
    return SetText(u"***");
  }
  String digits = StripGrouping(formatted);
  // Commas and a leading minus are not digits: -1234 shown as "-1,234" counts 4.
  int count = static_cast<int>(digits.size()) - (!digits.empty() && digits[0] == u'-' ? 1 : 0);
  ShowFormatted(formatted, count);
}

void TssEdit::FormatFloatValue(Extended Value) {
  String formatted;
  try {
    // With two decimals the default pattern is "#.00", so 0.5 shows as ".50".
    String pattern = NumFormat().empty() ? u"#." + String(MaxLenSyosu(), u'0') : NumFormat();
    formatted = FormatFloat(pattern, Value);
  } catch (const Exception&) {
    return SetText(u"***");
  }
  String digits = StripGrouping(formatted);
  // Just the part before the point is counted. 99.999 under "#.00" becomes "100.00", 3 integer
  // digits, and shows "***" when 2 are allowed.
  digits = digits.substr(0, digits.find(u'.'));
  int count = static_cast<int>(digits.size()) - (!digits.empty() && digits[0] == u'-' ? 1 : 0);
  ShowFormatted(formatted, count);
}

// The narrower integer types take the low bits of the converted value.
int8_t TssEdit::AsShortint() { return static_cast<int8_t>(ReadInteger(TNumType::Shortint)); }
// Taking the low bits means "-1" reads as 255 here.
uint8_t TssEdit::AsByte() { return static_cast<uint8_t>(ReadInteger(TNumType::Byte)); }
int16_t TssEdit::AsSmallint() { return static_cast<int16_t>(ReadInteger(TNumType::Smallint)); }
uint16_t TssEdit::AsWord() { return static_cast<uint16_t>(ReadInteger(TNumType::Word)); }
int32_t TssEdit::AsInteger() { return static_cast<int32_t>(ReadInteger(TNumType::Integer)); }
int32_t TssEdit::AsLongint() { return static_cast<int32_t>(ReadInteger(TNumType::Longint)); }
// "-1" gives 4294967295, the counterpart of SetAsCardinal, which shows that value as -1.
uint32_t TssEdit::AsCardinal() { return static_cast<uint32_t>(ReadInteger(TNumType::Cardinal)); }
double TssEdit::AsReal() { return static_cast<double>(ReadFloat(TNumType::Real)); }
float TssEdit::AsSingle() { return static_cast<float>(ReadFloat(TNumType::Single)); }
double TssEdit::AsDouble() { return static_cast<double>(ReadFloat(TNumType::Double)); }
Extended TssEdit::AsExtended() { return ReadFloat(TNumType::Extended); }
// Rounds by the current floating-point mode; under the usual round-half-to-even 2.5 gives 2 and
// 3.5 gives 4.
int64_t TssEdit::AsComp() { return static_cast<int64_t>(std::nearbyint(ReadFloat(TNumType::Comp))); }

Currency TssEdit::AsCurrency() {
  Extended v = ReadFloat(TNumType::Currency);
  // 12.3456 becomes the raw value 123456; rounding absorbs the small error the multiplication may
  // leave.
  return Currency::FromRaw(static_cast<int64_t>(std::nearbyint(v * 10000)));
}

// A type too small for the configured digits raises before the text is touched, whereas a value
// that does not fit the field is shown as "***".
void TssEdit::WriteInteger(TNumType Type, int32_t Value) {
  CheckTypeCapacity(Type);
  FormatIntegerValue(Value);
}

// Same order as WriteInteger: the capacity error comes first, so a refused write leaves the old
// text in place.
void TssEdit::WriteFloat(TNumType Type, Extended Value) {
  CheckTypeCapacity(Type);
  FormatFloatValue(Value);
}

void TssEdit::SetAsShortint(int8_t Value) { WriteInteger(TNumType::Shortint, Value); }
void TssEdit::SetAsByte(uint8_t Value) { WriteInteger(TNumType::Byte, Value); }
void TssEdit::SetAsSmallint(int16_t Value) { WriteInteger(TNumType::Smallint, Value); }
void TssEdit::SetAsWord(uint16_t Value) { WriteInteger(TNumType::Word, Value); }
void TssEdit::SetAsInteger(int32_t Value) { WriteInteger(TNumType::Integer, Value); }
void TssEdit::SetAsLongint(int32_t Value) { WriteInteger(TNumType::Longint, Value); }
// Shown as the signed 32-bit value of the same bits.
void TssEdit::SetAsCardinal(uint32_t Value) { WriteInteger(TNumType::Cardinal, static_cast<int32_t>(Value)); }
void TssEdit::SetAsReal(double Value) { WriteFloat(TNumType::Real, Value); }
void TssEdit::SetAsSingle(float Value) { WriteFloat(TNumType::Single, Value); }
void TssEdit::SetAsDouble(double Value) { WriteFloat(TNumType::Double, Value); }
void TssEdit::SetAsExtended(Extended Value) { WriteFloat(TNumType::Extended, Value); }
void TssEdit::SetAsComp(int64_t Value) { WriteFloat(TNumType::Comp, static_cast<Extended>(Value)); }
void TssEdit::SetAsCurrency(Currency Value) { WriteFloat(TNumType::Currency, Value.ToExtended()); }

}  // namespace wz
