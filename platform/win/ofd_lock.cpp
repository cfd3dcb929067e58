/*
 * Sends one lock request to the kernel and repeats it as long as signals interrupt it.
 */
#include "platform/win/ofd_lock.h"

#include <fcntl.h>

#include <cerrno>

namespace wz {

bool SetOfdLock(int fd, off_t start, off_t len, short type, bool wait) {
  // Zeroing the structure also sets l_pid to 0, which the open-file-description commands require.
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = len;
  for (;;) {
    if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace wz
