#pragma once
#include <cstdint>
#include <memory>

#include "platform/rtl/string.h"

namespace wz {

class DatabaseFileGate;

// Serializes the write calls of all processes of the suite on one database file: the process holds
// the file's gate (see DatabaseFileGate; the same host file under any spelling of its name) from
// construction to destruction, so no other process attaches the file in between. The system drops
// it when the holder dies. Waiting longer than `waitMs` raises EDatabaseError.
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
  std::shared_ptr<DatabaseFileGate> FGate;
};

}  // namespace wz
