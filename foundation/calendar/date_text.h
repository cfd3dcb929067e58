#pragma once
// Dates and times as text in the library's settings: short date "yyyy/mm/dd", long time "h:nn:ss".
#include "platform/rtl/datetime.h"
#include "platform/rtl/string.h"

namespace wz {

String DateToStr(TDateTime value);
String TimeToStr(TDateTime value);
// The date, and the time after a blank unless it is midnight.
String DateTimeToStr(TDateTime value);

// Year, month and day separated by "/" (month and day alone take the current year; a year below
// 100 is taken within 50 years of now). Raises EConvertError "'x' is not a valid date".
TDateTime StrToDate(const String& s);
// Hours and minutes, optional seconds and milliseconds, separated by ":" and "."; an "AM" or "PM"
// at the end reads the hours on the twelve-hour clock. Raises EConvertError "'x' is not a valid time".
TDateTime StrToTime(const String& s);
// A date, then optionally a blank and a time; or a time alone. Raises EConvertError
// "'x' is not a valid date and time".
TDateTime StrToDateTime(const String& s);

}  // namespace wz
