// Holiday.ini: the table sections, the holiday names and a year's list matched against dates.
#include "foundation/calendar/holiday.h"
#include "fuzz_support.h"
#include "wzeinfo/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wz;
  fuzz::EnsureSuiteRoot();
  static const String file = GetHolidayIniFileName();  // where the table reads it from
  fuzz::WriteInput(file, data, size);
  for (int year : {1948, 2001, 2999}) {
    try {
      TssHoliday table;
      TssHolidayName names(file);
      TssHolidayYearRecords records;
      auto list = MakeYearHolidayList(table, year, records);
      for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 31; day += 3) MatchHoliday(list, year, month, day, true, nullptr);
      for (const TssHolidayRec* rec : list) names.GetHolidayName(*rec, year);
    } catch (const Exception&) {}
  }
  return 0;
}
