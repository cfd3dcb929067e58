#pragma once
#include "platform/rtl/string.h"

namespace wz {

inline constexpr int CSIDL_PERSONAL = 5;
inline constexpr int CSIDL_APPDATA = 26;
inline constexpr int CSIDL_LOCAL_APPDATA = 28;
inline constexpr int CSIDL_COMMON_APPDATA = 35;
inline constexpr int CSIDL_WINDOWS = 36;
inline constexpr int CSIDL_SYSTEM = 37;
inline constexpr int CSIDL_PROGRAM_FILES = 38;
inline constexpr int CSIDL_COMMON_DOCUMENTS = 46;

// The Windows special folders of this machine as a 32-bit program sees them (so the program
// folder is the 32-bit one on a 64-bit system). False for a folder the shell does not know.
bool SHGetFolderPath(int csidl, String& path);
// The 64-bit program folder (the known folder ProgramFilesX64); false on a 32-bit system.
bool SHGetKnownFolderPathProgramFilesX64(String& path);

}  // namespace wz
