#pragma once
#include <compare>
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

// Fixed-point money: an int64 count of 1/10,000. All arithmetic is exact with 128-bit
// intermediates; results are rounded half to even to four decimals; overflow raises EOverflow.
class Currency {
public:
  static constexpr int64_t Scale = 10000;

  constexpr Currency() = default;
  constexpr Currency(int v) : FValue(static_cast<int64_t>(v) * Scale) {}  // NOLINT: integers convert freely
  constexpr Currency(int64_t v) : FValue(Scaled(v)) {}                    // NOLINT

  static constexpr Currency FromRaw(int64_t raw) {
    Currency c;
    c.FValue = raw;
    return c;
  }
  // Nearest value, ties to even; non-finite or out-of-range input raises EOverflow.
  static Currency FromDouble(long double v);
  // value / 10^scale, rounded half to even to four decimals (scale may exceed 4).
  static Currency FromScaled(int64_t value, int scale);

  constexpr int64_t Raw() const { return FValue; }
  long double ToExtended() const { return static_cast<long double>(FValue) / Scale; }
  double ToDouble() const { return static_cast<double>(ToExtended()); }
  // Integer part towards zero / rounded half to even.
  int64_t Trunc() const { return FValue / Scale; }
  int64_t Round() const;

  Currency operator-() const;
  Currency& operator+=(Currency o);
  Currency& operator-=(Currency o);
  Currency& operator*=(Currency o);
  Currency& operator/=(Currency o);
  friend Currency operator+(Currency a, Currency b) { return a += b; }
  friend Currency operator-(Currency a, Currency b) { return a -= b; }
  friend Currency operator*(Currency a, Currency b) { return a *= b; }
  friend Currency operator/(Currency a, Currency b) { return a /= b; }
  friend constexpr bool operator==(Currency a, Currency b) { return a.FValue == b.FValue; }
  friend constexpr auto operator<=>(Currency a, Currency b) { return a.FValue <=> b.FValue; }

private:
  // v x 10,000; beyond the range EOverflow, as for every other operation.
  static constexpr int64_t Scaled(int64_t v) {
    int64_t r = 0;
    if (__builtin_mul_overflow(v, Scale, &r)) RaiseOverflow();
    return r;
  }
  [[noreturn]] static void RaiseOverflow();

  int64_t FValue = 0;
};

// a * b / c computed exactly and rounded half to even (the per-mille premium formula and the like).
Currency MulDiv(Currency a, Currency b, Currency c);

// Delphi text forms: CurrToStr gives the shortest decimal text ("1.5", "-3", "0.0001").
String CurrToStr(Currency v);
// Accepts optional sign, digits, one '.', up to four decimals (more are rounded half to even),
// surrounding blanks; anything else raises EConvertError "'x' is not a valid floating point value".
Currency StrToCurr(const String& s);
bool TryStrToCurr(const String& s, Currency& out);

}  // namespace wz
