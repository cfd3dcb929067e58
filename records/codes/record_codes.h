#pragma once
// Record codes of the coded fields of the interface records. The record code of a value is its
// ordinal, which is also the position of its stored character in the column's code string; the
// tables are kept so that a code outside an enumeration always falls back to the caller's default.
#include <array>
#include <cstdint>

#include "dbaccess/db_common.h"
#include "platform/rtl/exception.h"

namespace wz {

enum TBonusDiv { bdSalary, bdBonus };
enum TTukinWay { twUnknown, twCar, twTrain };
enum TModel { mdlDemo, mdlMini, mdl1, mdl2, mdl3, mdl4, mdl5, mdlSaaS };

// A set of accepted ordinals 0 to 7, one bit each.
using TOrdinalSet = uint8_t;
constexpr TOrdinalSet OrdinalRange(int lo, int hi) {
  TOrdinalSet s = 0;
  for (int i = lo; i <= hi; ++i) s = static_cast<TOrdinalSet>(s | (1u << i));
  return s;
}
constexpr bool InOrdinalSet(TOrdinalSet s, int ordinal) { return ordinal >= 0 && ordinal < 8 && (s >> ordinal) & 1u; }

template <class E, int N>
struct TRecCodeTable {
  static constexpr int Count = N;
  static constexpr std::array<uint16_t, N> Codes = [] {
    std::array<uint16_t, N> a{};
    for (int i = 0; i < N; ++i) a[i] = static_cast<uint16_t>(i);
    return a;
  }();

