#pragma once
// Where each column of the employee tables lies in its interface record: byte offset, kind, text
// capacity and, for a coded column, the record code its NULL reads as. Kept apart from the library's
// own field maps, so that a column mapped to the wrong field shows up.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/rtl/string.h"

#include "wzeinfo/staff_records.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz::test {

enum TColumnKind : uint8_t { kNumber, kDate, kAmount, kText, kCode };

struct TRecordColumn {
  const char16_t* Column;
  uint16_t Offset;
  TColumnKind Kind;
  uint8_t Capacity;     // texts
  uint8_t CodeDefault;  // codes
};

static_assert(sizeof(TWZ_STAFF_Rec) == 5312);
inline constexpr TRecordColumn kStaffColumns[] = {
    {u"ID", 0, kNumber, 0, 0},                     // ID
    {u"BEGINNO", 4, kNumber, 0, 0},                // BeginNo
    {u"EXTRACTNO", 8, kNumber, 0, 0},              // ExtractNo
    {u"SAADJUSTCOUNT", 12, kNumber, 0, 0},         // SaAdjustCnt
    {u"BOADJUSTCOUNT", 16, kNumber, 0, 0},         // BoAdjustCnt
    {u"NENADJUSTCOUNT", 20, kNumber, 0, 0},        // NenAdjustCnt
    {u"UPDKDN", 28, kCode, 0, 1},                  // UpdKdn
    {u"MEMNO", 24, kNumber, 0, 0},                 // MemNo
    {u"SYSTEMID", 32, kNumber, 0, 0},              // SaSysID
    {u"BONUSSYSID", 36, kNumber, 0, 0},            // BoSysID
    {u"BUKAID", 40, kNumber, 0, 0},                // BukaID
    {u"TYPEID", 44, kNumber, 0, 0},                // WorkKindID
    {u"POSITIONID", 48, kNumber, 0, 0},            // WorkRankID
    {u"TOWNNOUFU", 52, kNumber, 0, 0},             // NoufuTownID
    {u"NENCHOUTOWN", 56, kNumber, 0, 0},           // NenchoTownID
    {u"NENTYOUTOWN", 60, kNumber, 0, 0},           // JuushochiTownID
    {u"FURIBANKID", 64, kNumber, 0, 0},            // MotoBankID
    {u"ZAISYOKUDIV", 68, kCode, 0, 0},             // ZaishokuDiv
    {u"NAME", 70, kText, 60, 0},                   // Name
    {u"KANA", 192, kText, 30, 0},                  // Kana
    {u"KANAINITIAL", 254, kText, 2, 0},            // Initial
    {u"KYUSEI", 260, kText, 24, 0},                // Kyusei
    {u"SEX", 310, kCode, 0, 2},                    // Sex
    {u"BIRTHDAY", 312, kDate, 0, 0},               // Birthday
    {u"EXECUTIVE", 316, kText, 20, 0},             // Executive
    {u"ADDRESSNO", 358, kText, 8, 0},              // AddressNo
    {u"TELNO1", 376, kText, 6, 0},                 // Tel1
    {u"TELNO2", 390, kText, 4, 0},                 // Tel2
    {u"TELNO3", 400, kText, 4, 0},                 // Tel3
    {u"KEITAITEL1", 410, kText, 6, 0},             // KeitaiTel1
    {u"KEITAITEL2", 424, kText, 4, 0},             // KeitaiTel2
    {u"KEITAITEL3", 434, kText, 4, 0},             // KeitaiTel3
    {u"EMAIL", 444, kText, 128, 0},                // EMail
    {u"KEITAIMAIL", 702, kText, 128, 0},           // KeitaiMail
    {u"MENKYODIV", 960, kCode, 0, 2},              // MenkyoDiv
    {u"MENKYOREMARK", 962, kText, 40, 0},          // MenkyoRemark
    {u"ADDRESS1", 1044, kText, 40, 0},             // Address1
    {u"ADDRESS2", 1126, kText, 40, 0},             // Address2
    {u"TAXTABLEDIV", 1208, kCode, 0, 5},           // TaxTableDiv
    {u"TAXPRICE", 1210, kCode, 0, 2},              // TaxPrice
    {u"CHOUSHUUKIND", 1212, kCode, 0, 1},          // ChouShuuKind
    {u"NYUSYADATE", 1216, kDate, 0, 0},            // NyushaDate
    {u"MEMDIV", 1220, kCode, 0, 2},                // StaffDiv
    {u"FULLTIMESTAFF", 1222, kCode, 0, 2},         // FullTimeStaff
    {u"RETIREDATE", 1224, kDate, 0, 0},            // RetireDate
    {u"RETIREDIV", 1228, kCode, 0, 3},             // RetireDiv
    {u"RETIRESHIKYUBIID", 1232, kNumber, 0, 0},    // LastPayDateID
    {u"SYOTEIDAYDIV", 1236, kCode, 0, 0},          // ShoteiDayDiv
    {u"SYOTEITIMEDIV", 1238, kCode, 0, 0},         // ShoteiTimeDiv
    {u"SYOTEIDAY", 1240, kAmount, 0, 0},           // ShoteiDay
    {u"SYOTEITIME", 1248, kAmount, 0, 0},          // ShoteiTime
    {u"PAYDIV", 1256, kCode, 0, 1},                // SaPayDiv
    {u"PAYWAY", 1258, kCode, 0, 1},                // SaPayKind
    {u"BONUSPAYDIV", 1260, kCode, 0, 1},           // BoPayDiv
    {u"BONUSPAYWAY", 1262, kCode, 0, 1},           // BoPayKind
    {u"FUYOUDIV", 1264, kCode, 0, 0},              // FuyouDiv
    {u"HAIGUUMUDIV", 1266, kCode, 0, 1},           // ExistHaigu
    {u"HAIGUDECDIV", 1268, kCode, 0, 0},           // HaiguDecDiv
    {u"COMMONFUYOUCNT", 1272, kNumber, 0, 0},      // CommonFuyouCnt
    {u"TOKUFUYOUCNT", 1276, kNumber, 0, 0},        // TokuFuyouCnt
    {u"OLDFUYOUCNT", 1280, kNumber, 0, 0},         // OldFuyouCnt
    {u"UTIOLDCNT", 1284, kNumber, 0, 0},           // UtiOldCnt
    {u"SPHCCNT", 1288, kNumber, 0, 0},             // SpHCCnt
    {u"UTISPHCCNT", 1292, kNumber, 0, 0},          // UtiSpHCCnt
    {u"HCCNT", 1296, kNumber, 0, 0},               // HCCnt
    {u"NENSHOCNT", 1300, kNumber, 0, 0},           // NenshoCnt
    {u"HANDICAPDIV", 1304, kCode, 0, 3},           // HandicapDiv
    {u"OLDDIV", 1306, kCode, 0, 1},                // IsOld
    {u"KAFUDIV", 1308, kCode, 0, 2},               // KafuDiv
    {u"STUDENTDIV", 1310, kCode, 0, 1},            // IsStudent
    {u"ACCIDENTDIV", 1312, kCode, 0, 1},           // IsAccident
    {u"YUYOGAKU", 1316, kNumber, 0, 0},            // Yuyogaku
    {u"FOREIGNERDIV", 1320, kCode, 0, 1},          // IsForeigner
    {u"FUYOUSU", 1324, kNumber, 0, 0},             // FuyouCnt
    {u"MARRYDATE", 1328, kDate, 0, 0},             // MarryDate
    {u"SETAINAME", 1332, kText, 60, 0},            // SetaiName
    {u"SETAIRELATION", 1454, kText, 6, 0},         // SetaiRelation
    {u"TAXOFFICENAME", 1468, kText, 20, 0},        // TaxOfficeName
    {u"HANDICAP1", 1510, kText, 80, 0},            // Handicap1
    {u"HANDICAP2", 1672, kText, 80, 0},            // Handicap2
    {u"HANDICAP3", 1834, kText, 80, 0},            // Handicap3
    {u"HANDICAP4", 1996, kText, 80, 0},            // Handicap4
    {u"HANDICAPIDOU", 2158, kText, 80, 0},         // HandicapIdou
    {u"HOUSYUGETUGAKU", 2320, kNumber, 0, 0},      // HoushuGetugaku
    {u"HOUSYUTABLE", 2324, kNumber, 0, 0},         // HoushuTable
    {u"KOUSEITYPE", 2328, kCode, 0, 2},            // KikinTypeDiv
    {u"KENPODIV", 2330, kCode, 0, 1},              // KenpoDiv
    {u"KENPODECDIV", 2332, kCode, 0, 1},           // DecKenpo
    {u"KENPO", 2336, kNumber, 0, 0},               // KenpoGaku
    {u"KENPONO", 2340, kText, 7, 0},               // KenpoNo
    {u"KENPOSIKAKUDATE", 2356, kDate, 0, 0},       // KenpoSikakuDate
    {u"KAIGOTAISHOU", 2360, kCode, 0, 0},          // KaigoTaishou
    {u"KAIGOGAKU", 2364, kNumber, 0, 0},           // KaigoGaku
    {u"KAIGOSIKAKUDATE", 2368, kDate, 0, 0},       // KaigoSikakuDate
    {u"KOUSEIDIV", 2372, kCode, 0, 1},             // KouseiDiv
    {u"KOUSEIDECDIV", 2374, kCode, 0, 1},          // KouseiKind
    {u"KOUSEI", 2376, kNumber, 0, 0},              // KouseiGaku
    {u"KOUSEINO", 2380, kText, 10, 0},             // KouseiNo
    {u"KOUSEISIKAKUDATE", 2404, kDate, 0, 0},      // KouseiSikakuDate
    {u"KIKINDIV", 2408, kCode, 0, 1},              // KikinDiv
    {u"KIKIN", 2412, kNumber, 0, 0},               // KikinGaku
    {u"KIKINNO", 2416, kText, 11, 0},              // KikinNo
    {u"KIKINSIKAKUDATE", 2440, kDate, 0, 0},       // KikinSikakuDate
    {u"KAKUTEIDIV", 2444, kCode, 0, 1},            // KakuteiDiv
    {u"KAKUTEITYPE", 4756, kCode, 0, 0},           // KakuteiType
    {u"KAKUTEIPAYWAY", 2446, kCode, 0, 2},         // KakuteiPayWay
    {u"KAKUTEI", 2448, kNumber, 0, 0},             // KakuteiGaku
    {u"KAKUTEISIKAKUDATE", 2452, kDate, 0, 0},     // KakuteiSikakuDate
    {u"KOYOUHOHIHOKENDIV", 2456, kCode, 0, 1},     // KoyouHihokenDiv
    {u"KOYOUHODECDIV", 2458, kCode, 0, 1},         // DecKoyou
    {u"JIGYODIV", 2460, kCode, 0, 0},              // JigyoDiv
    {u"KOYOUHONO1", 2462, kText, 4, 0},            // KoyouNo1
    {u"KOYOUHONO2", 2472, kText, 6, 0},            // KoyouNo2
    {u"KOYOUHONO3", 2486, kText, 1, 0},            // KoyouNo3
    {u"KOYOUHOSIKAKUDATE", 2492, kDate, 0, 0},     // KoyouSikakuDate
    {u"KOYOUHOTANKI", 2496, kCode, 0, 2},          // KoyouTanki
    {u"KOYOUHOHIYATOI", 2498, kCode, 0, 2},        // KoyouHiyatoi
    {u"ROUSAIHODIV", 2500, kCode, 0, 1},           // RousaiDiv
    {u"ROUSAIHORINJI", 2502, kCode, 0, 2},         // RousaiRinji
    {u"JYUMIN", 2504, kNumber, 0, 0},              // JuminZei
    {u"JYUMINNEXT", 2508, kNumber, 0, 0},          // JuminZeiNext
    {u"NTAXTUKINDIV", 2512, kCode, 0, 0},          // NTaxTukinCalcDiv
    {u"SUPTANI", 2514, kCode, 0, 0},               // SupTani
    {u"SUPSTARTM", 2516, kNumber, 0, 0},           // SupStartM
    {u"KATAMITITIME", 2520, kNumber, 0, 0},        // KatamitiTime
    {u"KATAMITIDISTANCE", 2528, kAmount, 0, 0},    // KatamitiDist
    {u"KYORIDIV", 2536, kCode, 0, 0},              // TukinWay
    {u"TUKINHIPAYKIKAN", 2538, kText, 6, 0},       // TukinhiPayKikan
    {u"TUKINHIDIV", 2552, kCode, 0, 0},            // TukinhiDiv
    {u"TUKINHIKINGAKU", 2556, kNumber, 0, 0},      // TukinhiKazeiReal
    {u"ZENSYOKUDATE", 2560, kDate, 0, 0},          // ZenshokuDate
    {u"ZENSYOKUTAXSUP", 2564, kNumber, 0, 0},      // ZenshokuTaxSup
    {u"ZENSYOKUSYAKAIHO", 2568, kNumber, 0, 0},    // ZenshokuShaho
    {u"ZENSYOKUGENSEN", 2572, kNumber, 0, 0},      // ZenshokuGensen
    {u"ZENPAYER", 2576, kText, 64, 0},             // ZenPayer
    {u"ZENPAYERADDRESS1", 2706, kText, 40, 0},     // ZenPayerAddress1
    {u"ZENPAYERADDRESS2", 2788, kText, 40, 0},     // ZenPayerAddress2
    {u"KINKYUNAME", 2870, kText, 24, 0},           // KinkyuName
    {u"KINKYUTEL1", 2920, kText, 6, 0},            // KinkyuTel1
    {u"KINKYUTEL2", 2934, kText, 4, 0},            // KinkyuTel2
    {u"KINKYUTEL3", 2944, kText, 4, 0},            // KinkyuTel3
    {u"KINKYURELATION", 2954, kText, 20, 0},       // KinkyuRelation
    {u"KINKYUNOTE1", 2996, kText, 24, 0},          // KinkyuRemark1
    {u"KINKYUNOTE2", 3046, kText, 24, 0},          // KinkyuRemark2
    {u"HOSYONAME", 3096, kText, 24, 0},            // HoshoName
    {u"HOSYOTEL1", 3146, kText, 6, 0},             // HoshoTel1
    {u"HOSYOTEL2", 3160, kText, 4, 0},             // HoshoTel2
    {u"HOSYOTEL3", 3170, kText, 4, 0},             // HoshoTel3
    {u"HOSYORELATION", 3180, kText, 20, 0},        // HoshoRelation
    {u"HOSYOUNOTE1", 3222, kText, 24, 0},          // HoshoRemark1
    {u"HOSYOUNOTE2", 3272, kText, 24, 0},          // HoshoRemark2
    {u"BLOODABO", 3322, kCode, 0, 4},              // BloodType
    {u"BLOODRH", 3324, kCode, 0, 2},               // BloodRH
    {u"BLOODNOTE", 3326, kText, 34, 0},            // BloodRemark
    {u"ADDRESSDIV", 3396, kCode, 0, 7},            // AddressDiv
    {u"REALAREA", 3398, kText, 10, 0},             // RealArea
    {u"BIRTHAREA", 3420, kText, 10, 0},            // BirthArea
    {u"LASTSCHOOL", 3442, kCode, 0, 8},            // LastSchool
    {u"GRADUATIONY", 3444, kDate, 0, 0},           // Graduation
    {u"SCHOOLNAME", 3448, kText, 30, 0},           // SchoolName
    {u"GAKUBU", 3510, kText, 30, 0},               // Gakubu
    {u"ZAIRYULS", 3572, kText, 24, 0},             // ZairyuLS
    {u"ZAIRYULIMIT", 3622, kText, 24, 0},          // ZairyuLimit
    {u"ZAIRYUNOTE1", 3672, kText, 28, 0},          // ZairyuRemark1
    {u"ZAIRYUNOTE2", 3730, kText, 28, 0},          // ZairyuRemark2
    {u"NOTE1", 3788, kText, 132, 0},               // Remark1
    {u"NOTE2", 4054, kText, 132, 0},               // Remark2
    {u"TOVPERADIV", 4320, kCode, 0, 0},            // TovPerDiv [0]
    {u"TOVPERBDIV", 4322, kCode, 0, 0},            // TovPerDiv [1]
    {u"TOVPERCDIV", 4324, kCode, 0, 0},            // TovPerDiv [2]
    {u"TOVPERDDIV", 4326, kCode, 0, 0},            // TovPerDiv [3]
    {u"TOVPEREDIV", 4328, kCode, 0, 0},            // TovPerDiv [4]
    {u"TOVPERFDIV", 4330, kCode, 0, 0},            // TovPerDiv [5]
    {u"TOVPERGDIV", 4332, kCode, 0, 0},            // TovPerDiv [6]
    {u"TOVPERHDIV", 4334, kCode, 0, 0},            // TovPerDiv [7]
    {u"TOVPERA", 4336, kAmount, 0, 0},             // TovPer [0]
    {u"TOVPERB", 4344, kAmount, 0, 0},             // TovPer [1]
    {u"TOVPERC", 4352, kAmount, 0, 0},             // TovPer [2]
    {u"TOVPERD", 4360, kAmount, 0, 0},             // TovPer [3]
    {u"TOVPERE", 4368, kAmount, 0, 0},             // TovPer [4]
    {u"TOVPERF", 4376, kAmount, 0, 0},             // TovPer [5]
    {u"TOVPERG", 4384, kAmount, 0, 0},             // TovPer [6]
    {u"TOVPERH", 4392, kAmount, 0, 0},             // TovPer [7]
    {u"KAIUNIT1DIV", 4400, kCode, 0, 0},           // KaiUnitDiv [0]
    {u"KAIUNIT2DIV", 4402, kCode, 0, 0},           // KaiUnitDiv [1]
    {u"KAIUNIT3DIV", 4404, kCode, 0, 0},           // KaiUnitDiv [2]
    {u"KAIUNIT4DIV", 4406, kCode, 0, 0},           // KaiUnitDiv [3]
    {u"KAIUNIT5DIV", 4408, kCode, 0, 0},           // KaiUnitDiv [4]
    {u"KAINAME1", 4410, kText, 8, 0},              // KaiName [0]
    {u"KAINAME2", 4428, kText, 8, 0},              // KaiName [1]
    {u"KAINAME3", 4446, kText, 8, 0},              // KaiName [2]
    {u"KAINAME4", 4464, kText, 8, 0},              // KaiName [3]
    {u"KAINAME5", 4482, kText, 8, 0},              // KaiName [4]
    {u"KAIUNIT1", 4504, kAmount, 0, 0},            // KaiUnit [0]
    {u"KAIUNIT2", 4512, kAmount, 0, 0},            // KaiUnit [1]
    {u"KAIUNIT3", 4520, kAmount, 0, 0},            // KaiUnit [2]
    {u"KAIUNIT4", 4528, kAmount, 0, 0},            // KaiUnit [3]
    {u"KAIUNIT5", 4536, kAmount, 0, 0},            // KaiUnit [4]
    {u"NAMEFD", 4544, kText, 60, 0},               // NameFD
    {u"KANAFD", 4666, kText, 30, 0},               // KanaFD
    {u"JIGYOSHOID", 4728, kNumber, 0, 0},          // JigyoshoID
    {u"KENPONOKUMIAI", 4732, kText, 7, 0},         // KumiaiNo
    {u"RETIREID", 4748, kNumber, 0, 0},            // RetireID
    {u"GQSWKSECID", 4752, kNumber, 0, 0},          // GqSwkSecID
    {u"YUKYUGIVEPATTERNID", 4760, kNumber, 0, 0},  // YukyuPatternID
    {u"BASEDDATE", 4764, kDate, 0, 0},             // BaseDate
    {u"YUKYUPATTERNDIV", 4768, kCode, 0, 0},       // YukyuPatternDIV
    {u"CHOUSHUUKINDSTR", 4770, kText, 14, 0},      // ChoushuuStr
    {u"GUID_PERSONNO", 4800, kText, 32, 0},        // PNOGUID
    {u"IS_SHAHOSHORTTIME", 4866, kCode, 0, 1},     // ShahoShortTime
    {u"ADDRESSKANA1", 4868, kText, 75, 0},         // AddressKana1
    {u"ADDRESSKANA2", 5020, kText, 75, 0},         // AddressKana2
    {u"SYOTEIHOUR_WEEK", 5172, kNumber, 0, 0},     // SyoteiHourWeek
    {u"SYOTEIMINUTE_WEEK", 5176, kNumber, 0, 0},   // SyoteiMinuteWeek
    {u"NAME_ROMA", 5180, kText, 40, 0},            // NameRoma
    {u"ID_AREA", 5264, kNumber, 0, 0},             // AreaID
    {u"ID_ZAIRYU", 5268, kNumber, 0, 0},           // ZairyuID
    {u"ZAIRYUTERM", 5272, kDate, 0, 0},            // ZairyuTerm
    {u"HAKENDIV", 5276, kCode, 0, 2},              // HakenDiv
    {u"IS_OTHER_PERMISSION", 5278, kCode, 0, 2},   // OtherPermissionDiv
    {u"IS_SEIREKIBIRTHDAY", 5280, kCode, 0, 1},    // IsSeirekiBirthday
    {u"IS_TANSHINJIDOUFUYO", 5282, kCode, 0, 1},   // IsTanshinJidouFuyo
    {u"JIDOUTEATE_NO", 5284, kText, 10, 0},        // JidouTeateNo
};

