/*
 * Loads shared objects by mapped file name and looks up their symbols, with the module handle
 * being the dlopen handle itself.
 */
#include "platform/win/library_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "platform/win/path_mapper.h"

namespace wz {

bool HasFolderPart(const String& fileName) { return fileName.find_first_of(u"\\/:") != String::npos; }

HMODULE LoadLibraryFromPath(const String& fileName) {
  if (fileName.empty() || !HasFolderPart(fileName)) return nullptr;
  std::string host = PathMapper::ToHost(fileName);
  struct stat sb;
  // dlopen searches the library path for a name without a slash, so only an absolute path to a
  // regular file gets through.
  if (host.empty() || host[0] != '/' || ::stat(host.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) return nullptr;
  // RTLD_NOW makes unresolved functions fail the load here instead of at their first call.
  return ::dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void FreeLibrary(HMODULE module) {
  if (module) ::dlclose(module);
}

void* GetProcAddress(HMODULE module, const char* name) {
  if (!module || !name) return nullptr;
  return ::dlsym(module, name);
}

}  // namespace wz
