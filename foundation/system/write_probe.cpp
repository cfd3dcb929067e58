/*
 * Finds out whether a folder can be written to by really creating a file or subfolder there and
 * turning the errno into a Windows error. Both probes hand their creating call to one name search,
 * which retries only on name collisions.
 */
#include "foundation/system/write_probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

#include "foundation/system/drive_facts.h"
#include "platform/win/path_mapper.h"

namespace wz {

namespace {

constexpr int kNameTries = 100;

String WithDelimiter(const String& folder) {
  // An empty folder gives a lone backslash, and an existing trailing one is not doubled.
  return !folder.empty() && folder.back() == u'\\' ? folder : folder + u"\\";
}

// Tries fresh names until `make` takes one; gives the last errno that was not "exists".
// The random source is seeded anew for each search from the clock and the thread.
int TakeFreshName(const String& folder, const std::function<int(const std::string&)>& make, String& taken) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  std::mt19937 random(uint32_t(now) ^ uint32_t(std::hash<std::thread::id>()(std::this_thread::get_id())));
  for (int i = 0; i < kNameTries; ++i) {
    // Eight digits and the terminator; a 32-bit value never needs more.
    char name[9];
    std::snprintf(name, sizeof name, "%08X", unsigned(random()));
    const String path = WithDelimiter(folder) + AsciiToString(name);
    const int rc = make(PathMapper::ToHost(path));
    if (rc == 0) {
      taken = path;
      return 0;
    }
    // Another name would not cure an error such as EACCES, so the search ends at once.
    if (rc != EEXIST) return rc;
  }
  return EEXIST;
}

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

}  // namespace

uint32_t ProbeFileWrite(const String& folder) {
  String path;
  int fd = -1;
  const int rc = TakeFreshName(
      folder,
      [&fd](const std::string& host) {
        fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd < 0 ? errno : 0;
      },
      path);
  if (rc != 0) return WindowsErrorOf(rc);
  ::close(fd);
  Pause();
  ::unlink(PathMapper::ToHost(path).c_str());
  return ERROR_SUCCESS;
}

uint32_t ProbeFolderCreate(const String& parent, String& created) {
  // The search sets the path only on success, so after a failure it stays empty.
  created.clear();
  const int rc = TakeFreshName(
      parent, [](const std::string& host) { return ::mkdir(host.c_str(), 0700) == 0 ? 0 : errno; }, created);
  return WindowsErrorOf(rc);
}

// rmdir removes only an empty folder, so anything put inside meanwhile gives false.
bool RemoveProbeFolder(const String& folder) { return ::rmdir(PathMapper::ToHost(folder).c_str()) == 0; }

}  // namespace wz
