/*
 * A name is held through an exclusive lock on one byte of its lock file, so a file left on disk
 * does not mean that the name is taken.
 */
#include "platform/win/named_mutex.h"

namespace wz {

bool NamedMutex::Create(const String& name) {
  Close();
  if (!FFile.Open(MapKernelObjectName(name, "mutex").lockPath)) return false;
  if (FFile.TryLock(ObjectLockFile::kSlots, true)) return true;
  FFile.Close();
  return false;
}

bool NamedMutex::Exists(const String& name) {
  ObjectLockFile probe;
  if (!probe.Open(MapKernelObjectName(name, "mutex").lockPath)) return false;
  // A lock won by the probe is dropped when the probe closes on return.
  return !probe.TryLock(ObjectLockFile::kSlots, true);
}

}  // namespace wz
