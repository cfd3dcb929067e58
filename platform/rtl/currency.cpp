/*
 * Implements fixed-point money on raw counts of 1/10,000. Each operation widens to 128 bits,
 * rescales through DivRoundEven where the scale changes, and narrows through Checked, so a result
 * is rounded once and never wraps. The text functions work on the raw count too and do not pass
 * through floating point.
 */
#include "platform/rtl/currency.h"

#include <cmath>
#include <limits>

#include "platform/rtl/exception.h"

namespace wz {

namespace {

using i128 = __int128;

int64_t Checked(i128 v) {
  if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
    throw EOverflow(u"Floating point overflow");
  return static_cast<int64_t>(v);
}

// n / d rounded half to even; d != 0.
i128 DivRoundEven(i128 n, i128 d) {
  // A positive divisor lets the sign of n alone give the direction of rounding.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  i128 q = n / d;
  i128 r = n % d;
  if (r < 0) r = -r;
  i128 twice = r * 2;
  // The step follows n, not q, since q may be 0: -7/10 has q = 0 and must give -1. On a tie only
  // an odd q moves: 25/10 stays 2, 35/10 becomes 4.
  if (twice > d || (twice == d && (q % 2 != 0))) q += (n < 0) ? -1 : 1;
  return q;
}

}  // namespace

void Currency::RaiseOverflow() { throw EOverflow(u"Floating point overflow"); }

Currency Currency::FromDouble(long double v) {
  long double scaled = v * Scale;
  // Tested before the cast, because converting an out-of-range floating value to int64_t is
  // undefined.
  if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2233720368547758e18L) throw EOverflow(u"Floating point overflow");
  long double r = std::nearbyintl(scaled);  // default rounding mode: ties to even
  return FromRaw(static_cast<int64_t>(r));
}

Currency Currency::FromScaled(int64_t value, int scale) {
  i128 v = value;
  if (scale <= 4) {
    for (int i = scale; i < 4; ++i) v *= 10;
    return FromRaw(Checked(v));
  }
  i128 d = 1;
  // Only the digits beyond four are divided away: 1234550 with scale 6 is 12345.5 raw units, which
  // rounds to 12346, or 1.2346.
  for (int i = 4; i < scale; ++i) d *= 10;
  return FromRaw(Checked(DivRoundEven(v, d)));
}

int64_t Currency::Round() const { return static_cast<int64_t>(DivRoundEven(FValue, Scale)); }

Currency Currency::operator-() const { return FromRaw(Checked(-static_cast<i128>(FValue))); }

Currency& Currency::operator+=(Currency o) {
  FValue = Checked(static_cast<i128>(FValue) + o.FValue);
  return *this;
}
Currency& Currency::operator-=(Currency o) {
  FValue = Checked(static_cast<i128>(FValue) - o.FValue);
  return *this;
}
Currency& Currency::operator*=(Currency o) {
  // The product carries the scale twice, so one is divided out: 1.5 * 2 is 15000 * 20000 / 10000 =
  // 30000.
  FValue = Checked(DivRoundEven(static_cast<i128>(FValue) * o.FValue, Scale));
  return *this;
}
Currency& Currency::operator/=(Currency o) {
  if (o.FValue == 0) throw EZeroDivide(u"Division by zero");
  // Scaling the dividend first keeps four decimals in the quotient: 1 / 3 gives raw 3333.
  FValue = Checked(DivRoundEven(static_cast<i128>(FValue) * Scale, o.FValue));
  return *this;
}

Currency MulDiv(Currency a, Currency b, Currency c) {
  if (c.Raw() == 0) throw EZeroDivide(u"Division by zero");
  // The product stays unrounded until the division. 0.0001 * 0.5 / 0.5 gives 0.0001 here, while
  // separate operators would round the product to 0 first.
  i128 n = static_cast<i128>(a.Raw()) * b.Raw();
  return Currency::FromRaw(Checked(DivRoundEven(n, c.Raw())));
}

String CurrToStr(Currency v) {
  int64_t raw = v.Raw();
  bool neg = raw < 0;
  // Negated in 128 bits, as the lowest int64 has no positive counterpart.
  unsigned __int128 mag = neg ? -static_cast<i128>(raw) : raw;
  auto whole = static_cast<uint64_t>(mag / Currency::Scale);
  auto frac = static_cast<unsigned>(mag % Currency::Scale);
  std::string s = (neg ? "-" : "") + std::to_string(whole);
  if (frac != 0) {
    // Adding 10000 and dropping the leading 1 keeps inner zeros: 50 becomes "0050", then "005".
    std::string f = std::to_string(frac + 10000).substr(1);
    while (!f.empty() && f.back() == '0') f.pop_back();
    s += "." + f;
  }
  return AsciiToString(s);
}

bool TryStrToCurr(const String& s, Currency& out) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
  while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
  if (b == e) return false;
  bool neg = false;
  if (s[b] == u'-' || s[b] == u'+') {
    neg = s[b] == u'-';
    ++b;
  }
  // Four decimals are kept exactly; of the rest only the first digit and whether any other is
  // non-zero matter for the rounding, so any number of decimals is read.
  i128 value = 0;
  int decimals = 0;
  int roundDigit = -1;
  bool sticky = false;
  bool dot = false, digits = false;
  for (size_t i = b; i < e; ++i) {
    char16_t c = s[i];
    if (c == u'.' && !dot) {
      dot = true;
    } else if (c >= u'0' && c <= u'9') {
      digits = true;
      if (!dot || decimals < 4) {
        // Bounds value so that neither this step nor the later scaling by up to 10,000 can
        // overflow 128 bits.
        if (value > (static_cast<i128>(1) << 100)) return false;
        value = value * 10 + (c - u'0');
        if (dot) ++decimals;
      } else if (roundDigit < 0) {
        roundDigit = c - u'0';
      } else if (c != u'0') {
        sticky = true;
      }
    } else {
      return false;
    }
  }
  if (!digits) return false;
  i128 raw = value;
  for (int i = decimals; i < 4; ++i) raw *= 10;
  // "1.00005" stays 1, "1.000051" becomes 1.0001 through sticky, and "1.00015" becomes 1.0002
  // because 10001 is odd.
  if (roundDigit > 5 || (roundDigit == 5 && (sticky || raw % 2 != 0))) ++raw;  // half to even
  if (neg) raw = -raw;
  // Checked after the sign is applied, so the lowest int64 is accepted. On any failure out keeps
  // its old value.
  if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min()) return false;
  out = Currency::FromRaw(static_cast<int64_t>(raw));
  return true;
}

Currency StrToCurr(const String& s) {
  Currency c;
  if (!TryStrToCurr(s, c)) throw EConvertError(u"'" + s + u"' is not a valid floating point value");
  return c;
}

}  // namespace wz
