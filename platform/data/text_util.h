#pragma once
#include "platform/rtl/string.h"

namespace wz {

// Names of connections, fields and parameters compare without regard to ASCII case.
bool SameTextAscii(const String& a, const String& b);
String UpperAscii(String s);

}  // namespace wz
