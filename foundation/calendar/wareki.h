#pragma once
#include "platform/rtl/datetime.h"
#include "platform/rtl/string.h"

namespace wz {

// Era lookups on the process-wide era table; index 1 is the oldest era.
// False and 0 everywhere for a date before the first era.
bool DateToWareki(TDateTime date, int& eraIndex, int& eraYear, int& month, int& day);
// By Western year only: in a year of an era change the new era holds for the whole year.
int WesternYearToEra(int year, int& eraIndex, int& eraYear, String& eraName);
int WesternYearToEra(int year, int& eraIndex, int& eraYear);
String GetEraLongName(int index);
String GetEraShortName(int index);
String GetEraInitial(int index);
TDateTime GetEraStartDate(int index);
int EraCount();

// Days of the month (leap years by the Gregorian rule); 0 for a month outside 1 to 12.
int GetMonthDays(int year, int month);

// Readings of the one clock (local time).
TDateTime SysDate();
TDateTime SysTime();
TDateTime SysNow();

// FormatDateTime with era tokens (GGG GG G FSTEE FSTZE FSTE EE ZE E), last-day tokens
// (LSTDD LSTZD LSTD) and blank-padded tokens (ZE ZM ZD), in any case.
String FormatWarekiDateTime(const String& format, TDateTime value);
// 1-based position of token in text outside quoted sections; 0 when absent.
int FindFormatToken(const String& token, const String& text);

}  // namespace wz
