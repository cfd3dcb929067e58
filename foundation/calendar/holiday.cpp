/*
 * Builds the table of Japanese public holidays and decides whether a day is one. TssHoliday loads
 * the built-in days and then applies the ini file, keeping fixed days, week rules and fixed
 * equinox days in one array. MakeYearHolidayList turns these rules into a list of actual days for
 * one year, sorted by MMDD, and MatchHoliday searches that list from the end. TssHolidayName reads
 * the names separately and finds them by the kind and the day or rule of a matched record. The
 * process-wide table is built on first use and lives until FreeHolidayTable.
 */
#include "foundation/calendar/holiday.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "foundation/calendar/calendar_files.h"
#include "foundation/strings/string_routines.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/string_utils.h"
#include "platform/win/profile_ini_file.h"

namespace wz {

namespace {

// A fixed month and day with the first and last year in which it is a holiday.
struct BuiltIn {
  int mm, dd, from, to;
};
const BuiltIn kBuiltInHolidays[] = {
    {1, 1, 1948, 2999},  {1, 15, 1948, 2999},  {2, 11, 1966, 2999},  {4, 29, 1948, 2999}, {5, 3, 1948, 2999},
    {5, 4, 1990, 2999},  {5, 5, 1948, 2999},   {7, 20, 1990, 2999},  {9, 15, 1966, 2999}, {10, 10, 1966, 2999},
    {11, 3, 1948, 2999}, {11, 23, 1948, 2999}, {12, 23, 1989, 2999},
};
const Char kHolidayIniName[] = u"Holiday.ini";

int ToInt(const String& s) { return StrToInt(s); }

// MM * 100 + DD of numbers read from the file. Huge ones are held at the ends of the Integer range
// instead of overflowing, so a nonsense entry never wraps around onto a real day.
int32_t MonthDayKey(int64_t mm, int64_t dd) {
  return int32_t(std::clamp<int64_t>(mm * 100 + dd, INT32_MIN, INT32_MAX));
}

String Value(const String& line) {
  // Only the first "=" splits the line; a line without one gives an empty value.
  size_t eq = line.find(u'=');
  return eq == String::npos ? String() : line.substr(eq + 1);
}

// Lines of a section as "key=value", without the lines whose key begins with "!".
std::vector<String> SectionLines(const TIniFile& ini, const String& section) {
  std::vector<String> lines;
  for (String& line : ini.ReadSectionValues(section))
    if (line.empty() || line[0] != u'!') lines.push_back(std::move(line));
  return lines;
}

// M/D:from-to
TssHolidayRec ParseFixed(const String& s) {
  // Positions count from 1. In "7/20:1996-2002" they are 2, 5 and 10, which cut out 7, 20, 1996
  // and 2002.
  int slash = PosStr(u"/", s), colon = PosStr(u":", s), dash = PosStr(u"-", s);
  TssHolidayRec r;
  r.MM = ToInt(CopyStr(s, 1, slash - 1));
  r.DD = ToInt(CopyStr(s, slash + 1, colon - slash - 1));
  r.StartYear = ToInt(CopyStr(s, colon + 1, dash - colon - 1));
  r.EndYear = ToInt(CopyStr(s, dash + 1, 255));
  r.MMDD = MonthDayKey(r.MM, r.DD);
  r.HolidayKind = hkNormal;
  return r;
}

// M,W*Y:from-to
TssHolidayRec ParseWeekly(const String& s) {
  // "1,2*2:2000-2999" is the second Monday of January from 2000 on, as weekdays count from Sunday
  // = 1. DD is not set here: MakeYearHolidayList knows a week rule by its DD of 0.
  int comma = PosStr(u",", s), star = PosStr(u"*", s), colon = PosStr(u":", s), dash = PosStr(u"-", s);
  TssHolidayRec r;
  r.MM = ToInt(CopyStr(s, 1, comma - 1));
  r.WeekIndex = ToInt(CopyStr(s, comma + 1, star - comma - 1));
  r.YoubiIndex = ToInt(CopyStr(s, star + 1, colon - star - 1));
  r.StartYear = ToInt(CopyStr(s, colon + 1, dash - colon - 1));
  r.EndYear = ToInt(CopyStr(s, dash + 1, 255));
  r.HolidayKind = hkWeekHoliday;
  return r;
}

TssHolidayNameEntry ParseNameLine(const String& line) {
  TssHolidayNameEntry e;
  int eq = PosStr(u"=", line), colon = PosStr(u":", line);
  String key;
  // A colon counts as the start of a year range only before the "=", so a name may contain one
  // itself.
  if (colon > 0 && colon < eq) {
    int dash = PosStr(u"-", line);
    e.StartYear = ToInt(CopyStr(line, colon + 1, dash - colon - 1));
    e.EndYear = ToInt(CopyStr(line, dash + 1, eq - dash - 1));
    key = CopyStr(line, 1, colon - 1);
  } else {
    key = CopyStr(line, 1, eq - 1);
  }
  // eq counts from 1 and substr from 0, so this starts just after the "=".
  e.Name = eq > 0 ? line.substr(static_cast<size_t>(eq)) : String();
  int slash = PosStr(u"/", key), star = PosStr(u"*", key);
  if (slash > 0) {
    e.MM = ToInt(CopyStr(key, 1, slash - 1));
    e.MMDD = MonthDayKey(e.MM, ToInt(CopyStr(key, slash + 1, static_cast<int>(key.size()))));
    e.HolidayKind = hkNormal;
  } else if (star == 0) {
    // Both equinoxes share one kind, and the month alone tells them apart when a name is looked
    // up.
    if (SameText(key, u"SYUNBUN")) {
      e.MM = 3;
      e.HolidayKind = hkSyunbun;
    } else if (SameText(key, u"SYUBUN")) {
      e.MM = 9;
      e.HolidayKind = hkSyunbun;
    }
  } else {
    int comma = PosStr(u",", key);
    e.MM = ToInt(CopyStr(key, 1, comma - 1));
    e.WeekIndex = ToInt(CopyStr(key, comma + 1, star - comma - 1));
    e.YoubiIndex = ToInt(CopyStr(key, star + 1, static_cast<int>(key.size())));
    e.HolidayKind = hkWeekHoliday;
  }
  return e;
}

// The equinox day of the year by formula, the fraction cut toward zero.
int EquinoxDay(int year, long double base) {
  // For 2024 n is 44: in March 10.656 + 20.8431 is cut to 31, less 11 leap days gives the 20th; in
  // September 33 - 11 gives the 22nd.
  long double n = year - 1980;
  return static_cast<int>(std::trunc(n * 0.242194L + base)) - static_cast<int>(std::trunc(n / 4));
}

std::unique_ptr<TssHoliday>& ProcessTable() {
  static std::unique_ptr<TssHoliday> table;
  return table;
}

}  // namespace

TssHoliday::TssHoliday() {
  LoadDefaults();
  HolidayTableSet(GetHolidayIniFileName());
}

// Refills fTable only. fItems is rebuilt by HolidayTableSet, which therefore has to run
// afterwards, as the constructor does.
void TssHoliday::LoadDefaults() {
  fTable = {};
  fCount = 0;
  for (const BuiltIn& b : kBuiltInHolidays) {
    TssHolidayRec r;
    r.MM = b.mm;
    r.DD = b.dd;
    r.MMDD = b.mm * 100 + b.dd;
    r.StartYear = b.from;
    r.EndYear = b.to;
    Append(r);
  }
  fDefaultHolidayCount = fCount;
}

bool TssHoliday::Append(const TssHolidayRec& rec) {
  if (fCount >= kHolidayCapacity) return false;
  fTable[static_cast<size_t>(fCount++)] = rec;
  return true;
}

// The order of the sections matters. Added days come before the deletions, so a deletion can also
// reach a day added by the same file. On a freshly loaded table the week rules and equinox days
// are not there yet, so deletions leave them alone.
void TssHoliday::HolidayTableSet(const String& fileName) {
  TIniFile ini(fileName);
  for (const String& line : SectionLines(ini, u"HOLIDAYADD"))
    if (fCount < kHolidayCapacity) Append(ParseFixed(Value(line)));
  for (const String& line : SectionLines(ini, u"HOLIDAYDELETE")) {
    TssHolidayRec r = ParseFixed(Value(line));
    for (int i = 0; i < fCount; ++i) {
      TssHolidayRec& e = fTable[static_cast<size_t>(i)];
      if (e.MM == r.MM && e.DD == r.DD) {
        // Nothing is removed: the first entry with this month and day gets the new year range.
        // "1/15:1948-1999" thus ends the built-in January 15 after 1999.
        e.StartYear = r.StartYear;
        e.EndYear = r.EndYear;
        break;
      }
    }
  }
  for (const String& line : SectionLines(ini, u"WEEKHOLIDAYADD"))
    if (fCount < kHolidayCapacity) Append(ParseWeekly(Value(line)));
  for (const String& line : SectionLines(ini, u"SYUNBUNNOTCALC")) {
    if (fCount >= kHolidayCapacity) continue;
    TssHolidayRec r = ParseFixed(Value(line));
    // The marker replaces the real month and day key, so MakeYearHolidayList can tell this entry
    // from an ordinary fixed day. MM, DD and the years keep the values read.
    r.MMDD = kFixedSyunbunMMDD;
    r.HolidayKind = hkSyunbun;
    Append(r);
  }
  fItems.clear();
  // The items point into fTable, so sorting moves the pointers and leaves the records in load
  // order.
  for (int i = 0; i < fCount; ++i) fItems.push_back(&fTable[static_cast<size_t>(i)]);
  std::stable_sort(fItems.begin(), fItems.end(),
                   [](const TssHolidayRec* a, const TssHolidayRec* b) { return a->MMDD < b->MMDD; });
}

TssHolidayName::TssHolidayName() { Read(GetHolidayIniFileName()); }

TssHolidayName::TssHolidayName(const String& fileName) { Read(fileName); }

void TssHolidayName::Read(const String& fileName) {
  TIniFile ini(fileName);
  // The order counts: GetHolidayName searches from the end, so an entry in HOLIDAYNAMEEX wins over
  // one in HOLIDAYNAME.
  for (const Char* section : {u"HOLIDAYNAME", u"HOLIDAYNAMEEX"})
    for (const String& line : SectionLines(ini, section)) FItems.push_back(ParseNameLine(line));
}

String TssHolidayName::GetHolidayName(const TssHolidayRec& holiday, int year) const {
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
    const TssHolidayNameEntry& e = *it;
    if (e.HolidayKind != holiday.HolidayKind || year < e.StartYear || year > e.EndYear) continue;
    bool match = false;
    switch (holiday.HolidayKind) {
      case hkNormal: match = e.MMDD == holiday.MMDD; break;
      case hkWeekHoliday:
        match = e.MM == holiday.MM && e.WeekIndex == holiday.WeekIndex && e.YoubiIndex == holiday.YoubiIndex;
        break;
      // The day of an equinox changes with the year, so the month is enough.
      case hkSyunbun: match = e.MM == holiday.MM; break;
    }
    if (match) return e.Name;
  }
  return u"";
}