static_assert(sizeof(TWZ_StfFamily_Rec) == 1244);
inline constexpr TRecordColumn kFamilyColumns[] = {
    {u"ID", 0, kNumber, 0, 0},                        // ID
    {u"MEMID", 4, kNumber, 0, 0},                     // MemID
    {u"LNO", 8, kNumber, 0, 0},                       // LNo
    {u"BEGINNO", 12, kNumber, 0, 0},                  // BeginNo
    {u"EXTRACTNO", 16, kNumber, 0, 0},                // ExtractNo
    {u"NAME", 20, kText, 24, 0},                      // Name
    {u"RELATION", 70, kText, 6, 0},                   // Relation
    {u"BIRTHDAY", 84, kDate, 0, 0},                   // Birthday
    {u"FUYOUDIV", 88, kCode, 0, 7},                   // FuyouDiv
    {u"KISOFUYOUDIV", 90, kCode, 0, 5},               // KisoFuyouDiv
    {u"DOUKYOOLDDIV", 92, kCode, 0, 1},               // DoukyoOldDiv
    {u"DOUKYODIV", 94, kCode, 0, 1},                  // DoukyoDiv
    {u"OLDDIV", 96, kCode, 0, 2},                     // OldDiv
    {u"HANDICAPDIV", 98, kCode, 0, 3},                // HandicapDiv
    {u"HOKENDIV", 100, kCode, 0, 1},                  // HokenDiv
    {u"DEADDATE", 104, kDate, 0, 0},                  // DeadDate
    {u"OUTPUTDID", 108, kCode, 0, 3},                 // OutputDiv
    {u"SAMEADDRESS", 110, kCode, 0, 0},               // SameAddress
    {u"ADDRESS1", 112, kText, 40, 0},                 // Address1
    {u"ADDRESS2", 194, kText, 40, 0},                 // Address2
    {u"JOB", 276, kText, 10, 0},                      // Job
    {u"SYOTOKUMITUMORI", 300, kNumber, 0, 0},         // SyotokuMitumori
    {u"IDOUMD", 304, kText, 40, 0},                   // IdouMD
    {u"HOKASYOTOKUNAME", 386, kText, 20, 0},          // HokaSyotokuName
    {u"HOKASYOTOKURELATION", 428, kText, 6, 0},       // HokaSyotokuRelation
    {u"HOKASYOTOKUADRESS", 442, kText, 40, 0},        // HokaSyotokuAdress
    {u"JYUSUPNAME", 524, kText, 32, 0},               // JyuSupName
    {u"JYUSUPADDRESS", 590, kText, 40, 0},            // JyuSupAddress
    {u"SHAHODIV", 672, kCode, 0, 0},                  // ShahoDiv
    {u"GUID_PERSONNO", 674, kText, 32, 0},            // PNOGUID
    {u"IS_NONRESIDENT", 740, kCode, 0, 1},            // IsHikyoju
    {u"NONRESIDENT_REMITMONEY", 744, kNumber, 0, 0},  // HikyojuSeikei
    {u"KANA", 748, kText, 20, 0},                     // Kana
    {u"ADDRESSNO", 790, kText, 8, 0},                 // AddressNo
    {u"ADDRESSKANA1", 808, kText, 75, 0},             // AddressKana1
    {u"ADDRESSKANA2", 960, kText, 75, 0},             // AddressKana2
    {u"NAMEFD", 1112, kText, 12, 0},                  // NameFD
    {u"KANAFD", 1138, kText, 25, 0},                  // KanaFD
    {u"NENKINNO", 1190, kText, 10, 0},                // NenkinNo
    {u"NENKINKIGOUNO", 1212, kText, 10, 0},           // NenkinKigouNo
    {u"FOREIGNERDIV", 1234, kCode, 0, 3},             // ForeignerDiv
    {u"SEX", 1236, kCode, 0, 2},                      // Sex
    {u"KISOFUYOUDIV2018", 1238, kCode, 0, 5},         // KisoFuyouDiv2018
    {u"IS_SEIREKIBIRTHDAY", 1240, kCode, 0, 1},       // IsSeirekiBirthday
    {u"IS_FUYOUJIDOU", 1242, kCode, 0, 1},            // FuyouJidou
};

