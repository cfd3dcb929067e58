// Entry points of the schema updater, with the platform's C calling convention. Nothing may escape
// them as an exception: a failure is the result code.
#include <cstdint>
#include <filesystem>
#include <string>

#include "foundation/environment/product_context.h"
#include "outside/wz2dbupd/src/fb_schema_database.h"
#include "outside/wz2dbupd/src/schema_runner.h"
#include "outside/wz2dbupd/src/suite_paths.h"
#include "platform/data/database_attachments.h"
#include "platform/rtl/string.h"
#include "platform/win/path_mapper.h"
#include "wzeinfo/schema_updater.h"

#define WZ_DBUPD_API extern "C" __attribute__((visibility("default")))

namespace wz::dbupd {
namespace {

constexpr uint8_t kCompanyCurrent = 0;
constexpr uint8_t kCompanyFailed = 1;

String Text(const char16_t* s) { return s ? String(s) : String(); }

// Test hook: a file of this name in the updater's folder makes the next company upgrade fail
// without touching the database; the upgrade removes the file, so the one after it runs again.
constexpr const char16_t* kFailMarker = u"WZ2DBUPD.FAIL";

bool ConsumeFailMarker(const String& libraryFolder) {
  String marker = PathMapper::Normalize(libraryFolder) + u"\\" + kFailMarker;
  std::error_code ec;
  return std::filesystem::remove(PathMapper::ToHost(marker), ec) && !ec;
}

// The common database brought up to date, created when the suite has none yet.
void UpdateCommon(const String& program) {
  String path = CommonDBPath(program);
  TFbSchemaDatabase db(path, !DatabaseFileExists(path));
  ApplyScripts(db, "common");
}

// The company's database as the company list names it; empty when the list has no row.
String CompanyPathFromList(const String& program, int code) {
  TFbSchemaDatabase common(CommonDBPath(program), false);
  auto rows = common.Column("SELECT PATH FROM KANYOTBL WHERE KANYOCD = :KANYOCD", {std::to_string(code)});
  return rows.empty() ? String() : FromUtf8(rows.front());
}

void UpdateCompany(TSchemaDatabase& db, const String& program) {
  ApplyScripts(db, "company");
  std::string version = ProgramVersionText(program);
  if (!version.empty()) SetDataVersion(db, version);
}

// The updater works as a program of its own would: what it attached goes when its call ends, so
// the library (which may keep attachments of its own) meets the files as the updater left them.
struct CallEnd {
  CallEnd() = default;
  CallEnd(const CallEnd&) = delete;
  CallEnd& operator=(const CallEnd&) = delete;
  ~CallEnd() {
    try {
      DatabaseAttachments::LetGo();
    } catch (...) {}
  }
};

}  // namespace
}  // namespace wz::dbupd

using namespace wz;
using namespace wz::dbupd;

// The entry points of wzeinfo/schema_updater.h. Every connection is closed when its call ends.

// The SQL Server editions' databases lie on the server, where the suite's server tools keep their
// schemas: the updater has no file to bring up to date there and answers both as current.

WZ_DBUPD_API uint8_t Wz2UpdateComDBVer(const char16_t* libraryFolder) {
  CallEnd end;
  try {
    if (IsSqlServerEdition()) return 1;
    UpdateCommon(ProgramFolder(Text(libraryFolder)));
    return 1;
  } catch (...) {
    return 0;
  }
}

WZ_DBUPD_API uint8_t Wz2UpdateDBVer(const char16_t* libraryFolder, int32_t companyCode) {
  CallEnd end;
  try {
    if (ConsumeFailMarker(Text(libraryFolder))) return kCompanyFailed;
    if (IsSqlServerEdition()) return kCompanyCurrent;
    String program = ProgramFolder(Text(libraryFolder));
    String path = CompanyPathFromList(program, companyCode);
    if (path.empty() || !DatabaseFileExists(path)) return kCompanyFailed;
    TFbSchemaDatabase db(path, false);
    UpdateCompany(db, program);
    return kCompanyCurrent;
  } catch (...) {
    return kCompanyFailed;
  }
}

WZ_DBUPD_API void Shutdown() { CallEnd end; }

WZ_DBUPD_API uint8_t Wz2CreateComDB(const char16_t* libraryFolder) { return Wz2UpdateComDBVer(libraryFolder); }

WZ_DBUPD_API uint8_t Wz2CreateCompany(const char16_t* libraryFolder, int32_t companyCode, const char16_t* name,
                                      uint8_t withSample) {
  CallEnd end;
  try {
    String program = ProgramFolder(Text(libraryFolder));
    UpdateCommon(program);
    String path = CompanyDBPath(program, companyCode);
    if (DatabaseFileExists(path)) return 0;
    {
      TFbSchemaDatabase db(path, true);
      UpdateCompany(db, program);
      if (withSample) ApplyScripts(db, "sample");
      SetCompanyName(db, ToUtf8(Text(name)));
    }
    TFbSchemaDatabase common(CommonDBPath(program), false);
    RegisterCompany(common, companyCode, ToUtf8(path));
    return 1;
  } catch (...) {
    return 0;
  }
}

WZ_DBUPD_API int32_t Wz2ClosePayDate(const char16_t* libraryFolder, int32_t companyCode) {
  CallEnd end;
  try {
    String program = ProgramFolder(Text(libraryFolder));
    String path = CompanyPathFromList(program, companyCode);
    if (path.empty()) return -1;
    TFbSchemaDatabase db(path, false);
    return ClosePayDate(db);
  } catch (...) {
    return -1;
  }
}
