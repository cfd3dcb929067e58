/*
 * Turns numbers into decimal digits and those digits into text. FloatToDecimal and CurrToDecimal
 * fill a TFloatRec and round it through Limit; FloatRecToText then lays the digits out and does no
 * rounding of its own. Callers therefore have to pass matching precision and decimals to both
 * stages. Zeros stripped from the digits are supplied again by DigitAt during layout.
 */
#include "platform/rtl/float_decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wz {

namespace {

constexpr int ExtendedDigits = 18;
constexpr int CurrencyDigits = 19;

// Rounds rec.Digits half away from zero to at most `keep` digits and strips trailing zeros.
void RoundDigits(TFloatRec& rec, int keep) {
  // A negative count means the first digit lies below the place after the last kept one, so the
  // value is less than half a unit and becomes zero.
  if (keep < 0) {
    rec.Digits.clear();
  } else if (static_cast<size_t>(keep) < rec.Digits.size()) {
    // Read before the resize drops it. This one digit decides, because half and above go away from
    // zero.
    bool up = rec.Digits[keep] >= '5';
    rec.Digits.resize(keep);
    if (up) {
      int i = keep - 1;
      while (i >= 0 && rec.Digits[i] == '9') {
        rec.Digits[i] = '0';
        --i;
      }
      if (i >= 0) {
        ++rec.Digits[i];
      } else {
        // All kept digits were 9, or none were kept. "996" to two digits becomes "10" with the
        // exponent one higher; 0.7 to no decimals becomes 1.
        rec.Digits.insert(rec.Digits.begin(), '1');
        rec.Digits.resize(keep > 0 ? keep : 1);
        ++rec.Exponent;
      }
    }
  }
  while (!rec.Digits.empty() && rec.Digits.back() == '0') rec.Digits.pop_back();
  // Zero has one form without a sign, so a small negative value rounded away does not print as
  // "-0".
  if (rec.Digits.empty()) {
    rec.Exponent = 0;
    rec.Negative = false;
  }
}

void Limit(TFloatRec& rec, int maxDigits, int precision, int decimals) {
  if (precision > maxDigits) precision = maxDigits;
  if (precision < 1) precision = 1;
  int keep = precision;
  // Exponent counts the digits before the point, so adding the decimals gives the digits to keep.
  // 1234.567 with two decimals keeps 4 + 2 = 6, giving "123457". The smaller of this and the
  // precision wins.
  if (decimals != NoDecimalLimit && rec.Exponent + decimals < keep) keep = rec.Exponent + decimals;
  RoundDigits(rec, keep);
}

}  // namespace

const TNumberSettings& NumberSettings() {
  // One instance, built on first use and shared by all callers.
  static const TNumberSettings settings;
  return settings;
}

TFloatRec FloatToDecimal(long double value, int precision, int decimals) {
  TFloatRec rec;
  if (std::isnan(value)) {
    rec.FKind = TFloatRec::NaN;
    return rec;
  }
  rec.Negative = std::signbit(value);
  if (std::isinf(value)) {
    rec.FKind = TFloatRec::Infinite;
    return rec;
  }
  if (value == 0) {
    // Clears the sign of a negative zero.
    rec.Negative = false;
    return rec;
  }
  char buf[64];
  // One digit before the point and 17 after it make the 18 significant digits.
  std::snprintf(buf, sizeof buf, "%.*Le", ExtendedDigits - 1, std::fabs(value));
  // buf: d.ddddddddddddddddde[+-]x
  const char* p = buf;
  rec.Digits += *p++;
  if (*p == '.') ++p;
  while (*p >= '0' && *p <= '9') rec.Digits += *p++;
  int exp10 = (*p == 'e') ? std::atoi(p + 1) : 0;
  // printf writes d.ddd but the record means 0.ddd, hence the extra 1: 1.2345e+03 has Exponent 4.
  rec.Exponent = exp10 + 1;
  Limit(rec, ExtendedDigits, precision, decimals);
  return rec;
}

TFloatRec CurrToDecimal(Currency value, int precision, int decimals) {
  TFloatRec rec;
  int64_t raw = value.Raw();
  if (raw == 0) return rec;
  rec.Negative = raw < 0;
  // Unsigned subtraction gives the magnitude even for the lowest int64.
  unsigned long long mag = raw < 0 ? 0ULL - static_cast<unsigned long long>(raw) : raw;
  rec.Digits = std::to_string(mag);
  // The last four digits of the raw count are decimals. Raw 15000 gives Exponent 1, or 0.15 x 10;
  // raw 5 gives -3, or 0.0005.
  rec.Exponent = static_cast<int>(rec.Digits.size()) - 4;
  Limit(rec, CurrencyDigits, precision, decimals);
  return rec;
}

