#pragma once
// Checks of the pointer arguments of exports, made before an export reads or writes anything.
//
//   bool WZSTAFF_GETSTAFFREC(int32_t ID, TWZ_STAFF_Rec* Rec) {
//     TWZ_STAFF_Rec& rec = Required(Rec, "Rec");  // EArgumentNilException when Rec is null
//     ...
//
// Check every pointer that the export needs before its first call into the library, so that a null
// one changes nothing. Pointers that the interface lets be null (text in, guarded lists, dates that
// mean "none") are not checked; the export header says so beside each.
#include <source_location>

namespace wz {

// Raises EArgumentNilException "<export> の引数 <argument> が NULL です"; `function` is the
// compiler's name of the export (its signature is cut off).
[[noreturn]] void RaiseNullArgument(const char* argument, const char* function);

template <class T>
T& Required(T* pointer, const char* argument, std::source_location where = std::source_location::current()) {
  if (pointer == nullptr) RaiseNullArgument(argument, where.function_name());
  return *pointer;
}

// The host's buffer of a text-out argument (the address of its pointer variable): neither the
// variable nor the buffer it names may be null.
inline char16_t* RequiredBuffer(char16_t** text, const char* argument,
                                std::source_location where = std::source_location::current()) {
  char16_t* buffer = Required(text, argument, where);
  if (buffer == nullptr) RaiseNullArgument(argument, where.function_name());
  return buffer;
}

}  // namespace wz
