/*
 * Plain structs without behaviour: integers, fixed-length UTF-16 arrays and TWzCurrency amounts
 * are stored in place, so each record is one flat block of bytes. Natural alignment decides where
 * the fields fall, and the static_asserts in the lower half pin every struct's size and selected
 * offsets, so a layout change stops the build instead of shifting data between two binaries. The
 * small groups for prescribed hours, overtime and unit items are defined once and embedded
 * repeatedly in the relation information. Changing a field means changing its struct and the
 * matching asserts together.
 */
#pragma once
// An employee's sub-records as they cross the interface: family members, qualifications, work
// history, pay ways, commuting routes, salary items and breakdowns, transfers, contacts and the
// calendar information. Encodings as in staff_records.h; alignment gaps are zero.
#include <cstddef>
#include <cstdint>

#include "wzeinfo/record_types.h"

namespace wz {

// Array lengths count char16_t units, not bytes: Name[25] takes 50 bytes, from 20 to 70, and
// Relation takes 14 more to reach 84. That is a multiple of 4, so Birthday follows without a gap.
struct TWZ_StfFamily_Rec {
  int32_t ID;
  int32_t MemID;
  int32_t LNo;
  int32_t BeginNo;
  int32_t ExtractNo;
  char16_t Name[25];
  char16_t Relation[7];
  // The packed form keeps calendar order under plain integer comparison: 5 April 1990 is 19900405,
  // which is less than 19901231. Subtracting two such values does not give a number of days.
  int32_t Birthday;  // date yyyymmdd
  int16_t FuyouDiv;  // record codes from here to HokenDiv
  int16_t KisoFuyouDiv;
  int16_t DoukyoOldDiv;
  int16_t DoukyoDiv;
  int16_t OldDiv;
  int16_t HandicapDiv;
  int16_t HokenDiv;
  // The seven 16-bit codes before this field end at 102, so two bytes of padding bring it to 104.
  int32_t DeadDate;     // date yyyymmdd
  int16_t OutputDiv;    // record code
  int16_t SameAddress;  // record code
  char16_t Address1[41];
  char16_t Address2[41];
  char16_t Job[11];
  int32_t SyotokuMitumori;
  char16_t IdouMD[41];
  char16_t HokaSyotokuName[21];
  char16_t HokaSyotokuRelation[7];
  char16_t HokaSyotokuAdress[41];
  char16_t JyuSupName[33];
  char16_t JyuSupAddress[41];
  int16_t ShahoDiv;  // record code
  char16_t PNOGUID[33];
  int16_t IsHikyoju;  // record code
  // IsHikyoju ends at 742; this 4-byte field needs a multiple of 4 and therefore starts at 744.
  int32_t HikyojuSeikei;
  char16_t Kana[21];
  char16_t AddressNo[9];
  char16_t AddressKana1[76];
  char16_t AddressKana2[76];
  char16_t NameFD[13];
  char16_t KanaFD[26];
  char16_t NenkinNo[11];
  char16_t NenkinKigouNo[11];
  // The five closing codes fill 1234 to 1244 exactly, leaving no tail padding. One more code would
  // grow the record to 1248 and change the stride of an array of them.
  int16_t ForeignerDiv;  // record codes to the end
  int16_t Sex;
  int16_t KisoFuyouDiv2018;
  int16_t IsSeirekiBirthday;
  int16_t FuyouJidou;
};

// The five leading integers match the family record, so the fields of its own start at 20.
// LicenceNo ends at 62 and the 4-byte alignment rounds the size up to 64.
struct TWZ_StfCapacity_Rec {
  int32_t ID;
  int32_t MemID;
  int32_t LNo;
  int32_t BeginNo;
  int32_t ExtractNo;
  int32_t LsID;    // qualification master row
  int32_t GetLsD;  // date yyyymmdd
  char16_t LicenceNo[17];
};

// Shares the 20-byte head of the family and qualification records. The texts end at 310, and two
// bytes of tail padding make 312.
struct TWZ_StfWorkHistory_Rec {
  int32_t ID;
  int32_t MemID;
  int32_t LNo;
  int32_t BeginNo;
  int32_t ExtractNo;
  int32_t IdouDate;  // date yyyymmdd
  char16_t BukaName[25];
  char16_t TypeName[21];
  char16_t PositionName[21];
  char16_t Note[51];
  char16_t JigyoshoName[25];
};

// There is no LNo here, so BeginNo sits at 8 and not at 12 as in the family record. Code that
// relies on the common 20-byte head must not be applied to this record.
struct TWZ_StfPayWay_Rec {
  int32_t ID;
  int32_t MemID;
  int32_t BeginNo;
  int32_t ExtractNo;
  int32_t YusenNo;  // priority
  int16_t SupWay;   // record code
  int16_t SupDiv;   // record code
  int32_t SupSum;   // yen
  int32_t BankID;
  int32_t BranchID;
  int16_t DepositItem;  // record code
  // Text needs only 2-byte alignment, so it follows DepositItem directly at 38. AccountNo ends at
  // 56, PersonalCD at 78, and BonusDiv completes the 80 bytes without padding.
  char16_t AccountNo[9];
  char16_t PersonalCD[11];
  int16_t BonusDiv;  // record code: 0 salary, 1 bonus
};

struct TWZ_StfTukin_Rec {
  int32_t ID;
  int32_t MemID;
  int32_t LNo;
  int32_t BeginNo;
  int32_t ExtractNo;
  char16_t Transport[17];
  char16_t SecStart[17];
  char16_t SecEnd[17];
  // Three texts of 34 bytes each run from 20 to 122, so a two-byte gap precedes this field at 124.
  int32_t Kingaku;
};

struct TWZ_StfSKomoku_Rec {
  int32_t ID;
  int32_t ItemNo;
  char16_t PItemName[13];
  int16_t ItemAttribute;  // record code
  // ItemAttribute ends at 36, but TWzCurrency is aligned to 8 bytes, which puts this field at 40.
  TWzCurrency PropoUnit;
  // Ends at 50; the size is rounded up to 56 so that PropoUnit stays aligned in the next element
  // of an array.
  int16_t RelTime;  // record code
};

struct TWZ_StfStKomoku_Rec {
  int32_t MemID;
  int32_t ItemID;  // SKOMOKU row
  int32_t ItemNo;
  int16_t ItemDiv;  // record code
  TWzCurrency ItemValue;
};

// ItemKind stands where TWZ_StfSKomoku_Rec has ItemNo but is only two bytes wide, so PItemName
// moves from 8 to 6 and ItemAttribute from 34 to 32. Alignment brings PropoUnit back to 40 in
// both. Both records are 56 bytes, so their size cannot tell them apart.
struct TWZ_StfSKomokuUchi_Rec {
  int32_t ID;
  int16_t ItemKind;  // record code
  char16_t PItemName[13];
  int16_t ItemAttribute;  // record code
  TWzCurrency PropoUnit;
  int16_t RelTime;  // record code
  int32_t ItemOrder;
};

// Also 24 bytes like TWZ_StfStKomoku_Rec, but with one integer fewer ahead of ItemDiv, which lies
// at 8 instead of 12. The two are not interchangeable although ItemValue is at 16 in both.
struct TWZ_StfStKomokuUchi_Rec {
  int32_t MemID;
  int32_t UchiwakeID;  // SKOMOKU_UCHIWAKE row
  int16_t ItemDiv;     // record code
  TWzCurrency ItemValue;
};

// The Kinkyu and Hosyo blocks have the same shape, 216 bytes each, starting at 4 and 220, so a
// Hosyo field lies 216 bytes after its Kinkyu counterpart. There is no padding anywhere in the
// record.
struct TWZ_StfRenraku_Rec {
  int32_t MemID;
  char16_t KinkyuAddressNo[9];
  char16_t KinkyuAddress1[41];
  char16_t KinkyuAddress2[41];
  char16_t KinkyuKeitaiTel1[7];
  char16_t KinkyuKeitaiTel2[5];
  char16_t KinkyuKeitaiTel3[5];
  char16_t HosyoAddressNo[9];
  char16_t HosyoAddress1[41];
  char16_t HosyoAddress2[41];
  char16_t HosyoKeitaiTel1[7];
  char16_t HosyoKeitaiTel2[5];
  char16_t HosyoKeitaiTel3[5];
  char16_t Syoubatu1[71];
  char16_t Syoubatu2[71];
};

struct TWz_StfIdouItem_Rec {
  int32_t MemId;
  int32_t IdouDate;  // date yyyymmdd
  int32_t SecID;     // department
  int32_t WorkKindID;
  int32_t WorkRankID;
  int32_t JigyoshoID;
};

struct TWZ_StfCalInf_Rec {
  int32_t MemId;
  // Four bytes of padding follow MemId to give this field its 8-byte alignment.
  TWzCurrency YukyuTPerDay;  // paid-leave hours per day
};

// The layouts are fixed by the hosts.
// The settings that govern an employee's screens (relation information): the company's, the
// department's and the pay system's prescribed days and hours, overtime and unit items.
struct TWz_ShoteiInfo_Rec {
  TWzCurrency SyoteiDay;
  TWzCurrency SyoteiTime;  // decimal hours as stored
};
// The two arrays run in parallel: TovName[i] belongs to TovPer[i]. Eight names of 18 bytes end at
// 144, already a multiple of 8, so the amounts follow at once.
struct TWz_TovInfo_Rec {
  TStr8 TovName[8];  // A to H
  TWzCurrency TovPer[8];
};
// Parallel arrays again, but five names of 18 bytes end at 90, so six bytes of padding come before
// KaiUnit at 96.
struct TWz_KaiInfo_Rec {
  TStr8 KaiName[5];  // units 1 to 5
  TWzCurrency KaiUnit[5];
};
// The Buka and Taikei groups each hold all three small records, 16 + 208 + 136 = 360 bytes,
// starting at 408 and 768. The unprefixed TovInfo and KaiInfo have no TWz_ShoteiInfo_Rec beside
// them.
struct TWz_StfRelInfo {
  int32_t TodoufuCD;
  int16_t ShoteiDiv;
  int16_t TovStdDiv;
  int16_t KaiStdDiv;
  // A nested record keeps the 8-byte alignment of its amounts, so it starts at 16 although
  // KaiStdDiv ends at 10.
  TWz_TovInfo_Rec TovInfo;
  TWz_KaiInfo_Rec KaiInfo;
  int16_t ChoushuuKbn;
  int16_t KenpoKanyu;
  int16_t KenpoRest;
  int16_t IsSeikanKenpo;
  TWzCurrency KaigoPer;
  int16_t KaigoTokRiyou;
  int16_t KouseiKanyu;
  int16_t KouseiRest;
  int16_t KikinKanyu;
  TWzCurrency KikinJuPer;
  TWzCurrency KikinMJuPer;
  int16_t KikinRest;
  TWz_ShoteiInfo_Rec BukaShoteiInfo;
  TWz_TovInfo_Rec BukaTovInfo;
  TWz_KaiInfo_Rec BukaKaiInfo;
  TWz_ShoteiInfo_Rec TaikeiShoteiInfo;
  TWz_TovInfo_Rec TaikeiTovInfo;
  TWz_KaiInfo_Rec TaikeiKaiInfo;
  int16_t IsKKenpoSecCustom;
  int16_t IsUseYukyuTime;
  int16_t ShahoTokteiJigyo;
};

// The # operator turns the arguments into the message, so a failure names the field, as in
// TWZ_StfFamily_Rec::Name. The macro is undefined after the last check to keep the short name out
// of including files.
#define WZ_AT(R, F, O) static_assert(offsetof(R, F) == O, #R "::" #F)
// The size check covers what offsets cannot show: a field appended at the end, or changed tail
// padding.
static_assert(sizeof(TWZ_StfFamily_Rec) == 1244);
WZ_AT(TWZ_StfFamily_Rec, Name, 20);
WZ_AT(TWZ_StfFamily_Rec, Relation, 70);
WZ_AT(TWZ_StfFamily_Rec, Birthday, 84);
WZ_AT(TWZ_StfFamily_Rec, FuyouDiv, 88);
WZ_AT(TWZ_StfFamily_Rec, HokenDiv, 100);
WZ_AT(TWZ_StfFamily_Rec, DeadDate, 104);
WZ_AT(TWZ_StfFamily_Rec, OutputDiv, 108);
WZ_AT(TWZ_StfFamily_Rec, SameAddress, 110);
WZ_AT(TWZ_StfFamily_Rec, Address1, 112);
WZ_AT(TWZ_StfFamily_Rec, Address2, 194);
WZ_AT(TWZ_StfFamily_Rec, Job, 276);
WZ_AT(TWZ_StfFamily_Rec, SyotokuMitumori, 300);
WZ_AT(TWZ_StfFamily_Rec, IdouMD, 304);
WZ_AT(TWZ_StfFamily_Rec, HokaSyotokuName, 386);
WZ_AT(TWZ_StfFamily_Rec, HokaSyotokuRelation, 428);
WZ_AT(TWZ_StfFamily_Rec, HokaSyotokuAdress, 442);
WZ_AT(TWZ_StfFamily_Rec, JyuSupName, 524);
WZ_AT(TWZ_StfFamily_Rec, JyuSupAddress, 590);
WZ_AT(TWZ_StfFamily_Rec, ShahoDiv, 672);
WZ_AT(TWZ_StfFamily_Rec, PNOGUID, 674);
WZ_AT(TWZ_StfFamily_Rec, IsHikyoju, 740);
WZ_AT(TWZ_StfFamily_Rec, HikyojuSeikei, 744);
WZ_AT(TWZ_StfFamily_Rec, Kana, 748);
WZ_AT(TWZ_StfFamily_Rec, AddressNo, 790);
WZ_AT(TWZ_StfFamily_Rec, AddressKana1, 808);
WZ_AT(TWZ_StfFamily_Rec, AddressKana2, 960);
WZ_AT(TWZ_StfFamily_Rec, NameFD, 1112);
WZ_AT(TWZ_StfFamily_Rec, KanaFD, 1138);
WZ_AT(TWZ_StfFamily_Rec, NenkinNo, 1190);
WZ_AT(TWZ_StfFamily_Rec, NenkinKigouNo, 1212);
WZ_AT(TWZ_StfFamily_Rec, ForeignerDiv, 1234);
WZ_AT(TWZ_StfFamily_Rec, Sex, 1236);
WZ_AT(TWZ_StfFamily_Rec, KisoFuyouDiv2018, 1238);
WZ_AT(TWZ_StfFamily_Rec, IsSeirekiBirthday, 1240);
WZ_AT(TWZ_StfFamily_Rec, FuyouJidou, 1242);

static_assert(sizeof(TWZ_StfCapacity_Rec) == 64);
WZ_AT(TWZ_StfCapacity_Rec, LsID, 20);
WZ_AT(TWZ_StfCapacity_Rec, GetLsD, 24);
WZ_AT(TWZ_StfCapacity_Rec, LicenceNo, 28);

static_assert(sizeof(TWZ_StfWorkHistory_Rec) == 312);
WZ_AT(TWZ_StfWorkHistory_Rec, IdouDate, 20);
WZ_AT(TWZ_StfWorkHistory_Rec, BukaName, 24);
WZ_AT(TWZ_StfWorkHistory_Rec, TypeName, 74);
WZ_AT(TWZ_StfWorkHistory_Rec, PositionName, 116);
WZ_AT(TWZ_StfWorkHistory_Rec, Note, 158);
WZ_AT(TWZ_StfWorkHistory_Rec, JigyoshoName, 260);

static_assert(sizeof(TWZ_StfPayWay_Rec) == 80);
WZ_AT(TWZ_StfPayWay_Rec, BeginNo, 8);
WZ_AT(TWZ_StfPayWay_Rec, ExtractNo, 12);
WZ_AT(TWZ_StfPayWay_Rec, YusenNo, 16);
WZ_AT(TWZ_StfPayWay_Rec, SupWay, 20);
WZ_AT(TWZ_StfPayWay_Rec, SupDiv, 22);
WZ_AT(TWZ_StfPayWay_Rec, SupSum, 24);
WZ_AT(TWZ_StfPayWay_Rec, BankID, 28);
WZ_AT(TWZ_StfPayWay_Rec, BranchID, 32);
WZ_AT(TWZ_StfPayWay_Rec, DepositItem, 36);
WZ_AT(TWZ_StfPayWay_Rec, AccountNo, 38);
WZ_AT(TWZ_StfPayWay_Rec, PersonalCD, 56);
WZ_AT(TWZ_StfPayWay_Rec, BonusDiv, 78);

static_assert(sizeof(TWZ_StfTukin_Rec) == 128);
WZ_AT(TWZ_StfTukin_Rec, Transport, 20);
WZ_AT(TWZ_StfTukin_Rec, SecStart, 54);
WZ_AT(TWZ_StfTukin_Rec, SecEnd, 88);
WZ_AT(TWZ_StfTukin_Rec, Kingaku, 124);

static_assert(sizeof(TWZ_StfSKomoku_Rec) == 56);
WZ_AT(TWZ_StfSKomoku_Rec, ItemNo, 4);
WZ_AT(TWZ_StfSKomoku_Rec, PItemName, 8);
WZ_AT(TWZ_StfSKomoku_Rec, ItemAttribute, 34);
WZ_AT(TWZ_StfSKomoku_Rec, PropoUnit, 40);
WZ_AT(TWZ_StfSKomoku_Rec, RelTime, 48);

static_assert(sizeof(TWZ_StfStKomoku_Rec) == 24);
WZ_AT(TWZ_StfStKomoku_Rec, ItemID, 4);
WZ_AT(TWZ_StfStKomoku_Rec, ItemNo, 8);
WZ_AT(TWZ_StfStKomoku_Rec, ItemDiv, 12);
WZ_AT(TWZ_StfStKomoku_Rec, ItemValue, 16);

static_assert(sizeof(TWZ_StfSKomokuUchi_Rec) == 56);
WZ_AT(TWZ_StfSKomokuUchi_Rec, ItemKind, 4);
WZ_AT(TWZ_StfSKomokuUchi_Rec, PItemName, 6);
WZ_AT(TWZ_StfSKomokuUchi_Rec, ItemAttribute, 32);
WZ_AT(TWZ_StfSKomokuUchi_Rec, PropoUnit, 40);
WZ_AT(TWZ_StfSKomokuUchi_Rec, RelTime, 48);
WZ_AT(TWZ_StfSKomokuUchi_Rec, ItemOrder, 52);

static_assert(sizeof(TWZ_StfStKomokuUchi_Rec) == 24);
WZ_AT(TWZ_StfStKomokuUchi_Rec, UchiwakeID, 4);
WZ_AT(TWZ_StfStKomokuUchi_Rec, ItemDiv, 8);
WZ_AT(TWZ_StfStKomokuUchi_Rec, ItemValue, 16);

static_assert(sizeof(TWZ_StfRenraku_Rec) == 720);
WZ_AT(TWZ_StfRenraku_Rec, KinkyuAddressNo, 4);
WZ_AT(TWZ_StfRenraku_Rec, KinkyuAddress1, 22);
WZ_AT(TWZ_StfRenraku_Rec, KinkyuAddress2, 104);
WZ_AT(TWZ_StfRenraku_Rec, KinkyuKeitaiTel1, 186);
WZ_AT(TWZ_StfRenraku_Rec, KinkyuKeitaiTel2, 200);
WZ_AT(TWZ_StfRenraku_Rec, KinkyuKeitaiTel3, 210);
WZ_AT(TWZ_StfRenraku_Rec, HosyoAddressNo, 220);
WZ_AT(TWZ_StfRenraku_Rec, HosyoAddress1, 238);
WZ_AT(TWZ_StfRenraku_Rec, HosyoAddress2, 320);
WZ_AT(TWZ_StfRenraku_Rec, HosyoKeitaiTel1, 402);
WZ_AT(TWZ_StfRenraku_Rec, HosyoKeitaiTel2, 416);
WZ_AT(TWZ_StfRenraku_Rec, HosyoKeitaiTel3, 426);
WZ_AT(TWZ_StfRenraku_Rec, Syoubatu1, 436);
WZ_AT(TWZ_StfRenraku_Rec, Syoubatu2, 578);

static_assert(sizeof(TWz_StfIdouItem_Rec) == 24);
WZ_AT(TWz_StfIdouItem_Rec, JigyoshoID, 20);

static_assert(sizeof(TWZ_StfCalInf_Rec) == 16);
WZ_AT(TWZ_StfCalInf_Rec, YukyuTPerDay, 8);
static_assert(sizeof(TWz_ShoteiInfo_Rec) == 16);
static_assert(sizeof(TWz_TovInfo_Rec) == 208);
// This also fixes TStr8 at 18 bytes, since 8 * 18 = 144; another element size would fail here.
WZ_AT(TWz_TovInfo_Rec, TovPer, 144);
static_assert(sizeof(TWz_KaiInfo_Rec) == 136);
WZ_AT(TWz_KaiInfo_Rec, KaiUnit, 96);
static_assert(sizeof(TWz_StfRelInfo) == 1136);
WZ_AT(TWz_StfRelInfo, ShoteiDiv, 4);
WZ_AT(TWz_StfRelInfo, TovStdDiv, 6);
WZ_AT(TWz_StfRelInfo, KaiStdDiv, 8);
WZ_AT(TWz_StfRelInfo, TovInfo, 16);
WZ_AT(TWz_StfRelInfo, KaiInfo, 224);
WZ_AT(TWz_StfRelInfo, ChoushuuKbn, 360);
WZ_AT(TWz_StfRelInfo, KenpoKanyu, 362);
WZ_AT(TWz_StfRelInfo, KenpoRest, 364);
WZ_AT(TWz_StfRelInfo, IsSeikanKenpo, 366);
WZ_AT(TWz_StfRelInfo, KaigoPer, 368);
WZ_AT(TWz_StfRelInfo, KaigoTokRiyou, 376);
WZ_AT(TWz_StfRelInfo, KouseiKanyu, 378);
WZ_AT(TWz_StfRelInfo, KouseiRest, 380);
WZ_AT(TWz_StfRelInfo, KikinKanyu, 382);
WZ_AT(TWz_StfRelInfo, KikinJuPer, 384);
WZ_AT(TWz_StfRelInfo, KikinMJuPer, 392);
WZ_AT(TWz_StfRelInfo, KikinRest, 400);
WZ_AT(TWz_StfRelInfo, BukaShoteiInfo, 408);
WZ_AT(TWz_StfRelInfo, BukaTovInfo, 424);
WZ_AT(TWz_StfRelInfo, BukaKaiInfo, 632);
WZ_AT(TWz_StfRelInfo, TaikeiShoteiInfo, 768);
WZ_AT(TWz_StfRelInfo, TaikeiTovInfo, 784);
WZ_AT(TWz_StfRelInfo, TaikeiKaiInfo, 992);
WZ_AT(TWz_StfRelInfo, IsKKenpoSecCustom, 1128);
WZ_AT(TWz_StfRelInfo, IsUseYukyuTime, 1130);
WZ_AT(TWz_StfRelInfo, ShahoTokteiJigyo, 1132);
#undef WZ_AT

}  // namespace wz
