#pragma once
#include <string>

#include "platform/rtl/string.h"

namespace wz {

// The host file the engine opens for a database name.
std::string HostDatabasePath(const String& database);

}  // namespace wz

namespace wz {

// Windows form of the folder of the running program, with its trailing "\".
String HostProgramFolder();

}  // namespace wz
