/*
 * Rounds or cuts numbers by editing their decimal text, and converts small pieces of text
 * leniently.
 */
#include "dbaccess/number_routines.h"

#include <cmath>

#include "platform/rtl/number_text.h"

namespace wz::WZInfo_Func {

namespace {

// Rounding adds 5 at the digit to be dropped, away from zero, and then cuts. At -2, 1.26 becomes
// 1.31 and is cut to 1.3; at +2, 1250 becomes 1300, while 1249 becomes 1299 and is cut to 1200.
Extended AtDigit(int digits, Extended value, bool round) {
  if (digits == 0) digits = -1;
  if (digits < 0) {
    const int n = -digits;
    if (round) {
      Extended step = 1;
      for (int i = 0; i < n; ++i) step *= 0.1L;
      value = value > 0 ? value + 5 * step : value - 5 * step;
    }
    String text = FormatFloat(u"0.##################", value);
    size_t point = text.find(u'.');
    if (point != String::npos && text.size() - point - 1 >= static_cast<size_t>(n)) text.resize(point + 1 + (n - 1));
    return StrToFloat(text);
  }
  const int n = digits;
  value = std::trunc(value);
  if (round) {
    Extended step = 1;
    for (int i = 1; i < n; ++i) step *= 10;
    value = value > 0 ? value + 5 * step : value - 5 * step;
  }
  // The format forces one decimal, so a point is found for whole numbers too.
  String text = FormatFloat(u"0.0#################", value);
  size_t point = text.find(u'.');  // 0-based: the integer part has `point` characters
  if (point != String::npos && point >= static_cast<size_t>(n))
    text = text.substr(0, point - n) + String(n, u'0');
  else
    text = u"0";
  // -3 rounded at +2 becomes -53 and then "-00"; returning 0 here avoids a negative zero.
  if (text == u"-" + String(n, u'0')) return 0;
  return StrToFloat(text);
}

}  // namespace

Extended RoundAtDigit(int digits, Extended value) { return AtDigit(digits, value, true); }
Extended TruncAtDigit(int digits, Extended value) { return AtDigit(digits, value, false); }

int32_t StrToIntOrZero(const String& s) {
  int32_t v;
  return TryStrToInt(s, v) ? v : 0;
}

// The backslash shares its code with the yen sign in Japanese character sets. One is removed at
// most.
void CutTrailingYen(String& s) {
  if (!s.empty() && s.back() == u'\\') s.pop_back();
}

}  // namespace wz::WZInfo_Func
