// Library load and unload: only the product links this unit. Programs that link the core directly
// (tests) call the start-up themselves.
#include "interface/exports/library_lifecycle.h"
#include "wzeinfo/export.h"

namespace {

__attribute__((constructor)) void LoadLibraryUnits() { wz::LibraryLoad(); }
__attribute__((destructor)) void UnloadLibraryUnits() { wz::LibraryUnload(); }

}  // namespace
