/*
 * Holds the database gate for the object's lifetime; a null from TryEnter, meaning the wait ran
 * out, is turned into an EDatabaseError.
 */
#include "platform/data/database_write_lock.h"

#include "platform/data/database_error.h"
#include "platform/data/database_file_gate.h"
#include "platform/data/database_path.h"

namespace wz {

DatabaseWriteLock::DatabaseWriteLock(const String& database, uint32_t waitMs)
    : FGate(DatabaseFileGate::TryEnter(HostDatabasePath(database), waitMs)) {
  if (!FGate) throw EDatabaseError(u"Another program has been writing " + database + u" too long; try again later");
}

DatabaseWriteLock::~DatabaseWriteLock() = default;

}  // namespace wz
