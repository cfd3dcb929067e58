/*
 * Models each count as one byte of the lock file: a locked byte is a taken count, a free byte an
 * available one. Open sets up or joins the semaphore under the guard byte, Wait polls for a byte
 * to lock, and Release unlocks the one taken last. FHeld lists the bytes this object has locked.
 */
#include "platform/win/named_semaphore.h"

#include <chrono>
#include <thread>

namespace wz {

bool NamedSemaphore::Open(const String& name, int32_t initialCount, int32_t maximumCount) {
  Close();
  if (maximumCount < 1 || initialCount < 0 || initialCount > maximumCount) return false;
  if (!FFile.Open(MapKernelObjectName(name, "sem").lockPath)) return false;
  ObjectGuard guard(FFile);
  if (!guard.Held()) {
    FFile.Close();
    return false;
  }
  // A semaphore that exists keeps the maximum it was made with; it is kept in the lock file.
  const bool first = FFile.TryLock(ObjectLockFile::kPresence, true);
  // The shared hold makes the exclusive try of later openers fail, which tells them that they are
  // not the first.
  FFile.Lock(ObjectLockFile::kPresence, false);
  FMaximum = maximumCount;
  if (first) {
    FFile.WriteNumber(maximumCount);
    // With initial 1 and maximum 3 this locks slots 17 and 18 and leaves slot 16 free.
    for (int32_t i = initialCount; i < maximumCount; ++i) {
      off_t slot = ObjectLockFile::kSlots + i;
      if (FFile.TryLock(slot, true)) FHeld.push_back(slot);
    }
  } else if (int32_t stored = FFile.ReadNumber(); stored > 0) {
    FMaximum = stored;
  }
  return true;
}

void NamedSemaphore::Close() {
  FFile.Close();  // drops every count this object held
  FHeld.clear();
  FMaximum = 0;
}

bool NamedSemaphore::TakeFree() {
  for (int32_t i = 0; i < FMaximum; ++i) {
    off_t slot = ObjectLockFile::kSlots + i;
    bool mine = false;
    // The system would grant a lock on a byte this object already holds, so its own slots must be
    // skipped or one count would be taken twice.
    for (off_t h : FHeld) mine = mine || h == slot;
    if (!mine && FFile.TryLock(slot, true)) {
      FHeld.push_back(slot);
      return true;
    }
  }
  return false;
}

bool NamedSemaphore::Wait(uint32_t milliseconds) {
  if (!FFile.IsOpen()) return false;
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (TakeFree()) return true;
    if (milliseconds != INFINITE && clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool NamedSemaphore::Release() {
  if (FHeld.empty()) return false;
  FFile.Unlock(FHeld.back());
  FHeld.pop_back();
  return true;
}

}  // namespace wz
