#include "platform/win/named_mapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wz {

NamedMapping::~NamedMapping() { Close(); }

bool NamedMapping::Open(const String& name, size_t size) {
  Close();
  if (size == 0) return false;
  KernelObjectName n = MapKernelObjectName(name, "shm");
  if (!FFile.Open(n.lockPath)) return false;
  int fd = -1;
  {
    ObjectGuard guard(FFile);
    if (!guard.Held()) {
      FFile.Close();
      return false;
    }
    const bool alone = FFile.TryLock(ObjectLockFile::kPresence, true);
    if (alone) {
      // Nobody holds the block: whatever is left under the name is stale.
      ::shm_unlink(n.shmName.c_str());
      fd = ::shm_open(n.shmName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    } else {
      fd = ::shm_open(n.shmName.c_str(), O_RDWR | O_CLOEXEC, 0);
      if (fd < 0) fd = ::shm_open(n.shmName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    struct stat sb;
    // Only a block of our own: another user could have planted one under our name.
    if (fd >= 0 && (::fstat(fd, &sb) != 0 || sb.st_uid != ::getuid())) {
      ::close(fd);
      fd = -1;
    }
    if (fd >= 0) {
      ::fchmod(fd, 0600);
      if (size_t(sb.st_size) < size && ::ftruncate(fd, off_t(size)) != 0) {
        ::close(fd);
        fd = -1;
      }
    }
    if (fd >= 0) {
      FFile.Lock(ObjectLockFile::kPresence, false);  // turns our probe into a shared hold
    } else {
      if (alone) ::shm_unlink(n.shmName.c_str());
      FFile.Unlock(ObjectLockFile::kPresence);
    }
  }
  if (fd < 0) {
    FFile.Close();
    return false;
  }
  struct stat sb;
  FSize = ::fstat(fd, &sb) == 0 ? size_t(sb.st_size) : size;
  FFd = fd;
  FShmName = n.shmName;
  return true;
}

void NamedMapping::Close() {
  if (FFd < 0) return;
  {
    ObjectGuard guard(FFile);
    FFile.Unlock(ObjectLockFile::kPresence);
    if (guard.Held() && FFile.TryLock(ObjectLockFile::kPresence, true)) {
      ::shm_unlink(FShmName.c_str());  // the last holder takes the block with it
      FFile.Unlock(ObjectLockFile::kPresence);
    }
  }
  ::close(FFd);
  FFd = -1;
  FSize = 0;
  FShmName.clear();
  FFile.Close();
}

}  // namespace wz
