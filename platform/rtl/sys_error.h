#pragma once
#include "platform/rtl/string.h"

namespace wz {

// Windows error codes the system's texts are keyed on.
constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_PATH_NOT_FOUND = 3;
constexpr int ERROR_ACCESS_DENIED = 5;
constexpr int ERROR_SHARING_VIOLATION = 32;
constexpr int ERROR_FILE_EXISTS = 80;
constexpr int ERROR_DISK_FULL = 112;

// The Windows error code for a POSIX errno value (the errno itself + 0x20000000 when none fits).
int WinErrorFromErrno(int err);
// The system's message for a Windows error code (the Japanese system texts of the suite's machines).
String SysErrorMessage(int winError);

}  // namespace wz
