#pragma once
#include <cstdint>

#include "platform/rtl/string.h"
#include "platform/win/kernel_object.h"

namespace wz {

// Serializes the write calls of all processes of the suite on one database file: an exclusive
// lock on a lock file named after the file (the same host file under any spelling of its name),
// held from construction to destruction. The system drops it when the holder dies. Reads take no
// such lock. Waiting longer than `waitMs` raises EDatabaseError.
//
//   {
//     DatabaseWriteLock lock(path);  // another process's write call on `path` ends first
//     ... statements of one write call ...
//   }
class DatabaseWriteLock {
public:
  static constexpr uint32_t kDefaultWaitMs = 60000;

  explicit DatabaseWriteLock(const String& database, uint32_t waitMs = kDefaultWaitMs);
  ~DatabaseWriteLock();
  DatabaseWriteLock(const DatabaseWriteLock&) = delete;
  DatabaseWriteLock& operator=(const DatabaseWriteLock&) = delete;

private:
  ObjectLockFile FFile;
};

}  // namespace wz
