#include "platform/data/database_write_lock.h"

#include "platform/data/database_error.h"
#include "platform/data/database_path.h"

namespace wz {

DatabaseWriteLock::DatabaseWriteLock(const String& database, uint32_t waitMs) {
  const std::string file = HostDatabasePath(database);
  if (!FFile.Open(MapKernelObjectName(FromUtf8(file), "dbwrite").lockPath))
    throw EDatabaseError(u"Cannot open the write lock of " + database);
  if (!FFile.LockWithin(ObjectLockFile::kSlots, waitMs))
    throw EDatabaseError(u"Another program has been writing " + database + u" too long; try again later");
}

DatabaseWriteLock::~DatabaseWriteLock() = default;  // closing the file drops the lock

}  // namespace wz