std::vector<const TssHolidayRec*> MakeYearHolidayList(const TssHoliday& table, int year,
                                                      TssHolidayYearRecords& records) {
  // The list owns nothing. It points into table and records, so both must outlive it, and filling
  // records again for another year changes what an older list shows.
  std::vector<const TssHolidayRec*> list;
  // Fixed days go in whatever their years; MatchHoliday checks the range later.
  for (const TssHolidayRec* e : table.items())
    if (e->DD != 0 && e->MMDD != kFixedSyunbunMMDD) list.push_back(e);

  const int months[2] = {3, 9};
  const long double bases[2] = {20.8431L, 23.2488L};
  for (int k = 0; k < 2; ++k) {
    TssHolidayRec& s = records.SyunbunTbl[static_cast<size_t>(k)];
    s = TssHolidayRec{};
    bool fixed = false;
    // The first fixed equinox entry covering the year takes precedence over the formula.
    for (const TssHolidayRec* e : table.items()) {
      if (e->MMDD == kFixedSyunbunMMDD && e->MM == months[k] && e->Covers(year)) {
        s.DD = e->DD;
        s.StartYear = e->StartYear;
        s.EndYear = e->EndYear;
        fixed = true;
        break;
      }
    }
    if (!fixed) {
      s.DD = EquinoxDay(year, bases[k]);
      // A computed day holds for this year alone.
      s.StartYear = s.EndYear = year;
    }
    s.MM = months[k];
    s.MMDD = MonthDayKey(s.MM, s.DD);
    s.HolidayKind = hkSyunbun;
    list.push_back(&s);
  }

  // This holds the index of the last record used, not a number of records, so -1 means none.
  records.iWeekHolidayTblCount = -1;
  for (int i = 1; i <= table.TableCount(); ++i) {
    const TssHolidayRec& e = table.TableEntry(i);
    if (e.DD != 0 || e.MMDD == kFixedSyunbunMMDD) continue;
    if (records.iWeekHolidayTblCount + 1 >= kWeekHolidayCapacity) break;
    TssHolidayRec& w = records.WeekHolidayTbl[static_cast<size_t>(++records.iWeekHolidayTblCount)];
    w = TssHolidayRec{};
    w.StartYear = e.StartYear;
    w.EndYear = e.EndYear;
    w.WeekIndex = e.WeekIndex;
    w.YoubiIndex = e.YoubiIndex;
    w.HolidayKind = hkWeekHoliday;
    TDateTime first;
    if (e.WeekIndex >= 1 && e.WeekIndex <= 5 && e.YoubiIndex >= 1 && e.YoubiIndex <= 7 &&
        TryEncodeDate(year, e.MM, 1, first)) {
      // The middle term is the distance from the 1st to the first such weekday. For the third
      // Monday of September 2024 the 1st is a Sunday, so 1 + (2 - 1 + 7) % 7 + 14 gives the 16th.
      int day = 1 + (e.YoubiIndex - DayOfWeek(first) + 7) % 7 + 7 * (e.WeekIndex - 1);
      // A fifth week may run past the month's end; the record then keeps its default month and
      // day.
      if (day <= DaysInMonth(year, e.MM)) {
        w.MM = e.MM;
        w.DD = day;
        w.MMDD = e.MM * 100 + day;
      }
    }
    list.push_back(&w);
  }

  // Being stable, the sort keeps entries of the same day in the order they were added, and
  // MatchHoliday meets the last of them first.
  std::stable_sort(list.begin(), list.end(),
                   [](const TssHolidayRec* a, const TssHolidayRec* b) { return a->MMDD < b->MMDD; });
  return list;
}

