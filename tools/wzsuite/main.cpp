// wzsuite [--installed] [--host PROGRAM] [SUITE-FOLDER]: prepares a suite in SUITE-FOLDER (a new or
// empty folder; without it a temporary folder, removed at the end) as the suite's installer and
// launcher would, then runs the sample host (or PROGRAM, placed in the program folder) in it and
// answers with the host's exit code. The launcher's edition block lives as long as this program,
// so the host runs inside it.
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/wzsuite/suite_setup.h"

extern char** environ;

namespace {

constexpr const char* kUsage =
    "usage: wzsuite [--installed] [--host PROGRAM] [SUITE-FOLDER]\n"
    "Prepares a suite in SUITE-FOLDER (a new or empty folder; without it a temporary folder, removed\n"
    "at the end) as the installer lays it out: the program folder with the library, the schema\n"
    "updater, the vault and the entry programs, the suite's folders, the folders library, the link\n"
    "system, the resource library, the era table and the launcher's edition block. Then runs the\n"
    "sample host wzhost in it, with the program folder as its argument.\n"
    "  --installed     for the installed library: no copy of the library and the updater\n"
    "  --host PROGRAM  copy PROGRAM into the program folder and run it there instead of wzhost\n"
    "  -h, --help      show this text\n";

int RunHost(const std::string& host, const std::string& programFolder) {
  char* argv[] = {const_cast<char*>(host.c_str()), const_cast<char*>(programFolder.c_str()), nullptr};
  pid_t pid;
  if (int e = ::posix_spawn(&pid, host.c_str(), nullptr, nullptr, argv, environ); e != 0) {
    std::fprintf(stderr, "wzsuite: cannot start %s: %s\n", host.c_str(), std::strerror(e));
    return 1;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bool installed = false;
  std::string host, folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--installed") {
      installed = true;
    } else if (arg == "--host" && i + 1 < argc) {
      host = std::filesystem::absolute(argv[++i]).string();
    } else if (arg[0] == '-' || !folder.empty()) {
      // An option is never taken for a folder name; "./-x" names a folder that starts with "-".
      std::fputs(kUsage, stderr);
      return 2;
    } else {
      folder = arg;
    }
  }
  if (installed && host.empty()) {
    // The sample host loads the library from the program folder, which then has none.
    std::fputs("wzsuite: --installed needs --host\n", stderr);
    return 2;
  }
  std::string root;
  bool temporary = false;
  if (!folder.empty()) {
    root = std::filesystem::absolute(folder).string();
    std::error_code ec;
    if (std::filesystem::exists(root, ec) && !std::filesystem::is_empty(root, ec)) {
      std::fprintf(stderr, "wzsuite: %s must be a new or empty folder\n", root.c_str());
      return 2;
    }
  } else {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/wzhost-XXXXXX";
    if (::mkdtemp(templ.data()) == nullptr) {
      std::perror("mkdtemp");
      return 1;
    }
    root = templ;
    temporary = true;
  }
  int rc = 1;
  try {
    std::printf("Suite root: %s\n", root.c_str());
    wzsuite::SuiteSetup suite(root, !installed);
    std::string program = wzsuite::SuiteSetup::BuiltFile(WZ_HOST_PROGRAM);
    if (!host.empty()) {
      program = suite.ProgramFolder() + "/" + std::filesystem::path(host).filename().string();
      std::filesystem::copy_file(host, program);
    }
    rc = RunHost(program, suite.ProgramFolder());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wzsuite: %s\n", e.what());
  }
  if (temporary) {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  return rc;
}
