#pragma once
// The library's working state: system kind, the selected company, its database and the common
// database, the logged-in user and the per-company caches. One instance per process.
#include <cstdint>
#include <memory>
#include <vector>

#include "dbaccess/db_common.h"
#include "dbaccess/field_values.h"
#include "foundation/containers/wz_class_base.h"
#include "interface/company/operation_log.h"
#include "platform/rtl/string.h"
#include "records/codes/record_codes.h"
#include "records/rates/rate_types.h"
#include "wzeinfo/company_records.h"
#include "wzeinfo/kdn_list.h"

namespace wz {

struct TKDNUserRec;
class TssDate;
class TaaVersion;
class TTblCtrl;
class TTukinHikazeiDBCtrl;
class TSvConnectCom;
class TSvConnectKan;
class TDMWZDQRDB;

class TDMWZInfo_Main : public TWzClassBase {
  WZ_CLASS(TDMWZInfo_Main, TWzClassBase)

public:
  TDMWZInfo_Main();
  ~TDMWZInfo_Main() override;

  void DeclareSysKind(int32_t sysKind) { FSysKind = sysKind; }
  void DeclareIsItlCtrlSys(bool isItlCtrlSys) { FIsItlCtrlSys = isItlCtrlSys; }
  int32_t SysKind() const { return FSysKind; }
  bool IsItlCtrlSys() const { return FIsItlCtrlSys; }
  static bool IsFirebirdKind(int32_t sysKind) { return sysKind == 0 || sysKind == 1 || sysKind == 3 || sysKind == 4; }
  static bool IsServerKind(int32_t sysKind) { return sysKind == 2 || sysKind == 5; }

  // Paths and program version.
  String ExePath();
  String ComDBPath();
  String NowDBPath();
  String TmpPath();
  TaaVersion* NowVersion();  // owned by the state, valid until the next FinalKanyo
  // The later of the program versions in folder\NENPRG and in folder; the current folder is kept.
  static TaaVersion ProgramFolderVersion(const String& folder);
  String GetQualifiedTblName(const String& tbl) const;
  String GetDBPath(int32_t kanyoCD);
  bool Installed();

  int32_t NowKanyoCD() const { return FNowKanyoCD; }
  void SetNowKanyoCD(int32_t value) { FNowKanyoCD = value; }
  int32_t GroupCD() const { return FGroupCD; }
  int32_t PNOJimuCode() const { return FPNOJimuCode; }
  int32_t PayDateExtractNo() const { return FPayDateExtractNo; }
  const String& CompanyDBpath() const { return FNowDBPath; }
  int32_t WZ4UserID() const { return FWZ4UserID; }
  const String& WZ4UserName() const { return FWZ4UserName; }

  // Selecting and releasing a company; transactions of the server editions.
  void InitKanyo(int32_t kanyoCD, int32_t groupCD);
  void FinalKanyo();
  void StartTran();
  void CommitTran();
  void RollBackTran();
  bool IsInTransaction();

  // Company list and settings.
  void GetKanyoList(TKDN_List& codeList);
  bool IsExistKanyo(int32_t kanyoCD);
  bool GetKanyoRec(int32_t kanyoCD, TWZ_Kanyo_Rec& kanyoRec);
  bool IsUnicodeDB(int32_t kanyoCD);
  bool IsUnicodeComDB();
  bool IsExistKanyoTblDBFile();
  bool TreatAsTime60();
  bool IsDemoCompany();
  bool CanEntryStaff();

  // Payroll state.
  TssDate* CurrentYear();
  TssDate* CurrentPayMonth();
  TssDate* CurrentBoPayMonth();
  int32_t GetLastProcYM();
  bool NenchoIsPaydateBase();
  void LatestSaPaydate(TWz_StfRelDate_Rec& rec, int32_t sysID);
  void LatestBoPaydate(TWz_StfRelDate_Rec& rec, int32_t sysID);
  bool IsSaCalcNow(int32_t saSysID);
  bool IsBoCalcNow(int32_t boSysID);
  bool ExistSaRec(int32_t memID);
  bool ExistBoRec(int32_t memID);
  bool SaCalced(int32_t memID);
  bool BoCalced(int32_t memID);
  bool IsNenchoKikan();
  bool NenchoPrgIsInstalled();
  bool IsExistReInRec(int32_t memID, const TssDate* retireDate);
  static double RousaihoStNew();

