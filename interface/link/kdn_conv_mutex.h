#pragma once
// "CAN_KDNCONV": present while this process opens or upgrades a company database, for other
// processes to test. Nobody waits on it.
#include <memory>

#include "platform/rtl/string.h"
#include "platform/win/named_mutex.h"

namespace wz {

// The mutex "Global\" + name, or null when another process holds it or it cannot be made.
std::unique_ptr<NamedMutex> CreateNamedMutex(const String& name);
// Takes "CAN_KDNCONV" for this process; the caller goes on whether or not that succeeded.
void DeclareKdnConvMutex();
void ReleaseKdnConvMutex();
bool KdnConvMutexHeld();

// Holds the mutex for a scope, released on every path.
class TKdnConvMutexBracket {
public:
  TKdnConvMutexBracket() { DeclareKdnConvMutex(); }
  ~TKdnConvMutexBracket() { ReleaseKdnConvMutex(); }
  TKdnConvMutexBracket(const TKdnConvMutexBracket&) = delete;
  TKdnConvMutexBracket& operator=(const TKdnConvMutexBracket&) = delete;
};

}  // namespace wz
