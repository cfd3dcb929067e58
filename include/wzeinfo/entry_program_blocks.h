/*
 * Lays out two memory blocks, one per entry program, that serve for both the request and the
 * answer. Both start with the same three integers, but the department name, Result and Mode lie at
 * different offsets, so code for one block cannot read them from the other. The gaps are declared
 * as members, which leaves no hidden padding and lets an ordinary value-initialisation zero them.
 * Their names carry their byte offset, and the asserts hold the positions both programs rely on.
 */
#pragma once
// The shared-memory blocks through which the library hands a department's insurance settings to
// the suite's entry programs and reads their changes back. Little-endian; texts are zero-terminated
// UTF-16 (TStrN: N characters and the terminator); dates yyyymmdd; amounts TWzCurrency; every gap
// is zero. The entry program writes its answer into Result before it ends.
#include <cstddef>
#include <cstdint>

#include "wzeinfo/record_types.h"

namespace wz {

// Block "WZMEMORY_ENTROU": labour and employment insurance ("WzRouho.EXE").
struct TWZMemory_EntRou {
  int32_t CallSide;
  int32_t WZ_CD;
  int32_t KanyoCD;
  // The fields from here to GAISANHOKENRYO keep the order of TWZ_CLSS_Rec but not one fixed
  // distance: SECCUSTOM moves from 456 to 12 (444 bytes), ROUSAIHOPER from 552 to 104 (448). They
  // have to be copied field by field.
  int32_t SECCUSTOM;
  int32_t KOYOUHOENTDIV;
  TStr2 ROUHONOTODOUFU;
  TStr1 ROUHONOSYOSYO;
  TStr2 ROUHONOKANKATU;
  TStr6 ROUHONOKIKAN;
  TStr3 ROUHONOEDABAN;
  // ROUHONOEDABAN ends at 50 + 8 = 58; two bytes bring the next integer to 60.
  uint8_t Gap58[2];
  int32_t HOKENDATE;
  TStr4 KOYOUHONO1;
  TStr6 KOYOUHONO2;
  TStr1 KOYOUHONO3;
  int32_t KOYOUHOCALCWAY;
  int32_t KOYOUHOTASKDIV;
  int32_t ROUSAIHOENTDIV;
  TWzCurrency ROUSAIHOPER;
  TWzCurrency ROUSAIHONEWPER;
  int32_t ROUSAIHOKENDATE;
  // Fills 124 to 127, so that the 8-byte amount starts at 128.
  uint8_t Gap124[4];
  TWzCurrency GAISANHOKENRYO;
  TStr24 CLSS_NM;
  uint16_t Result;
  // This gap is not needed for alignment: Mode could stand at 188, a multiple of 4. Without these
  // bytes it would move there from 192 and the asserts below would fail.
  uint8_t Gap188[4];
  int32_t Mode;  // 1; 2 for a department handed over while its update flag is set
  int32_t KOYOUHOUSE200210;
  int32_t KOYOUHOREST;
  // Fills 204 to 207 before the three amounts, which end the block at 232.
  uint8_t Gap204[4];
  TWzCurrency ISHIWATAKYOPER;
  TWzCurrency KOYOUHOPERALL;
  TWzCurrency KOYOUHOPERSTAFF;
};
static_assert(sizeof(TWZMemory_EntRou) == 232);
static_assert(offsetof(TWZMemory_EntRou, WZ_CD) == 4);
static_assert(offsetof(TWZMemory_EntRou, KanyoCD) == 8);
static_assert(offsetof(TWZMemory_EntRou, SECCUSTOM) == 12);
static_assert(offsetof(TWZMemory_EntRou, KOYOUHOENTDIV) == 16);
static_assert(offsetof(TWZMemory_EntRou, ROUHONOTODOUFU) == 20);
static_assert(offsetof(TWZMemory_EntRou, ROUHONOSYOSYO) == 26);
static_assert(offsetof(TWZMemory_EntRou, ROUHONOKANKATU) == 30);
static_assert(offsetof(TWZMemory_EntRou, ROUHONOKIKAN) == 36);
static_assert(offsetof(TWZMemory_EntRou, ROUHONOEDABAN) == 50);
static_assert(offsetof(TWZMemory_EntRou, HOKENDATE) == 60);
static_assert(offsetof(TWZMemory_EntRou, KOYOUHONO1) == 64);
static_assert(offsetof(TWZMemory_EntRou, KOYOUHONO2) == 74);
static_assert(offsetof(TWZMemory_EntRou, KOYOUHONO3) == 88);
static_assert(offsetof(TWZMemory_EntRou, KOYOUHOCALCWAY) == 92);
static_assert(offsetof(TWZMemory_EntRou, KOYOUHOTASKDIV) == 96);
static_assert(offsetof(TWZMemory_EntRou, ROUSAIHOENTDIV) == 100);
static_assert(offsetof(TWZMemory_EntRou, ROUSAIHOPER) == 104);
static_assert(offsetof(TWZMemory_EntRou, ROUSAIHONEWPER) == 112);
static_assert(offsetof(TWZMemory_EntRou, ROUSAIHOKENDATE) == 120);
static_assert(offsetof(TWZMemory_EntRou, GAISANHOKENRYO) == 128);
static_assert(offsetof(TWZMemory_EntRou, CLSS_NM) == 136);
static_assert(offsetof(TWZMemory_EntRou, Result) == 186);
static_assert(offsetof(TWZMemory_EntRou, Mode) == 192);
static_assert(offsetof(TWZMemory_EntRou, KOYOUHOUSE200210) == 196);
static_assert(offsetof(TWZMemory_EntRou, KOYOUHOREST) == 200);
static_assert(offsetof(TWZMemory_EntRou, ISHIWATAKYOPER) == 208);
static_assert(offsetof(TWZMemory_EntRou, KOYOUHOPERALL) == 216);
static_assert(offsetof(TWZMemory_EntRou, KOYOUHOPERSTAFF) == 224);

// Block "WZMEMORY_ENTKKENPO": health insurance ("WzKKenpo.EXE").
struct TWZMemory_EntKKenpo {
  int32_t CallSide;
  int32_t WZ_CD;
  int32_t KanyoCD;
  TStr24 CLSS_NM;
  uint16_t Result;
  // As in the other block, alignment does not ask for these bytes. Mode would fit at 64, and the
  // gap holds it at 68.
  uint8_t Gap64[4];
  int32_t Mode;
  // From here to KKENPONO each field lies 552 bytes before its place in TWZ_CLSS_Rec, for example
  // 624 becomes 72 and 750 becomes 198.
  TWzBoolean KKENPOCUSTOM;
  uint8_t Gap73[3];
  int32_t KKENPOSEKOUDATE;
  int32_t KKENPOTODOFUCD;
  uint8_t Gap84[4];
  TWzCurrency SECKKENPOCOPER;
  TWzCurrency SECKKENPOJYUPER;
  TWzCurrency SECKKENPOTOKCOPER;
  TWzCurrency SECKKENPOTOKJYUPER;
  int32_t OLDKKENPOSEKOUDATE;
  int32_t OLDKKENPOTODOFUCD;
  TWzCurrency OLDSECKKENPOCOPER;
  TWzCurrency OLDSECKKENPOJYUPER;
  TWzCurrency OLDSECKKENPOTOKCOPER;
  TWzCurrency OLDSECKKENPOTOKJYUPER;
  TWzBoolean KKENPOENTDIV;
  // The flag takes one byte at 160, and UTF-16 text needs an even offset, so KKENPOL starts at
  // 162.
  uint8_t Gap161[1];
  TStr8 KKENPOL;
  TStr8 KKENPOR;
  TStr6 KKENPONO;
  // The last text ends at 198 + 14 = 212; four bytes complete the size to 216, a multiple of 8.
  uint8_t Gap212[4];
};
static_assert(sizeof(TWZMemory_EntKKenpo) == 216);
static_assert(offsetof(TWZMemory_EntKKenpo, WZ_CD) == 4);
static_assert(offsetof(TWZMemory_EntKKenpo, KanyoCD) == 8);
static_assert(offsetof(TWZMemory_EntKKenpo, CLSS_NM) == 12);
static_assert(offsetof(TWZMemory_EntKKenpo, Result) == 62);
static_assert(offsetof(TWZMemory_EntKKenpo, Mode) == 68);
static_assert(offsetof(TWZMemory_EntKKenpo, KKENPOCUSTOM) == 72);
static_assert(offsetof(TWZMemory_EntKKenpo, KKENPOSEKOUDATE) == 76);
static_assert(offsetof(TWZMemory_EntKKenpo, KKENPOTODOFUCD) == 80);
static_assert(offsetof(TWZMemory_EntKKenpo, SECKKENPOCOPER) == 88);
static_assert(offsetof(TWZMemory_EntKKenpo, SECKKENPOJYUPER) == 96);
static_assert(offsetof(TWZMemory_EntKKenpo, SECKKENPOTOKCOPER) == 104);
static_assert(offsetof(TWZMemory_EntKKenpo, SECKKENPOTOKJYUPER) == 112);
static_assert(offsetof(TWZMemory_EntKKenpo, OLDKKENPOSEKOUDATE) == 120);
static_assert(offsetof(TWZMemory_EntKKenpo, OLDKKENPOTODOFUCD) == 124);
static_assert(offsetof(TWZMemory_EntKKenpo, OLDSECKKENPOCOPER) == 128);
static_assert(offsetof(TWZMemory_EntKKenpo, OLDSECKKENPOJYUPER) == 136);
static_assert(offsetof(TWZMemory_EntKKenpo, OLDSECKKENPOTOKCOPER) == 144);
static_assert(offsetof(TWZMemory_EntKKenpo, OLDSECKKENPOTOKJYUPER) == 152);
static_assert(offsetof(TWZMemory_EntKKenpo, KKENPOENTDIV) == 160);
static_assert(offsetof(TWZMemory_EntKKenpo, KKENPOL) == 162);
static_assert(offsetof(TWZMemory_EntKKenpo, KKENPOR) == 180);
static_assert(offsetof(TWZMemory_EntKKenpo, KKENPONO) == 198);

// Both sides have to use exactly this name to reach the same block, so it changes only together
// with the entry program.
inline constexpr const char16_t* kEntRouMemoryName = u"WZMEMORY_ENTROU";
inline constexpr const char16_t* kEntKKenpoMemoryName = u"WZMEMORY_ENTKKENPO";

}  // namespace wz
