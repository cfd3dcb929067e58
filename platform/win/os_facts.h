#pragma once
#include "platform/rtl/string.h"

namespace wz {

// The few Windows facts this layer reads itself: the system drive ("C:"), the logged-on user's
// name, the bitness of the system and the Windows-form environment variables.
String WindowsSystemDrive();
String WindowsUserName();
bool WindowsIs64Bit();
// Empty when the variable is not set.
String WindowsEnvironmentVariable(const String& name);

}  // namespace wz