static_assert(sizeof(TWZ_StfCapacity_Rec) == 64);
inline constexpr TRecordColumn kCapacityColumns[] = {
    {u"ID", 0, kNumber, 0, 0},          // ID
    {u"MEMID", 4, kNumber, 0, 0},       // MemID
    {u"LNO", 8, kNumber, 0, 0},         // LNo
    {u"BEGINNO", 12, kNumber, 0, 0},    // BeginNo
    {u"EXTRACTNO", 16, kNumber, 0, 0},  // ExtractNo
    {u"LSID", 20, kNumber, 0, 0},       // LsID
    {u"GETLSD", 24, kDate, 0, 0},       // GetLsD
    {u"LICENCENO", 28, kText, 16, 0},   // LicenceNo
};

static_assert(sizeof(TWZ_StfWorkHistory_Rec) == 312);
inline constexpr TRecordColumn kWorkHistoryColumns[] = {
    {u"ID", 0, kNumber, 0, 0},             // ID
    {u"MEMID", 4, kNumber, 0, 0},          // MemID
    {u"LNO", 8, kNumber, 0, 0},            // LNo
    {u"BEGINNO", 12, kNumber, 0, 0},       // BeginNo
    {u"EXTRACTNO", 16, kNumber, 0, 0},     // ExtractNo
    {u"IDOUDATE", 20, kDate, 0, 0},        // IdouDate
    {u"BUKANAME", 24, kText, 24, 0},       // BukaName
    {u"TYPENAME", 74, kText, 20, 0},       // TypeName
    {u"POSITIONNAME", 116, kText, 20, 0},  // PositionName
    {u"NOTE", 158, kText, 50, 0},          // Note
    {u"JIGYOSHONAME", 260, kText, 24, 0},  // JigyoshoName
};

