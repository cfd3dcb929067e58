#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace wz {

// One process of the suite at a time has its database files attached. The embedded engine's shared
// mode lets several processes attach one file, but its page caches then lose an acknowledged write
// now and then (a committed row missing, a key reported twice); so an attachment first takes the
// suite's database lock (in its lock folder), which every attachment of the process shares (the
// library and a module of its own build loaded beside it, such as the schema updater, alike) and
// which goes with the last of them, or with the process. Another process waits for it, in turn with
// the other waiters; waiting longer than `waitMs` raises EDatabaseError naming `hostPath`. The lock
// covers all files at once, so that two processes attaching two files in opposite orders cannot
// wait for each other.
//
//   auto gate = DatabaseFileGate::Enter(hostPath);  // before attaching
//   ... attach, work, detach ...
//   gate.reset();                                   // after detaching
class DatabaseFileGate {
public:
  static constexpr uint32_t kDefaultWaitMs = 120000;

  static std::shared_ptr<DatabaseFileGate> Enter(const std::string& hostPath, uint32_t waitMs = kDefaultWaitMs);
  // As Enter, but nothing when the wait ran out.
  static std::shared_ptr<DatabaseFileGate> TryEnter(const std::string& hostPath, uint32_t waitMs);
  ~DatabaseFileGate();
  DatabaseFileGate(const DatabaseFileGate&) = delete;
  // Whether another process waits for the gate (it holds the turn while it waits).
  bool Awaited() const;
  DatabaseFileGate& operator=(const DatabaseFileGate&) = delete;
  // Whether another module of this process (a library copy loaded beside this one, say) holds the
  // gate or is on its way in; what this module holds itself does not count.
  static bool HeldBySibling();

  struct Lock;  // this module's hold on the lock file

private:
  explicit DatabaseFileGate(Lock& lock) : FLock(lock) {}
  Lock& FLock;
};

}  // namespace wz
