#include "interface/company/company_state.h"

#include <filesystem>

#include "dbaccess/dqr_db.h"
#include "dbaccess/sv_connect.h"
#include "foundation/calendar/date_object.h"
#include "foundation/environment/installed_programs.h"
#include "foundation/environment/product_context.h"
#include "foundation/environment/program_version.h"
#include "foundation/environment/vor_sys.h"
#include "foundation/strings/string_routines.h"
#include "foundation/system/process_routines.h"
#include "interface/company/company_sql.h"
#include "interface/departments/clss_proc.h"
#include "interface/link/kdn_files.h"
#include "platform/data/connection.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_utils.h"
#include "platform/win/current_folder_keeper.h"
#include "platform/win/file_system.h"
#include "platform/win/path_mapper.h"
#include "records/rates/tbl_ctrl.h"
#include "records/rates/tukin_hikazei.h"
#include "wzeinfo/errors.h"

namespace wz {

TDMWZInfo_Main* DMWZInfo_Main = nullptr;

namespace {

// Changing into a folder that does not exist is the platform's input/output error.
void ChangeFolder(const String& folder) {
  if (!DirectoryExists(folder)) throw CreateInOutError(3);  // path not found
  PathMapper::SetCurrentFolder(folder);
}

}  // namespace

TDMWZInfo_Main::TDMWZInfo_Main() = default;

TDMWZInfo_Main::~TDMWZInfo_Main() {
  try {
    // At unload the connections only go: giving the company login back first would connect anew
    // for nothing, with the process perhaps already ending.
    ReleaseCompany();
  } catch (...) {
    // A connection that fails to close at unload has nothing left to tell.
  }
}

String TDMWZInfo_Main::ExePath() {
  if (!FExePath.empty()) return FExePath;
  TaaAppInfo info;
  info.SetProgramID(GetEditionCode());
  String folder = info.AppDir();
  if (folder.empty()) return String();
  while (folder.size() > 3 && folder.back() == u'\\') folder.pop_back();
  // The program folder never names the year-end subfolder.
  for (size_t at; (at = UpperCase(folder).find(u"\\NENPRG")) != String::npos;) folder.erase(at, 7);
  FExePath = folder;
  SettleVersion();
  return FExePath;
}

// The later of the version files in the program folder and in its "\NENPRG" subfolder.
void TDMWZInfo_Main::SettleVersion() { FVersion = std::make_unique<TaaVersion>(ProgramFolderVersion(FExePath)); }

TaaVersion TDMWZInfo_Main::ProgramFolderVersion(const String& folder) {
  TCurrentFolderKeeper keep;
  TaaAppInfo info;
  info.SetProgramID(GetEditionCode());
  std::unique_ptr<TaaVersion> version;
  if (DirectoryExists(folder + u"\\NENPRG")) {
    PathMapper::SetCurrentFolder(folder + u"\\NENPRG");
    version = std::make_unique<TaaVersion>(info.MyVersion());
  }
  ChangeFolder(folder);
  const TaaVersion& here = info.MyVersion();
  if (version == nullptr)
    version = std::make_unique<TaaVersion>(here);
  else if (version->Compare(here) < 0)
    version->Assign(here);
  return *version;
}

TaaVersion* TDMWZInfo_Main::NowVersion() {
  if (FVersion == nullptr) {
    if (ExePath().empty()) return nullptr;
    if (FVersion == nullptr) SettleVersion();
  }
  return FVersion.get();
}

// The server editions keep the statutory tables in each company database: both paths name the
// company connection, and are empty while there is none.
String TDMWZInfo_Main::CompanyConnectionName() const {
  if (!IsServerKind(FSysKind) || FDBKan == nullptr) return String();
  return FDBKan->DatabaseName();
}

String TDMWZInfo_Main::ComDBPath() {
  if (IsFirebirdKind(FSysKind)) return ExePath() + u"\\DB\\WZCOM.QDB";
  return CompanyConnectionName();
}

String TDMWZInfo_Main::NowDBPath() {
  if (IsFirebirdKind(FSysKind)) return FNowDBPath;
  return CompanyConnectionName();
}

String TDMWZInfo_Main::TmpPath() {
  if (IsFirebirdKind(FSysKind)) return Format(u"%s%s", ExePath(), u"\\Tmp");
  String path;
  if (FSysKind == 2)
    path = Format(u"%s%s\\%.3d\\%.8d", ExePath(), u"\\Tmp", FNowKanyoCD, FWZ4UserID);
  else if (FSysKind == 5)
    path = Format(u"%s%s\\%.6d\\%.8d", ExePath(), u"\\Tmp", FGroupCD, FWZ4UserID);
  else
    return String();
  if (!DirectoryExists(path)) std::filesystem::create_directories(PathMapper::ToHost(path));
  return path;
}

String TDMWZInfo_Main::GetQualifiedTblName(const String& tbl) const {
  if (IsServerKind(FSysKind)) return Format(u"%s.%s", u"dbo", tbl);
  return tbl;
}

String TDMWZInfo_Main::GetDBPath(int32_t kanyoCD) {
  String folder = GetCompanyDBFolder(kanyoCD);
  return DirectoryExists(folder) ? folder : String();
}

bool TDMWZInfo_Main::Installed() {
  TaaAppInfo info;
  info.SetProgramID(u"WZ2W");
  return info.IsInstalled();
}

// Values worked out once and kept for the load answer for one company only: when another company
// is selected they are read again from its database.
void TDMWZInfo_Main::ForgetCompanyCaches() {
  FTreatAsTime60.clear();
  FPaydateBase = FPaydateBaseLoaded = false;
  FLatestSaPaydate = 0;
  FLatestSaPaydateID = -1;
  FLatestSaSysID = MaxLong;
  FLatestBoPaydate = 0;
  FLatestBoPaydateID = -1;
  FLatestBoSysID = MaxLong;
  FPayDateExtractNo = MaxLong;
  FIsNenchoKikan = FIsNenchoKikanLoaded = false;
  FNenchoPrgIsInstalled = FNenchoPrgIsInstalledLoaded = false;
  FIsSwkRendo = FIsSwkRendoLoaded = false;
  FIsSwkWzSecUse = FIsSwkWzSecUseLoaded = false;
  FIsWebMeisaiUse = FIsWebMeisaiUseLoaded = false;
  FCareDeskType = 0;
  if (DMWZInfo_ClssProc != nullptr) DMWZInfo_ClssProc->ForgetCompanyDefaults();
}

// A connection is kept in its field even when it could not be made: a later call does not try it
// again, FinalKanyo frees it.
void TDMWZInfo_Main::MakeServerConnections(int32_t kanyoCD, int32_t groupCD) {
  const String folder = GetSettingsFolder();
  if (FSysKind == 2 && FDBCom == nullptr) {
    FDBCom = std::make_unique<TSvConnectCom>(folder);
    FDBCom->Execute(nullptr, -1);
  }
  if (FSysKind == 5 && FDBDqr == nullptr) {
    FDBDqr = std::make_unique<TDMWZDQRDB>();
    FDBDqr->SetGroupCD(groupCD);
  }
  if (FDBKan == nullptr) {
    FDBKan = std::make_unique<TSvConnectKan>(folder);
    FDBKan->Execute(FDBDqr.get(), kanyoCD);
  }
}

void TDMWZInfo_Main::InitKanyo(int32_t kanyoCD, int32_t groupCD) {
  if (kanyoCD != FCachedKanyoCD || groupCD != FCachedGroupCD) {
    ForgetCompanyCaches();
    FCachedKanyoCD = kanyoCD;
    FCachedGroupCD = groupCD;
  }

  if (IsServerKind(FSysKind)) MakeServerConnections(kanyoCD, groupCD);

  if (FSysKind == 5) {
    FNowDBPath = FDBKan->DatabaseName();
  } else {
    FNowDBPath.clear();
    const String common = FSysKind == 2 ? FDBCom->DatabaseName() : ComDBPath();
    auto q = OpenQuery(common, {Format(u"select %s from %s where %s = %d", u"PATH", u"KANYOTBL", u"KANYOCD", kanyoCD)});
    if (!q->IsEmpty()) FNowDBPath = q->FieldByName(u"PATH")->AsString();
    // Kind 2: the list names the company's database on the server, which the company connection
    // reaches; the exclusive-use calls and the other users of the path go through it.
    if (FSysKind == 2 && !FNowDBPath.empty() && FDManager().FindConnection(FNowDBPath) == nullptr &&
        SameText(FDBKan->ConnectDB(), FNowDBPath))
      FNowDBPath = FDBKan->DatabaseName();
  }

  if (FSysKind == 0) {
    auto q = OpenQuery(FNowDBPath, {Format(u"select Max(%s) RenewNo from %s where %s <> %d", u"RENEWNO",
                                           GetQualifiedTblName(u"SHIKYUBI"), u"RENEWNO", MaxLong)});
    if (!FirstIsNull(*q, u"RenewNo")) FPayDateExtractNo = q->FieldByName(u"RenewNo")->AsInteger();
  }

  FNowKanyoCD = kanyoCD;
  FGroupCD = groupCD;
  // The office under which the personal-number vault keeps the company's numbers.
  if (FSysKind == 2) {
    auto q = NewQuery(FDBCom->DatabaseName(),
                      {u"SELECT AOCD FROM CLNTMSTR", u"WHERE SYSKND = :SysKind AND CLIENTCD = :ClientCd"});
    q->ParamByName(u"SysKind").SetAsInteger(53);
    q->ParamByName(u"ClientCd").SetAsInteger(kanyoCD);
    q->Open();
    FPNOJimuCode = FirstInt(*q, u"AOCD", -1);
  } else if (FSysKind == 5) {
    FPNOJimuCode = FDBDqr->GetJCD(kanyoCD);
  } else {
    FPNOJimuCode = TaaVorSys().JimsyoCode();
  }

  if (!IsServerKind(FSysKind))
    WriteKdnClIni(Format(u"%3.3d", kanyoCD), u"DbFolder", ExePath() + u"\\DB\\" + ZeroPadIntToStr(kanyoCD, 3));

  if (DMWZInfo_ClssProc != nullptr) DMWZInfo_ClssProc->SetDBname();
}

void TDMWZInfo_Main::FinalKanyo() {
  // Give the company login back before the connection goes.
  if (FWZ4UserID != MaxLong && FDBKan != nullptr) FDBKan->UnPrepareUser(FDBDqr.get(), FWZ4UserID);
  ReleaseCompany();
}

void TDMWZInfo_Main::ReleaseCompany() {
  FDBCom.reset();
  FDBKan.reset();  // rolls back a transaction still open
  FDBDqr.reset();
  FTblCtrl.reset();
  FTHikazeiCtrl.reset();
  FSecIdLst.reset();
  FSecTblAry.clear();
  FCurrentYear.reset();
  FCurrentPayMonth.reset();
  FCurrentBoPayMonth.reset();
  FNowSekouDate.reset();
  FToSekouDate.reset();
  FVersion.reset();
}

// The host's transactions go to the company connection of the SQL Server editions; the library
// opens none of its own.
void TDMWZInfo_Main::StartTran() {
  if (IsSqlServerEdition() && FDBKan != nullptr) FDBKan->StartTransaction();
}
void TDMWZInfo_Main::CommitTran() {
  if (IsSqlServerEdition() && FDBKan != nullptr) FDBKan->Commit();
}
void TDMWZInfo_Main::RollBackTran() {
  if (IsSqlServerEdition() && FDBKan != nullptr) FDBKan->RollBack();
}
bool TDMWZInfo_Main::IsInTransaction() {
  return IsSqlServerEdition() && FDBKan != nullptr && FDBKan->IsInTransaction();
}

double TDMWZInfo_Main::RousaihoStNew() { return EncodeDate(2009, 4, 1); }

}  // namespace wz