// Needs the list sorted by MMDD. An entry on the day itself wins over a substitute day, because
// the backward scan reaches it before any earlier day.
THolidayMatch MatchHoliday(const std::vector<const TssHolidayRec*>& list, int year, int month, int day, bool substitute,
                           const TssHolidayRec** entry) {
  if (entry) *entry = nullptr;
  TDateTime date;
  if (!TryEncodeDate(year, month, day, date)) return THolidayMatch::None;
  const int key = month * 100 + day;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const TssHolidayRec& e = **it;
    // Entries outside their years are passed over before any comparison, so they can neither match
    // nor end the search.
    if (!e.Covers(year)) continue;
    if (e.MMDD == key) {
      if (entry) *entry = &e;
      return THolidayMatch::Table;
    }
    if (e.MMDD > key) continue;
    // All entries left are on the same or earlier days than this one, so none can equal key any
    // more.
    if (!substitute) return THolidayMatch::None;
    TDateTime d;
    // Only the day right after a Sunday holiday qualifies: 2024/2/11 is a Sunday, so 2024/2/12 is
    // its substitute. An entry without a real date this year fails TryEncodeDate and is passed
    // over.
    if (TryEncodeDate(year, e.MM, e.DD, d) && DayOfWeek(d) == 1 && d + 1 == date) {
      if (entry) *entry = &e;
      return THolidayMatch::Substitute;
    }
  }
  return THolidayMatch::None;
}

TssHoliday& GetHolidayTable() {
  auto& table = ProcessTable();
  // If the constructor throws, table stays empty and the next call builds it again.
  if (!table) table = std::make_unique<TssHoliday>();
  return *table;
}

const std::vector<TssHolidayRec*>& GetHolidayList() { return GetHolidayTable().items(); }

// References and record pointers obtained from the shared table are invalid after this; the next
// GetHolidayTable reads the ini file anew.
void FreeHolidayTable() { ProcessTable().reset(); }

String GetHolidayIniFileName() {
  // A value ending in a backslash names a folder and gets the file name added; other text is taken
  // as the full file path.
  String value = HolidayIniRegistryValue();
  if (value.empty()) return CalendarDataFolder() + u"\\" + kHolidayIniName;
  if (value.back() == u'\\') return value + kHolidayIniName;
  return value;
}

}  // namespace wz
