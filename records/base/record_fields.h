#pragma once
// Moving values between the library's types and the interface records' fields.
#include <cstddef>
#include <cstring>

#include "platform/rtl/currency.h"
#include "platform/rtl/string.h"
#include "wzeinfo/record_types.h"

namespace wz {

inline Currency FromRecCurr(TWzCurrency c) { return Currency::FromRaw(c.Raw); }
inline TWzCurrency ToRecCurr(Currency c) { return TWzCurrency{c.Raw()}; }

// A text the host passes in; a null pointer is the empty text.
inline String TextIn(const char16_t* text) { return text == nullptr ? String() : String(text); }

// Copies at most capacity - 1 characters and the terminator into a buffer of capacity characters.
inline void CopyTextOut(char16_t* buffer, size_t capacity, std::u16string_view text) {
  if (buffer == nullptr || capacity == 0) return;
  size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
  if (n > 0) std::memcpy(buffer, text.data(), n * sizeof(char16_t));
  buffer[n] = u'\0';
}

// A TStrN field: the text cut to N characters and terminated.
template <size_t N>
void SetStrField(char16_t (&field)[N], std::u16string_view text) {
  CopyTextOut(field, N, text);
}

// The text of a field up to its first zero.
template <size_t N>
String StrField(const char16_t (&field)[N]) {
  size_t n = 0;
  while (n < N && field[n] != u'\0') ++n;
  return String(field, n);
}

}  // namespace wz
