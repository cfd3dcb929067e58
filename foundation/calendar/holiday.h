#pragma once
#include <array>
#include <vector>

#include "platform/rtl/string.h"

namespace wz {

enum TssHolidayKind { hkNormal, hkWeekHoliday, hkSyunbun };

struct TssHolidayRec {
  int32_t StartYear = 0, EndYear = 0;
  int32_t MM = 0, DD = 0;
  int32_t MMDD = 0;  // 0 for a weekly entry, -39 for a fixed equinox day
  int32_t WeekIndex = 0;
  int32_t YoubiIndex = 0;  // 1 = Sunday
  TssHolidayKind HolidayKind = hkNormal;

  bool Covers(int year) const { return StartYear <= year && year <= EndYear; }
};

constexpr int32_t kFixedSyunbunMMDD = -39;
constexpr int kHolidayCapacity = 50;
constexpr int kWeekHolidayCapacity = 21;

// The built-in holidays with the additions and changes of "Holiday.ini".
class TssHoliday {
public:
  TssHoliday();
  virtual ~TssHoliday() = default;
  TssHoliday(const TssHoliday&) = delete;
  TssHoliday& operator=(const TssHoliday&) = delete;

  // Applies the table sections of the file; a value that is not a number raises EConvertError.
  virtual void HolidayTableSet(const String& fileName);

  // The used table entries sorted by MMDD.
  const std::vector<TssHolidayRec*>& items() const { return fItems; }
  int Count() const { return static_cast<int>(fItems.size()); }
  // Entries 1 to TableCount() in table order.
  int TableCount() const { return fCount; }
  const TssHolidayRec& TableEntry(int index) const { return fTable.at(index - 1); }

private:
  void LoadDefaults();
  bool Append(const TssHolidayRec& rec);

  std::vector<TssHolidayRec*> fItems;
  int fCount = 0;
  std::array<TssHolidayRec, kHolidayCapacity> fTable{};
  int fDefaultHolidayCount = 13;
};

struct TssHolidayNameEntry {
  int32_t MMDD = 0, MM = 0, WeekIndex = 0, YoubiIndex = 0;
  TssHolidayKind HolidayKind = hkNormal;
  int32_t StartYear = 0, EndYear = 9999;
  String Name;
};

// The names of "HOLIDAYNAME" and then "HOLIDAYNAMEEX", read when created.
class TssHolidayName {
public:
  TssHolidayName();  // the file of GetHolidayIniFileName
  explicit TssHolidayName(const String& fileName);
  virtual ~TssHolidayName() = default;

  // The last matching entry wins; empty text when none matches.
  virtual String GetHolidayName(const TssHolidayRec& holiday, int year) const;
  const std::vector<TssHolidayNameEntry>& Items() const { return FItems; }

private:
  void Read(const String& fileName);
  std::vector<TssHolidayNameEntry> FItems;
};

// The equinox and weekly records of one year's list; the list points into them.
struct TssHolidayYearRecords {
  std::array<TssHolidayRec, 2> SyunbunTbl{};
  std::array<TssHolidayRec, kWeekHolidayCapacity> WeekHolidayTbl{};
  int iWeekHolidayTblCount = -1;  // index of the last used weekly record
};

// The holidays of one year sorted by MMDD: the fixed entries of the table, both equinox days
// (fixed or calculated) and the weekly holidays dated in that year.
std::vector<const TssHolidayRec*> MakeYearHolidayList(const TssHoliday& table, int year,
                                                      TssHolidayYearRecords& records);

enum class THolidayMatch { None, Table, Substitute };
// Walks the year's list from its end: an entry on the date, or with substitute, the day after
// a holiday on a Sunday. `entry` receives the matching table entry.
THolidayMatch MatchHoliday(const std::vector<const TssHolidayRec*>& list, int year, int month, int day, bool substitute,
                           const TssHolidayRec** entry = nullptr);

TssHoliday& GetHolidayTable();
const std::vector<TssHolidayRec*>& GetHolidayList();
void FreeHolidayTable();
String GetHolidayIniFileName();

}  // namespace wz
