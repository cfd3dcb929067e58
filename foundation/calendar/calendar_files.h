#pragma once
#include <string>

#include "platform/rtl/string.h"

namespace wz {

// Where the calendar finds its files, and how it reads them. The calendar stands above
// foundation/system (its folders, registry and process routines); nothing there uses the calendar.
String CalendarProgramFolder();    // folder of the running executable, no trailing "\"
String CalendarDataFolder();       // the suite's common data folder
String HolidayIniRegistryValue();  // HKLM "\Software\VOR\Common\Linkora" "HolidayINI", "" on error
bool CalendarFileExists(const String& path);
// The whole file; raises the platform's I/O error when it exists but can't be read.
std::string ReadCalendarFile(const String& path);

}  // namespace wz
