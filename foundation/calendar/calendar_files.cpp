/*
 * Finds the calendar's folders and its registry setting, and reads its files as raw bytes. Suite
 * paths go through PathMapper before they reach the POSIX calls.
 */
#include "foundation/calendar/calendar_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/system/common_folder.h"
#include "foundation/system/process_routines.h"
#include "foundation/system/registry.h"
#include "platform/rtl/exception.h"
#include "platform/win/module_path.h"
#include "platform/win/path_mapper.h"

namespace wz {

String CalendarProgramFolder() {
  String program = GetProgramFileName();
  size_t slash = program.rfind(u'\\');
  return slash == String::npos ? String() : program.substr(0, slash);
}

String CalendarDataFolder() { return GetCommonFolder()->DataFolder(); }

String HolidayIniRegistryValue() {
  // A missing key, a missing value and a registry error all look the same to the caller: an empty
  // string.
  try {
    TssRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(u"\\Software\\VOR\\Common\\Linkora")) return u"";
    return reg.ReadString(u"HolidayINI");
  } catch (const std::exception&) {
    return u"";
  }
}

bool CalendarFileExists(const String& path) {
  struct stat st {};
  // A directory does not count as a calendar file, and an empty path is not looked up.
  return !path.empty() && stat(PathMapper::ToHost(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadCalendarFile(const String& path) {
  int fd = ::open(PathMapper::ToHost(path).c_str(), O_RDONLY | O_CLOEXEC);
  // A missing file gives code 2, every other failed open gives 5.
  if (fd < 0) throw CreateInOutError(errno == ENOENT ? 2 : 5);
  std::string bytes;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    // A read interrupted by a signal is simply repeated; only a count of zero means the end of the
    // file.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      throw CreateInOutError(errno == EISDIR ? 5 : 30);
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace wz
