#include "foundation/calendar/calendar_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "foundation/calendar/pending_platform.h"

namespace wz {

String CalendarProgramFolder() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return u"";
  std::string p(buf, static_cast<size_t>(n));
  p.erase(p.rfind('/'));
  return FromUtf8(p);
}

String CalendarDataFolder() { return u""; }

String HolidayIniRegistryValue() { return u""; }

bool CalendarFileExists(const String& path) {
  struct stat st{};
  return !path.empty() && stat(pending::ToHost(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadCalendarFile(const String& path) {
  std::ifstream in(pending::ToHost(path), std::ios::binary);
  if (!in) throw pending::EInOutError(errno == ENOENT ? 2 : 5);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw pending::EInOutError(5);
  return bytes;
}

}  // namespace wz
