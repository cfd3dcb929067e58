/*
 * Fixes the memory layout of the two employee records that the staff exports and their hosts pass
 * to each other: a full one and a short one for lists. Both are plain structs of fixed-width
 * integers, UTF-16 arrays and TWzCurrency amounts, with no pointers, so a record can be copied as
 * raw bytes. Hosts read fields by position, which makes the order, types and array sizes here the
 * contract. The asserts after each struct tie it to byte numbers, and a shifted field stops the
 * build instead of corrupting data at run time. An enumeration at the end selects which employees
 * a list export returns.
 */
#pragma once
// Employee records as they cross the interface: fixed little-endian layouts shared with the hosts.
// Integers: -2147483648 = no value; dates: yyyymmdd, 0 = none; amounts: TWzCurrency; texts: TStrN
// arrays (N characters and the terminator); codes: the record code (ordinal) of the value.
#include <cstddef>
#include <cstdint>

#include "wzeinfo/record_types.h"

namespace wz {

// The full record, filled to different degrees by different exports. WZSTAFF_GETSTAFFREC reads the
// employee's whole row, while WZSTAFF_GETSTAFFLIST fills only the head list's fields and BukaID
// and leaves zeros elsewhere. WZSTAFF_UPDATESTFKIHON writes the whole record, so passing it an
// item from that list would store those zeros over real values; begin with a record from
// WZSTAFF_GETSTAFFREC. The amounts give the struct 8-byte alignment, so a host must place its
// copies on 8-byte boundaries too.
struct TWZ_STAFF_Rec {
  // In and out for WZSTAFF_UPDATESTFKIHON: an ID that belongs to no employee makes it create one
  // and write the new ID back here, together with the next two fields. Keep using the same record
  // after the call, since a copy taken earlier still has the old ID and would create a second
  // employee.
  int32_t ID;
  int32_t BeginNo;
  int32_t ExtractNo;
  int32_t SaAdjustCnt;
  int32_t BoAdjustCnt;
  int32_t NenAdjustCnt;
  // The employee code, which is separate from ID. WZSTAFF_STAFFCODETOID and WZSTAFF_STAFFIDTOCODE
  // translate between the two, and WZSTAFF_UPDATESTFMEMNO changes the code while ID goes on naming
  // the employee.
  int32_t MemNo;
  // Record codes are declared int16_t rather than as enum types, so their width stays at two bytes
  // whatever underlying type an enum in the program has.
  int16_t UpdKdn;  // record code
  // A missing pay system is the no-value marker -2147483648 in a record, while
  // WZSTAFF_ISUSEFAMILYFUYOUDIV2018 names -1 as its sign for none. Translate the marker before
  // handing SaSysID or BoSysID to that export.
  int32_t SaSysID;
  int32_t BoSysID;
  // WZSTAFF_GETSTAFFLIST puts -1 here when the department code matches no current department, so a
  // reader meets two signs for a missing department: -1 and the no-value marker. Both are below 0,
  // which WZSTAFF_GETSTFRELINFO takes as no department.
  int32_t BukaID;
  int32_t WorkKindID;
  int32_t WorkRankID;
  int32_t NoufuTownID;
  int32_t NenchoTownID;
  int32_t JuushochiTownID;
  int32_t MotoBankID;
  int16_t ZaishokuDiv;  // record code
  // Capacities count UTF-16 units, not visible characters. A character outside the basic plane
  // takes two units, so 60 such units hold only 30 of them, and cutting a text to fit must not
  // split a pair.
  char16_t Name[61];
  char16_t Kana[31];
  char16_t Initial[3];
  char16_t Kyusei[25];
  int16_t Sex;       // record code
  // The number is year * 10000 + month * 100 + day, so 20 April 1985 is 19850420. Dates in this
  // form compare correctly as plain integers, except that 0 for none sorts before every real date.
  int32_t Birthday;  // date yyyymmdd
  char16_t Executive[21];
  char16_t AddressNo[9];
  // The number is held in three parts of at most 6, 4 and 4 units. They are text, which keeps
  // leading zeros that an integer would lose.
  char16_t Tel1[7];
  char16_t Tel2[5];
  char16_t Tel3[5];
  char16_t KeitaiTel1[7];
  char16_t KeitaiTel2[5];
  char16_t KeitaiTel3[5];
  char16_t EMail[129];
  char16_t KeitaiMail[129];
  int16_t MenkyoDiv;  // record code
  char16_t MenkyoRemark[41];
  char16_t Address1[41];
  char16_t Address2[41];
  int16_t TaxTableDiv;    // record code
  int16_t TaxPrice;       // record code
  int16_t ChouShuuKind;   // record code
  int32_t NyushaDate;     // date yyyymmdd
  int16_t StaffDiv;       // record code
  int16_t FullTimeStaff;  // record code
  // Test for 0 before comparing: an employee without this date has 0 here, and a bare check for a
  // date earlier than some day would count that employee as retired.
  int32_t RetireDate;     // date yyyymmdd
  int16_t RetireDiv;      // record code
  int32_t LastPayDateID;
  int16_t ShoteiDayDiv;   // record code
  int16_t ShoteiTimeDiv;  // record code
  // A fixed-point amount used for a quantity that need not be money: 20.5 is stored as Raw 205000.
  // No value is kNoValueCurr, not 0, so check for it before calculating.
  TWzCurrency ShoteiDay;
  // The unit depends on the direction. WZSTAFF_GETSTAFFREC gives hours.minutes when the company
  // counts time so, and WZSTAFF_UPDATESTFKIHON turns the value into decimal hours before storing.
  // Seven and a half hours is thus 7.30 (Raw 73000) on one side and 7.5 (Raw 75000) on the other.
  // Do not convert it before the call, or it is converted twice.
  TWzCurrency ShoteiTime;
  int16_t SaPayDiv;     // record code
  int16_t SaPayKind;    // record code
  int16_t BoPayDiv;     // record code
  int16_t BoPayKind;    // record code
  int16_t FuyouDiv;     // record code
  int16_t ExistHaigu;   // record code
  int16_t HaiguDecDiv;  // record code
  // In this and the other counts, 0 is a real count and -2147483648 means not known. Adding up
  // counts without checking for the marker gives a huge negative total, and adding two markers
  // overflows int32_t, which is undefined behaviour in C++.
  int32_t CommonFuyouCnt;
  int32_t TokuFuyouCnt;
  int32_t OldFuyouCnt;
  int32_t UtiOldCnt;
  int32_t SpHCCnt;
  int32_t UtiSpHCCnt;
  int32_t HCCnt;
  int32_t NenshoCnt;
  int16_t HandicapDiv;  // record code
  // Fields named Is... are two-byte record codes here, not the one-byte TWzBoolean. Reading or
  // writing only one byte of them would leave the other byte of the code unhandled.
  int16_t IsOld;        // record code
  int16_t KafuDiv;      // record code
  int16_t IsStudent;    // record code
  int16_t IsAccident;   // record code
  int32_t Yuyogaku;
  int16_t IsForeigner;  // record code
  int32_t FuyouCnt;
  int32_t MarryDate;  // date yyyymmdd
  char16_t SetaiName[61];
  char16_t SetaiRelation[7];
  char16_t TaxOfficeName[21];
  // The four texts are separate fields of 81 units each, 162 bytes apart, and HandicapIdou follows
  // at the same distance. Code that wants to loop over them needs to name each one, as indexing
  // past the end of Handicap1 is undefined even though the bytes adjoin.
  char16_t Handicap1[81];
  char16_t Handicap2[81];
  char16_t Handicap3[81];
  char16_t Handicap4[81];
  char16_t HandicapIdou[81];
  int32_t HoushuGetugaku;
  int32_t HoushuTable;
  int16_t KikinTypeDiv;  // record code
  int16_t KenpoDiv;      // record code
  int16_t DecKenpo;      // record code
  int32_t KenpoGaku;
  // Insurance numbers are text while the matching grades and amounts are integers: text keeps
  // leading zeros and can show an empty number without a marker.
  char16_t KenpoNo[8];
  int32_t KenpoSikakuDate;  // date yyyymmdd
  int16_t KaigoTaishou;     // record code
  int32_t KaigoGaku;
  int32_t KaigoSikakuDate;  // date yyyymmdd
  int16_t KouseiDiv;        // record code
  int16_t KouseiKind;       // record code
  int32_t KouseiGaku;
  char16_t KouseiNo[11];
  int32_t KouseiSikakuDate;  // date yyyymmdd
  int16_t KikinDiv;          // record code
  int32_t KikinGaku;
  char16_t KikinNo[12];
  int32_t KikinSikakuDate;  // date yyyymmdd
  int16_t KakuteiDiv;       // record code
  int16_t KakuteiPayWay;    // record code
  int32_t KakuteiGaku;
  int32_t KakuteiSikakuDate;  // date yyyymmdd
  int16_t KoyouHihokenDiv;    // record code
  int16_t DecKoyou;           // record code
  int16_t JigyoDiv;           // record code
  char16_t KoyouNo1[5];
  char16_t KoyouNo2[7];
  char16_t KoyouNo3[2];
  int32_t KoyouSikakuDate;  // date yyyymmdd
  int16_t KoyouTanki;       // record code
  int16_t KoyouHiyatoi;     // record code
  int16_t RousaiDiv;        // record code
  int16_t RousaiRinji;      // record code
  int32_t JuminZei;
  // An int32_t holds whole units and is not scaled by 10,000 as TWzCurrency is. To combine the two
  // kinds, multiply the integer by 10,000 in 64 bits first; in 32 bits the product overflows from
  // 214749 upwards.
  int32_t JuminZeiNext;
  int16_t NTaxTukinCalcDiv;  // record code
  int16_t SupTani;           // record code
  int32_t SupStartM;
  int32_t KatamitiTime;
  TWzCurrency KatamitiDist;
  int16_t TukinWay;  // record code
  char16_t TukinhiPayKikan[7];
  int16_t TukinhiDiv;  // record code
  int32_t TukinhiKazeiReal;
  int32_t ZenshokuDate;  // date yyyymmdd
  int32_t ZenshokuTaxSup;
  int32_t ZenshokuShaho;
  int32_t ZenshokuGensen;
  char16_t ZenPayer[65];
  char16_t ZenPayerAddress1[41];
  char16_t ZenPayerAddress2[41];
  char16_t KinkyuName[25];
  char16_t KinkyuTel1[7];
  char16_t KinkyuTel2[5];
  char16_t KinkyuTel3[5];
  char16_t KinkyuRelation[21];
  char16_t KinkyuRemark1[25];
  char16_t KinkyuRemark2[25];
  char16_t HoshoName[25];
  char16_t HoshoTel1[7];
  char16_t HoshoTel2[5];
  char16_t HoshoTel3[5];
  char16_t HoshoRelation[21];
  char16_t HoshoRemark1[25];
  char16_t HoshoRemark2[25];
  int16_t BloodType;  // record code
  int16_t BloodRH;    // record code
  char16_t BloodRemark[35];
  int16_t AddressDiv;  // record code
  char16_t RealArea[11];
  char16_t BirthArea[11];
  int16_t LastSchool;  // record code
  int32_t Graduation;  // date yyyymmdd
  char16_t SchoolName[31];
  char16_t Gakubu[31];
  char16_t ZairyuLS[25];
  char16_t ZairyuLimit[25];
  char16_t ZairyuRemark1[29];
  char16_t ZairyuRemark2[29];
  char16_t Remark1[133];
  char16_t Remark2[133];
  // Codes and amounts lie in two arrays of eight rather than in an array of pairs. A pair of
  // int16_t and TWzCurrency would be padded to 16 bytes, 128 for eight, against the 80 bytes used
  // here, so regrouping them changes every later offset.
  int16_t TovPerDiv[8];  // record code
  TWzCurrency TovPer[8];
  int16_t KaiUnitDiv[5];  // record code
  // Five texts of up to 8 units, stored row after row: text i begins 18 * i bytes into the array,
  // so the last one, i = 4, begins at byte 72 of its 90.
  char16_t KaiName[5][9];
  TWzCurrency KaiUnit[5];
  char16_t NameFD[61];
  char16_t KanaFD[31];
  int32_t JigyoshoID;
  char16_t KumiaiNo[8];
  int32_t RetireID;
  int32_t GqSwkSecID;
  int16_t KakuteiType;  // record code
  int32_t YukyuPatternID;
  int32_t BaseDate;         // date yyyymmdd
  int16_t YukyuPatternDIV;  // record code
  char16_t ChoushuuStr[15];
  // Room for 32 units and the terminator. A GUID written as bare hexadecimal digits just fits,
  // while the usual form with hyphens has 36 characters and does not.
  char16_t PNOGUID[33];
  int16_t ShahoShortTime;  // record code
  char16_t AddressKana1[76];
  char16_t AddressKana2[76];
  // This field and the next are plain integers, so the hours.minutes form of ShoteiTime and its
  // conversion do not apply to them.
  int32_t SyoteiHourWeek;
  int32_t SyoteiMinuteWeek;
  char16_t NameRoma[41];
  int32_t AreaID;
  int32_t ZairyuID;
  int32_t ZairyuTerm;          // date yyyymmdd
  int16_t HakenDiv;            // record code
  int16_t OtherPermissionDiv;  // record code
  int16_t IsSeirekiBirthday;   // record code
  int16_t IsTanshinJidouFuyo;  // record code
  // The text ends at byte 5306 and six bytes of padding fill the record up to 5312. A small field
  // added here could leave the size unchanged, and the size assert would still pass, yet a host
  // built with the present layout would not know it and could send any bytes there.
  char16_t JidouTeateNo[11];
};
// The size is a multiple of the 8-byte alignment and is also the item size a host gives when it
// creates a list for WZSTAFF_GETSTAFFLIST. Changing it means rebuilding every host along with the
// library.
static_assert(sizeof(TWZ_STAFF_Rec) == 5312);
static_assert(offsetof(TWZ_STAFF_Rec, ID) == 0);
static_assert(offsetof(TWZ_STAFF_Rec, BeginNo) == 4);
static_assert(offsetof(TWZ_STAFF_Rec, ExtractNo) == 8);
static_assert(offsetof(TWZ_STAFF_Rec, SaAdjustCnt) == 12);
static_assert(offsetof(TWZ_STAFF_Rec, BoAdjustCnt) == 16);
static_assert(offsetof(TWZ_STAFF_Rec, NenAdjustCnt) == 20);
static_assert(offsetof(TWZ_STAFF_Rec, MemNo) == 24);
static_assert(offsetof(TWZ_STAFF_Rec, UpdKdn) == 28);
// UpdKdn ends at 30, and the compiler adds two bytes so that this int32_t starts on a multiple of
// 4. The same gap appears wherever an odd number of two-byte units comes before an int32_t.
// Packing the struct would remove these gaps and fail the asserts.
static_assert(offsetof(TWZ_STAFF_Rec, SaSysID) == 32);
static_assert(offsetof(TWZ_STAFF_Rec, BoSysID) == 36);
static_assert(offsetof(TWZ_STAFF_Rec, BukaID) == 40);
static_assert(offsetof(TWZ_STAFF_Rec, WorkKindID) == 44);
static_assert(offsetof(TWZ_STAFF_Rec, WorkRankID) == 48);
static_assert(offsetof(TWZ_STAFF_Rec, NoufuTownID) == 52);
static_assert(offsetof(TWZ_STAFF_Rec, NenchoTownID) == 56);
static_assert(offsetof(TWZ_STAFF_Rec, JuushochiTownID) == 60);
static_assert(offsetof(TWZ_STAFF_Rec, MotoBankID) == 64);
static_assert(offsetof(TWZ_STAFF_Rec, ZaishokuDiv) == 68);
static_assert(offsetof(TWZ_STAFF_Rec, Name) == 70);
static_assert(offsetof(TWZ_STAFF_Rec, Kana) == 192);
static_assert(offsetof(TWZ_STAFF_Rec, Initial) == 254);
static_assert(offsetof(TWZ_STAFF_Rec, Kyusei) == 260);
static_assert(offsetof(TWZ_STAFF_Rec, Sex) == 310);
static_assert(offsetof(TWZ_STAFF_Rec, Birthday) == 312);
static_assert(offsetof(TWZ_STAFF_Rec, Executive) == 316);
static_assert(offsetof(TWZ_STAFF_Rec, AddressNo) == 358);
static_assert(offsetof(TWZ_STAFF_Rec, Tel1) == 376);
static_assert(offsetof(TWZ_STAFF_Rec, Tel2) == 390);
static_assert(offsetof(TWZ_STAFF_Rec, Tel3) == 400);
static_assert(offsetof(TWZ_STAFF_Rec, KeitaiTel1) == 410);
static_assert(offsetof(TWZ_STAFF_Rec, KeitaiTel2) == 424);
static_assert(offsetof(TWZ_STAFF_Rec, KeitaiTel3) == 434);
static_assert(offsetof(TWZ_STAFF_Rec, EMail) == 444);
static_assert(offsetof(TWZ_STAFF_Rec, KeitaiMail) == 702);
static_assert(offsetof(TWZ_STAFF_Rec, MenkyoDiv) == 960);
static_assert(offsetof(TWZ_STAFF_Rec, MenkyoRemark) == 962);
static_assert(offsetof(TWZ_STAFF_Rec, Address1) == 1044);
static_assert(offsetof(TWZ_STAFF_Rec, Address2) == 1126);
static_assert(offsetof(TWZ_STAFF_Rec, TaxTableDiv) == 1208);
static_assert(offsetof(TWZ_STAFF_Rec, TaxPrice) == 1210);
static_assert(offsetof(TWZ_STAFF_Rec, ChouShuuKind) == 1212);
static_assert(offsetof(TWZ_STAFF_Rec, NyushaDate) == 1216);
static_assert(offsetof(TWZ_STAFF_Rec, StaffDiv) == 1220);
static_assert(offsetof(TWZ_STAFF_Rec, FullTimeStaff) == 1222);
static_assert(offsetof(TWZ_STAFF_Rec, RetireDate) == 1224);
static_assert(offsetof(TWZ_STAFF_Rec, RetireDiv) == 1228);
static_assert(offsetof(TWZ_STAFF_Rec, LastPayDateID) == 1232);
static_assert(offsetof(TWZ_STAFF_Rec, ShoteiDayDiv) == 1236);
static_assert(offsetof(TWZ_STAFF_Rec, ShoteiTimeDiv) == 1238);
// No gap is needed here, as the two codes before it end exactly at 1240, which is 155 * 8.
static_assert(offsetof(TWZ_STAFF_Rec, ShoteiDay) == 1240);
static_assert(offsetof(TWZ_STAFF_Rec, ShoteiTime) == 1248);
static_assert(offsetof(TWZ_STAFF_Rec, SaPayDiv) == 1256);
static_assert(offsetof(TWZ_STAFF_Rec, SaPayKind) == 1258);
static_assert(offsetof(TWZ_STAFF_Rec, BoPayDiv) == 1260);
static_assert(offsetof(TWZ_STAFF_Rec, BoPayKind) == 1262);
static_assert(offsetof(TWZ_STAFF_Rec, FuyouDiv) == 1264);
static_assert(offsetof(TWZ_STAFF_Rec, ExistHaigu) == 1266);
static_assert(offsetof(TWZ_STAFF_Rec, HaiguDecDiv) == 1268);
static_assert(offsetof(TWZ_STAFF_Rec, CommonFuyouCnt) == 1272);
static_assert(offsetof(TWZ_STAFF_Rec, TokuFuyouCnt) == 1276);
static_assert(offsetof(TWZ_STAFF_Rec, OldFuyouCnt) == 1280);
static_assert(offsetof(TWZ_STAFF_Rec, UtiOldCnt) == 1284);
static_assert(offsetof(TWZ_STAFF_Rec, SpHCCnt) == 1288);
static_assert(offsetof(TWZ_STAFF_Rec, UtiSpHCCnt) == 1292);
static_assert(offsetof(TWZ_STAFF_Rec, HCCnt) == 1296);
static_assert(offsetof(TWZ_STAFF_Rec, NenshoCnt) == 1300);
static_assert(offsetof(TWZ_STAFF_Rec, HandicapDiv) == 1304);
static_assert(offsetof(TWZ_STAFF_Rec, IsOld) == 1306);
static_assert(offsetof(TWZ_STAFF_Rec, KafuDiv) == 1308);
static_assert(offsetof(TWZ_STAFF_Rec, IsStudent) == 1310);
static_assert(offsetof(TWZ_STAFF_Rec, IsAccident) == 1312);
static_assert(offsetof(TWZ_STAFF_Rec, Yuyogaku) == 1316);
static_assert(offsetof(TWZ_STAFF_Rec, IsForeigner) == 1320);
static_assert(offsetof(TWZ_STAFF_Rec, FuyouCnt) == 1324);
static_assert(offsetof(TWZ_STAFF_Rec, MarryDate) == 1328);
static_assert(offsetof(TWZ_STAFF_Rec, SetaiName) == 1332);
static_assert(offsetof(TWZ_STAFF_Rec, SetaiRelation) == 1454);
static_assert(offsetof(TWZ_STAFF_Rec, TaxOfficeName) == 1468);
static_assert(offsetof(TWZ_STAFF_Rec, Handicap1) == 1510);
static_assert(offsetof(TWZ_STAFF_Rec, Handicap2) == 1672);
static_assert(offsetof(TWZ_STAFF_Rec, Handicap3) == 1834);
static_assert(offsetof(TWZ_STAFF_Rec, Handicap4) == 1996);
static_assert(offsetof(TWZ_STAFF_Rec, HandicapIdou) == 2158);
static_assert(offsetof(TWZ_STAFF_Rec, HoushuGetugaku) == 2320);
static_assert(offsetof(TWZ_STAFF_Rec, HoushuTable) == 2324);
static_assert(offsetof(TWZ_STAFF_Rec, KikinTypeDiv) == 2328);
static_assert(offsetof(TWZ_STAFF_Rec, KenpoDiv) == 2330);
static_assert(offsetof(TWZ_STAFF_Rec, DecKenpo) == 2332);
static_assert(offsetof(TWZ_STAFF_Rec, KenpoGaku) == 2336);
static_assert(offsetof(TWZ_STAFF_Rec, KenpoNo) == 2340);
static_assert(offsetof(TWZ_STAFF_Rec, KenpoSikakuDate) == 2356);
static_assert(offsetof(TWZ_STAFF_Rec, KaigoTaishou) == 2360);
static_assert(offsetof(TWZ_STAFF_Rec, KaigoGaku) == 2364);
static_assert(offsetof(TWZ_STAFF_Rec, KaigoSikakuDate) == 2368);
static_assert(offsetof(TWZ_STAFF_Rec, KouseiDiv) == 2372);
static_assert(offsetof(TWZ_STAFF_Rec, KouseiKind) == 2374);
static_assert(offsetof(TWZ_STAFF_Rec, KouseiGaku) == 2376);
static_assert(offsetof(TWZ_STAFF_Rec, KouseiNo) == 2380);
static_assert(offsetof(TWZ_STAFF_Rec, KouseiSikakuDate) == 2404);
static_assert(offsetof(TWZ_STAFF_Rec, KikinDiv) == 2408);
static_assert(offsetof(TWZ_STAFF_Rec, KikinGaku) == 2412);
static_assert(offsetof(TWZ_STAFF_Rec, KikinNo) == 2416);
static_assert(offsetof(TWZ_STAFF_Rec, KikinSikakuDate) == 2440);
static_assert(offsetof(TWZ_STAFF_Rec, KakuteiDiv) == 2444);
static_assert(offsetof(TWZ_STAFF_Rec, KakuteiPayWay) == 2446);
static_assert(offsetof(TWZ_STAFF_Rec, KakuteiGaku) == 2448);
static_assert(offsetof(TWZ_STAFF_Rec, KakuteiSikakuDate) == 2452);
static_assert(offsetof(TWZ_STAFF_Rec, KoyouHihokenDiv) == 2456);
static_assert(offsetof(TWZ_STAFF_Rec, DecKoyou) == 2458);
static_assert(offsetof(TWZ_STAFF_Rec, JigyoDiv) == 2460);
static_assert(offsetof(TWZ_STAFF_Rec, KoyouNo1) == 2462);
static_assert(offsetof(TWZ_STAFF_Rec, KoyouNo2) == 2472);
static_assert(offsetof(TWZ_STAFF_Rec, KoyouNo3) == 2486);
// KoyouNo3 takes four bytes from 2486 to 2490, so two bytes of padding precede this date.
static_assert(offsetof(TWZ_STAFF_Rec, KoyouSikakuDate) == 2492);
static_assert(offsetof(TWZ_STAFF_Rec, KoyouTanki) == 2496);
static_assert(offsetof(TWZ_STAFF_Rec, KoyouHiyatoi) == 2498);
static_assert(offsetof(TWZ_STAFF_Rec, RousaiDiv) == 2500);
static_assert(offsetof(TWZ_STAFF_Rec, RousaiRinji) == 2502);
static_assert(offsetof(TWZ_STAFF_Rec, JuminZei) == 2504);
static_assert(offsetof(TWZ_STAFF_Rec, JuminZeiNext) == 2508);
static_assert(offsetof(TWZ_STAFF_Rec, NTaxTukinCalcDiv) == 2512);
static_assert(offsetof(TWZ_STAFF_Rec, SupTani) == 2514);
static_assert(offsetof(TWZ_STAFF_Rec, SupStartM) == 2516);
static_assert(offsetof(TWZ_STAFF_Rec, KatamitiTime) == 2520);
// KatamitiTime ends at 2524, a multiple of 4 but not of 8, so four bytes of padding come before
// the amount. A host language that aligns 64-bit values to 4 would put it at 2524 and misread
// everything after it.
static_assert(offsetof(TWZ_STAFF_Rec, KatamitiDist) == 2528);
static_assert(offsetof(TWZ_STAFF_Rec, TukinWay) == 2536);
static_assert(offsetof(TWZ_STAFF_Rec, TukinhiPayKikan) == 2538);
static_assert(offsetof(TWZ_STAFF_Rec, TukinhiDiv) == 2552);
static_assert(offsetof(TWZ_STAFF_Rec, TukinhiKazeiReal) == 2556);
static_assert(offsetof(TWZ_STAFF_Rec, ZenshokuDate) == 2560);
static_assert(offsetof(TWZ_STAFF_Rec, ZenshokuTaxSup) == 2564);
static_assert(offsetof(TWZ_STAFF_Rec, ZenshokuShaho) == 2568);
static_assert(offsetof(TWZ_STAFF_Rec, ZenshokuGensen) == 2572);
static_assert(offsetof(TWZ_STAFF_Rec, ZenPayer) == 2576);
static_assert(offsetof(TWZ_STAFF_Rec, ZenPayerAddress1) == 2706);
static_assert(offsetof(TWZ_STAFF_Rec, ZenPayerAddress2) == 2788);
static_assert(offsetof(TWZ_STAFF_Rec, KinkyuName) == 2870);
static_assert(offsetof(TWZ_STAFF_Rec, KinkyuTel1) == 2920);
static_assert(offsetof(TWZ_STAFF_Rec, KinkyuTel2) == 2934);
static_assert(offsetof(TWZ_STAFF_Rec, KinkyuTel3) == 2944);
static_assert(offsetof(TWZ_STAFF_Rec, KinkyuRelation) == 2954);
static_assert(offsetof(TWZ_STAFF_Rec, KinkyuRemark1) == 2996);
static_assert(offsetof(TWZ_STAFF_Rec, KinkyuRemark2) == 3046);
static_assert(offsetof(TWZ_STAFF_Rec, HoshoName) == 3096);
static_assert(offsetof(TWZ_STAFF_Rec, HoshoTel1) == 3146);
static_assert(offsetof(TWZ_STAFF_Rec, HoshoTel2) == 3160);
static_assert(offsetof(TWZ_STAFF_Rec, HoshoTel3) == 3170);
static_assert(offsetof(TWZ_STAFF_Rec, HoshoRelation) == 3180);
static_assert(offsetof(TWZ_STAFF_Rec, HoshoRemark1) == 3222);
static_assert(offsetof(TWZ_STAFF_Rec, HoshoRemark2) == 3272);
static_assert(offsetof(TWZ_STAFF_Rec, BloodType) == 3322);
static_assert(offsetof(TWZ_STAFF_Rec, BloodRH) == 3324);
static_assert(offsetof(TWZ_STAFF_Rec, BloodRemark) == 3326);
static_assert(offsetof(TWZ_STAFF_Rec, AddressDiv) == 3396);
static_assert(offsetof(TWZ_STAFF_Rec, RealArea) == 3398);
static_assert(offsetof(TWZ_STAFF_Rec, BirthArea) == 3420);
static_assert(offsetof(TWZ_STAFF_Rec, LastSchool) == 3442);
static_assert(offsetof(TWZ_STAFF_Rec, Graduation) == 3444);
static_assert(offsetof(TWZ_STAFF_Rec, SchoolName) == 3448);
static_assert(offsetof(TWZ_STAFF_Rec, Gakubu) == 3510);
static_assert(offsetof(TWZ_STAFF_Rec, ZairyuLS) == 3572);
static_assert(offsetof(TWZ_STAFF_Rec, ZairyuLimit) == 3622);
static_assert(offsetof(TWZ_STAFF_Rec, ZairyuRemark1) == 3672);
static_assert(offsetof(TWZ_STAFF_Rec, ZairyuRemark2) == 3730);
static_assert(offsetof(TWZ_STAFF_Rec, Remark1) == 3788);
static_assert(offsetof(TWZ_STAFF_Rec, Remark2) == 4054);
static_assert(offsetof(TWZ_STAFF_Rec, TovPerDiv) == 4320);
static_assert(offsetof(TWZ_STAFF_Rec, TovPer) == 4336);
static_assert(offsetof(TWZ_STAFF_Rec, KaiUnitDiv) == 4400);
static_assert(offsetof(TWZ_STAFF_Rec, KaiName) == 4410);
// The five names end at 4410 + 90 = 4500, and the amounts move up to the next multiple of 8, 4504.
static_assert(offsetof(TWZ_STAFF_Rec, KaiUnit) == 4504);
static_assert(offsetof(TWZ_STAFF_Rec, NameFD) == 4544);
static_assert(offsetof(TWZ_STAFF_Rec, KanaFD) == 4666);
static_assert(offsetof(TWZ_STAFF_Rec, JigyoshoID) == 4728);
static_assert(offsetof(TWZ_STAFF_Rec, KumiaiNo) == 4732);
static_assert(offsetof(TWZ_STAFF_Rec, RetireID) == 4748);
static_assert(offsetof(TWZ_STAFF_Rec, GqSwkSecID) == 4752);
static_assert(offsetof(TWZ_STAFF_Rec, KakuteiType) == 4756);
static_assert(offsetof(TWZ_STAFF_Rec, YukyuPatternID) == 4760);
static_assert(offsetof(TWZ_STAFF_Rec, BaseDate) == 4764);
static_assert(offsetof(TWZ_STAFF_Rec, YukyuPatternDIV) == 4768);
static_assert(offsetof(TWZ_STAFF_Rec, ChoushuuStr) == 4770);
static_assert(offsetof(TWZ_STAFF_Rec, PNOGUID) == 4800);
static_assert(offsetof(TWZ_STAFF_Rec, ShahoShortTime) == 4866);
static_assert(offsetof(TWZ_STAFF_Rec, AddressKana1) == 4868);
static_assert(offsetof(TWZ_STAFF_Rec, AddressKana2) == 5020);
static_assert(offsetof(TWZ_STAFF_Rec, SyoteiHourWeek) == 5172);
static_assert(offsetof(TWZ_STAFF_Rec, SyoteiMinuteWeek) == 5176);
static_assert(offsetof(TWZ_STAFF_Rec, NameRoma) == 5180);
static_assert(offsetof(TWZ_STAFF_Rec, AreaID) == 5264);
static_assert(offsetof(TWZ_STAFF_Rec, ZairyuID) == 5268);
static_assert(offsetof(TWZ_STAFF_Rec, ZairyuTerm) == 5272);
static_assert(offsetof(TWZ_STAFF_Rec, HakenDiv) == 5276);
static_assert(offsetof(TWZ_STAFF_Rec, OtherPermissionDiv) == 5278);
static_assert(offsetof(TWZ_STAFF_Rec, IsSeirekiBirthday) == 5280);
static_assert(offsetof(TWZ_STAFF_Rec, IsTanshinJidouFuyo) == 5282);
static_assert(offsetof(TWZ_STAFF_Rec, JidouTeateNo) == 5284);

// Short form of one current employee for lists and pickers.
struct TWZ_StaffHead_Rec {
  // The same key as ID in TWZ_STAFF_Rec, so a list entry leads to the full record through
  // WZSTAFF_GETSTAFFREC.
  int32_t ID;
  int32_t MemNo;
  char16_t Name[61];
  char16_t Kana[31];
  char16_t Initial[3];
  int16_t Sex;       // record code
  int32_t Birthday;  // date yyyymmdd
  // Department, pay system and the similar groups below appear as code and name, whereas the full
  // record refers to them by ID. The two numbers are not interchangeable: do not copy a CD field
  // into an ID field of TWZ_STAFF_Rec.
  int32_t BukaCD;
  char16_t BukaName[25];
  int32_t SaSysCD;
  char16_t SaSysName[25];
  int16_t StaffDiv;     // record code
  int16_t ZaishokuDiv;  // record code
  char16_t Tel1[7];
  char16_t Tel2[5];
  char16_t Tel3[5];
  char16_t KeitaiTel1[7];
  char16_t KeitaiTel2[5];
  char16_t KeitaiTel3[5];
  char16_t EMail[129];
  char16_t KeitaiMail[129];
  char16_t Kyusei[25];
  char16_t AddressNo[9];
  char16_t Address1[41];
  char16_t Address2[41];
  int16_t MenkyoDiv;  // record code
  char16_t MenkyoRemark[41];
  int32_t ShokushuCD;
  char16_t ShokushuName[25];
  int32_t ShokukaiCD;
  char16_t ShokukaiName[25];
  int32_t RetireDate;  // date yyyymmdd
  int16_t RetireDiv;   // record code
  int32_t JigyoshoCD;
  char16_t JigyoshoName[25];
};
// With no 64-bit field the struct needs only 4-byte alignment, and 1396 is 349 * 4. Adding a
// TWzCurrency would raise the alignment to 8 and so change the size, even if it fitted at the end.
static_assert(sizeof(TWZ_StaffHead_Rec) == 1396);
static_assert(offsetof(TWZ_StaffHead_Rec, ID) == 0);
static_assert(offsetof(TWZ_StaffHead_Rec, MemNo) == 4);
static_assert(offsetof(TWZ_StaffHead_Rec, Name) == 8);
// Kana, at byte 130 here, is at 192 in TWZ_STAFF_Rec. Shared fields differ in position and partly
// in order, so convert between the records field by field, never by copying a block or casting a
// pointer.
static_assert(offsetof(TWZ_StaffHead_Rec, Kana) == 130);
static_assert(offsetof(TWZ_StaffHead_Rec, Initial) == 192);
static_assert(offsetof(TWZ_StaffHead_Rec, Sex) == 198);
static_assert(offsetof(TWZ_StaffHead_Rec, Birthday) == 200);
static_assert(offsetof(TWZ_StaffHead_Rec, BukaCD) == 204);
static_assert(offsetof(TWZ_StaffHead_Rec, BukaName) == 208);
// BukaName ends at 258, and two bytes of padding bring this code to 260. The 25-unit names before
// ShokukaiCD and RetireDate leave the same gap.
static_assert(offsetof(TWZ_StaffHead_Rec, SaSysCD) == 260);
static_assert(offsetof(TWZ_StaffHead_Rec, SaSysName) == 264);
static_assert(offsetof(TWZ_StaffHead_Rec, StaffDiv) == 314);
static_assert(offsetof(TWZ_StaffHead_Rec, ZaishokuDiv) == 316);
static_assert(offsetof(TWZ_StaffHead_Rec, Tel1) == 318);
static_assert(offsetof(TWZ_StaffHead_Rec, Tel2) == 332);
static_assert(offsetof(TWZ_StaffHead_Rec, Tel3) == 342);
static_assert(offsetof(TWZ_StaffHead_Rec, KeitaiTel1) == 352);
static_assert(offsetof(TWZ_StaffHead_Rec, KeitaiTel2) == 366);
static_assert(offsetof(TWZ_StaffHead_Rec, KeitaiTel3) == 376);
static_assert(offsetof(TWZ_StaffHead_Rec, EMail) == 386);
static_assert(offsetof(TWZ_StaffHead_Rec, KeitaiMail) == 644);
static_assert(offsetof(TWZ_StaffHead_Rec, Kyusei) == 902);
static_assert(offsetof(TWZ_StaffHead_Rec, AddressNo) == 952);
static_assert(offsetof(TWZ_StaffHead_Rec, Address1) == 970);
static_assert(offsetof(TWZ_StaffHead_Rec, Address2) == 1052);
static_assert(offsetof(TWZ_StaffHead_Rec, MenkyoDiv) == 1134);
static_assert(offsetof(TWZ_StaffHead_Rec, MenkyoRemark) == 1136);
static_assert(offsetof(TWZ_StaffHead_Rec, ShokushuCD) == 1220);
static_assert(offsetof(TWZ_StaffHead_Rec, ShokushuName) == 1224);
static_assert(offsetof(TWZ_StaffHead_Rec, ShokukaiCD) == 1276);
static_assert(offsetof(TWZ_StaffHead_Rec, ShokukaiName) == 1280);
static_assert(offsetof(TWZ_StaffHead_Rec, RetireDate) == 1332);
static_assert(offsetof(TWZ_StaffHead_Rec, RetireDiv) == 1336);
static_assert(offsetof(TWZ_StaffHead_Rec, JigyoshoCD) == 1340);
// The name ends at 1394, so two bytes of padding complete the record. They carry no data; compare
// records by field, since comparing whole blocks would include them.
static_assert(offsetof(TWZ_StaffHead_Rec, JigyoshoName) == 1344);

// Which employees a list export gives: all current ones, or those changed for the link system.
enum TWZ_StaffAP : uint8_t { WZ_STAFF_ALL = 0, WZ_STAFF_UPDATE = 1 };

}  // namespace wz
