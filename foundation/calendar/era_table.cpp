/*
 * Keeps the table of Japanese eras and finds the era of a date or year. Lines of fixed columns,
 * built in or from an era file, pass through ParseLine into numbered slots, and the lookups scan
 * the slots in use up to fCount. GetEraTable builds one shared table on first use; a TssEraTable
 * constructed later starts as a copy of it and can be changed separately.
 */
#include "foundation/calendar/era_table.h"

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/calendar/calendar_files.h"
#include "foundation/strings/string_routines.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/string_utils.h"

namespace wz {

namespace {

const Char* const kBuiltInEras[] = {
    u"1,明治,1868.09.08,M,明",
    u"2,大正,1912.07.30,T,大",
    u"3,昭和,1926.12.25,S,昭",
    u"4,平成,1989.01.08,H,平",
};
constexpr int kBuiltInCount = 4;
const Char kEraFileName[] = u"ctrlDate2.VOR";

std::unique_ptr<TssEraTable>& ProcessTable() {
  static std::unique_ptr<TssEraTable> table;
  return table;
}

AnsiString Cut(const String& s, size_t bytes) {
  AnsiString a = ToAnsi(s);
  if (a.size() > bytes) a.resize(bytes);
  return a;
}

}  // namespace

TssEraTable::TssEraTable() {
  // While GetEraTable builds the shared table this pointer is still null, so that build goes on to
  // the loading below.
  if (const auto& global = ProcessTable()) {
    fCount = global->fCount;
    fInfos = global->fInfos;
    return;
  }
  LoadBuiltIn();
  for (const String& folder : {CalendarProgramFolder(), CalendarDataFolder()}) {
    if (folder.empty()) continue;
    String path = folder + u"\\" + kEraFileName;
    if (CalendarFileExists(path)) {
      ReadEraFile(path);
      // The first file found ends the search, even when ReadEraFile falls back to the built-in
      // eras.
      break;
    }
  }
}

void TssEraTable::LoadBuiltIn() {
  for (int i = 1; i <= kBuiltInCount; ++i) ParseLine(kBuiltInEras[i - 1], i);
  fCount = kBuiltInCount;
}

void TssEraTable::ParseLine(const String& line, int index) {
  TEra& era = fInfos[index];
  // Columns count from 1: name at 3, year at 6, month at 11, day at 14, initial at 17 and short
  // name at 19.
  era.LongName = Cut(CopyStr(line, 3, 2), 16);
  int32_t y, m, d;
  TDateTime start;
  if (!TryStrToInt(CopyStr(line, 6, 4), y) || !TryStrToInt(CopyStr(line, 11, 2), m) ||
      !TryStrToInt(CopyStr(line, 14, 2), d) || !TryEncodeDate(y, m, d, start))
    return;
  era.start = start;
  era.Initial = Cut(CopyStr(line, 17, 1), 4);
  era.ShortName = Cut(CopyStr(line, 19, 1), 4);
}

void TssEraTable::ReadEraFile(const String& path) {
  int n = 0;
  for (const String& line : SplitLines(FromAnsi(ReadCalendarFile(path)))) {
    if (n >= kEraCapacity) break;
    // The first short line, ";" line or "XXXX" name ends the reading; lines after it are not
    // looked at.
    if (line.size() < 18 || line[0] == u';' || CopyStr(line, 3, 4) == u"XXXX") break;
    ParseLine(line, ++n);
  }
  fCount = n;
  if (n < kBuiltInCount) LoadBuiltIn();
}

int TssEraTable::StartYear(const TEra& era) {
  Word y, m, d;
  DecodeDate(era.start, y, m, d);
  return y;
}

int TssEraTable::IndexOfDate(TDateTime date) const {
  // Dropping the time makes a moment on an era's first day count, also for dates with negative
  // values.
  TDateTime day = std::trunc(date);
  int found = 0;
  for (int i = 1; i <= fCount; ++i)
    if (fInfos[i].start != 0 && fInfos[i].start <= day) found = i;
  return found;
}

int TssEraTable::IndexOfYear(int year) const {
  int found = 0;
  // Only years are compared: with the built-in eras 1989 gives 4, though IndexOfDate gives 3 for
  // 1989/01/05.
  for (int i = 1; i <= fCount; ++i)
    if (fInfos[i].start != 0 && StartYear(fInfos[i]) <= year) found = i;
  return found;
}

TssEraTable& GetEraTable() {
  auto& table = ProcessTable();
  if (!table) table = std::make_unique<TssEraTable>();
  return *table;
}

void FreeEraTable() { ProcessTable().reset(); }

void GetEraInfos(TssEraInfoArray& infos) { infos = GetEraTable().Table(); }

int GetEraCount() { return GetEraTable().Count(); }

}  // namespace wz
