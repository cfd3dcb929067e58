#pragma once
#include <cstdint>
#include <string_view>

#include "platform/rtl/currency.h"
#include "platform/rtl/string.h"

namespace wz {

using Extended = long double;

String IntToStr(int64_t value);
// Upper-case hex digits, left-padded with "0" to at least `digits`.
String IntToHex(uint64_t value, int digits);

// Integer text: leading blanks, optional sign, decimal digits or a "$"/"0x" hex number.
// Failure raises EConvertError "'x' is not a valid integer value".
int32_t StrToInt(std::u16string_view s);
int32_t StrToIntDef(std::u16string_view s, int32_t def);
bool TryStrToInt(std::u16string_view s, int32_t& out);
int64_t StrToInt64(std::u16string_view s);
int64_t StrToInt64Def(std::u16string_view s, int64_t def);
bool TryStrToInt64(std::u16string_view s, int64_t& out);

// The platform's general form with 15 significant digits ("0.1", "1E20", "1.5E-7").
String FloatToStr(Extended value);
// Float text: surrounding blanks, sign, digits, "." and an exponent. Failure raises
// EConvertError "'x' is not a valid floating point value".
Extended StrToFloat(std::u16string_view s);
Extended StrToFloatDef(std::u16string_view s, Extended def);
bool TryStrToFloat(std::u16string_view s, Extended& out);

// Picture formats: up to three sections "positive;negative;zero", "0" and "#" digit places,
// "." decimal point, "," grouping, "E+"/"E-" exponents, quoted literal text.
String FormatFloat(std::u16string_view format, Extended value);
String FormatCurr(std::u16string_view format, Currency value);

}  // namespace wz
