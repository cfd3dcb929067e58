#pragma once
#include <sys/types.h>

namespace wz {

// A record lock of an open file description: it belongs to that open file, so two opens in one
// process exclude each other like two handles, and the system drops it when the file is closed or
// its holder dies. len 0 reaches to the end of the file; wait blocks until the lock is granted.
// An interrupted call is retried; false with errno set when the lock is refused.
bool SetOfdLock(int fd, off_t start, off_t len, short type, bool wait);

}  // namespace wz
