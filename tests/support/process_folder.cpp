#include "support/process_folder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/data/embedded_engine.h"
#include "platform/win/path_mapper.h"
#include "support/child_process.h"

namespace wz::test {
namespace {

namespace fs = std::filesystem;

std::string MakeTemporaryFolder(const std::string& parent, const char* prefix) {
  std::string templ = parent + "/" + prefix + "XXXXXX";
  if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("cannot create the folder " + templ);
  return templ;
}

// The engine's folders as the data layer makes them for a suite root, made in a child so that this
// process's engine stays unprepared (a test may still start an engine of its own in a child).
void PrepareEngineFolders(const std::string& folder) {
  const bool ownLock = std::getenv("FIREBIRD_LOCK") == nullptr;
  const bool ownConfig = std::getenv("FIREBIRD") == nullptr;
  if (!ownLock && !ownConfig) return;
  ChildResult r = RunInChild([&](ChildProcess::Channel& ch) {
    PathMapper::SetSuiteRoot(folder);
    PrepareEmbeddedEngine();
    ch.Send(EmbeddedEngineLockFolder());
    ch.Send(EmbeddedEngineConfigFolder());
    return 0;
  });
  const size_t nl = r.output.find('\n');
  if (r.exitCode != 0 || nl == std::string::npos)
    throw std::runtime_error("cannot prepare the engine's folders: " + r.output);
  if (ownLock) ::setenv("FIREBIRD_LOCK", r.output.substr(0, nl).c_str(), 1);
  if (ownConfig) ::setenv("FIREBIRD", r.output.substr(nl + 1).c_str(), 1);
}

class TProcessFolder {
public:
  TProcessFolder() : FOwner(::getpid()) {
    const char* tmp = std::getenv("TMPDIR");
    FPath = MakeTemporaryFolder(tmp && *tmp ? tmp : "/tmp", "wztest-");
    // Another user's child reaches the suite root handed to it, without seeing the others.
    ::chmod(FPath.c_str(), 0711);
    PrepareEngineFolders(FPath);
  }
  ~TProcessFolder() {
    if (::getpid() != FOwner) return;
    std::error_code ec;
    fs::remove_all(FPath, ec);
  }
  const std::string& Path() const { return FPath; }

private:
  pid_t FOwner;
  std::string FPath;
};

}  // namespace

const std::string& ProcessFolder() {
  static const TProcessFolder folder;
  return folder.Path();
}

std::string NewSuiteRootFolder() { return MakeTemporaryFolder(ProcessFolder(), "suite-"); }

void LeaveProcessEngineFolders() {
  const std::string own = ProcessFolder() + "/";
  for (const char* variable : {"FIREBIRD_LOCK", "FIREBIRD"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && std::string(value).rfind(own, 0) == 0) ::unsetenv(variable);
  }
}

}  // namespace wz::test
