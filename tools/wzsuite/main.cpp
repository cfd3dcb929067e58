// wzsuite [SUITE-FOLDER]: prepares a suite in SUITE-FOLDER (a new or empty folder; without it a
// temporary folder, removed at the end) as the suite's installer and launcher would, then runs the
// sample host in it and answers with the host's exit code. The launcher's edition block lives as
// long as this program, so the host runs inside it.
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
    "usage: wzsuite [SUITE-FOLDER]\n"
    "Prepares a suite in SUITE-FOLDER (a new or empty folder; without it a temporary folder, removed\n"
    "at the end): the program folder with the library and the schema updater, the link libraries,\n"
    "the era table and the launcher's edition block. Then runs the sample host wzhost in it.\n"
    "  -h, --help  show this text\n";

int RunHost(const std::string& programFolder) {
  const char* host = WZ_HOST_PROGRAM;
  char* argv[] = {const_cast<char*>(host), const_cast<char*>(programFolder.c_str()), nullptr};
  pid_t pid;
  if (int e = ::posix_spawn(&pid, host, nullptr, nullptr, argv, environ); e != 0) {
    std::fprintf(stderr, "wzsuite: cannot start %s: %s\n", host, std::strerror(e));
    return 1;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // An option is never taken for a folder name; "./-x" names a folder that starts with "-".
  if (argc > 2 || (argc > 1 && argv[1][0] == '-')) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string root;
  bool temporary = false;
  if (argc > 1) {
    root = std::filesystem::absolute(argv[1]).string();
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
    wzsuite::SuiteSetup suite(root);
    rc = RunHost(suite.ProgramFolder());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wzsuite: %s\n", e.what());
  }
  if (temporary) {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  return rc;
}
