/*
 * Expands a Delphi-style format string against a list of typed arguments. Run copies plain text
 * and hands each directive to Directive, which parses its parts, takes the value and pads what
 * Convert returns. FNext is shared by all directives, so the order in which parts are read decides
 * which argument each one gets. A malformed directive, a missing argument or one of the wrong type
 * raises EConvertError.
 */
#include "platform/rtl/format.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/rtl/float_decimal.h"

namespace wz {

namespace {

// Serves one call: FFormat only views the caller's text, and FNext is not reset between runs.
class Formatter {
public:
  Formatter(std::u16string_view format, std::initializer_list<FormatArg> args)
      : FFormat(format), FArgs(args.begin(), args.end()) {}

  String Run() {
    String out;
    size_t i = 0;
    while (i < FFormat.size()) {
      char16_t c = FFormat[i++];
      if (c != u'%') {
        out += c;
        continue;
      }
      // "%%" writes one percent sign and takes no argument.
      if (i < FFormat.size() && FFormat[i] == u'%') {
        out += u'%';
        ++i;
        continue;
      }
      out += Directive(i);
    }
    return out;
  }

private:
  [[noreturn]] void Invalid() const {
    throw EConvertError(u"Format '" + String(FFormat) + u"' invalid or incompatible with argument");
  }

  const FormatArg& NextArg() {
    // Also catches an explicit index beyond the list, since Directive stores the index unchecked.
    if (FNext >= FArgs.size()) throw EConvertError(u"No argument for format '" + String(FFormat) + u"'");
    return FArgs[FNext++];
  }

  // Digits or "*" (taken from the next argument); -1 when absent.
  int Number(size_t& i) {
    if (i < FFormat.size() && FFormat[i] == u'*') {
      ++i;
      // The argument for "*" has to be an integer. Its value may be negative, which the callers
      // handle.
      const auto* v = std::get_if<FormatArg::Int>(&NextArg().Get());
      if (!v) Invalid();
      return static_cast<int>(v->Value);
    }
    if (i >= FFormat.size() || FFormat[i] < u'0' || FFormat[i] > u'9') return -1;
    long n = 0;
    while (i < FFormat.size() && FFormat[i] >= u'0' && FFormat[i] <= u'9') {
      n = n * 10 + (FFormat[i++] - u'0');
      // Checked after every digit, so a long run of digits cannot overflow n.
      if (n > 1000000) Invalid();
    }
    return static_cast<int>(n);
  }

  // Parses "%[index:][-][width][.precision]type", with i just past the percent sign, and leaves i
  // after the type letter.
  String Directive(size_t& i) {
    bool left = false;
    int width = -1;
    int precision = -1;
    size_t save = i;
    int index = -1;
    // Digits here may be an index or a width; only a colon tells. "*" is left out because reading
    // it would use up an argument, which going back to save does not undo.
    if (i < FFormat.size() && FFormat[i] != u'*') index = Number(i);
    if (index >= 0 && i < FFormat.size() && FFormat[i] == u':') {
      ++i;
      // Later directives go on from here: after "%0:s", a plain "%s" takes argument 1.
      FNext = static_cast<size_t>(index);
    } else {
      i = save;
    }
    if (i < FFormat.size() && FFormat[i] == u'-') {
      left = true;
      ++i;
    }
    width = Number(i);
    if (i < FFormat.size() && FFormat[i] == u'.') {
      ++i;
      precision = Number(i);
      // A bare "." and a negative "*" both mean precision 0; only a missing "." leaves -1, the
      // type's default.
      if (precision < 0) precision = 0;
    }
    if (i >= FFormat.size()) Invalid();
    char16_t type = FFormat[i++];
    if (type >= u'a' && type <= u'z') type = static_cast<char16_t>(type - 32);
    // The value is taken last, so "%*.*f" reads width, precision and number in that order.
    String body = Convert(type, precision, NextArg());
    // Width only pads and never cuts. A negative width from "*" has no effect.
    if (width > 0 && static_cast<int>(body.size()) < width) {
      String pad(width - body.size(), u' ');
      body = left ? body + pad : pad + body;
    }
    return body;
  }

