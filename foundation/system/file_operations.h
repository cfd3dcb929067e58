#pragma once
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

inline constexpr uint32_t ERROR_NOT_SAME_DEVICE = 17;
inline constexpr uint32_t ERROR_NOT_SUPPORTED = 50;
inline constexpr uint32_t ERROR_DIR_NOT_EMPTY = 145;
inline constexpr uint32_t ERROR_ALREADY_EXISTS = 183;

// The Windows file calls the file control makes, on Windows-form names. Each answers false with
// the Windows error in `error` when it fails.

// Copies a file's bytes, attributes and last write time, as CopyFile does. An existing target is
// overwritten unless failIfExists; a read-only target is refused (ERROR_ACCESS_DENIED).
bool CopyFileW(const String& existingName, const String& newName, bool failIfExists, uint32_t& error);
// Renames a file or folder; a file also moves to another volume (copied, then deleted). An
// existing target is refused (ERROR_ALREADY_EXISTS).
bool MoveFileW(const String& existingName, const String& newName, uint32_t& error);
// Deletes a file; a read-only one is refused (ERROR_ACCESS_DENIED).
bool DeleteFileW(const String& fileName, uint32_t& error);
// Removes an empty folder.
bool RemoveDirectoryW(const String& pathName, uint32_t& error);

// Windows error of a failed host call on the given Windows-form path.
uint32_t FileErrorOf(int err, const String& path);

}  // namespace wz
