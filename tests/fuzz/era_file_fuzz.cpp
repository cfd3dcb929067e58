// The era file over the built-in eras, then the questions asked of the table.
#include "foundation/calendar/era_table.h"
#include "fuzz_support.h"
#include "wzeinfo/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wz;
  fuzz::WriteInput(u"C:\\fuzz_era.txt", data, size);
  try {
    TssEraTable table;
    table.ReadEraFile(u"C:\\fuzz_era.txt");
    for (int i = 1; i <= table.Count() && i <= kEraCapacity; ++i) TssEraTable::StartYear(table.Table()[i]);
    for (int year : {-1, 0, 1, 1868, 1989, 2019, 9999, 2147483647}) table.IndexOfYear(year);
    for (double date : {-700000.0, 0.0, 1.0, 32874.0, 43586.0, 2958465.0}) table.IndexOfDate(date);
  } catch (const Exception&) {}
  return 0;
}
