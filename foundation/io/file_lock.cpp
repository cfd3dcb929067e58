#include "foundation/io/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "foundation/system/process_routines.h"
#include "platform/rtl/number_text.h"
#include "platform/win/file_names.h"
#include "platform/win/ofd_lock.h"
#include "platform/win/path_mapper.h"

namespace wz {
namespace {

// The caller's messages are processed while it waits.
void Wait(int32_t ms) { WaitWithMessages(ms); }

bool LockWhole(int fd, short type) { return SetOfdLock(fd, 0, 0, type, false); }

bool SameFile(int fd, const std::string& path) {
  struct stat a, b;
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

TssFileLock::TssFileLock(const String& fileName) : FFileName(fileName) {}

TssFileLock::~TssFileLock() { UnLock(); }

String TssFileLock::LockFileName(const String& fileName) { return ChangeFileExt(fileName, u"._@#"); }

bool TssFileLock::InUseByWriter(const String& fileName) {
  // A writer keeps the file locked exclusively while it replaces it; a reader's probe fails then.
  int fd = ::open(PathMapper::ToHost(fileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool inUse = !LockWhole(fd, F_RDLCK) && (errno == EAGAIN || errno == EACCES);
  ::close(fd);
  return inUse;
}

bool TssFileLock::Occupied(const String& fileName) {
  const auto start = std::chrono::steady_clock::now();
  int tries = 0;
  while (InUseByWriter(fileName)) {
    ++tries;
    auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (tries > FRetryCount || elapsed > int64_t(FWaitingTime) * FRetryCount) return true;
    Wait(FWaitingTime);
  }
  return false;
}

bool TssFileLock::isOccupied() { return Occupied(FFileName); }

bool TssFileLock::LockFile(const String& fileName) {
  if (FFHdl >= 0) return true;
  if (Occupied(fileName)) return false;
  const std::string path = PathMapper::ToHost(LockFileName(fileName));
  for (int32_t i = 0; i < FRetryCount; ++i) {
    // Another holder may remove the file between our open and our lock: then the path names a
    // new file and the lock on the old one counts for nothing, so the same try opens again.
    for (int reopen = 0; reopen < 3; ++reopen) {
      int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
      if (fd < 0) break;
      if (!LockWhole(fd, F_WRLCK)) {
        ::close(fd);
        break;
      }
      if (SameFile(fd, path)) {
        FFHdl = fd;
        FHeldPath = path;
        return true;
      }
      ::close(fd);
    }
    Wait(FWaitingTime);
  }
  return false;
}

bool TssFileLock::Lock() { return LockFile(FFileName); }

bool TssFileLock::Lock(const String& fileName, const String& waitingTime, const String& retryCount) {
  if (!waitingTime.empty()) FWaitingTime = StrToInt(waitingTime);
  if (!retryCount.empty()) FRetryCount = StrToInt(retryCount);
  return LockFile(fileName);
}

void TssFileLock::UnLock() {
  if (FFHdl < 0) return;
  // Removed while still locked, so nobody can take a lock on a file that is about to go.
  if (SameFile(FFHdl, FHeldPath)) ::unlink(FHeldPath.c_str());
  ::close(FFHdl);
  FFHdl = -1;
  FHeldPath.clear();
}

void TssFileLock::UnLock(const String&) { UnLock(); }

bool TssFileLock::IsLocked() { return IsLocked(FFileName); }

bool TssFileLock::IsLocked(const String& fileName) {
  if (FFHdl >= 0 || InUseByWriter(fileName)) return true;
  int fd = ::open(PathMapper::ToHost(LockFileName(fileName)).c_str(),
                  O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return true;
  bool free = LockWhole(fd, F_WRLCK);
  ::close(fd);  // left on disk, empty
  return !free;
}

}  // namespace wz
