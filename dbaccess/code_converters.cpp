/*
 * Translates coded columns into zero-based indexes and back. The macros stamp out one thin routine
 * per kind and direction from the lists in the header, all ending in CodeFromField or CodeAt,
 * while the small-integer kinds read through SmallIntFromField. Inside, kCodeNotFound marks a
 * failed lookup until the caller's Default takes its place.
 */
#include "dbaccess/code_converters.h"

#include "dbaccess/db_common.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/number_text.h"

namespace wz {

namespace {

constexpr int16_t kItemAttributes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr int16_t kChoushuuKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

int32_t SmallIntFromField(const TField* field, int32_t Default, const int16_t* values, int count) {
  if (field->IsNull()) return Default;
  int32_t v = field->AsInteger();
  // Checked before narrowing: 65536 cast to 16 bits would become 0 and pass for a real code.
  if (v < INT16_MIN || v > INT16_MAX) throw ERangeError(u"Range check error");
  int32_t index = IndexOfSmallInt(static_cast<int16_t>(v), values, count - 1);
  return index == kCodeNotFound ? Default : index;
}

bool InSet(uint32_t allowed, int bits, int32_t index) {
  // The bounds come first because kCodeNotFound is negative and must not be used as a shift count.
  // With allowed = 5 (binary 101) the indexes 0 and 2 pass and 1 fails.
  return index >= 0 && index < bits && ((allowed >> index) & 1u) != 0;
}

}  // namespace

int32_t CodeFromField(const TField* field, int32_t Default, std::u16string_view codes) {
  if (field->IsNull()) return Default;
  // The lookup takes the last position, not the length: "129" passes 2, and a stored "9" gives
  // index 2.
  int32_t index = IndexOfCodeChar(field->AsString(), codes.data(), static_cast<int>(codes.size()) - 1);
  return index == kCodeNotFound ? Default : index;
}

String CodeAt(std::u16string_view codes, uint8_t index) {
  if (index >= codes.size())
    throw ERangeError(u"Code index " + IntToStr(index) + u" is outside the codes \"" + String(codes) + u"\"");
  return String(1, codes[index]);
}

#define WZ_DEFINE_FROM_FIELD(Name, Codes) \
  int32_t Name##FromField(const TField* field, int32_t Default) { return CodeFromField(field, Default, codes::Name); }
#define WZ_DEFINE_TO_CODE(Name, Codes) \
  String Name##ToCode(uint8_t index) { return CodeAt(codes::Name, index); }
// NULL, an unknown code and a disallowed index all end in Default, since kCodeNotFound fails
// InSet.
#define WZ_DEFINE_FROM_FIELD_SET(Name, Codes)                                      \
  int32_t Name##FromField(const TField* field, int32_t Default, uint8_t allowed) { \
    int32_t index = CodeFromField(field, kCodeNotFound, codes::Name);              \
    return InSet(allowed, 8, index) ? index : Default;                             \
  }
WZ_CODE_KINDS(WZ_DEFINE_FROM_FIELD)
WZ_CODE_KINDS(WZ_DEFINE_TO_CODE)
WZ_CODE_KINDS_READ_ONLY(WZ_DEFINE_FROM_FIELD)
WZ_CODE_KINDS_WITH_SET(WZ_DEFINE_FROM_FIELD_SET)
WZ_CODE_KINDS_WITH_SET(WZ_DEFINE_TO_CODE)
#undef WZ_DEFINE_FROM_FIELD
#undef WZ_DEFINE_TO_CODE
#undef WZ_DEFINE_FROM_FIELD_SET

String CalcCondToCode(uint8_t index) { return CodeAt(codes::CalcCond, index); }

int32_t ItemAttributeFromField(const TField* field, int32_t Default, uint16_t allowed) {
  // There are 12 codes, so bits 12 to 15 of allowed never match.
  int32_t index = SmallIntFromField(field, kCodeNotFound, kItemAttributes, 12);
  return InSet(allowed, 16, index) ? index : Default;
}

int32_t ChoushuuKindFromField(const TField* field, int32_t Default) {
  return SmallIntFromField(field, Default, kChoushuuKinds, 10);
}

int16_t ChoushuuKindToValue(uint8_t index) {
  // The top bit is dropped before the range check, so 0x83 counts as 3.
  index &= 0x7F;
  if (index >= 10) throw ERangeError(u"Code index " + IntToStr(index) + u" is outside the CHOUSHUUKIND codes");
  return kChoushuuKinds[index];
}

}  // namespace wz
