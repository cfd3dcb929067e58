/*
 * Opens and closes a client company and brings its databases up to the program's version. OpenDB
 * selects the company, and LevelUpDB then updates the common database, compares the company's
 * stored version with the program's and calls the updater library only when the data is older. The
 * company code is remembered only after that check succeeds, while the load flag is set either
 * way. Transaction calls pass straight to the shared state object.
 */
#include "interface/company/company_opener.h"

#include <optional>

#include "dbaccess/call_connections.h"
#include "foundation/environment/program_version.h"
#include "foundation/system/dll.h"
#include "interface/company/company_sql.h"
#include "interface/company/company_state.h"
#include "interface/departments/clss_proc.h"
#include "interface/link/kdn_files.h"
#include "platform/data/database_attachments.h"
#include "platform/rtl/format.h"
#include "platform/rtl/trace.h"
#include "wzeinfo/company_exports.h"
#include "wzeinfo/schema_updater.h"

namespace wz {

TDMWZInfo_MainDB* DMWZInfo_MainDB = nullptr;

namespace {

using TUpdateComDBVer = decltype(&Wz2UpdateComDBVer);
using TUpdateDBVer = decltype(&Wz2UpdateDBVer);
using TShutdown = void (*)();

// The schema updater beside this library, loaded for one call and unloaded after it.
class TUpdater {
public:
  // The updater attaches on its own and may change the schema of `database`: the call's statements
  // on it go first; the file stays attached, so that the engine need not open it again.
  explicit TUpdater(const String& database) {
    TCallConnections::DropCurrent(database);
    // Taken before the library loads and, as the first member, released after FDll is destroyed,
    // so the sharing covers the updater's whole stay in memory.
    FShared.emplace(database);
    FDll.SetDllName(GetModuleFolder() + u"\\WZ2DBUPD.DLL");
    FLoaded = FDll.Load();
  }
  ~TUpdater() {
    if (!FLoaded) return;
    // Shutdown has to run while the library is still loaded; an updater without that entry is
    // simply unloaded.
    if (auto shutdown = reinterpret_cast<TShutdown>(FDll.GetFuncAddress("Shutdown"))) shutdown();
    FDll.Unload();
  }
  TUpdater(const TUpdater&) = delete;
  TUpdater& operator=(const TUpdater&) = delete;

  bool Loaded() const { return FLoaded; }
  std::string Name() const { return ToUtf8(FDll.DllName()); }
  // The address is valid only while this object lives, since the destructor unloads the library.
  void* Entry(const char* name) { return FDll.GetFuncAddress(name); }

private:
  std::optional<DatabaseAttachments::SharedWithSibling> FShared;  // until the updater is unloaded
  TssDll FDll;
  bool FLoaded = false;
};

// A missing updater leaves the common database as it is, which counts as current.
bool UpdateCommonDB() {
  TUpdater updater(DMWZInfo_Main->ComDBPath());
  if (!updater.Loaded()) {
    TraceWhy("no schema updater " + updater.Name() + ": the common database is taken as current");
    return true;
  }
  auto update = reinterpret_cast<TUpdateComDBVer>(updater.Entry("Wz2UpdateComDBVer"));
  if (update == nullptr) {
    TraceWhy("the schema updater " + updater.Name() + " has no entry Wz2UpdateComDBVer");
    return false;
  }
  // This entry reports success with a nonzero answer, the reverse of the company entry, where 0 is
  // a success.
  if (update(GetSettingsFolder().c_str()) != 0) return true;
  TraceWhy("the schema updater " + updater.Name() + " could not bring the common database up to date");
  return false;
}

bool UpdateCompanyDB(int32_t kanyoCD) {
  TUpdater updater(DMWZInfo_Main->NowDBPath());
  // Unlike for the common database, a missing updater is a failure here, because LevelUpDB comes
  // this far only when the company's data is older than the program.
  if (!updater.Loaded()) {
    TraceWhy("no schema updater " + updater.Name() + ": the company database is not upgraded");
    return false;
  }
  auto update = reinterpret_cast<TUpdateDBVer>(updater.Entry("Wz2UpdateDBVer"));
  if (update == nullptr) {
    TraceWhy("the schema updater " + updater.Name() + " has no entry Wz2UpdateDBVer");
    return false;
  }
  uint8_t result = update(GetSettingsFolder().c_str(), kanyoCD);
  if (result == 0 || result == 4) return true;
  TraceWhy("the schema updater " + updater.Name() + " answered " + std::to_string(result) + " for company " +
           std::to_string(kanyoCD));
  return false;
}

}  // namespace

TDMWZInfo_MainDB::~TDMWZInfo_MainDB() {
  if (FIsLoadDB) CloseDB();
}

// Zero padding makes plain text comparison follow the calendar: year 2024, month 3 gives "202403"
// before the release text, which sorts after "202312".
String TDMWZInfo_MainDB::ProgramVersionText() {
  TaaVersion* version = DMWZInfo_Main->NowVersion();
  if (version == nullptr) return String();
  return Format(u"%.4d%.2d%s", version->VersionYYYY(), version->VersionMM(), version->ReleaseNo());
}

void TDMWZInfo_MainDB::OpenDB(int32_t kanyoCD, int32_t groupCD) {
  // Reopening the remembered company does nothing; CloseDB resets the code so that the next open
  // runs in full.
  if (kanyoCD == SVKanyoCD) return;
  WZ_INITKANYO(kanyoCD, groupCD);
  if (!DMWZInfo_Main->NowDBPath().empty()) {
    // Set ahead of the schema check, so it holds even if the check throws.
    FIsLoadDB = true;
    if (LevelUpDB(kanyoCD)) SVKanyoCD = kanyoCD;
  }
  FIsLoadDB = true;
  // Runs even when the path is empty or the schema check failed.
  DMWZInfo_ClssProc->GetKanyoInfo();
}

// Only the two markers are reset; the connections belong to the state object and are not released
// here.
void TDMWZInfo_MainDB::CloseDB() {
  FIsLoadDB = false;
  SVKanyoCD = -1;
}

bool TDMWZInfo_MainDB::LevelUpDB(int32_t kanyoCD) {
  if (!UpdateCommonDB()) return false;
  // Without this stop the version text would be empty, and any stored version would compare as
  // current.
  if (DMWZInfo_Main->NowVersion() == nullptr) {
    TraceWhy(
        "the host program's version is unknown: tovra.ini in the suite's shared folder names no "
        "version for it");
    return false;
  }
  String programVersion = ProgramVersionText();
  String dataVersion;
  {
    // The inner block frees the query before the updater is started on the same database. A
    // missing row or NULL gives empty text, which sorts before any version and so leads to an
    // update.
    auto q = OpenQuery(DMWZInfo_Main->NowDBPath(),
                       {Format(u"select %s from %s where %s = %d", u"DATAVER", u"KANYO", u"EXTRACTNO", MaxLong)});
    dataVersion = FirstString(*q, u"DATAVER");
  }
  if (dataVersion.compare(programVersion) >= 0) return true;
  return UpdateCompanyDB(kanyoCD);
}

// The state object acts on these only in the SQL Server editions with a company connection;
// otherwise they do nothing and IsInTransaction answers false.
void TDMWZInfo_MainDB::StartTran() { DMWZInfo_Main->StartTran(); }
void TDMWZInfo_MainDB::CommitTran() { DMWZInfo_Main->CommitTran(); }
void TDMWZInfo_MainDB::RollBackTran() { DMWZInfo_Main->RollBackTran(); }
bool TDMWZInfo_MainDB::IsInTransaction() { return DMWZInfo_Main->IsInTransaction(); }

}  // namespace wz