static_assert(sizeof(TWZ_StfPayWay_Rec) == 80);
inline constexpr TRecordColumn kPayWayColumns[] = {
    {u"ID", 0, kNumber, 0, 0},          // ID
    {u"MEMID", 4, kNumber, 0, 0},       // MemID
    {u"BEGINNO", 8, kNumber, 0, 0},     // BeginNo
    {u"EXTRACTNO", 12, kNumber, 0, 0},  // ExtractNo
    {u"YUSENNO", 16, kNumber, 0, 0},    // YusenNo
    {u"SUPWAY", 20, kCode, 0, 3},       // SupWay
    {u"SUPDIV", 22, kCode, 0, 3},       // SupDiv
    {u"SUPSUM", 24, kNumber, 0, 0},     // SupSum
    {u"BANKID", 28, kNumber, 0, 0},     // BankID
    {u"BRANCHID", 32, kNumber, 0, 0},   // BranchID
    {u"DEPOSITITEM", 36, kCode, 0, 3},  // DepositItem
    {u"ACCOUNTNO", 38, kText, 8, 0},    // AccountNo
    {u"PERSONALCD", 56, kText, 10, 0},  // PersonalCD
    {u"BONUSDIV", 78, kCode, 0, 0},     // BonusDiv
};

static_assert(sizeof(TWZ_StfTukin_Rec) == 128);
inline constexpr TRecordColumn kTukinColumns[] = {
    {u"ID", 0, kNumber, 0, 0},          // ID
    {u"MEMID", 4, kNumber, 0, 0},       // MemID
    {u"LNO", 8, kNumber, 0, 0},         // LNo
    {u"BEGINNO", 12, kNumber, 0, 0},    // BeginNo
    {u"EXTRACTNO", 16, kNumber, 0, 0},  // ExtractNo
    {u"TRANSPORT", 20, kText, 16, 0},   // Transport
    {u"SECSTART", 54, kText, 16, 0},    // SecStart
    {u"SECEND", 88, kText, 16, 0},      // SecEnd
    {u"KINGAKU", 124, kNumber, 0, 0},   // Kingaku
};

