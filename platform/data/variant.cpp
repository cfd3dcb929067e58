/*
 * Holds one database value under a type tag and converts it on request. Each conversion switches
 * on FType and reads the member that type uses: FInt also serves booleans and FFloat also serves
 * dates. Null converts to zero, false or empty text without an error, so a caller that must tell
 * these apart has to test for null first.
 */
#include "platform/data/variant.h"

#include <cmath>
#include <limits>

#include "platform/rtl/exception.h"
#include "platform/rtl/format_datetime.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/string_utils.h"

namespace wz {

namespace {

// The platform's DateTimeToStr with the Japanese short date form.
String DateTimeText(TDateTime v) {
  // A whole number has no time of day, so only the date is given; a fraction of .5 adds 12:00:00.
  if (v == std::floor(v)) return FormatDateTime(u"yyyy/mm/dd", v);
  return FormatDateTime(u"yyyy/mm/dd h:nn:ss", v);
}

int64_t RoundToInt64(double v) {
  // The limit lies just below the int64 maximum of about 9.223e18, so the cast cannot overflow. In
  // the default rounding mode a tie goes to the even number: 2.5 gives 2 and 3.5 gives 4.
  if (!std::isfinite(v) || std::fabs(v) > 9.2e18) throw EOverflow(u"Floating point overflow");
  return static_cast<int64_t>(std::nearbyint(v));
}

}  // namespace

Variant Variant::FromDateTime(TDateTime v) {
  Variant r;
  r.FType = TVarType::DateTime;
  r.FFloat = v;
  return r;
}

Variant Variant::FromBytes(std::string bytes) {
  Variant r;
  r.FType = TVarType::Bytes;
  r.FBytes = std::move(bytes);
  return r;
}

int64_t Variant::AsInt64() const {
  switch (FType) {
    case TVarType::Null: return 0;
    case TVarType::Integer:
    case TVarType::Boolean: return FInt;
    case TVarType::Float:
    case TVarType::DateTime: return RoundToInt64(FFloat);
    case TVarType::Currency: return FCurr.Round();
    case TVarType::String: return StrToInt64(FStr);
    case TVarType::Bytes: return StrToInt64(FromUtf8(FBytes));
  }
  return 0;
}

double Variant::AsFloat() const {
  switch (FType) {
    case TVarType::Null: return 0;
    case TVarType::Integer:
    case TVarType::Boolean: return static_cast<double>(FInt);
    case TVarType::Float:
    case TVarType::DateTime: return FFloat;
    case TVarType::Currency: return FCurr.ToDouble();
    case TVarType::String:
    // Text is parsed as a Currency first, so the result has no more precision than that type
    // holds.
    case TVarType::Bytes: return AsCurrency().ToDouble();
  }
  return 0;
}

Currency Variant::AsCurrency() const {
  switch (FType) {
    case TVarType::Null: return Currency();
    case TVarType::Integer:
    case TVarType::Boolean: return Currency(FInt);
    case TVarType::Float:
    case TVarType::DateTime: return Currency::FromDouble(FFloat);
    case TVarType::Currency: return FCurr;
    case TVarType::String: return StrToCurr(FStr);
    case TVarType::Bytes: return StrToCurr(FromUtf8(FBytes));
  }
  return Currency();
}

String Variant::AsString() const {
  switch (FType) {
    case TVarType::Null: return String();
    case TVarType::Integer: return IntToStr(FInt);
    case TVarType::Boolean: return FInt ? u"True" : u"False";
    case TVarType::Float: return FloatToStr(FFloat);
    case TVarType::DateTime: return DateTimeText(FFloat);
    case TVarType::Currency: return CurrToStr(FCurr);
    case TVarType::String: return FStr;
    case TVarType::Bytes: return FromUtf8(FBytes);
  }
  return String();
}

TDateTime Variant::AsDateTime() const {
  switch (FType) {
    case TVarType::Null: return 0;
    case TVarType::Integer:
    case TVarType::Boolean: return static_cast<double>(FInt);
    case TVarType::Float:
    case TVarType::DateTime: return FFloat;
    case TVarType::Currency: return FCurr.ToDouble();
    case TVarType::String:
    // Text and bytes are not parsed as dates; they go on to the error below.
    case TVarType::Bytes: break;
  }
  throw EConvertError(u"'" + AsString() + u"' is not a valid date and time");
}

bool Variant::AsBoolean() const {
  switch (FType) {
    case TVarType::Null: return false;
    case TVarType::Integer:
    case TVarType::Boolean: return FInt != 0;
    case TVarType::Float:
    case TVarType::DateTime: return FFloat != 0;
    // Tests the raw amount, so a fraction such as 0.5 counts as true and is not rounded away
    // first.
    case TVarType::Currency: return FCurr.Raw() != 0;
    case TVarType::String:
    case TVarType::Bytes: break;
  }
  if (SameText(AsString(), u"True")) return true;
  if (SameText(AsString(), u"False")) return false;
  throw EConvertError(u"'" + AsString() + u"' is not a valid boolean value");
}

// Other types give the UTF-8 form of their AsString text, so null gives an empty string.
std::string Variant::AsBytes() const {
  if (FType == TVarType::Bytes) return FBytes;
  return ToUtf8(AsString());
}

// The types must be the same: integer 1 and currency 1 are unequal. TFDQuery::Post uses this to
// see whether a field changed, while Locate has its own looser comparison.
bool operator==(const Variant& a, const Variant& b) {
  if (a.FType != b.FType) return false;
  switch (a.FType) {
    case TVarType::Null: return true;
    case TVarType::Integer:
    case TVarType::Boolean: return a.FInt == b.FInt;
    case TVarType::Float:
    case TVarType::DateTime: return a.FFloat == b.FFloat;
    case TVarType::Currency: return a.FCurr == b.FCurr;
    case TVarType::String: return a.FStr == b.FStr;
    case TVarType::Bytes: return a.FBytes == b.FBytes;
  }
  return false;
}

}  // namespace wz
