#pragma once
#include "platform/rtl/datetime.h"
#include "platform/rtl/string.h"

namespace wz {

// The platform's date-time formatter with the library's settings: date separator "/", short
// date "yyyy/mm/dd", long time "h:nn:ss", Japanese day and month names. Tokens are matched
// without regard to case; text between double quotes or apostrophes is copied unchanged; any
// other character is copied as it stands. An empty format means "c".
String FormatDateTime(const String& format, TDateTime value);

}  // namespace wz
