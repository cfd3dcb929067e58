/*
 * Defines the records that carry the company list, pay dates and departments between library and
 * host. The exports take them by pointer, or as items of a host-created list whose item size has
 * to match the struct. The payroll side's department record and the longer one of the link system
 * share a run of pay fields, and the company record repeats only the four name and amount arrays
 * of that run. The asserts after the structs pin sizes and offsets, so a changed TStr or
 * TWzCurrency type in record_types.h also stops the build here.
 */
#pragma once
// Company and department records as they cross the interface: fixed little-endian layouts shared
// with the hosts. Integers: -2147483648 = no value; dates: yyyymmdd, 0 = none; amounts: TWzCurrency.
#include <cstddef>
#include <cstdint>

#include "wzeinfo/record_types.h"

namespace wz {

// One client company of the company list.
struct TWZ_Kanyo_Rec {
  int32_t Code;
  // 65 UTF-16 units take 130 bytes, so the text ends at 134 and two padding bytes round the record
  // up to 136, a multiple of its 4-byte alignment.
  TStr64 Name;
};
static_assert(sizeof(TWZ_Kanyo_Rec) == 136);
static_assert(offsetof(TWZ_Kanyo_Rec, Name) == 4);

// A pay date and its ID.
struct TWz_StfRelDate_Rec {
  // The two members mark "none" differently, and neither uses the -2147483648 of the other
  // integers. A record filled with zeros therefore says "no date" but holds ID 0, which is not the
  // "none" of RelDateID.
  int32_t RelDate;    // yyyymmdd, 0 = none
  int32_t RelDateID;  // -1 = none
};
static_assert(sizeof(TWz_StfRelDate_Rec) == 8);

// The fixed uint8_t base keeps the enum at one byte where it crosses the interface by value;
// without it the compiler would choose the size.
enum TWZ_ClssAP : uint8_t { WZ_CLSS_ALL = 0, WZ_CLSS_UPDATE = 1 };

// One department; fields the department takes from the company hold the company's values.
struct TWZ_CLSS_Rec {
  int32_t WZ_ID;
  int32_t WZ_CD;
  // A TStrN takes 2 * (N + 1) bytes: 50 here, from 8 to 58, then 26 for CLSS_SNM, from 58 to 84.
  // Changing a text's length moves the fields behind it unless padding absorbs the difference.
  TStr24 CLSS_NM;
  TStr12 CLSS_SNM;
  // Three 4-byte integers fill 84 to 95 exactly, so SYOTEIDAY starts at 96 with no padding before
  // it.
  int32_t PARENTCD;
  int32_t LEVELORDER;
  int32_t DPORDER;
  TWzCurrency SYOTEIDAY;
  TWzCurrency SYOTEITIME;
  // Eight texts of 18 bytes take 144, from 112 to 256. That is already a multiple of 8, so TOVPER
  // follows directly.
  TStr8 TOVNAME[8];  // A to H
  TWzCurrency TOVPER[8];
  TStr8 KAINAME[5];
  // The five names end at 320 + 90 = 410, but TWzCurrency is aligned to 8 bytes, so six padding
  // bytes come first and the amounts start at 416.
  TWzCurrency KAIUNIT[5];
  int32_t SECCUSTOM;
  int32_t KOYOUHOENTDIV;
  // Five texts of 6, 4, 6, 14 and 8 bytes run without a gap from 464 to 502. Two padding bytes
  // then bring HOKENDATE to 504, because an int32_t needs a multiple of 4.
  TStr2 ROUHONOTODOUFU;
  TStr1 ROUHONOSYOSYO;
  TStr2 ROUHONOKANKATU;
  TStr6 ROUHONOKIKAN;
  TStr3 ROUHONOEDABAN;
  int32_t HOKENDATE;
  TStr4 KOYOUHONO1;
  TStr6 KOYOUHONO2;
  TStr1 KOYOUHONO3;
  int32_t KOYOUHOCALCWAY;
  int32_t KOYOUHOTASKDIV;
  int32_t ROUSAIHOENTDIV;
  TWzCurrency ROUSAIHOPER;
  // Ends at 568; the single integer after it ends at 572, so four padding bytes precede
  // GAISANHOKENRYO at 576.
  TWzCurrency ROUSAIHONEWPER;
  int32_t ROUSAIHOKENDATE;
  TWzCurrency GAISANHOKENRYO;
  // One byte at 584, followed by three padding bytes, since the next integer has to start at 588.
  TWzBoolean WORK_WZ_UPDATE_FLG;
  int32_t KOYOUHOUSE200210;
  int32_t KOYOUHOREST;
  TWzCurrency ISHIWATAKYOPER;
  TWzCurrency KOYOUHOPERALL;
  TWzCurrency KOYOUHOPERSTAFF;
  TWzBoolean KKENPOCUSTOM;
  int32_t KKENPOSEKOUDATE;
  int32_t KKENPOTODOFUCD;
  TWzCurrency SECKKENPOCOPER;
  TWzCurrency SECKKENPOJYUPER;
  TWzCurrency SECKKENPOTOKCOPER;
  TWzCurrency SECKKENPOTOKJYUPER;
  // From here to OLDSECKKENPOTOKJYUPER the six fields from KKENPOSEKOUDATE on are repeated with
  // the same types and order. The first set has four padding bytes before its amounts; this one
  // has none, because its integers start at 672, a multiple of 8.
  int32_t OLDKKENPOSEKOUDATE;
  int32_t OLDKKENPOTODOFUCD;
  TWzCurrency OLDSECKKENPOCOPER;
  TWzCurrency OLDSECKKENPOJYUPER;
  TWzCurrency OLDSECKKENPOTOKCOPER;
  TWzCurrency OLDSECKKENPOTOKJYUPER;
  TWzBoolean KKENPOENTDIV;
  // The one-byte flag at 712 leaves a single padding byte, as UTF-16 text needs an even offset:
  // 714, then 732 and 750.
  TStr8 KKENPOL;
  TStr8 KKENPOR;
  TStr6 KKENPONO;
};
// The last text ends at 750 + 14 = 764, and the 8-byte alignment of the amounts rounds the size to
// 768. Hosts create department lists with this item size, so a different size here would no longer
// fit their items.
static_assert(sizeof(TWZ_CLSS_Rec) == 768);
static_assert(offsetof(TWZ_CLSS_Rec, CLSS_NM) == 8);
static_assert(offsetof(TWZ_CLSS_Rec, CLSS_SNM) == 58);
static_assert(offsetof(TWZ_CLSS_Rec, PARENTCD) == 84);
static_assert(offsetof(TWZ_CLSS_Rec, SYOTEIDAY) == 96);
static_assert(offsetof(TWZ_CLSS_Rec, SYOTEITIME) == 104);
static_assert(offsetof(TWZ_CLSS_Rec, TOVNAME) == 112);
static_assert(offsetof(TWZ_CLSS_Rec, TOVPER) == 256);
static_assert(offsetof(TWZ_CLSS_Rec, KAINAME) == 320);
static_assert(offsetof(TWZ_CLSS_Rec, KAIUNIT) == 416);
static_assert(offsetof(TWZ_CLSS_Rec, SECCUSTOM) == 456);
static_assert(offsetof(TWZ_CLSS_Rec, KOYOUHOENTDIV) == 460);
static_assert(offsetof(TWZ_CLSS_Rec, ROUHONOTODOUFU) == 464);
static_assert(offsetof(TWZ_CLSS_Rec, ROUHONOSYOSYO) == 470);
static_assert(offsetof(TWZ_CLSS_Rec, ROUHONOKANKATU) == 474);
static_assert(offsetof(TWZ_CLSS_Rec, ROUHONOKIKAN) == 480);
static_assert(offsetof(TWZ_CLSS_Rec, ROUHONOEDABAN) == 494);
static_assert(offsetof(TWZ_CLSS_Rec, HOKENDATE) == 504);
static_assert(offsetof(TWZ_CLSS_Rec, KOYOUHONO1) == 508);
static_assert(offsetof(TWZ_CLSS_Rec, KOYOUHONO2) == 518);
static_assert(offsetof(TWZ_CLSS_Rec, KOYOUHONO3) == 532);
static_assert(offsetof(TWZ_CLSS_Rec, KOYOUHOCALCWAY) == 536);
static_assert(offsetof(TWZ_CLSS_Rec, KOYOUHOTASKDIV) == 540);
static_assert(offsetof(TWZ_CLSS_Rec, ROUSAIHOENTDIV) == 544);
static_assert(offsetof(TWZ_CLSS_Rec, ROUSAIHOPER) == 552);
static_assert(offsetof(TWZ_CLSS_Rec, ROUSAIHONEWPER) == 560);
static_assert(offsetof(TWZ_CLSS_Rec, ROUSAIHOKENDATE) == 568);
static_assert(offsetof(TWZ_CLSS_Rec, GAISANHOKENRYO) == 576);
static_assert(offsetof(TWZ_CLSS_Rec, WORK_WZ_UPDATE_FLG) == 584);
static_assert(offsetof(TWZ_CLSS_Rec, KOYOUHOUSE200210) == 588);
static_assert(offsetof(TWZ_CLSS_Rec, KOYOUHOREST) == 592);
static_assert(offsetof(TWZ_CLSS_Rec, ISHIWATAKYOPER) == 600);
static_assert(offsetof(TWZ_CLSS_Rec, KOYOUHOPERALL) == 608);
static_assert(offsetof(TWZ_CLSS_Rec, KOYOUHOPERSTAFF) == 616);
static_assert(offsetof(TWZ_CLSS_Rec, KKENPOCUSTOM) == 624);
static_assert(offsetof(TWZ_CLSS_Rec, KKENPOSEKOUDATE) == 628);
static_assert(offsetof(TWZ_CLSS_Rec, KKENPOTODOFUCD) == 632);
static_assert(offsetof(TWZ_CLSS_Rec, SECKKENPOCOPER) == 640);
static_assert(offsetof(TWZ_CLSS_Rec, SECKKENPOJYUPER) == 648);
static_assert(offsetof(TWZ_CLSS_Rec, SECKKENPOTOKCOPER) == 656);
static_assert(offsetof(TWZ_CLSS_Rec, SECKKENPOTOKJYUPER) == 664);
static_assert(offsetof(TWZ_CLSS_Rec, OLDKKENPOSEKOUDATE) == 672);
static_assert(offsetof(TWZ_CLSS_Rec, OLDKKENPOTODOFUCD) == 676);
static_assert(offsetof(TWZ_CLSS_Rec, OLDSECKKENPOCOPER) == 680);
static_assert(offsetof(TWZ_CLSS_Rec, OLDSECKKENPOJYUPER) == 688);
static_assert(offsetof(TWZ_CLSS_Rec, OLDSECKKENPOTOKCOPER) == 696);
static_assert(offsetof(TWZ_CLSS_Rec, OLDSECKKENPOTOKJYUPER) == 704);
static_assert(offsetof(TWZ_CLSS_Rec, KKENPOENTDIV) == 712);
static_assert(offsetof(TWZ_CLSS_Rec, KKENPOL) == 714);
static_assert(offsetof(TWZ_CLSS_Rec, KKENPOR) == 732);
static_assert(offsetof(TWZ_CLSS_Rec, KKENPONO) == 750);

// A department as the link system keeps it; the pay fields mean what they mean in TWZ_CLSS_Rec.
struct TKDNCLSS_Clss_Rec {
  // Twelve integers fill 0 to 47 before the name. From SYOTEIDAY to GAISANHOKENRYO each field lies
  // 104 bytes further on than in TWZ_CLSS_Rec (96 becomes 200, 576 becomes 680), but the extra
  // WORK fields break that distance, so the shared run is not one block that can be copied whole.
  int32_t ID;
  int32_t MASTER_CD;
  int32_t RESERVE_CD;
  int32_t GQ_ID;
  int32_t RJ_ID;
  int32_t WZ_ID;
  int32_t KND_KDN_UPDATE;
  int32_t GQ_CD;
  int32_t RJ_CD;
  int32_t WZ_CD;
  int32_t RJ_OLD_CD;
  int32_t WZ_OLD_CD;
  TStr24 CLSS_NM;
  TStr12 CLSS_SNM;
  int32_t PARENTCD;
  int32_t GQ_PARENTCD;
  int32_t RJ_PARENTCD;
  int32_t WZ_PARENTCD;
  int32_t LEVELORDER;
  int32_t DPORDER;
  int32_t BOSS_STAFID;
  char16_t GRPCD[4];  // 3 characters and the terminator
  int32_t GQ_DSP_FLG;
  int32_t RJ_DSP_FLG;
  int32_t WZ_DSP_FLG;
  // WZ_DSP_FLG ends at 172, so four padding bytes bring this amount to 176. ADJUSTCOUNT leaves the
  // same gap before SYOTEIDAY at 200.
  TWzCurrency BEGINNO;
  TWzCurrency EXTRACTNO;
  int32_t ADJUSTCOUNT;
  TWzCurrency SYOTEIDAY;
  TWzCurrency SYOTEITIME;
  TStr8 TOVNAME[8];  // A to H
  TWzCurrency TOVPER[8];
  TStr8 KAINAME[5];
  TWzCurrency KAIUNIT[5];
  int32_t SECCUSTOM;
  int32_t KOYOUHOENTDIV;
  TStr2 ROUHONOTODOUFU;
  TStr1 ROUHONOSYOSYO;
  TStr2 ROUHONOKANKATU;
  TStr6 ROUHONOKIKAN;
  TStr3 ROUHONOEDABAN;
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
  TWzCurrency GAISANHOKENRYO;
  // This integer and WORK_UPDATE_FLG do not exist in TWZ_CLSS_Rec. The two flags sit side by side
  // at 692 and 693, and two padding bytes follow before 696.
  int32_t WORK_ID_ALL;
  TWzBoolean WORK_UPDATE_FLG;
  TWzBoolean WORK_WZ_UPDATE_FLG;
  int32_t KOYOUHOUSE200210;
  int32_t KOYOUHOREST;
  // Here the distance to TWZ_CLSS_Rec is 104 bytes again (600 becomes 704), after 108 for the two
  // integers before it, and it stays so up to KKENPONO.
  TWzCurrency ISHIWATAKYOPER;
  TWzCurrency KOYOUHOPERALL;
  TWzCurrency KOYOUHOPERSTAFF;
  TWzBoolean KKENPOCUSTOM;
  int32_t KKENPOSEKOUDATE;
  int32_t KKENPOTODOFUCD;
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
  TStr8 KKENPOL;
  TStr8 KKENPOR;
  TStr6 KKENPONO;
  // 34 units take 68 bytes, from 868 to 936. As 936 is a multiple of 8, this record has no padding
  // at its end.
  char16_t KANA_DEP[34];  // 33 characters and the terminator
};
static_assert(sizeof(TKDNCLSS_Clss_Rec) == 936);
static_assert(offsetof(TKDNCLSS_Clss_Rec, WZ_ID) == 20);
static_assert(offsetof(TKDNCLSS_Clss_Rec, WZ_OLD_CD) == 44);
static_assert(offsetof(TKDNCLSS_Clss_Rec, CLSS_NM) == 48);
static_assert(offsetof(TKDNCLSS_Clss_Rec, CLSS_SNM) == 98);
static_assert(offsetof(TKDNCLSS_Clss_Rec, PARENTCD) == 124);
static_assert(offsetof(TKDNCLSS_Clss_Rec, WZ_PARENTCD) == 136);
static_assert(offsetof(TKDNCLSS_Clss_Rec, LEVELORDER) == 140);
static_assert(offsetof(TKDNCLSS_Clss_Rec, DPORDER) == 144);
static_assert(offsetof(TKDNCLSS_Clss_Rec, BOSS_STAFID) == 148);
static_assert(offsetof(TKDNCLSS_Clss_Rec, GRPCD) == 152);
static_assert(offsetof(TKDNCLSS_Clss_Rec, GQ_DSP_FLG) == 160);
static_assert(offsetof(TKDNCLSS_Clss_Rec, WZ_DSP_FLG) == 168);
static_assert(offsetof(TKDNCLSS_Clss_Rec, BEGINNO) == 176);
static_assert(offsetof(TKDNCLSS_Clss_Rec, EXTRACTNO) == 184);
static_assert(offsetof(TKDNCLSS_Clss_Rec, ADJUSTCOUNT) == 192);
static_assert(offsetof(TKDNCLSS_Clss_Rec, SYOTEIDAY) == 200);
static_assert(offsetof(TKDNCLSS_Clss_Rec, SYOTEITIME) == 208);
static_assert(offsetof(TKDNCLSS_Clss_Rec, TOVNAME) == 216);
static_assert(offsetof(TKDNCLSS_Clss_Rec, TOVPER) == 360);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KAINAME) == 424);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KAIUNIT) == 520);
static_assert(offsetof(TKDNCLSS_Clss_Rec, SECCUSTOM) == 560);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KOYOUHOENTDIV) == 564);
static_assert(offsetof(TKDNCLSS_Clss_Rec, ROUHONOTODOUFU) == 568);
static_assert(offsetof(TKDNCLSS_Clss_Rec, ROUHONOSYOSYO) == 574);
static_assert(offsetof(TKDNCLSS_Clss_Rec, ROUHONOKANKATU) == 578);
static_assert(offsetof(TKDNCLSS_Clss_Rec, ROUHONOKIKAN) == 584);
static_assert(offsetof(TKDNCLSS_Clss_Rec, ROUHONOEDABAN) == 598);
static_assert(offsetof(TKDNCLSS_Clss_Rec, HOKENDATE) == 608);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KOYOUHONO1) == 612);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KOYOUHONO2) == 622);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KOYOUHONO3) == 636);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KOYOUHOCALCWAY) == 640);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KOYOUHOTASKDIV) == 644);
static_assert(offsetof(TKDNCLSS_Clss_Rec, ROUSAIHOENTDIV) == 648);
static_assert(offsetof(TKDNCLSS_Clss_Rec, ROUSAIHOPER) == 656);
static_assert(offsetof(TKDNCLSS_Clss_Rec, ROUSAIHONEWPER) == 664);
static_assert(offsetof(TKDNCLSS_Clss_Rec, ROUSAIHOKENDATE) == 672);
static_assert(offsetof(TKDNCLSS_Clss_Rec, GAISANHOKENRYO) == 680);
static_assert(offsetof(TKDNCLSS_Clss_Rec, WORK_ID_ALL) == 688);
static_assert(offsetof(TKDNCLSS_Clss_Rec, WORK_UPDATE_FLG) == 692);
static_assert(offsetof(TKDNCLSS_Clss_Rec, WORK_WZ_UPDATE_FLG) == 693);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KOYOUHOUSE200210) == 696);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KOYOUHOREST) == 700);
static_assert(offsetof(TKDNCLSS_Clss_Rec, ISHIWATAKYOPER) == 704);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KOYOUHOPERALL) == 712);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KOYOUHOPERSTAFF) == 720);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KKENPOCUSTOM) == 728);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KKENPOSEKOUDATE) == 732);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KKENPOTODOFUCD) == 736);
static_assert(offsetof(TKDNCLSS_Clss_Rec, SECKKENPOCOPER) == 744);
static_assert(offsetof(TKDNCLSS_Clss_Rec, SECKKENPOTOKJYUPER) == 768);
static_assert(offsetof(TKDNCLSS_Clss_Rec, OLDKKENPOSEKOUDATE) == 776);
static_assert(offsetof(TKDNCLSS_Clss_Rec, OLDKKENPOTODOFUCD) == 780);
static_assert(offsetof(TKDNCLSS_Clss_Rec, OLDSECKKENPOCOPER) == 784);
static_assert(offsetof(TKDNCLSS_Clss_Rec, OLDSECKKENPOTOKJYUPER) == 808);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KKENPOENTDIV) == 816);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KKENPOL) == 818);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KKENPOR) == 836);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KKENPONO) == 854);
static_assert(offsetof(TKDNCLSS_Clss_Rec, KANA_DEP) == 868);

// The company defaults of the department pay fields, as the link system keeps them.
struct TKDNCLSS_Company_Rec {
  // These four arrays have the types, lengths and order they have in both department records, so
  // their spacing matches too: TOVPER lies 144 bytes after the names, KAINAME 208 and KAIUNIT 304.
  // Counted from TOVNAME at 112 in TWZ_CLSS_Rec, that gives 256, 320 and 416.
  TStr8 TOVNAME[8];
  TWzCurrency TOVPER[8];
  TStr8 KAINAME[5];
  TWzCurrency KAIUNIT[5];
};
// The names of KAINAME end at 298, the amounts start at 304 and add 40 bytes, which gives 344.
static_assert(sizeof(TKDNCLSS_Company_Rec) == 344);
static_assert(offsetof(TKDNCLSS_Company_Rec, TOVPER) == 144);
static_assert(offsetof(TKDNCLSS_Company_Rec, KAINAME) == 208);
static_assert(offsetof(TKDNCLSS_Company_Rec, KAIUNIT) == 304);

}  // namespace wz
