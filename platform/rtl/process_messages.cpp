/*
 * Keeps one process-wide callback behind a mutex and runs it on request.
 */
#include "platform/rtl/process_messages.h"

#include <mutex>

namespace wz {

namespace {

std::mutex& HookLock() {
  static std::mutex lock;
  return lock;
}

std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void SetProcessMessagesHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> guard(HookLock());
  Hook() = std::move(hook);
}

void ProcessMessages() {
  // The hook is copied under the lock and called after its release, so a hook may itself call
  // either function without locking the mutex twice.
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> guard(HookLock());
    hook = Hook();
  }
  if (hook) hook();
}

}  // namespace wz
