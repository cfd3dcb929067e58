// CSV files read item by item and line by line, both through the in-memory reader and the stream.
#include "foundation/io/csv_data.h"
#include "fuzz_support.h"
#include "wzeinfo/errors.h"

namespace {

using namespace wz;

// Mixes an item read with a line read into three types, so both must advance from wherever the
// other stopped, even past a short line.
void ReadAll(TssCustomCSVData& csv, size_t guard) {
  for (size_t n = 0; !csv.IsEof(); ++n) {
    // For 10 bytes the guard is 12: passes 0 to 12 may run, and a 14th aborts.
    if (n > guard) fuzz::Stuck("CSV lines");
    csv.GetCsvItem();
    String s;
    Currency c;
    Extended x;
    csv.GetCsvLine({&s, &c, &x});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput(u"C:\\fuzz.csv", data, size);
  for (bool spaceDiv : {false, true}) {
    try {
      TssCSVData csv;
      csv.SetSpaceDiv(spaceDiv);
      csv.LoadFromFile(u"C:\\fuzz.csv");
      csv.Seek(1, 1);
      ReadAll(csv, size + 2);
      for (int line = 1; line <= csv.LineCount(); ++line) {
        // Lines and items count from 1, and the seek also leaves the end that ReadAll reached.
        csv.Seek(line, 1);
        for (size_t n = 0; !csv.IsEol() && !csv.IsEof(); ++n) {
          if (n > size + 2) fuzz::Stuck("CSV items");
          csv.GetCsvStr();
        }
      }
    } catch (const Exception&) {}
    // Its own try, so input refused in memory still reaches the stream.
    try {
      auto stream = TssCSVStream::CreateFromFile(u"C:\\fuzz.csv", TssCSVStream::kRead);
      stream->SetSpaceDiv(spaceDiv);
      ReadAll(*stream, size + 2);
    } catch (const Exception&) {}
  }
  return 0;
}
