#include "interface/company/operation_log.h"

#include <array>

#include "foundation/environment/product_context.h"
#include "interface/company/company_sql.h"
#include "interface/company/company_state.h"
#include "platform/rtl/format.h"
#include "platform/win/clock.h"

namespace wz {
namespace {

struct TLogMenu {
  int32_t id;
  int32_t code;
  int32_t hostedCode;
};

// Menu ID, menu code, and the code on the hosted edition, by menu number.
constexpr std::array<TLogMenu, kAllMenuNoCount> kLogMenus = {{
    {2, -1, -1},    // mnFullMenu
    {4, 1, 1},      // mnSaJimuChkLst
    {5, 2, 2},      // mnSalaryItemLst
    {6, 3, 3},      // mnWorkItemLst
    {7, 4, 4},      // mnSaPayDtItemLst
    {178, 5, 5},    // mnSaMakeComment
    {8, 11, 11},    // mnSaPayPerStaff
    {9, 12, 12},    // mnSaPayPerItem
    {10, 13, 13},   // mnSaBatchCalc
    {11, 14, 14},   // mnKaigo
    {227, 15, 15},  // mnEntAnnualLeave
    {12, 21, 21},   // mnSaCalcStatus
    {13, 22, 22},   // mnWorkLst
    {14, 23, 23},   // mnSaPayDtLst
    {196, 24, 24},  // mnSaSoInsCheck
    {15, 31, 31},   // mnSalaryPayBil
    {16, 32, 32},   // mnSaBankBehest
    {17, 33, 33},   // mnSaMoneykindLst
    {18, 34, 34},   // mnSaBooking
    {19, 35, 35},   // mnSaBookingLst
    {20, 36, 36},   // mnSaMakeBankFD
    {185, 37, 37},  // mnSaPersPayLst
    {198, 41, 41},  // mnSaITaxZei
    {21, 42, 42},   // mnSaIncomeTaxLst
    {22, 43, 43},   // mnResidenceTaxLst
    {202, 44, 44},  // mnResidenceTaxMake
    {23, 51, 51},   // mnSaKantanMake
    {24, 52, 52},   // mnSaKantanExec
    {25, 71, 71},   // mnSaPrintSel
    {26, 81, 81},   // mnSaRetireTaxlst
    {27, 82, 82},   // mnSaRetireJukyu
    {28, 83, 83},   // mnSaRetireIncome
    {215, 84, 84},  // mnSaLossRisyoku
    {30, 1, 1},     // mnBoJimuChkLst
    {31, 2, 2},     // mnBonusAssessLst
    {32, 3, 3},     // mnBonusItemLst
    {33, 4, 4},     // mnBoPayDtItemLst
    {179, 5, 5},    // mnBoMakeComment
    {34, 11, 11},   // mnBoPayPerStaff
    {35, 12, 12},   // mnBoPayPerItem
    {36, 13, 13},   // mnBoBatchCalc
    {37, 21, 21},   // mnBoCalcStatus
    {38, 23, 23},   // mnBoPayDtLst
    {197, 24, 24},  // mnBoSoInsCheck
    {39, 31, 31},   // mnBonusPayBil
    {40, 32, 32},   // mnBoBankBehest
    {41, 33, 33},   // mnBoMoneykindLst
    {42, 34, 34},   // mnBoBooking
    {43, 35, 35},   // mnBoBookingLst
    {44, 36, 36},   // mnBoMakeBankFD
    {186, 37, 37},  // mnBoPersPayLst
    {199, 41, 41},  // mnBoITaxZei
    {45, 42, 42},   // mnBoIncomeTaxLst
    {46, 51, 51},   // mnBoKantanMake
    {47, 52, 52},   // mnBoKantanExec
    {48, 71, 71},   // mnBoPrintSel
    {49, 81, 81},   // mnBoRetireTaxlst
    {50, 82, 82},   // mnBoRetireJukyu
    {51, 83, 83},   // mnBoRetireIncome
    {216, 84, 84},  // mnBoLossRisyoku
    {53, 1, 1},     // mnSanteiEntryPrn
    {54, 2, 2},     // mnSantei
    {55, 3, 3},     // mnHyojunHoshuPrnSantei
    {56, 4, 4},     // mnSanteiUpdate
    {57, 11, 11},   // mnGetugaku
    {58, 12, 12},   // mnHyojunHoshuPrnGeppen
    {59, 13, 13},   // mnGetugakuUpdate
    {60, 21, 21},   // mnBonusRepFd
    {217, 31, 31},  // mnShahoGainHoken
    {218, 32, 32},  // mnShahoFuyoIdo
    {219, 33, 33},  // mnShahoLossRisyoku
    {230, 34, 34},  // mnTenkin
    {61, 41, 41},   // mnMakeRepFD
    {62, 51, 51},   // mnY70StfPrn
    {63, 52, 52},   // mnKaigoStfPrn
    {64, 53, 53},   // mnMothlySumPrn
    {65, 61, 61},   // mnPermDecPrn
    {66, 62, 62},   // mnRouhoHosei
    {214, 71, 71},  // mnPnoSuply
    {68, 1, 1},     // mnNenEntJunbi
    {69, 2, 2},     // mnNenKinyu
    {70, 3, 3},     // mnNenFuyo
    {71, 4, 4},     // mnHokenHaitoku
    {206, 3, 3},    // mnNenFuyoHoken
    {72, 4, 4},     // mnNenChkHaigu
    {73, 11, 11},   // mnNenEnt
    {74, 12, 12},   // mnNenMonita
    {75, 21, 21},   // mnNenEntExpt
    {76, 22, 22},   // mnNenModify
    {77, 31, 31},   // mnNenClc
    {78, 41, 41},   // mnNenRsltDsp
    {79, 42, 42},   // mnNenRsltPrn
    {80, 43, 43},   // mnNenClcExpt
    {81, 51, 51},   // mnNenKanpu
    {82, 52, 52},   // mnNenBettoGinFuri
    {83, 53, 53},   // mnNenKekkaTuti
    {84, 54, 54},   // mnNenNouhu
    {85, 55, 55},   // mnNenHokoku
    {86, 56, 56},   // mnNenGenbo
    {87, 61, 61},   // mnNenMakeFD
    {209, 62, 62},  // mnHoteiMakeFD
    {89, 1, 1},     // mnIntroChkLst
    {90, 2, 2},     // mnStaffEntInf
    {91, 3, 3},     // mnRookieFuyoKojo
    {92, 11, 11},   // mnCmdRunStaffCtrlAdd
    {93, 12, 12},   // mnSBoardView
    {94, 21, 21},   // mnKenpoGetLst
    {95, 22, 22},   // mnKoyoGetLst
    {96, 31, 31},   // mnIdoChkLst
    {97, 41, 41},   // mnCmdRunStaffCtrlIdou
    {98, 51, 51},   // mnKenpoLessLst
    {99, 52, 52},   // mnIdoKenpoGetLst
    {100, 61, 61},  // mnRetireChkLst
    {101, 71, 71},  // mnStfRetireEnt
    {102, 72, 72},  // mnStfRetireView
    {103, 81, 81},  // mnRetireTaxLst
    {104, 82, 82},  // mnRetireJukyu
    {105, 83, 83},  // mnRetireIncome
    {220, 84, 84},  // mnLossRisyoku
    {112, 1, 1},    // mnStaffUchiwake
    {113, 2, 2},    // mnYakuinUchiwake
    {116, 11, 11},  // mnIncomeTaxMonth
    {114, 21, 21},  // mnJigyoshoSupLst
    {115, 22, 22},  // mnJigyoshoSupData
    {200, 31, 31},  // mnITaxZeiLst
    {225, 41, 41},  // mnSalaryGrowth
    {118, 1, 1},    // mnCmdRunStaffCtrlEdt
    {119, 2, 2},    // mnInputResidenceTax
    {207, 3, 3},    // mnStaffAnnualLeave
    {211, 4, 4},    // mnPersonNoView
    {120, 11, 11},  // mnStaffInf
    {121, 12, 12},  // mnStaffAddressLst
    {187, 13, 13},  // mnStfRoudouShaLst
    {228, 14, 14},  // mnAnnualLeaveManagement
    {213, 15, 15},  // mnStfPNoList
    {122, 21, 21},  // mn65YStaffLst
    {123, 22, 22},  // mnAgeLimitStaffLst
    {124, 23, 23},  // mnRetireLst
    {125, 24, 24},  // mnStfAgeLst
    {222, 25, 25},  // mnStfShortTime
    {126, 31, 31},  // mnStfRestView
    {127, 32, 32},  // mnStfReplaceView
    {221, 41, 41},  // mnStfFuyoIdo
    {129, 1, 1},    // mnCompanyInf
    {130, 2, 2},    // mnSoInsurance
    {131, 3, 3},    // mnLaInsurance
    {132, 4, 4},    // mnSectionInf
    {133, 5, 5},    // mnJigyoshoView
    {134, 6, 6},    // mnFuriGinInfo
    {135, 7, 7},    // mnBookingInf
    {195, 8, 8},    // mnSwkSecInf
    {136, 9, 9},    // mnSaSystemInf
    {137, 10, 10},  // mnBoSystemInf
    {223, 11, 11},  // mnUchiwakeItem
    {224, 12, 12},  // mnCtrlNoInf
    {203, 21, 21},  // mnWebMeisai
    {138, 31, 31},  // mnWorkKindView
    {139, 32, 32},  // mnWorkRankView
    {140, 33, 33},  // mnCapacityView
    {141, 34, 34},  // mnBankView
    {142, 35, 35},  // mnAutonomyView
    {143, 41, 41},  // mnPrnCompanyInf
    {144, 42, 42},  // mnPrnBankInf
    {145, 43, 43},  // mnPrnBookingInf
    {147, 1, 1},    // mnNewImportStf
    {148, 2, 2},    // mnImportStf
    {149, 11, 11},  // mnPassedDataCtrl
    {184, 12, 12},  // mnImpPassedDataCtrl
    {150, 21, 21},  // mnSaImpLayoutMain
    {151, 22, 22},  // mnBoImpLayoutMain
    {152, 31, 31},  // mnStfExportCtrl
    {153, 32, 32},  // mnPayExportCtrl
    {154, 41, 41},  // mnPassedPrint
    {155, 42, 42},  // mnPassedGensen
    {156, 51, 51},  // mnSysCtrl
    {157, 61, 61},  // mnDataLdSv
    {158, 62, 62},  // mnDataLoad
    {180, 71, 71},  // mnLogSchPatPlan
    {181, 72, 72},  // mnLogView
    {107, 1, 1},    // mnPersPayLst
    {108, 2, 2},    // mnPersSalaryFigures
    {109, 3, 3},    // mnPayTotalLst
    {110, 4, 4},    // mnPersWorkfigures
    {111, 5, 5},    // mnOverTimeLst
    {229, 6, 6},    // mnChkOverTime
    {226, 7, 7},    // mnChkHaigu
    {189, 11, 11},  // mnUnifiedRoudouBunpaiRatio
    {190, 12, 12},  // mnUnifiedWagePerStf
    {191, 13, 13},  // mnUnifiedBunpuSecTotal
    {192, 14, 14},  // mnUnifiedPayTotalRank
    {193, 15, 15},  // mnUnifiedOverTimeRank
    {208, 16, 16},  // mnUnifiedAnnualLeaveUseRate
    {194, 17, 17},  // mnUnifiedBunpuTotal
    {160, 1, 1},    // mnCityCnv
    {162, 1, 1},    // mnOAShien
    {163, 2, 99},   // mnOASecPol
    {164, 3, 2},    // mnOARolePlan
    {165, 4, 3},    // mnOAUserEnt
    {166, 5, 4},    // mnOAMenuCust
    {167, 6, 5},    // mnOAUserRole
    {168, 7, 7},    // mnOABankFDFomat
    {169, 9, 9},    // mnOANenMakeFD
    {170, 7, 6},    // mnOAClockKit
    {201, 8, 7},    // mnOAUseITaxZei
    {204, 99, 8},   // mnOAUseWebMeisai
    {210, 99, 99},  // mnOAAnnualLeaveSetting
    {205, 100, 9},  // mnOAUseVORQA
    {182, 10, 10},  // mnOALogSchPatPlan
    {183, 11, 11},  // mnOALogView
    {212, 12, 12},  // mnOACfmPNoLog
    {172, 1, 1},    // mnSvReLoadKanyo
    {173, 2, 2},    // mnSvDataLdSv
    {174, 3, 3},    // mnSvDataLoad
    {175, 4, 4},    // mnSvDataCnv
    {176, 5, 5},    // mnSvDataMtn
    {177, -1, -1},  // mnKanyoDel
    {1, -1, -1},    // mnAllMenu
    {3, -1, -1},    // mnSalary
    {29, -1, -1},   // mnBonus
    {52, -1, -1},   // mnShahoRoho
    {67, -1, -1},   // mnNencho
    {88, -1, -1},   // mnSaiyoIdo
    {106, -1, -1},  // mnToukei
    {117, -1, -1},  // mnStaff
    {128, -1, -1},  // mnKanyo
    {146, -1, -1},  // mnHojyo
    {188, -1, -1},  // mnUnified
    {159, -1, -1},  // mnTool
    {161, -1, -1},  // mnOAMenu
    {171, -1, -1},  // mnSVMenu
}};

const TLogMenu& LogMenu(TAllMenuNo menuNo) { return kLogMenus.at(static_cast<size_t>(menuNo)); }

// The writer records every entry under this division.
constexpr int32_t kLogProcDivIndex = 9;

}  // namespace

int32_t GetLogMenuID(TAllMenuNo menuNo) { return LogMenu(menuNo).id; }

int32_t GetLogMenuCode(TAllMenuNo menuNo) {
  return IsCloudEdition() ? LogMenu(menuNo).hostedCode : LogMenu(menuNo).code;
}

String GetLogMenuName(const String& dbPath, TAllMenuNo menuNo) {
  auto q = NewQuery(dbPath, {Format(u"SELECT %s FROM %s WHERE ", u"NAME", u"ROLEMENU"), Format(u"%s = :ID", u"ID")});
  q->ParamByName(u"ID").SetAsInteger(GetLogMenuID(menuNo));
  q->Open();
  return FirstString(*q, u"NAME");
}

int32_t GetProcDivCode(int32_t index) {
  if (index < 0 || index > 17) throw EProcDivError(u"処理区分が正しくありません");
  return index + 1;
}

String GetProcName(const String& dbPath, int32_t procID) {
  auto q = NewQuery(dbPath, {u"SELECT PROC_NAME FROM KPROCDIV", u"WHERE ", u"PROC_UNIQ_CD = :ProcID"});
  q->ParamByName(u"ProcID").SetAsInteger(procID);
  q->Open();
  return FirstString(*q, u"PROC_NAME");
}

// The server's clock where the database lies on the server; an embedded database file has no
// clock of its own, so the local one serves.
TDateTime GetLogWriteDate(const String& dbPath) {
  if (DMWZInfo_Main != nullptr && TDMWZInfo_Main::IsServerKind(DMWZInfo_Main->SysKind())) {
    auto q = OpenQuery(dbPath, {u"SELECT getdate() AS NOWDATE"});
    if (!FirstIsNull(*q, u"NOWDATE")) return q->FieldByName(u"NOWDATE")->AsDateTime();
  }
  return Clock::Now();
}

String GetLogMemoryName(int32_t kanyoCD, int32_t userID, int32_t groupCD) {
  String name = u"WZLOG_MEMORY";
  if (!IsSqlServerEdition()) return name;
  if (IsCloudEdition()) return name + Format(u"%.6d%.3d%.8d", groupCD, kanyoCD, userID);
  return name + Format(u"%.3d%.8d", kanyoCD, userID);
}

void WriteKanyoLog(TAllMenuNo logMenuNo, const String& dbPath, int32_t userID, const String& note,
                   const String& userName) {
  if (!IsWz4Edition()) return;
  const int32_t menuID = GetLogMenuID(logMenuNo);
  const int32_t menuCode = GetLogMenuCode(logMenuNo);
  const String menuName = GetLogMenuName(dbPath, logMenuNo);
  const int32_t procDiv = GetProcDivCode(kLogProcDivIndex);
  const String procName = GetProcName(dbPath, procDiv);

  auto q = NewQuery(dbPath, {u"INSERT INTO KANYOLOG", u"  SELECT ", u"    ISNULL(MAX(LOG_UNIQ_ID) + 1, 1),",
                             u"      :WriteDate, ", u"      :PCName,    ", u"      :UserID,    ", u"      :UserName,  ",
                             u"      :MenuID,    ", u"      :MenuName,  ", u"      :ProcDiv,   ", u"      :ProcName,  ",
                             u"      :Note,      ", u"      :MenuCode   ", u"    FROM ", u"      KANYOLOG"});
  q->ParamByName(u"WriteDate").SetAsDateTime(GetLogWriteDate(dbPath));
  q->ParamByName(u"PCName").SetAsString(GetClientComputerName());
  q->ParamByName(u"UserID").SetAsInteger(userID);
  q->ParamByName(u"UserName").SetAsString(userName);
  q->ParamByName(u"MenuID").SetAsInteger(menuID);
  q->ParamByName(u"MenuName").SetAsString(menuName);
  q->ParamByName(u"ProcDiv").SetAsInteger(procDiv);
  q->ParamByName(u"ProcName").SetAsString(procName);
  q->ParamByName(u"Note").SetAsString(note);
  q->ParamByName(u"MenuCode").SetAsInteger(menuCode);
  q->ExecSQL();
}

}  // namespace wz
