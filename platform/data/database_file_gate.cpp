#include "platform/data/database_file_gate.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "platform/data/database_error.h"
#include "platform/win/file_replace.h"
#include "platform/win/kernel_object.h"

namespace wz {

namespace {

// Bytes of the lock file. The gate and the turn are process locks (record locks, owned by the
// process, whichever module of it took them): a process never waits for itself, and a waiter
// holds the turn while it waits for the gate, so a process that lets go and comes back at once
// queues behind it. Each module of a process that uses the gate also holds a shared lock of its
// own open file on the process's marker byte; the last one to leave finds the marker free and
// opens the gate.
constexpr off_t kGate = 0, kTurn = 1, kMarkers = 16;

bool RecordLock(int fd, int cmd, short type, off_t byte) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = byte;
  fl.l_len = 1;
  return ::fcntl(fd, cmd, &fl) == 0;
}

bool Within(uint32_t waitMs, std::chrono::steady_clock::time_point deadline, const auto& tryOnce) {
  for (;;) {
    if (tryOnce()) return true;
    if (waitMs != INFINITE && std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

// The gate of one lock file as this module holds it. The file stays open for the life of the
// process: closing any descriptor of it would drop the process's record locks.
struct DatabaseFileGate::Lock {
  int Fd = -1;
  pid_t Pid = 0;
  int Users = 0;
  std::weak_ptr<DatabaseFileGate> Gate;
};

namespace {

struct Held {
  std::mutex Mutex;
  std::map<std::string, DatabaseFileGate::Lock*> Locks;
};

Held& HeldGates() {
  static Held* held = new Held;  // never destroyed: attachments may detach during exit
  return *held;
}

std::mutex& Mutex() { return HeldGates().Mutex; }

}  // namespace

DatabaseFileGate::~DatabaseFileGate() {
  std::lock_guard<std::mutex> guard(Mutex());
  Lock& lock = FLock;
  if (lock.Pid != ::getpid() || --lock.Users > 0) return;  // a forked child's copy, or in use again
  const off_t marker = kMarkers + ::getpid();
  RecordLock(lock.Fd, F_OFD_SETLK, F_UNLCK, marker);
  // Another module of this process still holds its marker: the gate stays closed.
  if (!RecordLock(lock.Fd, F_OFD_SETLK, F_WRLCK, marker)) return;
  RecordLock(lock.Fd, F_SETLK, F_UNLCK, kGate);
  RecordLock(lock.Fd, F_OFD_SETLK, F_UNLCK, marker);
}

bool DatabaseFileGate::Awaited() const {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kTurn;
  fl.l_len = 1;
  // A process's own record locks never conflict with it: what is found is another process's.
  return FLock.Pid == ::getpid() && ::fcntl(FLock.Fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

namespace {

// This module's lock file of the suite, opened on first use (the caller holds the mutex).
DatabaseFileGate::Lock& OpenLock(Held& held, const String& hostPathForError) {
  const std::string lockPath = MapKernelObjectName(u"databases", "dbopen").lockPath;
  DatabaseFileGate::Lock*& slot = held.Locks[lockPath];
  if (!slot) slot = new DatabaseFileGate::Lock;  // kept with the file, see above
  DatabaseFileGate::Lock& lock = *slot;
  if (lock.Fd < 0 || lock.Pid != ::getpid()) {
    CreatePrivateFolders(lockPath.substr(0, lockPath.rfind('/')));
    lock.Fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    lock.Pid = ::getpid();
    lock.Users = 0;
    lock.Gate.reset();
    if (lock.Fd < 0) throw EDatabaseError(u"Cannot open the lock of " + hostPathForError);
  }
  return lock;
}

}  // namespace

bool DatabaseFileGate::HeldBySibling() {
  Held& held = HeldGates();
  std::lock_guard<std::mutex> guard(held.Mutex);
  const Lock& lock = OpenLock(held, u"the suite's databases");
  // Each module's marker is a lock of its own open file: the others' conflict with a lock of this
  // module's file, its own does not.
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kMarkers + ::getpid();
  fl.l_len = 1;
  return ::fcntl(lock.Fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

std::shared_ptr<DatabaseFileGate> DatabaseFileGate::TryEnter(const std::string& hostPath, uint32_t waitMs) {
  Held& held = HeldGates();
  // Holding the mutex while waiting keeps a second thread of this module from waiting beside it.
  std::lock_guard<std::mutex> guard(held.Mutex);
  Lock& lock = OpenLock(held, FromUtf8(hostPath));
  if (auto gate = lock.Gate.lock()) return gate;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  const off_t marker = kMarkers + ::getpid();
  // Another module of this process in the gate (or on its way in) holds its marker: the process
  // then holds the gate already, or is about to, and must not queue behind a waiter for it.
  const bool sibling = !RecordLock(lock.Fd, F_OFD_SETLK, F_WRLCK, marker);
  if (!sibling) RecordLock(lock.Fd, F_OFD_SETLK, F_UNLCK, marker);
  if (!Within(waitMs, deadline, [&] { return RecordLock(lock.Fd, F_OFD_SETLK, F_RDLCK, marker); })) return nullptr;
  bool entered = sibling || Within(waitMs, deadline, [&] { return RecordLock(lock.Fd, F_SETLK, F_WRLCK, kTurn); });
  if (entered) {
    entered = Within(waitMs, deadline, [&] { return RecordLock(lock.Fd, F_SETLK, F_WRLCK, kGate); });
    if (!sibling) RecordLock(lock.Fd, F_SETLK, F_UNLCK, kTurn);
  }
  if (!entered) {
    RecordLock(lock.Fd, F_OFD_SETLK, F_UNLCK, marker);
    return nullptr;
  }
  std::shared_ptr<DatabaseFileGate> gate(new DatabaseFileGate(lock));
  lock.Gate = gate;
  ++lock.Users;
  return gate;
}

std::shared_ptr<DatabaseFileGate> DatabaseFileGate::Enter(const std::string& hostPath, uint32_t waitMs) {
  if (auto gate = TryEnter(hostPath, waitMs)) return gate;
  throw EDatabaseError(u"Another program has been using " + FromUtf8(hostPath) + u" too long; try again later");
}

}  // namespace wz
