// The access-control library. Folders keep the host's own permissions; each grant is written down
// as one line in "VOR_AddAce.log" beside the library, so that the caller's requests can be seen.
#include <cstdint>
#include <fstream>
#include <string>

#include "outside/support/beside_library.h"

#define ACL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string BesideLibrary(const char* name) {
  return wz::outside::BesideLibrary(reinterpret_cast<const void*>(&BesideLibrary), name);
}

}  // namespace

// 0 when the entry was granted; 87 for a missing folder name.
ACL_EXPORT int32_t VOR_AddAce(const char* path) {
  if (!path || !*path) return 87;
  std::ofstream log(BesideLibrary("VOR_AddAce.log"), std::ios::app | std::ios::binary);
  log << path << '\n';
  return log.good() ? 0 : 5;
}