  static uint16_t ToRecCode(E value) {
    const int ordinal = static_cast<int>(value);
    if (ordinal < 0 || ordinal >= N) throw ERangeError(u"Range check error");
    return Codes[ordinal];
  }
  static E FromRecCode(int16_t code, E Default) {
    for (int i = 0; i < N; ++i)
      if (Codes[i] == code) return static_cast<E>(i);
    return Default;
  }
  static E FromRecCode(int16_t code, E Default, TOrdinalSet allowed) {
    const E value = FromRecCode(code, Default);
    return InOrdinalSet(allowed, static_cast<int>(value)) ? value : Default;
  }
};

// Enumerations whose values carry no names of their own: a value is its record code. TBonusDiv and
// TTukinWay are the column helpers' own.
#define WZ_RECCODE_ENUMS(X) \
  X(ItemAttribute, 12)      \
  X(Sex, 3)                 \
  X(MenkyoDiv, 3)           \
  X(ZaisyokuDiv, 5)         \
  X(MemDiv, 6)              \
  X(PayWay, 4)              \
  X(KakuteiType, 3)         \
  X(KakuteiPayWay, 3)       \
  X(RetireDiv, 4)           \
  X(TaxPrice, 3)            \
  X(FuyouDiv, 2)            \
  X(HaiguDecDiv, 4)         \
  X(KafuDiv, 3)             \
  X(JigyoDiv, 3)            \
  X(PayDiv, 5)              \
  X(SupTani, 4)             \
  X(DepositItem, 4)         \
  X(FamilyFuyouDiv, 8)      \
  X(KisoFuyouDiv, 6)        \
  X(FamilyOldDiv, 3)        \
  X(HandicapDiv, 4)         \
  X(OutputDiv, 4)           \
  X(SupDiv, 4)              \
  X(BloodAbo, 5)            \
  X(BloodRh, 3)             \
  X(AddressDiv, 8)          \
  X(LastSchool, 9)          \
  X(NTaxTukinDiv, 2)        \
  X(Flag12, 2)              \
  X(Flag19, 2)              \
  X(KouseiType, 3)          \
  X(ChoushuuKind, 10)       \
  X(ShahoTiming, 5)         \
  X(KaigoTaishou, 4)        \
  X(KoyouhoRest, 6)         \
  X(KoyouhoTanki, 3)        \
  X(ShahoDiv, 3)            \
  X(FullTimeStaff, 3)       \
  X(YukyuPatternDiv, 3)     \
  X(HakenDiv, 3)            \
  X(OtherPermissionDiv, 3)  \
  X(FamilyForeignerDiv, 4)  \
  X(ItemKind, 4)            \
  X(KisoFuyouDiv2018, 6)

#define WZ_RECCODE_DECLARE_ENUM(Name, Count) enum T##Name : uint8_t{};
WZ_RECCODE_ENUMS(WZ_RECCODE_DECLARE_ENUM)
#undef WZ_RECCODE_DECLARE_ENUM

enum TTaxTableDiv : uint8_t { ttdKou, ttdOtu, ttdHei, ttdNonRegident, ttdNotTaxable, ttdUnknown };

// Every enumeration has its ToRecCode function.
#define WZ_RECCODE_ALL(X) \
  WZ_RECCODE_ENUMS(X)     \
  X(TaxTableDiv, 6)       \
  X(BonusDiv, 2)          \
  X(TukinWay, 3)

// Those that a writer turns back into values also have RecCodeTo; PayDiv and HandicapDiv take the
// set of ordinals their column accepts.
#define WZ_RECCODE_PLAIN(X) \
  X(BonusDiv, 2)            \
  X(TukinWay, 3)            \
  X(Sex, 3)                 \
  X(MenkyoDiv, 3)           \
  X(ZaisyokuDiv, 5)         \
  X(MemDiv, 6)              \
  X(PayWay, 4)              \
  X(KakuteiType, 3)         \
  X(KakuteiPayWay, 3)       \
  X(RetireDiv, 4)           \
  X(TaxTableDiv, 6)         \
  X(TaxPrice, 3)            \
  X(FuyouDiv, 2)            \
  X(HaiguDecDiv, 4)         \
  X(KafuDiv, 3)             \
  X(JigyoDiv, 3)            \
  X(SupTani, 4)             \
  X(DepositItem, 4)         \
  X(FamilyFuyouDiv, 8)      \
  X(KisoFuyouDiv, 6)        \
  X(FamilyOldDiv, 3)        \
  X(OutputDiv, 4)           \
  X(SupDiv, 4)              \
  X(BloodAbo, 5)            \
  X(BloodRh, 3)             \
  X(AddressDiv, 8)          \
  X(LastSchool, 9)          \
  X(NTaxTukinDiv, 2)        \
  X(Flag12, 2)              \
  X(Flag19, 2)              \
  X(KouseiType, 3)          \
  X(ChoushuuKind, 10)       \
  X(KaigoTaishou, 4)        \
  X(KoyouhoTanki, 3)        \
  X(ShahoDiv, 3)            \
  X(FullTimeStaff, 3)       \
  X(YukyuPatternDiv, 3)     \
  X(HakenDiv, 3)            \
  X(OtherPermissionDiv, 3)  \
  X(FamilyForeignerDiv, 4)  \
  X(KisoFuyouDiv2018, 6)
#define WZ_RECCODE_WITH_SET(X) \
  X(PayDiv, 5)                 \
  X(HandicapDiv, 4)

#define WZ_RECCODE_DECLARE_TO(Name, Count) \
  inline uint16_t Name##ToRecCode(T##Name value) { return TRecCodeTable<T##Name, Count>::ToRecCode(value); }
WZ_RECCODE_ALL(WZ_RECCODE_DECLARE_TO)
#undef WZ_RECCODE_DECLARE_TO

#define WZ_RECCODE_DECLARE_FROM(Name, Count)                          \
  inline T##Name RecCodeTo##Name(int16_t code, T##Name Default) {     \
    return TRecCodeTable<T##Name, Count>::FromRecCode(code, Default); \
  }
WZ_RECCODE_PLAIN(WZ_RECCODE_DECLARE_FROM)
#undef WZ_RECCODE_DECLARE_FROM

#define WZ_RECCODE_DECLARE_FROM_SET(Name, Count)                                       \
  inline T##Name RecCodeTo##Name(int16_t code, T##Name Default, TOrdinalSet allowed) { \
    return TRecCodeTable<T##Name, Count>::FromRecCode(code, Default, allowed);         \
  }
WZ_RECCODE_WITH_SET(WZ_RECCODE_DECLARE_FROM_SET)
#undef WZ_RECCODE_DECLARE_FROM_SET

}  // namespace wz
