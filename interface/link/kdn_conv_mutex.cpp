#include "interface/link/kdn_conv_mutex.h"

namespace wz {
namespace {

// The unit's handle; null = not held.
std::unique_ptr<NamedMutex>& KdnConvHandle() {
  static std::unique_ptr<NamedMutex> handle;
  return handle;
}

}  // namespace

std::unique_ptr<NamedMutex> CreateNamedMutex(const String& name) {
  // Every supported system has the global namespace.
  auto mutex = std::make_unique<NamedMutex>();
  if (!mutex->Create(u"Global\\" + name)) return nullptr;
  return mutex;
}

void DeclareKdnConvMutex() { KdnConvHandle() = CreateNamedMutex(u"CAN_KDNCONV"); }

void ReleaseKdnConvMutex() { KdnConvHandle().reset(); }

bool KdnConvMutexHeld() { return KdnConvHandle() != nullptr; }

}  // namespace wz