static_assert(sizeof(TWZ_StfRenraku_Rec) == 720);
inline constexpr TRecordColumn kRenrakuColumns[] = {
    {u"MEMID", 0, kNumber, 0, 0},             // MemID
    {u"KINKYUADDRESSNO", 4, kText, 8, 0},     // KinkyuAddressNo
    {u"KINKYUADDRESS1", 22, kText, 40, 0},    // KinkyuAddress1
    {u"KINKYUADDRESS2", 104, kText, 40, 0},   // KinkyuAddress2
    {u"KINKYUKEITAITEL1", 186, kText, 6, 0},  // KinkyuKeitaiTel1
    {u"KINKYUKEITAITEL2", 200, kText, 4, 0},  // KinkyuKeitaiTel2
    {u"KINKYUKEITAITEL3", 210, kText, 4, 0},  // KinkyuKeitaiTel3
    {u"HOSYOADDRESSNO", 220, kText, 8, 0},    // HosyoAddressNo
    {u"HOSYOADDRESS1", 238, kText, 40, 0},    // HosyoAddress1
    {u"HOSYOADDRESS2", 320, kText, 40, 0},    // HosyoAddress2
    {u"HOSYOKEITAITEL1", 402, kText, 6, 0},   // HosyoKeitaiTel1
    {u"HOSYOKEITAITEL2", 416, kText, 4, 0},   // HosyoKeitaiTel2
    {u"HOSYOKEITAITEL3", 426, kText, 4, 0},   // HosyoKeitaiTel3
    {u"SYOUBATU1", 436, kText, 70, 0},        // Syoubatu1
    {u"SYOUBATU2", 578, kText, 70, 0},        // Syoubatu2
};

