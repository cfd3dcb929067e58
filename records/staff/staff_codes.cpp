/*
 * Converts coded columns between their stored form and record codes, with TRecCodeKind choosing
 * the converter family. Reading goes from the field to an enumeration value and on to the record
 * code; writing goes the opposite way and ends in text. Two lists of family names generate the
 * cases of both switches, so a name added to a list is handled in both directions. The families
 * written out by hand can be read here but have no text form, and ChoushuuKind has a separate
 * writer that yields a number.
 */
#include "records/staff/staff_codes.h"

#include "dbaccess/code_converters.h"
#include "platform/rtl/exception.h"

namespace wz {

// Families whose converters take no set of accepted ordinals.
#define WZ_STAFF_PLAIN_CODES(X)                                                                                        \
  X(Flag12)                                                                                                            \
  X(ZaisyokuDiv)                                                                                                       \
  X(Sex)                                                                                                               \
  X(MenkyoDiv) X(TaxTableDiv) X(TaxPrice) X(MemDiv) X(FullTimeStaff) X(RetireDiv) X(PayWay) X(FuyouDiv) X(HaiguDecDiv) \
      X(Flag19) X(KafuDiv) X(KouseiType) X(KaigoTaishou) X(KakuteiType) X(KakuteiPayWay) X(JigyoDiv) X(KoyouhoTanki)   \
          X(NTaxTukinDiv) X(SupTani) X(TukinWay) X(BloodAbo) X(BloodRh) X(AddressDiv) X(LastSchool) X(YukyuPatternDiv) \
              X(HakenDiv) X(OtherPermissionDiv) X(FamilyFuyouDiv) X(KisoFuyouDiv) X(FamilyOldDiv) X(OutputDiv)         \
                  X(ShahoDiv) X(FamilyForeignerDiv) X(KisoFuyouDiv2018) X(SupDiv) X(DepositItem) X(BonusDiv)
// These two families receive the caller's set of accepted ordinals in both directions; the other
// kinds ignore the argument.
#define WZ_STAFF_SET_CODES(X) X(PayDiv) X(HandicapDiv)

int16_t CodeFieldToRecCode(TRecCodeKind kind, const TField& field, int Default, TOrdinalSet allowed) {
  switch (kind) {
// The name is pasted into every identifier: X(Sex) becomes case ckSex, which calls SexFromField,
// casts to TSex and calls SexToRecCode. A family can join the list only if all its names follow
// this pattern.
#define WZ_READ_PLAIN(Name) \
  case ck##Name: return static_cast<int16_t>(Name##ToRecCode(static_cast<T##Name>(Name##FromField(&field, Default))));
    WZ_STAFF_PLAIN_CODES(WZ_READ_PLAIN)
#undef WZ_READ_PLAIN
#define WZ_READ_SET(Name) \
  case ck##Name:          \
    return static_cast<int16_t>(Name##ToRecCode(static_cast<T##Name>(Name##FromField(&field, Default, allowed))));
    WZ_STAFF_SET_CODES(WZ_READ_SET)
#undef WZ_READ_SET
    case ckChoushuuKind:
      return static_cast<int16_t>(
          ChoushuuKindToRecCode(static_cast<TChoushuuKind>(ChoushuuKindFromField(&field, Default))));
    // The mask 0x0FFF has bits 0 to 11 set, one for each accepted ordinal.
    case ckItemAttribute:
      // Twelve attributes, more than the one-byte set of the field map holds.
      return static_cast<int16_t>(ItemAttributeToRecCode(
          static_cast<TItemAttribute>(ItemAttributeFromField(&field, Default, uint16_t{0x0FFF}))));
    case ckItemKind:
      return static_cast<int16_t>(ItemKindToRecCode(static_cast<TItemKind>(ItemKindFromField(&field, Default))));
    case ckShahoTiming:
      return static_cast<int16_t>(
          ShahoTimingToRecCode(static_cast<TShahoTiming>(ShahoTimingFromField(&field, Default))));
    case ckKoyouhoRest:
      return static_cast<int16_t>(
          KoyouhoRestToRecCode(static_cast<TKoyouhoRest>(KoyouhoRestFromField(&field, Default))));
    case ckNone: break;
  }
  // Reached for ckNone and for a kind without a case. A column mapped to no family therefore
  // raises instead of passing for the default.
  throw ERangeError(u"Range check error");
}

String RecCodeToStoredCode(TRecCodeKind kind, int16_t code, int Default, TOrdinalSet allowed) {
  switch (kind) {
#define WZ_WRITE_PLAIN(Name) \
  case ck##Name: return Name##ToCode(static_cast<uint8_t>(RecCodeTo##Name(code, static_cast<T##Name>(Default))));
    WZ_STAFF_PLAIN_CODES(WZ_WRITE_PLAIN)
#undef WZ_WRITE_PLAIN
#define WZ_WRITE_SET(Name) \
  case ck##Name:           \
    return Name##ToCode(static_cast<uint8_t>(RecCodeTo##Name(code, static_cast<T##Name>(Default), allowed)));
    WZ_STAFF_SET_CODES(WZ_WRITE_SET)
#undef WZ_WRITE_SET
    case ckChoushuuKind:
    // Asking for the text of one of these kinds ends in the range error below, so nothing is
    // stored under a made-up code.
    case ckItemAttribute:
    case ckItemKind:
    case ckShahoTiming:
    case ckKoyouhoRest:
    case ckNone: break;
  }
  throw ERangeError(u"Range check error");
}

int16_t ChoushuuKindRecCodeToValue(int16_t code, int Default) {
  return ChoushuuKindToValue(static_cast<uint8_t>(RecCodeToChoushuuKind(code, static_cast<TChoushuuKind>(Default))));
}

}  // namespace wz
