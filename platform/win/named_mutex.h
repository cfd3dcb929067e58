#pragma once
#include "platform/win/kernel_object.h"

namespace wz {

// A named mutex whose only use is to be present: Create succeeds only for the first holder of a
// name, and the name stays taken until that holder closes it or dies. Nobody waits on it.
class NamedMutex {
public:
  NamedMutex() = default;
  ~NamedMutex() = default;
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // False when another object holds the name (it "already exists") or the lock file cannot be made.
  bool Create(const String& name);
  void Close() { FFile.Close(); }
  bool IsHeld() const { return FFile.IsOpen(); }
  // Whether some object holds the name now.
  static bool Exists(const String& name);

private:
  ObjectLockFile FFile;
};

}  // namespace wz
