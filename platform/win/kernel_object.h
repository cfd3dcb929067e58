#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>

#include "platform/rtl/string.h"

namespace wz {

// Where a named kernel object of the suite lives on this host. Names are shared by the programs of
// one user and one suite root (the stand-in for a Windows logon); "Global\" and "Local\" fold into
// that namespace. shmName is the POSIX shared-memory name, lockPath the object's lock file.
struct KernelObjectName {
  std::string shmName;
  std::string lockPath;
};
KernelObjectName MapKernelObjectName(const String& name, const char* kind);

// One open description of an object's lock file. Locks are open-file-description locks on single
// bytes, so the system drops them when the holder closes the file or dies, and two objects of one
// process exclude each other like two handles would.
class ObjectLockFile {
public:
  // Byte 0 guards opening and closing; byte 1 marks the presence of each open object; the
  // counted locks of semaphores and mutexes start at kSlots.
  static constexpr off_t kGuard = 0;
  static constexpr off_t kPresence = 1;
  static constexpr off_t kSlots = 16;

  ObjectLockFile() = default;
  ~ObjectLockFile();
  ObjectLockFile(const ObjectLockFile&) = delete;
  ObjectLockFile& operator=(const ObjectLockFile&) = delete;

  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return FFd >= 0; }

  bool TryLock(off_t byte, bool exclusive);
  bool Lock(off_t byte, bool exclusive);  // blocks
  void Unlock(off_t byte);
  // Polls TryLock until it succeeds or the time-out passes; INFINITE waits without end.
  bool LockWithin(off_t byte, uint32_t milliseconds);
  // A small number kept as the file's content (0 when none).
  void WriteNumber(int32_t value);
  int32_t ReadNumber();

private:
  int FFd = -1;
};

// Holds the guard byte for a scope.
class ObjectGuard {
public:
  explicit ObjectGuard(ObjectLockFile& file) : FFile(file) { FHeld = FFile.Lock(ObjectLockFile::kGuard, true); }
  ~ObjectGuard() {
    if (FHeld) FFile.Unlock(ObjectLockFile::kGuard);
  }
  ObjectGuard(const ObjectGuard&) = delete;
  ObjectGuard& operator=(const ObjectGuard&) = delete;
  bool Held() const { return FHeld; }

private:
  ObjectLockFile& FFile;
  bool FHeld;
};

inline constexpr uint32_t INFINITE = 0xFFFFFFFFu;

}  // namespace wz
