/*
 * Asks the dynamic loader which shared object contains the anchor address and puts the given name
 * in place of that object's file name.
 */
#include "outside/support/beside_library.h"

#include <dlfcn.h>

namespace wz::outside {

std::string BesideLibrary(const void* anchor, const char* name) {
  Dl_info info{};
  if (::dladdr(anchor, &info) == 0 || !info.dli_fname) return {};
  const std::string self = info.dli_fname;
  const size_t slash = self.rfind('/');
  return slash == std::string::npos ? std::string() : self.substr(0, slash + 1) + name;
}

}  // namespace wz::outside
