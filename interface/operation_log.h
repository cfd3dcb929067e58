/*
 * Gives each menu a number from 0 to 229 and declares the functions that translate it and log its
 * use. The number is the common key: WriteKanyoLog takes it, and the help control uses it directly
 * as an index into its table of help keys. The order of the enumerators is therefore part of the
 * contract, not just their names.
 */
#pragma once
// The operation log: menu numbers with their menu IDs and codes, process divisions, the name of the
// logged-in user's block and the writer of KANYOLOG entries.
#include <cstdint>

#include "platform/rtl/datetime.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/string.h"
#include "wzeinfo/errors.h"

namespace wz {

// Every menu of the suite's menus, in the order of the menu table.
enum TAllMenuNo : uint8_t {
  // No value is written out, so each follows from its position, starting with mnFullMenu = 0.
  // Inserting or moving an entry shifts all later ones: the help key table must change at the same
  // place, or menus open the wrong help page.
  mnFullMenu, mnSaJimuChkLst, mnSalaryItemLst, mnWorkItemLst, mnSaPayDtItemLst, mnSaMakeComment,
  mnSaPayPerStaff, mnSaPayPerItem, mnSaBatchCalc, mnKaigo, mnEntAnnualLeave, mnSaCalcStatus, mnWorkLst,
  mnSaPayDtLst, mnSaSoInsCheck, mnSalaryPayBil, mnSaBankBehest, mnSaMoneykindLst, mnSaBooking,
  mnSaBookingLst, mnSaMakeBankFD, mnSaPersPayLst, mnSaITaxZei, mnSaIncomeTaxLst, mnResidenceTaxLst,
  mnResidenceTaxMake, mnSaKantanMake, mnSaKantanExec, mnSaPrintSel, mnSaRetireTaxlst, mnSaRetireJukyu,
  mnSaRetireIncome, mnSaLossRisyoku, mnBoJimuChkLst, mnBonusAssessLst, mnBonusItemLst, mnBoPayDtItemLst,
  mnBoMakeComment, mnBoPayPerStaff, mnBoPayPerItem, mnBoBatchCalc, mnBoCalcStatus, mnBoPayDtLst,
  mnBoSoInsCheck, mnBonusPayBil, mnBoBankBehest, mnBoMoneykindLst, mnBoBooking, mnBoBookingLst,
  mnBoMakeBankFD, mnBoPersPayLst, mnBoITaxZei, mnBoIncomeTaxLst, mnBoKantanMake, mnBoKantanExec,
  // mnSanteiEntryPrn is number 60 and so takes the help key at index 60, "MN＿SYAHO201".
  mnBoPrintSel, mnBoRetireTaxlst, mnBoRetireJukyu, mnBoRetireIncome, mnBoLossRisyoku, mnSanteiEntryPrn,
  mnSantei, mnHyojunHoshuPrnSantei, mnSanteiUpdate, mnGetugaku, mnHyojunHoshuPrnGeppen, mnGetugakuUpdate,
  mnBonusRepFd, mnShahoGainHoken, mnShahoFuyoIdo, mnShahoLossRisyoku, mnTenkin, mnMakeRepFD, mnY70StfPrn,
  mnKaigoStfPrn, mnMothlySumPrn, mnPermDecPrn, mnRouhoHosei, mnPnoSuply, mnNenEntJunbi, mnNenKinyu,
  // Help keys are not unique: mnNenFuyo (81) and mnNenFuyoHoken (83) share "MN＿NEN303", and
  // mnHokenHaitoku (82) and mnNenChkHaigu (84) share "MN＿NEN304". A menu cannot be found back from
  // its key.
  mnNenFuyo, mnHokenHaitoku, mnNenFuyoHoken, mnNenChkHaigu, mnNenEnt, mnNenMonita, mnNenEntExpt, mnNenModify,
  mnNenClc, mnNenRsltDsp, mnNenRsltPrn, mnNenClcExpt, mnNenKanpu, mnNenBettoGinFuri, mnNenKekkaTuti,
  mnNenNouhu, mnNenHokoku, mnNenGenbo, mnNenMakeFD, mnHoteiMakeFD, mnIntroChkLst, mnStaffEntInf,
  mnRookieFuyoKojo, mnCmdRunStaffCtrlAdd, mnSBoardView, mnKenpoGetLst, mnKoyoGetLst, mnIdoChkLst,
  mnCmdRunStaffCtrlIdou, mnKenpoLessLst, mnIdoKenpoGetLst, mnRetireChkLst, mnStfRetireEnt, mnStfRetireView,
  // mnRetireTaxLst (115) is separate from mnSaRetireTaxlst (29) and mnBoRetireTaxlst (56), which
  // have similar names.
  mnRetireTaxLst, mnRetireJukyu, mnRetireIncome, mnLossRisyoku, mnStaffUchiwake, mnYakuinUchiwake,
  mnIncomeTaxMonth, mnJigyoshoSupLst, mnJigyoshoSupData, mnITaxZeiLst, mnSalaryGrowth, mnCmdRunStaffCtrlEdt,
  mnInputResidenceTax, mnStaffAnnualLeave, mnPersonNoView, mnStaffInf, mnStaffAddressLst, mnStfRoudouShaLst,
  mnAnnualLeaveManagement, mnStfPNoList, mn65YStaffLst, mnAgeLimitStaffLst, mnRetireLst, mnStfAgeLst,
  mnStfShortTime, mnStfRestView, mnStfReplaceView, mnStfFuyoIdo, mnCompanyInf, mnSoInsurance, mnLaInsurance,
  mnSectionInf, mnJigyoshoView, mnFuriGinInfo, mnBookingInf, mnSwkSecInf, mnSaSystemInf, mnBoSystemInf,
  mnUchiwakeItem, mnCtrlNoInf, mnWebMeisai, mnWorkKindView, mnWorkRankView, mnCapacityView, mnBankView,
  mnAutonomyView, mnPrnCompanyInf, mnPrnBankInf, mnPrnBookingInf, mnNewImportStf, mnImportStf,
  mnPassedDataCtrl, mnImpPassedDataCtrl, mnSaImpLayoutMain, mnBoImpLayoutMain, mnStfExportCtrl,
  mnPayExportCtrl, mnPassedPrint, mnPassedGensen, mnSysCtrl, mnDataLdSv, mnDataLoad, mnLogSchPatPlan,
  mnLogView, mnPersPayLst, mnPersSalaryFigures, mnPayTotalLst, mnPersWorkfigures, mnOverTimeLst,
  mnChkOverTime, mnChkHaigu, mnUnifiedRoudouBunpaiRatio, mnUnifiedWagePerStf, mnUnifiedBunpuSecTotal,
  mnUnifiedPayTotalRank, mnUnifiedOverTimeRank, mnUnifiedAnnualLeaveUseRate, mnUnifiedBunpuTotal, mnCityCnv,
  mnOAShien, mnOASecPol, mnOARolePlan, mnOAUserEnt, mnOAMenuCust, mnOAUserRole, mnOABankFDFomat,
  mnOANenMakeFD, mnOAClockKit, mnOAUseITaxZei, mnOAUseWebMeisai, mnOAAnnualLeaveSetting, mnOAUseVORQA,
  mnOALogSchPatPlan, mnOALogView, mnOACfmPNoLog, mnSvReLoadKanyo, mnSvDataLdSv, mnSvDataLoad, mnSvDataCnv,
  // From mnAllMenu (216) to mnSVMenu (229) the help keys carry no number, as in "MNSALARY" for
  // mnSalary.
  mnSvDataMtn, mnKanyoDel, mnAllMenu, mnSalary, mnBonus, mnShahoRoho, mnNencho, mnSaiyoIdo, mnToukei,
  mnStaff, mnKanyo, mnHojyo, mnUnified, mnTool, mnOAMenu, mnSVMenu
};
// Kept by hand: it must stay one more than mnSVMenu, the last value, 229. The uint8_t base leaves
// room for at most 256 entries.
inline constexpr int32_t kAllMenuNoCount = 230;

// The ROLEMENU ID and the number inside its group (-1 for groups); the hosted edition numbers a
// few of its office-tool menus differently.
int32_t GetLogMenuID(TAllMenuNo menuNo);
// The result can be -1, so check it before using it as an index.
int32_t GetLogMenuCode(TAllMenuNo menuNo);
String GetLogMenuName(const String& dbPath, TAllMenuNo menuNo);

// Indexes 0 to 17 are the codes 1 to 18; any other index raises EProcDivError.
int32_t GetProcDivCode(int32_t index);
String GetProcName(const String& dbPath, int32_t procID);

TDateTime GetLogWriteDate(const String& dbPath);
// The three numbers have the same type, so the compiler does not notice swapped arguments; the
// order is company, user, group.
String GetLogMemoryName(int32_t kanyoCD, int32_t userID, int32_t groupCD);

// Inserts one entry on the internal-control editions; elsewhere it writes nothing.
void WriteKanyoLog(TAllMenuNo logMenuNo, const String& dbPath, int32_t userID, const String& note,
                   const String& userName);

}  // namespace wz
