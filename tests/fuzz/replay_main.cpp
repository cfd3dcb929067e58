// Runs a harness over kept inputs: each argument is a file or a folder of files. Built where
// libFuzzer is missing, so the kept reproducers stay regression cases with any compiler.
// The bounds the fuzzers run under hold here too: "-timeout=S" ends the run when one input takes
// more than S seconds, "-rss_limit_mb=M" fails it when the process grew beyond M megabytes.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace {

const char* gCurrent = "";

void OnTimeout(int) {
  const char head[] = "replay: input took longer than the time limit: ";
  (void)!::write(STDERR_FILENO, head, sizeof head - 1);
  (void)!::write(STDERR_FILENO, gCurrent, std::strlen(gCurrent));
  (void)!::write(STDERR_FILENO, "\n", 1);
  ::_exit(1);
}

long PeakRssMb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
  unsigned timeout = 0;
  long rssLimitMb = 0;
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("-timeout=", 0) == 0) {
      timeout = static_cast<unsigned>(std::atoi(arg.c_str() + 9));
    } else if (arg.rfind("-rss_limit_mb=", 0) == 0) {
      rssLimitMb = std::atol(arg.c_str() + 14);
    } else if (std::filesystem::is_directory(arg)) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(arg))
        if (e.is_regular_file()) files.push_back(e.path());
    } else {
      files.push_back(arg);
    }
  }
  ::signal(SIGALRM, OnTimeout);
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string name = f.string();
    gCurrent = name.c_str();
    ::alarm(timeout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ::alarm(0);
    if (rssLimitMb > 0 && PeakRssMb() > rssLimitMb) {
      std::fprintf(stderr, "replay: %s grew the process to %ld MB, beyond the limit of %ld MB\n", name.c_str(),
                   PeakRssMb(), rssLimitMb);
      return 1;
    }
  }
  std::printf("%zu inputs replayed\n", files.size());
  return files.empty() ? 1 : 0;
}
