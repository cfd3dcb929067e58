/*
 * Converts integers and floating-point values to text and back, and currency values to text. The
 * integer readers share ParseInt, which takes the target range as arguments; the Try forms report
 * failure in their result, the plain forms raise EConvertError and the Def forms return the given
 * default. Picture formatting runs in stages: Sections splits the format, Picture counts the digit
 * places of the chosen section, a converter yields decimal digits, and Render walks the section
 * again to place them. FormatNumber drives these stages for both Extended and Currency.
 */
#include "platform/rtl/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/rtl/float_decimal.h"

namespace wz {

String IntToStr(int64_t value) { return AsciiToString(std::to_string(value)); }

String IntToHex(uint64_t value, int digits) {
  static const char16_t hex[] = u"0123456789ABCDEF";
  String out;
  // The body runs before the test, so 0 still gives one digit.
  do {
    out.insert(out.begin(), hex[value & 15]);
    value >>= 4;
  } while (value != 0);
  if (static_cast<int>(out.size()) < digits) out.insert(0, digits - out.size(), u'0');
  return out;
}

namespace {

// Writes the result only on success. Blanks are skipped at the front alone, so "12 " fails, and
// the sign stands before the hex prefix: "-$10" is -16.
bool ParseInt(std::u16string_view s, int64_t min, int64_t max, int64_t& out) {
  size_t i = 0;
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  int base = 10;
  if (i < s.size() && s[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return false;
  // 128 bits leave room for the sign, and the cut-off in the loop stops long input before the
  // magnitude can overflow. The cut-off lies above every value accepted further down, so it turns
  // away nothing valid.
  unsigned __int128 mag = 0;
  for (; i < s.size(); ++i) {
    char16_t c = s[i];
    int d;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    else
      return false;
    mag = mag * base + d;
    if (mag > (static_cast<unsigned __int128>(1) << 64)) return false;
  }
  __int128 v = negative ? -static_cast<__int128>(mag) : static_cast<__int128>(mag);
  // Hex text may spell the two's complement of a negative number ("$FFFFFFFF" is -1).
  if (base == 16 && !negative && v > max && max == std::numeric_limits<int32_t>::max() && v <= 0xFFFFFFFFLL)
    v = static_cast<int32_t>(static_cast<uint32_t>(v));
  // The same rule for 64 bits: "$FFFFFFFFFFFFFFFF" is -1, while "$FFFFFFFF" stays 4294967295 in
  // this range. A written minus turns the rule off, so "-$FFFFFFFF" is out of range for the 32-bit
  // readers.
  if (base == 16 && !negative && v > max && max == std::numeric_limits<int64_t>::max() &&
      mag <= std::numeric_limits<uint64_t>::max())
    v = static_cast<int64_t>(static_cast<uint64_t>(mag));
  if (v < min || v > max) return false;
  out = static_cast<int64_t>(v);
  return true;
}

[[noreturn]] void BadInteger(std::u16string_view s) {
  throw EConvertError(u"'" + String(s) + u"' is not a valid integer value");
}

}  // namespace

bool TryStrToInt(std::u16string_view s, int32_t& out) {
  int64_t v;
  if (!ParseInt(s, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

int32_t StrToInt(std::u16string_view s) {
  int32_t v;
  if (!TryStrToInt(s, v)) BadInteger(s);
  return v;
}

int32_t StrToIntDef(std::u16string_view s, int32_t def) {
  int32_t v;
  return TryStrToInt(s, v) ? v : def;
}

bool TryStrToInt64(std::u16string_view s, int64_t& out) {
  return ParseInt(s, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out);
}

int64_t StrToInt64(std::u16string_view s) {
  int64_t v;
  if (!TryStrToInt64(s, v)) BadInteger(s);
  return v;
}

int64_t StrToInt64Def(std::u16string_view s, int64_t def) {
  int64_t v;
  return TryStrToInt64(s, v) ? v : def;
}

String FloatToStr(Extended value) { return FloatRecToText(FloatToDecimal(value, 15), TFloatFormat::ffGeneral, 15, 0); }

// Rebuilds the number as ASCII with "." as the decimal point, whatever separator the settings
// hold, because std::from_chars knows no other. With "." as the setting, " +1.50e3 " becomes
// "1.50e3" and gives 1500. The result is written only on success.
bool TryStrToFloat(std::u16string_view s, Extended& out) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == u' ') ++b;
  while (e > b && s[e - 1] == u' ') --e;
  std::string text;
  size_t i = b;
  auto digits = [&]() {
    size_t n = 0;
    while (i < e && s[i] >= u'0' && s[i] <= u'9') {
      text += static_cast<char>(s[i++]);
      ++n;
    }
    return n;
  };
  // std::from_chars accepts no leading plus, so that sign is dropped.
  if (i < e && (s[i] == u'+' || s[i] == u'-')) {
    if (s[i] == u'-') text += '-';
    ++i;
  }
  size_t n = digits();
  if (i < e && s[i] == NumberSettings().DecimalSeparator) {
    text += '.';
    ++i;
    n += digits();
  }
  // Digits on one side of the separator are enough: "5." and ".5" pass, a lone separator fails.
  if (n == 0) return false;
  if (i < e && (s[i] == u'e' || s[i] == u'E')) {
    text += 'e';
    ++i;
    if (i < e && (s[i] == u'+' || s[i] == u'-')) text += static_cast<char>(s[i++]);
    if (digits() == 0) return false;
  }
  if (i != e) return false;
  long double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // A value beyond the type's range, such as "1E9999", comes back as an error code and counts as
  // invalid text.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

Extended StrToFloat(std::u16string_view s) {
  Extended v;
  if (!TryStrToFloat(s, v)) throw EConvertError(u"'" + String(s) + u"' is not a valid floating point value");
  return v;
}

Extended StrToFloatDef(std::u16string_view s, Extended def) {
  Extended v;
  return TryStrToFloat(s, v) ? v : def;
}

namespace {

// One section of a picture format, analysed.
struct Picture {
  std::u16string_view Text;
  int IntPlaces = 0;      // "0"/"#" before the decimal point
  int FirstIntZero = -1;  // index of the first "0" among them
  int DecPlaces = 0;      // "0"/"#" after the decimal point
  int LastDecZero = 0;    // decimals always shown
  bool Grouping = false;
  bool Scientific = false;

  // For "#,##0.00" this finds IntPlaces 4, FirstIntZero 3, DecPlaces 2, LastDecZero 2 and
  // Grouping. Quoted text is skipped, so a "0" inside it is not a place.
  explicit Picture(std::u16string_view text) : Text(text) {
    bool point = false;
    for (size_t i = 0; i < text.size(); ++i) {
      char16_t c = text[i];
      if (c == u'"' || c == u'\'') {
        size_t close = text.find(c, i + 1);
        i = close == std::u16string_view::npos ? text.size() : close;
      } else if ((c == u'E' || c == u'e') && i + 1 < text.size() && (text[i + 1] == u'+' || text[i + 1] == u'-')) {
        Scientific = true;
        i += 1;
        while (i + 1 < text.size() && text[i + 1] == u'0') ++i;
        break;  // mantissa places end at the exponent
      } else if (c == u'0' || c == u'#') {
        if (point) {
          ++DecPlaces;
          if (c == u'0') LastDecZero = DecPlaces;
        } else {
          if (c == u'0' && FirstIntZero < 0) FirstIntZero = IntPlaces;
          ++IntPlaces;
        }
      } else if (c == u'.') {
        point = true;
      } else if (c == u',') {
        Grouping = true;
      }
    }
  }
  bool HasPlaces() const { return IntPlaces + DecPlaces > 0; }
};

std::vector<std::u16string_view> Sections(std::u16string_view format) {
  std::vector<std::u16string_view> out;
  size_t start = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char16_t c = format[i];
    if (c == u'"' || c == u'\'') {
      size_t close = format.find(c, i + 1);
      i = close == std::u16string_view::npos ? format.size() - 1 : close;
    } else if (c == u';') {
      out.push_back(format.substr(start, i - start));
      start = i + 1;
      // The third section takes all that is left, further semicolons included.
      if (out.size() == 2) break;
    }
  }
  out.push_back(format.substr(start));
  return out;
}

String Render(const Picture& pic, TFloatRec rec, bool sign, int exponent) {
  const TNumberSettings& ns = NumberSettings();
  // Integer digits (without grouping) and decimal digits of the value.
  std::string intDigits, decDigits;
  // The point is the number of digits before the decimal point: "12345" with Exponent 4 splits
  // into "1234" and "5". Missing integer digits become zeros, and a negative Exponent puts zeros
  // in front of the decimals, so "5" with -1 gives "05". A scientific picture splits at its own
  // count of integer places instead.
  int point = pic.Scientific ? (rec.Digits.empty() ? 0 : pic.IntPlaces) : rec.Exponent;
  for (int i = 0; i < point; ++i) intDigits += i < static_cast<int>(rec.Digits.size()) ? rec.Digits[i] : '0';
  for (int i = point; i < static_cast<int>(rec.Digits.size()); ++i) decDigits += i < 0 ? '0' : rec.Digits[i];
  // This cuts and does not round; rounding has to happen when the digits are made.
  if (static_cast<int>(decDigits.size()) > pic.DecPlaces) decDigits.resize(pic.DecPlaces);
  // Places from the first "0" onward must be filled: "#,##0" needs 1 digit and "#000" needs 3.
  int required = pic.FirstIntZero < 0 ? 0 : pic.IntPlaces - pic.FirstIntZero;
  if (static_cast<int>(intDigits.size()) < required) intDigits.insert(0, required - intDigits.size(), '0');
  int shownDecimals = std::max<int>(pic.LastDecZero, static_cast<int>(decDigits.size()));

  String out = sign ? u"-" : u"";
  const int len = static_cast<int>(intDigits.size());
  auto emitInt = [&](int from, int to) {  // positions from the left, [from, to)
    for (int p = from; p < to; ++p) {
      out += static_cast<char16_t>(intDigits[p]);
      int right = len - 1 - p;
      // Grouping counts from the right, so in 1234567 a separator follows the digits with 6 and 3
      // others after them.
      if (pic.Grouping && right > 0 && right % 3 == 0) out += ns.ThousandSeparator;
    }
  };
  bool afterPoint = false;
  bool pendingInt = pic.IntPlaces == 0;  // no integer places: the digits go before the point
  int intSeen = 0, decSeen = 0;
  auto flushIntIfNone = [&]() {
    if (!pendingInt) return;
    emitInt(0, len);
    pendingInt = false;
  };
  const std::u16string_view t = pic.Text;
  for (size_t i = 0; i < t.size(); ++i) {
    char16_t c = t[i];
    if (c == u'"' || c == u'\'') {
      size_t close = t.find(c, i + 1);
      if (close == std::u16string_view::npos) close = t.size();
      out.append(t.substr(i + 1, close - i - 1));
      i = close;
    } else if ((c == u'E' || c == u'e') && pic.Scientific && i + 1 < t.size() &&
               (t[i + 1] == u'+' || t[i + 1] == u'-')) {
      flushIntIfNone();
      bool plus = t[i + 1] == u'+';
      i += 1;
      int expDigits = 0;
      while (i + 1 < t.size() && t[i + 1] == u'0') {
        ++i;
        ++expDigits;
      }
      out += c;
      // With "E+" a sign is shown either way, with "E-" just a minus.
      if (exponent < 0)
        out += u'-';
      else if (plus)
        out += u'+';
      String d = IntToStr(exponent < 0 ? -exponent : exponent);
      if (static_cast<int>(d.size()) < expDigits) d.insert(0, expDigits - d.size(), u'0');
      out += d;
      afterPoint = true;  // later places are literal text
      decSeen = pic.DecPlaces;
    } else if (c == u'0' || c == u'#') {
      if (!afterPoint) {
        // The first place also takes the digits that have no place of their own, and later places
        // take one each. Literals can thus stand inside a number: "00-00" shows 1234 as 12-34 and
        // 12345 as 123-45. When the number is shorter than the places, the front ones print
        // nothing.
        int k = intSeen++;
        int right = pic.IntPlaces - 1 - k;
        if (k == 0)
          emitInt(0, std::max(0, len - right));
        else if (right < len)
          emitInt(len - 1 - right, len - right);
      } else if (decSeen < pic.DecPlaces) {
        int j = decSeen++;
        if (j < shownDecimals)
          out += j < static_cast<int>(decDigits.size()) ? static_cast<char16_t>(decDigits[j]) : u'0';
      } else {
        out += c;
      }
    } else if (c == u'.' && !afterPoint) {
      flushIntIfNone();
      afterPoint = true;
      // The separator needs a decimal after it: "0.##" shows 5 as "5".
      if (shownDecimals > 0) out += ns.DecimalSeparator;
    } else if (c == u',') {
      // grouping is placed by the digits
    } else {
      out += c;
    }
  }
  if (!afterPoint) flushIntIfNone();
  return out;
}

// Chooses the section by sign and zero, treating an empty section as absent. A negative section
// gets the digits without a minus, so "0;(0)" shows -5 as "(5)"; without one, the first section is
// used with a minus in front. The two function pointers supply the digits and the fallback text
// for V.
template <class V>
String FormatNumber(std::u16string_view format, V value, bool negative, bool zero, TFloatRec (*toDecimal)(V, int, int),
                    String (*general)(V)) {
  std::vector<std::u16string_view> sections = Sections(format);
  if (format.empty()) return general(value);
  size_t pick = 0;
  bool sign = false;
  if (zero) {
    if (sections.size() >= 3 && !sections[2].empty()) pick = 2;
  } else if (negative) {
    if (sections.size() >= 2 && !sections[1].empty())
      pick = 1;
    else
      sign = true;
  }
  // The second pass is for a nonzero value that rounds away: 0.01 under "0.0;-0.0;none" moves on
  // to the third section and gives "none".
  for (int pass = 0; pass < 2; ++pass) {
    Picture pic(sections[pick]);
    // A section without digit places shows its literal text alone, with no minus even for a
    // negative value.
    if (!pic.HasPlaces()) return Render(pic, TFloatRec(), false, 0);
    TFloatRec rec;
    int exponent = 0;
    if (pass == 1) {
      return Render(pic, TFloatRec(), false, 0);
    } else if (pic.Scientific) {
      // For 12345 under "0.00E+00" this asks for 3 digits and gets "123" with Exponent 5. One
      // integer place leaves 5 - 1 = 4, shown as "1.23E+04".
      rec = toDecimal(value, std::max(1, pic.IntPlaces + pic.DecPlaces), NoDecimalLimit);
      if (!rec.Digits.empty()) exponent = rec.Exponent - pic.IntPlaces;
    } else {
      rec = toDecimal(value, 19, pic.DecPlaces);
      // An Exponent above 18 means at least 19 integer digits; such values drop the picture and
      // use the general form.
      if (rec.Exponent > 18) return general(value);
    }
    if (rec.FKind != TFloatRec::Finite) return general(value);
    if (rec.Digits.empty() && !zero && pass == 0 && sections.size() >= 3 && !sections[2].empty()) {
      pick = 2;  // rounds to zero: the zero section applies
      sign = false;
      continue;
    }
    // The minus is dropped when no digits remain, so -0.001 under "0.00" gives "0.00" and not
    // "-0.00".
    return Render(pic, rec, sign && !rec.Digits.empty(), exponent);
  }
  return String();
}

TFloatRec ExtendedDecimal(Extended v, int precision, int decimals) { return FloatToDecimal(v, precision, decimals); }
TFloatRec CurrencyDecimal(Currency v, int precision, int decimals) { return CurrToDecimal(v, precision, decimals); }
String ExtendedGeneral(Extended v) { return FloatToStr(v); }
String CurrencyGeneral(Currency v) { return FloatRecToText(CurrToDecimal(v, 19), TFloatFormat::ffGeneral, 19, 0); }

}  // namespace

String FormatFloat(std::u16string_view format, Extended value) {
  // Negative zero has its sign bit set, so the extra test keeps it out of the negative case.
  return FormatNumber<Extended>(format, value, std::signbit(value) && value != 0, value == 0, ExtendedDecimal,
                                ExtendedGeneral);
}

String FormatCurr(std::u16string_view format, Currency value) {
  // Sign and zero are read from the raw value, without going through Extended.
  return FormatNumber<Currency>(format, value, value.Raw() < 0, value.Raw() == 0, CurrencyDecimal, CurrencyGeneral);
}

}  // namespace wz