// A value in every field from firstData on, by its kind, different from what the field reads as for
// NULL: numbers 1000 x seed + item, dates in January 2020 (moved by dateShift days), amounts
// item.1234, texts filling their capacity (letters moved by letterShift, every other character
// wide), codes an ordinal other than the NULL one.
template <class Rec, std::size_t N>
Rec FillEveryField(const TRecordColumn (&columns)[N], std::size_t firstData, int seed, int dateShift, int letterShift,
                   char16_t wide) {
  Rec rec;
  std::memset(&rec, 0, sizeof rec);
  auto* bytes = reinterpret_cast<uint8_t*>(&rec);
  for (std::size_t i = firstData; i < N; ++i) {
    const TRecordColumn& c = columns[i];
    uint8_t* at = bytes + c.Offset;
    switch (c.Kind) {
      case kNumber: {
        const int32_t v = 1000 * seed + static_cast<int32_t>(i);
        std::memcpy(at, &v, sizeof v);
        break;
      }
      case kDate: {
        const int32_t v = 20200101 + static_cast<int32_t>(i % 28) + dateShift;
        std::memcpy(at, &v, sizeof v);
        break;
      }
      case kAmount: {
        const int64_t v = static_cast<int64_t>(i) * 10000 + 1234;
        std::memcpy(at, &v, sizeof v);
        break;
      }
      case kText:
        for (int k = 0; k < c.Capacity; ++k) {
          const char16_t ch = k % 2 ? wide : static_cast<char16_t>(u'A' + (i + letterShift) % 26);
          std::memcpy(at + 2 * k, &ch, sizeof ch);
        }
        break;
      case kCode: {
        const int16_t v = c.CodeDefault == 0 ? 1 : 0;
        std::memcpy(at, &v, sizeof v);
        break;
      }
    }
  }
  return rec;
}

