#pragma once
#include <functional>

namespace wz {

// The platform's "process pending messages" step, used by waits that must keep the user
// interface alive. The widget layer installs its message loop here; without one it does nothing.
void SetProcessMessagesHook(std::function<void()> hook);
void ProcessMessages();

}  // namespace wz