  // Social-insurance enforcement dates.
  TssDate* ShahoSekouDateNow();
  TssDate* ToShahoSekouDateNow(const TssDate* nowSekouDt);

  // Statutory tables with the company's own rates, and premiums. The objects stay owned here.
  void LoadTbl();
  void UnLoadTbl();
  TTblCtrl* TblCtrl();
  TTblCtrl* SecTblCtrl(int32_t secID);  // nil for a department without own rates
  Currency SecKKenpoPremium(int32_t secId, bool isNewRate, bool isNewTbl, Currency pay, const TssDate* targetSIDate);
  Currency KikinPremium(bool isNewRate, bool isNewTbl, int32_t houshuu, TShahoAssort shahoAssort,
                        const TssDate* targetSIDate);
  Currency KaigoPremium(bool isNewRate, bool isNewTbl, int32_t houshuu, Currency kenpoRate, int32_t autoKenpoGaku,
                        bool is50c51u, const TssDate* targetSIDate);
  bool IsNewNowRate();
  bool IsDspSecKKenpo();
  bool IsShahoAdjust();
  int32_t THikazeiCtrl(TTukinWay tw, const TssDate* targetYMD, Currency kyori);

  // Link-system flags.
  int32_t GetLinkVersion();
  bool IsNeedUpdate(int32_t kanyoCD);
  void SetNeedUpdate(int32_t kanyoCD);
  void ReSetNeedUpdate(int32_t kanyoCD);

  // Company flags.
  bool IsSwkRendo();
  bool IsSwkWzSecUse();
  bool IsWebMeisaiUse();
  bool IsYukyuGiveCarry();
  bool IsLuFaConfIsPcAsAo();
  bool IsUseVORQA();
  String PhoneNoForVORQA();
  void DeleteWebStfId(int32_t stfID);
  void UpdatePNOGUID2NenStkzk(int32_t stfID, int32_t kzkID, int32_t year, const String& pnoGuid);
  bool CheckPnoJcode();
  bool IsExistPnoJcode();

  // The support service and the manuals. The support kind is worked out once per load: 1 the
  // service is available and agreed to, 2 the company uses the question service instead, 3 neither.
  int32_t GetCareDeskType(int32_t kanyoCD);
  void ExecCareDeskMenu(int32_t kanyoCD, const String& kanyoName);
  bool RunCareDeskAgreement(int32_t kanyoCD);
  // The staff manual at the topic SubID, or the partner editions' manual; an error box names a
  // missing manual file.
  void OpenHeronRole(const String& subID);
  // Topic manuals 0 to 3; other kinds show nothing.
  void OpenPDFHelp(int32_t pdfKind);
  String GetPayrollVersionString();

  // Users and roles; the logged-in user.
  void SetWz4UserID(int32_t userID);
  void GetUserList(TKDN_List* userList);
  bool GetUserRec(const char16_t* userID, TKDNUserRec& userRec);
  bool UpdateUserRec(TKDNUserRec& userRec);
  bool DeleteUserRec(TKDNUserRec& userRec);
  bool GetUserKind();
  bool UpdateUserKind(bool kind);
  bool PNoBraqSaveDiv();