// A SELECT of the columns from firstData on that hold their field's value as it stands (codes left
// out), each as text: numbers and dates (yyyymmdd) as integers, amounts in 1/10,000.
template <std::size_t N>
String ColumnValuesSql(const TRecordColumn (&columns)[N], std::size_t firstData, const String& table,
                       const String& where) {
  String sql = u"select ";
  bool first = true;
  for (std::size_t i = firstData; i < N; ++i) {
    const TRecordColumn& c = columns[i];
    const String col = c.Column;
    String e;
    switch (c.Kind) {
      case kNumber: e = u"cast(" + col + u" as bigint)"; break;
      case kDate:
        e = u"extract(year from " + col + u") * 10000 + extract(month from " + col + u") * 100 + extract(day from " +
            col + u")";
        break;
      case kAmount: e = u"cast(" + col + u" * 10000 as bigint)"; break;
      case kText: e = col; break;
      case kCode: continue;
    }
    sql += (first ? u"" : u", ") + e;
    first = false;
  }
  return sql + u" from " + table + u" where " + where;
}

// What ColumnValuesSql gives for a row written from rec: one "column=value" per column.
template <class Rec, std::size_t N>
std::vector<String> ExpectedColumnValues(const TRecordColumn (&columns)[N], std::size_t firstData, const Rec& rec) {
  std::vector<String> out;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&rec);
  for (std::size_t i = firstData; i < N; ++i) {
    const TRecordColumn& c = columns[i];
    const uint8_t* at = bytes + c.Offset;
    String v;
    if (c.Kind == kNumber || c.Kind == kDate) {
      int32_t n;
      std::memcpy(&n, at, sizeof n);
      v = FromUtf8(std::to_string(n));
    } else if (c.Kind == kAmount) {
      int64_t n;
      std::memcpy(&n, at, sizeof n);
      v = FromUtf8(std::to_string(n));
    } else if (c.Kind == kText) {
      std::u16string text(c.Capacity, u'\0');
      std::memcpy(text.data(), at, 2 * c.Capacity);
      v = text.substr(0, text.find(u'\0'));
    } else {
      continue;
    }
    out.push_back(String(c.Column) + u"=" + v);
  }
  return out;
}

// The row text of RowTexts split at "|" into "column=value" pairs, for comparison with the above.
template <std::size_t N>
std::vector<String> NamedColumnValues(const TRecordColumn (&columns)[N], std::size_t firstData, const String& row) {
  std::vector<String> out;
  size_t start = 0;
  for (std::size_t i = firstData; i < N; ++i) {
    if (columns[i].Kind == kCode) continue;
    const size_t bar = row.find(u'|', start);
    out.push_back(String(columns[i].Column) + u"=" +
                  row.substr(start, bar == String::npos ? String::npos : bar - start));
    start = bar == String::npos ? row.size() : bar + 1;
  }
  return out;
}

}  // namespace wz::test
