// The consent program's stand-in: appends its command line as one line to "Purvan.log" beside
// itself and ends with the exit code that "Purvan.ini" beside it names ("ExitCode=n"; 0 when
// the file or the key is missing), as the user's consent (1) or refusal would.
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

std::string OwnFolder() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = OwnFolder();
  {
    std::ofstream log(folder + "/Purvan.log", std::ios::app);
    for (int i = 1; i < argc; ++i) log << (i > 1 ? " " : "") << argv[i];
    log << "\n";
  }
  std::ifstream ini(folder + "/Purvan.ini");
  std::string line;
  while (std::getline(ini, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("ExitCode=", 0) == 0) return std::stoi(line.substr(9));
  }
  return 0;
}
