#pragma once
// The identifiers under which the web services know an employee and a dependant.
#include <functional>

#include "platform/rtl/string.h"

namespace wz {

// Draws identifiers from makeID until checkSql (one parameter, param) finds no row with one.
String UnusedWebID(const String& dbName, const String& checkSql, const String& param,
                   const std::function<String()>& makeID);

}  // namespace wz
