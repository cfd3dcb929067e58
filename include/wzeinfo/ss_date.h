#pragma once
// The system's date object, as the payroll-state and rate exports hand it to a host and take it
// from one: Western year, month and day, each 0 when not set. A host reads it through its
// accessors (YYYY, MM, DD, SeirekiINT, IsEmpty, DateString, ...) and makes its own with the
// constructors or the Create* functions; an object the library returns stays the library's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wzeinfo/export.h"

namespace wz {

using String = std::u16string;
using TDateTime = double;  // days since 1899-12-30

struct TssHolidayRec;
struct TssHolidayYearRecords;

// A difference in years, months and days.
struct TssYMD {
  int32_t Y = 0, M = 0, D = 0;
};

enum TssDiffFormat { dfYMD, dfMD, dfD, dfYMplus, dfYMminus, dfYplus, dfYminus, dfMplus, dfMminus };

// The system's date: Western year, month and day, each 0 when not set, so that one object holds a
// complete date, a year and month, a month and day or a day alone. Operations on incomplete or
// impossible parts answer 0, False or empty text; only the holiday and era files can raise.
class WZ_EXPORT TssDate {
public:
  TssDate();
  TssDate(const TssDate& other);             // the parts only
  TssDate& operator=(const TssDate& other);  // Assign
  virtual ~TssDate();

  static TssDate CreateFromDate(const TssDate& date);
  static TssDate CreateFromDateTime(TDateTime value);
  static TssDate CreateFromWareki(int nengoIndex, int yy, int mm, int dd);
  static TssDate CreateFromSeireki(int yyyy, int mm, int dd);
  static TssDate CreateFromSeirekiINT(int yyyymmdd);
  static TssDate CreateToday();

  virtual void SetDateTime(TDateTime value);
  virtual void SetNengoIndex(int value);
  virtual void SetYYYY(int value);
  virtual void SetYY(int value);
  virtual void SetMM(int value);
  virtual void SetDD(int value);
  virtual void SetSeirekiINT(int value);

  virtual TDateTime DateTime() const;
  virtual int SeirekiINT() const;
  virtual int YYYY() const;
  virtual int YY() const;
  virtual int MM() const;
  virtual int DD() const;
  virtual int NengoIndex() const;
  virtual String NengoString() const;
  virtual String NengoG() const;
  virtual String NengoGG() const;
  virtual String Youbi() const;
  virtual int YoubiIndex() const;  // 1 = Sunday .. 7 = Saturday, 0 when not a complete date
  virtual int WeekIndex() const;
  virtual bool IsGoodYMD() const;
  virtual bool IsGoodYM() const;
  virtual bool IsGoodMD() const;
  virtual bool IsHoliday() const;
  virtual bool IsMatubi() const;  // the month's last day
  virtual bool IsLeapYear() const;
  virtual bool IsEmpty() const;
  virtual String HolidayName() const;

  virtual int Compare(const TssDate& date) const;
  virtual TssYMD DiffDate(const TssDate& startDate, TssDiffFormat diffFormat, bool addStartDD) const;
  virtual void AddY(int addY, bool addStartDD);
  virtual void AddM(int addM, bool addStartDD);
  virtual void AddD(int addD, bool addStartDD);
  virtual void Assign(const TssDate& source);
  virtual String DateString(const String& format) const;
  virtual void SetGetumatu();
  virtual void SetNowDate();
  virtual void SetWareki(int nengoIndex, int yy, int mm, int dd);
  virtual void SetSeireki(int yyyy, int mm, int dd);
  virtual void Clear();

protected:
  virtual int MonthLength(int year, int month) const;
  virtual void ShiftMonth(int months, int& year, int& month) const;
  virtual void ClampDay();
  virtual void CalcWareki(int& nengoIndex, int& yy) const;
  virtual bool CheckHoliday(bool sunday, bool table, bool substitute) const;
  virtual std::vector<const TssHolidayRec*> MakeHolidayList(int year) const;
  virtual void FreeWeekHolidays() const;
  virtual String FormatParts(const String& format) const;

private:
  int HolidayYear() const;
  static TssYMD DiffYMD(const TssDate& early, const TssDate& late, bool addStartDD);
  static TssYMD DiffMD(TssDate early, TssDate late, bool addStartDD);

  int32_t FYYYY = 0, FMM = 0, FDD = 0;
  // Equinox and weekly records of the last holiday list built; made on first use.
  mutable std::unique_ptr<TssHolidayYearRecords> FHolidays;
};

}  // namespace wz