namespace {

String Ascii(const std::string& s) { return String(s.begin(), s.end()); }

String ExponentText(int exp, int minDigits, bool plusSign) {
  String out = u"E";
  if (exp < 0) {
    out += u'-';
    exp = -exp;
  } else if (plusSign) {
    out += u'+';
  }
  String d = Ascii(std::to_string(exp));
  // minDigits pads with zeros and never cuts: 5 with three digits gives "E+005".
  if (static_cast<int>(d.size()) < minDigits) d.insert(0, minDigits - d.size(), u'0');
  return out + d;
}

// Positions outside the stored digits read as '0', which covers stripped trailing zeros and the
// zeros between the point and a small value's first digit.
char16_t DigitAt(const TFloatRec& rec, int i) {
  return (i >= 0 && static_cast<size_t>(i) < rec.Digits.size()) ? static_cast<char16_t>(rec.Digits[i]) : u'0';
}

// Integer part with optional grouping, and `decimals` fixed decimals.
String FixedText(const TFloatRec& rec, int decimals, bool group) {
  const TNumberSettings& ns = NumberSettings();
  String intPart;
  // Negative for small values. 0.05 has digits "5" and Exponent -1, so the decimals read positions
  // -1 and 0 and give "0.05". The sign is left to the caller.
  int intDigits = rec.Digits.empty() ? 0 : rec.Exponent;
  for (int i = 0; i < intDigits; ++i) {
    // A separator goes in where a multiple of three digits remains, but never in front of the
    // first digit.
    if (group && i > 0 && (intDigits - i) % 3 == 0) intPart += ns.ThousandSeparator;
    intPart += DigitAt(rec, i);
  }
  if (intPart.empty()) intPart = u"0";
  if (decimals > 0) {
    intPart += ns.DecimalSeparator;
    for (int i = 0; i < decimals; ++i) intPart += DigitAt(rec, intDigits + i);
  }
  return intPart;
}

String SpecialText(const TFloatRec& rec) {
  if (rec.FKind == TFloatRec::NaN) return u"NAN";
  return rec.Negative ? u"-INF" : u"INF";
}

String GeneralText(const TFloatRec& rec, int precision, int digits) {
  if (rec.Digits.empty()) return u"0";
  const TNumberSettings& ns = NumberSettings();
  String out = rec.Negative ? u"-" : u"";
  // Scientific form is used when the integer part needs more than precision digits or more than
  // three zeros follow the point: 0.0005 stays fixed, 0.00005 becomes "5E-5".
  if (rec.Exponent > precision || rec.Exponent < -3) {
    out += static_cast<char16_t>(rec.Digits[0]);
    if (rec.Digits.size() > 1) {
      out += ns.DecimalSeparator;
      out += Ascii(rec.Digits.substr(1));
    }
    return out + ExponentText(rec.Exponent - 1, digits, false);
  }
  if (rec.Exponent <= 0) {
    out += u'0';
    out += ns.DecimalSeparator;
    out.append(-rec.Exponent, u'0');
    return out + Ascii(rec.Digits);
  }
  int n = static_cast<int>(rec.Digits.size());
  for (int i = 0; i < rec.Exponent; ++i) out += DigitAt(rec, i);
  if (n > rec.Exponent) {
    out += ns.DecimalSeparator;
    out += Ascii(rec.Digits.substr(rec.Exponent));
  }
  return out;
}

}  // namespace

// The meaning of digits depends on the format: the least number of exponent digits for ffGeneral
// and ffExponent, the number of decimals for the others.
String FloatRecToText(const TFloatRec& rec, TFloatFormat format, int precision, int digits) {
  if (rec.FKind != TFloatRec::Finite) return SpecialText(rec);
  const TNumberSettings& ns = NumberSettings();
  switch (format) {
    case TFloatFormat::ffGeneral: return GeneralText(rec, precision, digits);
    case TFloatFormat::ffExponent: {
      String out = rec.Negative ? u"-" : u"";
      out += DigitAt(rec, 0);
      if (precision > 1) {
        out += ns.DecimalSeparator;
        for (int i = 1; i < precision; ++i) out += DigitAt(rec, i);
      }
      // Zero has no digits, so its exponent is written as 0 instead of Exponent - 1.
      return out + ExponentText(rec.Digits.empty() ? 0 : rec.Exponent - 1, digits, true);
    }
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
      // Too large for fixed layout; GeneralText makes the same comparison and so writes scientific
      // form.
      if (rec.Exponent > precision) return GeneralText(rec, precision, 0);
      String body = FixedText(rec, digits, format != TFloatFormat::ffFixed);
      if (format != TFloatFormat::ffCurrency) return rec.Negative ? u"-" + body : body;
      if (!rec.Negative) {
        switch (ns.CurrencyFormat) {
          case 1: return body + ns.CurrencyString;
          case 2: return ns.CurrencyString + u" " + body;
          case 3: return body + u" " + ns.CurrencyString;
          default: return ns.CurrencyString + body;
        }
      }
      switch (ns.NegCurrFormat) {
        case 0: return u"(" + ns.CurrencyString + body + u")";
        case 2: return ns.CurrencyString + u"-" + body;
        case 3: return ns.CurrencyString + body + u"-";
        case 5: return u"-" + body + ns.CurrencyString;
        case 8: return u"-" + body + u" " + ns.CurrencyString;
        // Taken with the default settings, where NegCurrFormat is 1: "-¥1,500".
        default: return u"-" + ns.CurrencyString + body;
      }
    }
  }
  return String();
}

}  // namespace wz
