#pragma once
#include <array>

#include "platform/rtl/datetime.h"
#include "platform/rtl/string.h"

namespace wz {

// One era. The texts are CP932 bytes cut to the lengths of the original short strings
// (4, 4 and 16 bytes).
struct TEra {
  AnsiString Initial;
  AnsiString ShortName;
  AnsiString LongName;
  TDateTime start = 0;
};

constexpr int kEraCapacity = 10;

// Entries 1 to 10, the oldest era first.
class TssEraInfoArray {
public:
  TEra& operator[](int index) { return FItems.at(index - 1); }
  const TEra& operator[](int index) const { return FItems.at(index - 1); }

private:
  std::array<TEra, kEraCapacity> FItems{};
};

class TssEraTable {
public:
  // Copies the process-wide table when there is one; else the built-in eras, then the era file
  // of the host program's folder or of the common data folder, whichever exists first.
  TssEraTable();

  int Count() const { return fCount; }
  void SetCount(int value) { fCount = value; }
  const TssEraInfoArray& Table() const { return fInfos; }
  TssEraInfoArray& Table() { return fInfos; }

  void LoadBuiltIn();
  // Reads an era file over the built-in eras; fewer than four usable lines keep the built-in ones.
  // A file that can't be read raises the platform's I/O error.
  void ReadEraFile(const String& path);

  // The last era whose start is on or before the date (0 when none). An entry without a valid
  // start (0) never matches.
  int IndexOfDate(TDateTime date) const;
  // The last era whose start year is on or before the year (0 when none).
  int IndexOfYear(int year) const;
  static int StartYear(const TEra& era);

private:
  void ParseLine(const String& line, int index);

  int fCount = 0;
  TssEraInfoArray fInfos;
};

// The process-wide table, built on first use; a failed build leaves none and is tried again.
TssEraTable& GetEraTable();
// Frees the process-wide table (library unload).
void FreeEraTable();
void GetEraInfos(TssEraInfoArray& infos);
int GetEraCount();

}  // namespace wz
