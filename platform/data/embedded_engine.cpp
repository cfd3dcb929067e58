#include "platform/data/embedded_engine.h"

#include <dlfcn.h>
#include <firebird/Interface.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/data/database_error.h"
#include "platform/rtl/string.h"
#include "platform/win/path_mapper.h"

namespace wz {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLockVariable = "FIREBIRD_LOCK";
constexpr const char* kConfigVariable = "FIREBIRD";

// What the engine finds in its configuration folder besides firebird.conf.
constexpr const char* kInstalledParts[] = {"firebird.msg", "intl", "plugins.conf"};

std::string Variable(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

[[noreturn]] void CannotPrepare(const fs::path& what) {
  throw EDatabaseError(u"Cannot prepare the database engine's folder " + FromUtf8(what.string()));
}

// Creates the folder and any missing parent, each private to the user.
void MakePrivateFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return;
  MakePrivateFolder(folder.parent_path());
  if (::mkdir(folder.c_str(), 0700) != 0 && !fs::is_directory(folder, ec)) CannotPrepare(folder);
}

// The engine's installation folder (where its messages lie), found from the client library:
// "<lib>/firebird/3.0" in the distribution's layout, or the parent of "<root>/lib".
fs::path EngineInstallation() {
  Dl_info info{};
  if (!::dladdr(reinterpret_cast<void*>(&Firebird::fb_get_master_interface), &info) || !info.dli_fname) return {};
  std::error_code ec;
  fs::path lib = fs::canonical(info.dli_fname, ec).parent_path();
  for (const fs::path& candidate : {lib / "firebird" / "3.0", lib.parent_path()})
    if (fs::exists(candidate / "firebird.msg", ec)) return candidate;
  return {};
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Several processes of a suite may prepare the folder at once: each entry is made under a name of
// this process and renamed into place, so a reader sees the old entry or the new one.
fs::path Scratch(const fs::path& entry) { return entry.string() + "." + std::to_string(::getpid()) + ".new"; }

void WriteConfig(const fs::path& file, const std::string& text) {
  if (ReadAll(file) == text) return;
  const fs::path scratch = Scratch(file);
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) CannotPrepare(file);
  }
  std::error_code ec;
  fs::rename(scratch, file, ec);
  if (ec) CannotPrepare(file);
}

void LinkInstalledPart(const fs::path& entry, const fs::path& target) {
  std::error_code ec;
  if (fs::is_symlink(entry, ec) && fs::read_symlink(entry, ec) == target) return;
  const fs::path scratch = Scratch(entry);
  fs::remove(scratch, ec);
  fs::create_symlink(target, scratch, ec);
  if (!ec) fs::rename(scratch, entry, ec);
  if (ec) CannotPrepare(entry);
}

void PrepareConfig(const fs::path& folder) {
  MakePrivateFolder(folder);
  WriteConfig(folder / "firebird.conf", EmbeddedEngineSettings());
  const fs::path installed = EngineInstallation();
  if (installed.empty()) return;  // the engine then reports errors by number only
  std::error_code ec;
  for (const char* part : kInstalledParts)
    if (fs::exists(installed / part, ec)) LinkInstalledPart(folder / part, installed / part);
}

void Prepare() {
  const fs::path own = fs::path(PathMapper::SuiteRoot()) / "firebird";
  if (Variable(kLockVariable).empty()) {
    MakePrivateFolder(own / "lock");
    ::setenv(kLockVariable, (own / "lock").c_str(), 1);
  }
  if (Variable(kConfigVariable).empty()) {
    PrepareConfig(own / "config");
    ::setenv(kConfigVariable, (own / "config").c_str(), 1);
  }
}

}  // namespace

const char* EmbeddedEngineSettings() {
  return "# The data layer's own engine instance; rewritten by it when it differs.\n"
         "# Several processes of the suite share each database file.\n"
         "ServerMode = SuperClassic\n";
}

void PrepareEmbeddedEngine() {
  static std::once_flag once;
  std::call_once(once, Prepare);
}

std::string EmbeddedEngineLockFolder() { return Variable(kLockVariable); }
std::string EmbeddedEngineConfigFolder() { return Variable(kConfigVariable); }

}  // namespace wz
