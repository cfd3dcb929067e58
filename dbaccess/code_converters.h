#pragma once
#include <cstdint>
#include <string_view>

#include "platform/data/field.h"
#include "platform/rtl/string.h"

namespace wz {

// Coded columns: a stored one-character code is looked up in the kind's code string, whose
// positions are the indexes. FromField gives Default for NULL and for a code not in the string;
// ToCode raises ERangeError for an index past the string.
//
// X(name, codes) for the kinds with both routines.
#define WZ_CODE_KINDS(X)         \
  X(TimeDiv, u"12")              \
  X(BonusDiv, u"12")             \
  X(Sex, u"12#")                 \
  X(MenkyoDiv, u"12#")           \
  X(ZaisyokuDiv, u"01234")       \
  X(MemDiv, u"12345#")           \
  X(PayWay, u"123#")             \
  X(KakuteiType, u"12#")         \
  X(KakuteiPayWay, u"12#")       \
  X(RetireDiv, u"012#")          \
  X(TaxTableDiv, u"12345#")      \
  X(TaxPrice, u"12#")            \
  X(FuyouDiv, u"12")             \
  X(HaiguDecDiv, u"1234")        \
  X(KafuDiv, u"129")             \
  X(JigyoDiv, u"123")            \
  X(SupTani, u"1234")            \
  X(TukinWay, u"123")            \
  X(DepositItem, u"123#")        \
  X(FamilyFuyouDiv, u"12345679") \
  X(KisoFuyouDiv, u"123459")     \
  X(FamilyOldDiv, u"129")        \
  X(OutputDiv, u"1234")          \
  X(SupDiv, u"123#")             \
  X(BloodAbo, u"1234#")          \
  X(BloodRh, u"12#")             \
  X(AddressDiv, u"1234567#")     \
  X(LastSchool, u"12345679#")    \
  X(NTaxTukinDiv, u"12")         \
  X(Flag12, u"12")               \
  X(Flag19, u"19")               \
  X(KouseiType, u"12#")          \
  X(KaigoTaishou, u"0123")       \
  X(KoyouhoRest, u"123456")      \
  X(KoyouhoTanki, u"123")        \
  X(ShahoDiv, u"12#")            \
  X(FullTimeStaff, u"12#")       \
  X(YukyuPatternDiv, u"123")     \
  X(HakenDiv, u"12#")            \
  X(OtherPermissionDiv, u"12#")  \
  X(FamilyForeignerDiv, u"123#") \
  X(ItemKind, u"0123")           \
  X(KisoFuyouDiv2018, u"123459")

// Kinds that are only read.
#define WZ_CODE_KINDS_READ_ONLY(X) \
  X(ShiwakeRendo, u"12#")          \
  X(ShahoTiming, u"01234")         \
  X(YukyuGiveDiv, u"123")          \
  X(SwkSecUseDiv, u"12#")

// Kinds with an allowed set of indexes 0..7 (one bit each).
#define WZ_CODE_KINDS_WITH_SET(X) \
  X(PayDiv, u"0123#")             \
  X(HandicapDiv, u"1239")

namespace codes {
#define WZ_CODE_STRING(Name, Codes) inline constexpr std::u16string_view Name = Codes;
WZ_CODE_KINDS(WZ_CODE_STRING)
WZ_CODE_KINDS_READ_ONLY(WZ_CODE_STRING)
WZ_CODE_KINDS_WITH_SET(WZ_CODE_STRING)
inline constexpr std::u16string_view CalcCond = u"012345";
#undef WZ_CODE_STRING
}  // namespace codes

#define WZ_DECLARE_FROM_FIELD(Name, Codes) int32_t Name##FromField(const TField* field, int32_t Default);
#define WZ_DECLARE_TO_CODE(Name, Codes) String Name##ToCode(uint8_t index);
#define WZ_DECLARE_FROM_FIELD_SET(Name, Codes) \
  int32_t Name##FromField(const TField* field, int32_t Default, uint8_t allowed);
WZ_CODE_KINDS(WZ_DECLARE_FROM_FIELD)
WZ_CODE_KINDS(WZ_DECLARE_TO_CODE)
WZ_CODE_KINDS_READ_ONLY(WZ_DECLARE_FROM_FIELD)
WZ_CODE_KINDS_WITH_SET(WZ_DECLARE_FROM_FIELD_SET)
WZ_CODE_KINDS_WITH_SET(WZ_DECLARE_TO_CODE)
#undef WZ_DECLARE_FROM_FIELD
#undef WZ_DECLARE_TO_CODE
#undef WZ_DECLARE_FROM_FIELD_SET

String CalcCondToCode(uint8_t index);

// Kinds stored as small integers: ITEMATTRIBUTE (codes 0..11, allowed indexes 0..15) and
// CHOUSHUUKIND (codes 0..9).
int32_t ItemAttributeFromField(const TField* field, int32_t Default, uint16_t allowed);
int32_t ChoushuuKindFromField(const TField* field, int32_t Default);
int16_t ChoushuuKindToValue(uint8_t index);

// The lookups the converters share.
int32_t CodeFromField(const TField* field, int32_t Default, std::u16string_view codes);
String CodeAt(std::u16string_view codes, uint8_t index);

}  // namespace wz
