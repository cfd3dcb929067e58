#pragma once
#include <string>

#include "platform/rtl/currency.h"

namespace wz {

// A number as decimal digits: value = 0.Digits x 10^Exponent. Digits holds no trailing zeros;
// an empty Digits is zero. Rounding is half away from zero on the decimal digits, as the
// platform's float-to-text routines do.
struct TFloatRec {
  enum Kind { Finite, Infinite, NaN };
  Kind FKind = Finite;
  bool Negative = false;
  int Exponent = 0;
  std::string Digits;
};

// Extended values keep up to 18 significant digits, Currency values are exact (up to 19).
// Precision caps the significant digits, Decimals the digits after the decimal point.
constexpr int NoDecimalLimit = 9999;
TFloatRec FloatToDecimal(long double value, int precision, int decimals = NoDecimalLimit);
TFloatRec CurrToDecimal(Currency value, int precision, int decimals = NoDecimalLimit);

// The locale facts that number formatting uses (the Japanese locale of the original).
struct TNumberSettings {
  char16_t DecimalSeparator = u'.';
  char16_t ThousandSeparator = u',';
  String CurrencyString = u"\u00A5";
  int CurrencyFormat = 0;  // 0: "¥1"
  int NegCurrFormat = 1;   // 1: "-¥1"
  int CurrencyDecimals = 0;
};
const TNumberSettings& NumberSettings();

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Text of a decimal number in one of the platform's float formats.
String FloatRecToText(const TFloatRec& rec, TFloatFormat format, int precision, int digits);

}  // namespace wz
