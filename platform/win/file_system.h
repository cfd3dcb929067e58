#pragma once
#include "platform/rtl/string.h"

namespace wz {

// File-system questions on Windows-form names, answered through the path mapper.
bool FileExists(const String& fileName);  // a file, not a folder
bool DirectoryExists(const String& directory);
bool DeleteFile(const String& fileName);
bool ForceDirectories(const String& directory);  // creates every missing level

}  // namespace wz
