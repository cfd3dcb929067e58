#pragma once
#include <cstdint>
#include <vector>

#include "platform/win/kernel_object.h"

namespace wz {

// A named counting semaphore whose counts are held by the objects that took them: a count taken
// by a process that dies comes back by itself. The first object to open a name holds the counts
// that the initial value leaves out, and gives them back with Release.
class NamedSemaphore {
public:
  NamedSemaphore() = default;
  ~NamedSemaphore() = default;
  NamedSemaphore(const NamedSemaphore&) = delete;
  NamedSemaphore& operator=(const NamedSemaphore&) = delete;

  bool Open(const String& name, int32_t initialCount, int32_t maximumCount);
  void Close();
  bool IsOpen() const { return FFile.IsOpen(); }
  // Takes one count within the time-out (0: one try; INFINITE: no end).
  bool Wait(uint32_t milliseconds);
  // Gives back the count this object took last; false when it holds none.
  bool Release();

private:
  bool TakeFree();

  ObjectLockFile FFile;
  int32_t FMaximum = 0;
  std::vector<off_t> FHeld;
};

}  // namespace wz