  String Convert(char16_t type, int precision, const FormatArg& arg) {
    const auto& v = arg.Get();
    switch (type) {
      case u'D':
      case u'U':
      case u'X': {
        const auto* n = std::get_if<FormatArg::Int>(&v);
        if (!n) Invalid();
        return IntegerText(type, *n, precision);
      }
      case u'S': {
        String s;
        if (const auto* sv = std::get_if<std::u16string_view>(&v)) {
          s = String(*sv);
        } else if (const auto* ch = std::get_if<char16_t>(&v)) {
          s = String(1, *ch);
        } else {
          Invalid();
        }
        // For strings the precision is a maximum length: "%.2s" of "abc" gives "ab".
        if (precision >= 0 && static_cast<size_t>(precision) < s.size()) s.resize(precision);
        return s;
      }
      case u'P': {
        const auto* p = std::get_if<const void*>(&v);
        if (!p) Invalid();
        char buf[32];
        std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(*p)));
        return AsciiToString(buf);
      }
      case u'E':
      case u'F':
      case u'G':
      case u'N':
      case u'M': return FloatText(type, precision, v);
      default: Invalid();
    }
  }

  static String IntegerText(char16_t type, const FormatArg::Int& n, int precision) {
    std::string digits;
    bool negative = false;
    if (type == u'D') {
      negative = n.Value < 0;
      // Unsigned subtraction gives the magnitude even for the lowest 64-bit value.
      unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(n.Value) : n.Value;
      digits = std::to_string(mag);
    } else {
      unsigned long long u =
          n.Wide ? static_cast<unsigned long long>(n.Value) : static_cast<uint32_t>(static_cast<int32_t>(n.Value));
      if (type == u'U') {
        digits = std::to_string(u);
      } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%llX", u);
        digits = buf;
      }
    }
    // Precision is the least number of digits. The sign is added afterwards and not counted:
    // "%.3d" of -5 gives "-005".
    if (precision > 0 && static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
    String out = negative ? u"-" : u"";
    return out + AsciiToString(digits);
  }

  String FloatText(char16_t type, int precision, const FormatArg::Value& v) {
    const auto* ext = std::get_if<long double>(&v);
    const auto* cur = std::get_if<Currency>(&v);
    if (!ext && !cur) Invalid();
    TFloatFormat ff;
    int prec;
    int digits;
    switch (type) {
      case u'E':
        ff = TFloatFormat::ffExponent;
        prec = precision < 0 ? 15 : (precision > 18 ? 18 : (precision < 1 ? 1 : precision));
        // At least three exponent digits: 1500 with "%.3e" gives "1.50E+003".
        digits = 3;
        break;
      case u'G':
        ff = TFloatFormat::ffGeneral;
        // Money too: 15 significant digits unless a precision is given.
        prec = precision < 0 ? 15 : (precision > 18 ? 18 : (precision < 1 ? 1 : precision));
        digits = 0;
        break;
      default:
        ff = type == u'F' ? TFloatFormat::ffFixed : type == u'N' ? TFloatFormat::ffNumber : TFloatFormat::ffCurrency;
        prec = 18;
        // Two decimals by default, but money format takes the locale's count, which is 0. So
        // 1234.5 gives "1,234.50" with "%n" and "¥1,235" with "%m".
        digits = precision < 0 ? (type == u'M' ? NumberSettings().CurrencyDecimals : 2) : precision;
        if (digits > 18) digits = 18;
        break;
    }
    bool fixed = ff != TFloatFormat::ffGeneral && ff != TFloatFormat::ffExponent;
    // Raw Currency values can have 19 digits; 18 would round the largest ones.
    if (fixed) prec = cur ? 19 : 18;
    // Fixed forms round to the decimals they will show, since the layout step only places digits.
    // The other forms are limited by significant digits alone.
    int decimals = fixed ? digits : NoDecimalLimit;
    TFloatRec rec = ext ? FloatToDecimal(*ext, prec, decimals) : CurrToDecimal(*cur, prec, decimals);
    return FloatRecToText(rec, ff, prec, digits);
  }

  std::u16string_view FFormat;
  std::vector<FormatArg> FArgs;
  // Index of the next argument to hand out; "index:" moves it, and it may lie past the end until
  // NextArg checks it.
  size_t FNext = 0;
};

}  // namespace

String Format(std::u16string_view format, std::initializer_list<FormatArg> args) {
  return Formatter(format, args).Run();
}

}  // namespace wz
