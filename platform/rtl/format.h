#pragma once
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <variant>

#include "platform/rtl/currency.h"
#include "platform/rtl/string.h"

namespace wz {

// One argument of Format, as the platform's "array of const" carries it.
class FormatArg {
public:
  struct Int {
    int64_t Value;
    bool Wide;  // 64-bit source: %u and %x use all 64 bits
  };
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char16_t> && !std::same_as<T, char> &&
           !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
      FormatArg(T v)  // NOLINT: arguments convert implicitly, as in the original
      : FValue(Int{static_cast<int64_t>(v), sizeof(T) > 4}) {}
  FormatArg(float v) : FValue(static_cast<long double>(v)) {}       // NOLINT
  FormatArg(double v) : FValue(static_cast<long double>(v)) {}      // NOLINT
  FormatArg(long double v) : FValue(v) {}                           // NOLINT
  FormatArg(Currency v) : FValue(v) {}                              // NOLINT
  FormatArg(const String& v) : FValue(std::u16string_view(v)) {}    // NOLINT
  FormatArg(std::u16string_view v) : FValue(v) {}                   // NOLINT
  FormatArg(const char16_t* v) : FValue(std::u16string_view(v)) {}  // NOLINT
  FormatArg(char16_t v) : FValue(v) {}                              // NOLINT
  FormatArg(const void* v) : FValue(v) {}                           // NOLINT
  FormatArg(bool) = delete;  // the platform rejects Booleans; make it a compile error

  using Value = std::variant<Int, long double, Currency, std::u16string_view, char16_t, const void*>;
  const Value& Get() const { return FValue; }

private:
  Value FValue;
};

// The platform's Format: "%" [index ":"] ["-"] [width] ["." precision] type, with types
// d u e f g n m p s x (either case) and "*" for width or precision taken from the arguments.
// A bad directive or a mismatched argument raises EConvertError.
String Format(std::u16string_view format, std::initializer_list<FormatArg> args);
template <class... A>
String Format(std::u16string_view format, const A&... args) {
  return Format(format, {FormatArg(args)...});
}

}  // namespace wz
