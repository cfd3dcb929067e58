#pragma once
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

// Write tests that never touch an entry they did not make: a probe name is taken only by creating
// it exclusively, so an existing file or folder of the same name is never opened or removed.
// Names are eight upper-case hexadecimal digits of a fresh random number; after 100 names that are
// all taken the probe gives up with ERROR_FILE_EXISTS.

// Creates a fresh file in the folder, closes it, waits 100 ms and deletes it. 0 or a Windows error.
uint32_t ProbeFileWrite(const String& folder);

// Creates a fresh folder in the parent; on success gives its path (the caller removes it). 0 or a
// Windows error.
uint32_t ProbeFolderCreate(const String& parent, String& created);

// Removes a folder made by ProbeFolderCreate; false when it can't.
bool RemoveProbeFolder(const String& folder);

}  // namespace wz
