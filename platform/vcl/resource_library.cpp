/*
 * Wraps a loaded module as an owned object: FromModule calls the exported table function once and
 * copies its entries into FResources, and the module is freed on failure or by the destructor.
 */
#include "platform/vcl/resource_library.h"

namespace wz {

std::unique_ptr<TResourceLibrary> TResourceLibrary::FromModule(HMODULE Module) {
  if (!Module) return nullptr;
  auto table = reinterpret_cast<TResourceTableFunction>(GetProcAddress(Module, kResourceTableExport));
  int32_t count = 0;
  const TResourceEntry* entries = table ? table(&count) : nullptr;
  if (!entries || count < 0) {
    FreeLibrary(Module);
    return nullptr;
  }
  std::unique_ptr<TResourceLibrary> library(new TResourceLibrary(Module));
  for (int32_t i = 0; i < count; ++i) {
    const TResourceEntry& e = entries[i];
    // Null Data is accepted only with Size 0, which is stored as an empty resource.
    if (!e.Name || (!e.Data && e.Size)) continue;
    library->FResources.Add(e.Type, String(e.Name), std::string(e.Data ? e.Data : "", e.Size));
  }
  return library;
}

std::unique_ptr<TResourceLibrary> TResourceLibrary::Load(const String& FileName) {
  return FromModule(LoadLibraryFromPath(FileName));
}

TResourceLibrary::~TResourceLibrary() { FreeLibrary(FModule); }

}  // namespace wz
