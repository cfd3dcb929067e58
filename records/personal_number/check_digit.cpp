/*
 * Tests each number by recomputing its check digit from the remaining digits; length and
 * characters are checked first, so the digit arithmetic can't run out of range.
 */
#include "records/personal_number/check_digit.h"

#include <algorithm>

namespace wz {

namespace {

bool AllDigits(const String& s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Pn: the n-th base digit counted from the right of the base.
int DigitFromRight(const String& base, int n) { return base[base.size() - size_t(n)] - u'0'; }

}  // namespace

bool TNRVCheckDigit::IsValidIndividualNumber(const String& number) {
  if (number.size() != 12 || !AllDigits(number)) return false;
  const String base = number.substr(0, 11);
  int sum = 0;
  // Weights run 2 to 7, then 2 to 6, from the right: 12345678901 sums to 212, remainder 3, check
  // digit 8.
  for (int n = 1; n <= 11; ++n) sum += DigitFromRight(base, n) * (n <= 6 ? n + 1 : n - 5);
  const int r = sum % 11;
  const int expected = r <= 1 ? 0 : 11 - r;
  return number[11] - u'0' == expected;
}

bool TNRVCheckDigit::IsValidCorporateNumber(const String& number) {
  if (number.size() != 13 || !AllDigits(number)) return false;
  const String base = number.substr(1);
  int sum = 0;
  for (int n = 1; n <= 12; ++n) sum += DigitFromRight(base, n) * (n % 2 == 1 ? 1 : 2);
  // The result lies between 1 and 9, so a leading 0 always fails.
  return number[0] - u'0' == 9 - sum % 9;
}

}  // namespace wz
