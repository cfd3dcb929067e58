// Library load and unload. This unit is linked into the product both directly and through the
// core archive; the start-up it calls is counted, so the singletons are built and freed once.
#include "interface/library_lifecycle.h"
#include "wzeinfo/export.h"

namespace {

__attribute__((constructor)) void LoadLibraryUnits() { wz::LibraryLoad(); }
__attribute__((destructor)) void UnloadLibraryUnits() { wz::LibraryUnload(); }

}  // namespace
