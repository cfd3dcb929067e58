#include "platform/data/embedded_engine.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/data/database_error.h"
#include "platform/rtl/string.h"
#include "platform/win/path_mapper.h"

namespace wz {
namespace {

constexpr const char* kLockVariable = "FIREBIRD_LOCK";

std::string Variable(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Creates the folder and any missing parent below the suite root, each private to the user.
void MakePrivateFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return;
  MakePrivateFolder(folder.parent_path());
  if (::mkdir(folder.c_str(), 0700) != 0 && !std::filesystem::is_directory(folder, ec))
    throw EDatabaseError(u"Cannot create the database engine's folder " + FromUtf8(folder.string()));
}

void Prepare() {
  if (Variable(kLockVariable).empty()) {
    std::filesystem::path lock = std::filesystem::path(PathMapper::SuiteRoot()) / "firebird" / "lock";
    MakePrivateFolder(lock);
    ::setenv(kLockVariable, lock.c_str(), 1);
  }
}

}  // namespace

void PrepareEmbeddedEngine() {
  static std::once_flag once;
  std::call_once(once, Prepare);
}

std::string EmbeddedEngineLockFolder() { return Variable(kLockVariable); }

}  // namespace wz
