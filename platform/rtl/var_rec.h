/*
 * Carries one argument of a mixed-type list as a kind tag plus a variant, filled by whichever
 * implicit constructor overload resolution picks. A reader tests VType first and then calls the
 * accessor for that kind, since std::get throws std::bad_variant_access for another alternative.
 * Text and pointers are kept as views and addresses, so their source must outlive the value.
 */
#pragma once
#include <concepts>
#include <cstdint>
#include <string_view>
#include <variant>

#include "platform/rtl/currency.h"
#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

// One value of the platform's "array of const", with the kind it was passed as.
class TVarRec {
public:
  enum Kind {
    vtInteger,
    vtBoolean,
    vtChar,
    vtExtended,
    vtPointer,
    vtPChar,
    vtObject,
    vtClass,
    vtWideChar,
    vtPWideChar,
    vtAnsiString,
    vtCurrency,
    vtInt64,
    vtUnicodeString
  };

  // Integers wider than 4 bytes become vtInt64, and so does uint32_t, because 4000000000 would not
  // fit a signed 32-bit integer. An int16_t becomes vtInteger. The stored value is int64_t in both
  // cases.
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t> &&
           !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
      TVarRec(T v)  // NOLINT: values convert implicitly, as in the original
      : FKind(sizeof(T) > 4 || std::same_as<T, uint32_t> ? vtInt64 : vtInteger), FValue(static_cast<int64_t>(v)) {}
  TVarRec(bool v) : FKind(vtBoolean), FValue(v) {}                                              // NOLINT
  TVarRec(char v) : FKind(vtChar), FValue(v) {}                                                 // NOLINT
  TVarRec(char16_t v) : FKind(vtWideChar), FValue(v) {}                                         // NOLINT
  TVarRec(double v) : FKind(vtExtended), FValue(static_cast<long double>(v)) {}                 // NOLINT
  TVarRec(long double v) : FKind(vtExtended), FValue(v) {}                                      // NOLINT
  TVarRec(Currency v) : FKind(vtCurrency), FValue(v) {}                                         // NOLINT
  // A null pointer becomes empty text, so AsAnsi needs no null check.
  TVarRec(const char* v) : FKind(vtPChar), FValue(std::string_view(v ? v : "")) {}              // NOLINT
  TVarRec(const AnsiString& v) : FKind(vtAnsiString), FValue(std::string_view(v)) {}            // NOLINT
  TVarRec(const char16_t* v) : FKind(vtPWideChar), FValue(std::u16string_view(v ? v : u"")) {}  // NOLINT
  TVarRec(const String& v) : FKind(vtUnicodeString), FValue(std::u16string_view(v)) {}          // NOLINT
  TVarRec(std::u16string_view v) : FKind(vtUnicodeString), FValue(v) {}                         // NOLINT
  // A pointer to a TObject descendant also lands here, because conversion to a base pointer ranks
  // above conversion to const void*.
  TVarRec(const TObject* v) : FKind(vtObject), FValue(static_cast<const void*>(v)) {}           // NOLINT
  TVarRec(const TClassMeta* v) : FKind(vtClass), FValue(static_cast<const void*>(v)) {}         // NOLINT
  TVarRec(const void* v) : FKind(vtPointer), FValue(v) {}                                       // NOLINT

  Kind VType() const { return FKind; }
  // Serves both vtInteger and vtInt64.
  int64_t AsInt() const { return std::get<int64_t>(FValue); }
  bool AsBool() const { return std::get<bool>(FValue); }
  char AsChar() const { return std::get<char>(FValue); }
  char16_t AsWideChar() const { return std::get<char16_t>(FValue); }
  long double AsExtended() const { return std::get<long double>(FValue); }
  Currency AsCurrency() const { return std::get<Currency>(FValue); }
  std::string_view AsAnsi() const { return std::get<std::string_view>(FValue); }
  std::u16string_view AsUnicode() const { return std::get<std::u16string_view>(FValue); }
  const void* AsPointer() const { return std::get<const void*>(FValue); }
  // Objects, classes and plain pointers share the const void* alternative, so the variant cannot
  // catch a mix-up here; VType must be vtObject before this cast is used.
  const TObject* AsObject() const { return static_cast<const TObject*>(AsPointer()); }
  const TClassMeta* AsClass() const { return static_cast<const TClassMeta*>(AsPointer()); }

private:
  Kind FKind;
  std::variant<int64_t, bool, char, char16_t, long double, Currency, std::string_view, std::u16string_view, const void*>
      FValue;
};

}  // namespace wz
