#pragma once
#include "platform/rtl/string.h"

namespace wz {

using HMODULE = void*;

// Loads a shared object by its file name; only a name with a folder part is loaded. A bare name
// is refused rather than searched for on a search path, where a planted file would run.
HMODULE LoadLibraryFromPath(const String& fileName);
void FreeLibrary(HMODULE module);
void* GetProcAddress(HMODULE module, const char* name);
// True for a name that has a folder part (and so may be loaded).
bool HasFolderPart(const String& fileName);

}  // namespace wz
