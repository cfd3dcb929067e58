/*
 * Keeps a snapshot of a file's size, times and attributes, and converts between UTC file times in
 * 100 ns ticks and local date-times in days. Read fills the snapshot, and the setters run it again
 * after writing so that it follows the host. While FIsOK is false the attribute and time getters
 * answer -1.
 */
#include "foundation/system/file_info.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <ctime>

#include "foundation/system/file_attributes.h"
#include "platform/win/path_mapper.h"

namespace wz {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kUnixEpochTicks = 116444736000000000LL;  // 1970-01-01 in file time
constexpr double kUnixEpochDays = 25569.0;                 // 1970-01-01 as a date-time

FILETIME FromTimespec(const struct timespec& ts) {
  return FILETIME(kUnixEpochTicks + int64_t(ts.tv_sec) * kTicksPerSecond + ts.tv_nsec / 100);
}

// Seconds east of UTC at the given UTC second.
long UtcOffsetAt(time_t t) {
  struct tm local;
  ::localtime_r(&t, &local);
  return local.tm_gmtoff;
}

}  // namespace

TDateTime FileTimeToDateTime(FILETIME fileTime) {
  const int64_t since = int64_t(fileTime) - kUnixEpochTicks;
  // Rounds down before 1970 as well, so rest is never negative: since = -1 gives secs = -1 and
  // rest = 9999999.
  const int64_t secs = since >= 0 ? since / kTicksPerSecond : -((-since + kTicksPerSecond - 1) / kTicksPerSecond);
  const int64_t rest = since - secs * kTicksPerSecond;
  const double local = double(secs + UtcOffsetAt(time_t(secs))) + double(rest) / kTicksPerSecond;
  return kUnixEpochDays + local / 86400.0;
}

bool DateTimeToFileTime(FILETIME& fileTime, TDateTime value) {
  if (!std::isfinite(value) || value < -109205.0 || value > 2958466.0) return false;  // 1601 .. 9999
  // Rounding to milliseconds removes the noise of a day fraction held in a double.
  const double localSecs = std::round((value - kUnixEpochDays) * 86400.0 * 1000.0) / 1000.0;
  // The offset that applies at the wanted moment; asked twice so that a change of offset between
  // the local and the UTC reading is taken into account.
  time_t guess = time_t(std::floor(localSecs));
  guess -= UtcOffsetAt(guess);
  const double utc = localSecs - double(UtcOffsetAt(guess));
  const double ticks = double(kUnixEpochTicks) + utc * kTicksPerSecond;
  // The range test above is on local time; east of UTC the first hours of 1601 still fall before
  // tick zero.
  if (ticks < 0) return false;
  fileTime = FILETIME(std::llround(ticks));
  return true;
}

TssFileInfo::TssFileInfo(TObject*) {}

void TssFileInfo::SetFileName(const String& value) {
  FFileName = value;
  Read();
}

void TssFileInfo::Read() {
  // Cleared first, so each early return leaves the snapshot marked as invalid.
  FIsOK = false;
  if (FFileName.empty()) return;
  const std::string host = PathMapper::ToHost(FFileName);
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct statx sx;
  const bool ok = ::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0;
  ::close(fd);
  if (!ok || S_ISDIR(sx.stx_mode)) return;  // a folder is not opened as a file
  const uint32_t attr = GetFileAttributesOf(FFileName);
  if (attr == INVALID_FILE_ATTRIBUTES) return;
  auto ts = [](const struct statx_timestamp& t) { return FromTimespec({time_t(t.tv_sec), long(t.tv_nsec)}); };
  FAttributes = attr;
  FLastAccessTime = ts(sx.stx_atime);
  FLastWriteTime = ts(sx.stx_mtime);
  // Not every file system records a creation time; the last write time stands in for it.
  FCreationTime = (sx.stx_mask & STATX_BTIME) ? ts(sx.stx_btime) : FLastWriteTime;
  FFileSize = int64_t(sx.stx_size);
  FIsOK = true;
}

int32_t TssFileInfo::Attribute() const { return FIsOK ? int32_t(FAttributes) : -1; }

void TssFileInfo::SetAttribute(int32_t value) {
  if (!FIsOK) return;
  SetFileAttributesOf(FFileName, uint32_t(value));
  Read();
}

TDateTime TssFileInfo::CreationTime() const { return FIsOK ? FileTimeToDateTime(FCreationTime) : -1; }
TDateTime TssFileInfo::LastAccessTime() const { return FIsOK ? FileTimeToDateTime(FLastAccessTime) : -1; }
TDateTime TssFileInfo::LastWriteTime() const { return FIsOK ? FileTimeToDateTime(FLastWriteTime) : -1; }

void TssFileInfo::SetLastWriteTime(TDateTime value) {
  const int32_t saved = Attribute();
  // Plain attributes let a read-only file be opened for writing; the saved ones go back last,
  // after the time is set.
  SetAttribute(int32_t(FILE_ATTRIBUTE_NORMAL));
  const std::string host = PathMapper::ToHost(FFileName);
  const int fd = ::open(host.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) {
    FILETIME ft;
    if (DateTimeToFileTime(ft, value)) {
      const int64_t since = int64_t(ft) - kUnixEpochTicks;
      int64_t secs = since / kTicksPerSecond, rest = since % kTicksPerSecond;
      // Division truncates toward zero, but tv_nsec must not be negative: since = -1 gives secs 0
      // and rest -1, corrected to -1 and 9999999.
      if (rest < 0) {
        rest += kTicksPerSecond;
        --secs;
      }
      // UTIME_OMIT leaves the access time as it is; a tick is 100 ns.
      const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(secs), long(rest * 100)}};
      ::futimens(fd, times);
    }
    ::close(fd);
    Read();
  }
  SetAttribute(saved);
}

int32_t TssFileInfo::AttributePlus(int32_t attr) {
  if (!FIsOK) return -1;
  // SetAttribute reads the file again, so the answer shows what the host really took.
  SetAttribute(Attribute() | attr);
  return Attribute();
}

int32_t TssFileInfo::AttributeMinus(int32_t attr) {
  if (!FIsOK) return -1;
  SetAttribute(Attribute() & ~attr);
  return Attribute();
}

}  // namespace wz
