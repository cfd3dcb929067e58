#pragma once
#include "platform/rtl/string.h"

namespace wz {

// Windows error codes the system's texts are keyed on.
inline constexpr int ERROR_SUCCESS = 0;
inline constexpr int ERROR_FILE_NOT_FOUND = 2;
inline constexpr int ERROR_PATH_NOT_FOUND = 3;
inline constexpr int ERROR_ACCESS_DENIED = 5;
inline constexpr int ERROR_INVALID_DRIVE = 15;
inline constexpr int ERROR_WRITE_PROTECT = 19;
inline constexpr int ERROR_NOT_READY = 21;
inline constexpr int ERROR_WRITE_FAULT = 29;
inline constexpr int ERROR_GEN_FAILURE = 31;
inline constexpr int ERROR_SHARING_VIOLATION = 32;
inline constexpr int ERROR_FILE_EXISTS = 80;
inline constexpr int ERROR_DISK_FULL = 112;
inline constexpr int ERROR_NO_MEDIA_IN_DRIVE = 1112;

// The Windows error code for a POSIX errno value (the errno itself + 0x20000000 when none fits).
int WinErrorFromErrno(int err);
// The system's message for a Windows error code (the Japanese system texts of the suite's machines).
String SysErrorMessage(int winError);

}  // namespace wz