  // Operation log.
  void LogWrite(TAllMenuNo logMenuNo, const String& note);
  void SetLogUser(int32_t& id, String& name);

private:
  void ForgetCompanyCaches();
  // FinalKanyo without giving the company login back: the connections and per-company objects go.
  void ReleaseCompany();
  String KanyoTblDBName();
  std::unique_ptr<TSvConnectKan> ReachCompanyDB(String& path, int32_t kanyoCD);
  bool IsUsableCompany(String path, int32_t kanyoCD);
  bool IsUnicodeDBFile(const String& file);
  void SettleVersion();
  TssDate* PayMonth(std::unique_ptr<TssDate>& cache, const char16_t* bonusDiv);
  void NewestPayDate(const char16_t* bonusDiv, int32_t sysID, int32_t& id, int32_t& date);
  bool IsCalcNow(int32_t sysID, const char16_t* bonusDiv);
  bool ExistRec(int32_t memID, const char16_t* table);
  bool Calced(int32_t memID, bool bonus);
  void GetShahoTargetDate(TssDate& target);
  int32_t StoredRoleID(int32_t authSeq);
  void DeleteUserRows(const String& userName, bool noName);
  void LoadSecTbl();
  void MakeServerConnections(int32_t kanyoCD, int32_t groupCD);
  String CompanyConnectionName() const;
  Currency CompanyRate(bool isNewRate, const TssDate* targetSIDate, const String& column, const String& other);

  int32_t FNowKanyoCD = -1;
  int32_t FGroupCD = -1;
  String FNowDBPath;
  int32_t FSysKind = 0;
  // The server editions' connections: common database (kind 2), company database (kinds 2 and 5)
  // and the hosted edition's control database (kind 5).
  std::unique_ptr<TSvConnectCom> FDBCom;
  std::unique_ptr<TSvConnectKan> FDBKan;
  std::unique_ptr<TDMWZDQRDB> FDBDqr;
  bool FIsItlCtrlSys = false;
  String FExePath;
  String FTreatAsTime60;
  std::unique_ptr<TssDate> FCurrentYear;
  std::unique_ptr<TssDate> FCurrentPayMonth;
  std::unique_ptr<TssDate> FCurrentBoPayMonth;
  std::unique_ptr<TTblCtrl> FTblCtrl;
  std::unique_ptr<TTukinHikazeiDBCtrl> FTHikazeiCtrl;
  // Departments with their own health-insurance rates (nil until first use) and their tables.
  std::unique_ptr<std::vector<int32_t>> FSecIdLst;
  std::vector<std::unique_ptr<TTblCtrl>> FSecTblAry;
  std::unique_ptr<TssDate> FNowSekouDate;
  std::unique_ptr<TssDate> FToSekouDate;
  bool FPaydateBase = false;
  bool FPaydateBaseLoaded = false;
  int32_t FLatestSaPaydate = 0;
  int32_t FLatestSaPaydateID = -1;
  int32_t FLatestSaSysID = MaxLong;
  int32_t FLatestBoPaydate = 0;
  int32_t FLatestBoPaydateID = -1;
  int32_t FLatestBoSysID = MaxLong;
  int32_t FPayDateExtractNo = MaxLong;
  std::unique_ptr<TaaVersion> FVersion;
  bool FIsNenchoKikan = false;
  bool FIsNenchoKikanLoaded = false;
  bool FNenchoPrgIsInstalled = false;
  bool FNenchoPrgIsInstalledLoaded = false;
  int32_t FWZ4UserID = MaxLong;
  String FWZ4UserName;
  bool FIsSwkRendo = false;
  bool FIsSwkRendoLoaded = false;
  bool FIsSwkWzSecUse = false;
  bool FIsSwkWzSecUseLoaded = false;
  bool FIsWebMeisaiUse = false;
  bool FIsWebMeisaiUseLoaded = false;
  bool FIsLuFaConfIsPcAsAo = false;
  bool FIsLuFaConfIsPcAsAoLoaded = false;
  int32_t FPNOJimuCode = -1;
  int32_t FCareDeskType = 0;
  // The company the per-company caches answer for.
  int32_t FCachedKanyoCD = -1;
  int32_t FCachedGroupCD = -1;
};

extern TDMWZInfo_Main* DMWZInfo_Main;

}  // namespace wz
