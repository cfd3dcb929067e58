/*
 * Implements a date whose year, month and day may each be missing (zero), with conversion to and
 * from Japanese era years, holiday lookup, formatting, and calendar arithmetic. The three numbers
 * are stored as given, mostly unchecked; the IsGood methods tell which readers and calculations
 * make sense for them. Era and weekday are worked out on demand and not stored. AddY, AddM and
 * AddD rest on MonthLength and ShiftMonth, and DiffDate brings the pair into order before it hands
 * them to DiffYMD or DiffMD. The holiday records are built when first needed and belong to the
 * single object.
 */
#include "foundation/calendar/date_object.h"

#include <cmath>
#include <cstdlib>

#include "foundation/calendar/format_tokens.h"
#include "foundation/calendar/wareki.h"

namespace wz {

namespace {

// Starts with Sunday, to be read with YoubiIndex() minus 1.
const Char* const kYoubiNames[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
const String kSubstituteHolidayName = u"振替休日";
constexpr int kYearWithoutYear = 1998;       // a common year stands in when no year is set
constexpr TDateTime kMinDateTime = -693593;  // 0001-01-01
constexpr TDateTime kMaxDateTime = 2958465;  // 9999-12-31

int EraStartYear(int index) {
  Word y, m, d;
  DecodeDate(GetEraStartDate(index), y, m, d);
  return y;
}

int EraStartMonth(int index) {
  Word y, m, d;
  DecodeDate(GetEraStartDate(index), y, m, d);
  return m;
}

// Text between quotes stays without its quotes; an unclosed quote ends the text.
String RemoveQuotes(const String& s) {
  String out;
  for (size_t i = 0; i < s.size(); ++i) {
    Char c = s[i];
    if (c != u'"' && c != u'\'') {
      out += c;
      continue;
    }
    size_t close = s.find(c, i + 1);
    if (close == String::npos) break;
    out.append(s, i + 1, close - i - 1);
    i = close;
  }
  return out;
}

// These three are handed as function pointers to the lambdas in DiffDate; a part counts as set
// when it is above zero.
bool HasYear(const TssDate& d) { return d.YYYY() > 0; }
bool HasMonth(const TssDate& d) { return d.MM() > 0; }
bool HasDay(const TssDate& d) { return d.DD() > 0; }

}  // namespace

TssDate::TssDate() = default;

// Only the three numbers are copied. FHolidays stays behind, and the copy builds its own when
// asked about a holiday.
TssDate::TssDate(const TssDate& other) : FYYYY(other.FYYYY), FMM(other.FMM), FDD(other.FDD) {}

TssDate& TssDate::operator=(const TssDate& other) {
  if (this != &other) Assign(other);
  return *this;
}

TssDate::~TssDate() = default;

TssDate TssDate::CreateFromDate(const TssDate& date) {
  TssDate d;
  d.Assign(date);
  return d;
}

TssDate TssDate::CreateFromDateTime(TDateTime value) {
  TssDate d;
  d.SetDateTime(value);
  return d;
}

TssDate TssDate::CreateFromWareki(int nengoIndex, int yy, int mm, int dd) {
  TssDate d;
  d.SetWareki(nengoIndex, yy, mm, dd);
  return d;
}

TssDate TssDate::CreateFromSeireki(int yyyy, int mm, int dd) {
  TssDate d;
  d.SetSeireki(yyyy, mm, dd);
  return d;
}

TssDate TssDate::CreateFromSeirekiINT(int yyyymmdd) {
  TssDate d;
  d.SetSeirekiINT(yyyymmdd);
  return d;
}

TssDate TssDate::CreateToday() {
  TssDate d;
  d.SetNowDate();
  return d;
}

// --- internal operations -------------------------------------------------------------------

int TssDate::MonthLength(int year, int month) const {
  if (month <= 0) return 0;
  // Without a year the length comes from 1998, so February has 28 days and 29 February is not
  // accepted.
  return GetMonthDays(year <= 0 ? kYearWithoutYear : year, month);
}

// Carries over one year at most, so months must lie within -12 to 12; AddM passes a remainder for
// that reason. November plus 3 is 14, which becomes February of the next year. A missing year
// stays missing.
void TssDate::ShiftMonth(int months, int& year, int& month) const {
  month += months;
  if (month > 12) {
    if (year > 0) ++year;
    month -= 12;
  } else if (month < 1) {
    if (year > 0) --year;
    month += 12;
  }
}

void TssDate::ClampDay() {
  int len = MonthLength(YYYY(), MM());
  // Turns 31 April into 30 April after a change of month or year; a missing day stays missing.
  if (DD() != 0 && DD() > len) SetDD(len);
}

void TssDate::CalcWareki(int& nengoIndex, int& yy) const {
  nengoIndex = yy = 0;
  if (YYYY() < 1867) return;
  // A complete date can be placed exactly, even in a year in which the era changes.
  if (IsGoodYMD()) {
    int m, d;
    DateToWareki(DateTime(), nengoIndex, yy, m, d);
    return;
  }
  WesternYearToEra(YYYY(), nengoIndex, yy);
  // Without a day, the year alone gives the era that began in it, which is wrong for the months
  // before the start. For March 2019, with an era beginning in May 2019, the year 2018 is looked
  // up instead: it gives 30, and one more makes 31.
  if (IsGoodYM() && yy == 1 && MM() < EraStartMonth(nengoIndex)) {
    WesternYearToEra(YYYY() - 1, nengoIndex, yy);
    if (nengoIndex > 0) ++yy;
  }
}

int TssDate::HolidayYear() const {
  // A date without a year is judged as a day of the current year.
  if (YYYY() != 0) return YYYY();
  Word y, m, d;
  DecodeDate(SysDate(), y, m, d);
  return y;
}

bool TssDate::CheckHoliday(bool sunday, bool table, bool substitute) const {
  int year = HolidayYear();
  if (!IsValidDate(year, MM(), DD())) return false;
  // YoubiIndex is 0 unless the stored date is complete, so this test needs a stored year; the
  // table test below can do with HolidayYear.
  if (sunday && YoubiIndex() == 1) return true;
  if (!table && !substitute) return false;
  return MatchHoliday(MakeHolidayList(year), year, MM(), DD(), substitute) != THolidayMatch::None;
}

std::vector<const TssHolidayRec*> TssDate::MakeHolidayList(int year) const {
  // Although const, this changes FHolidays, so two threads must not ask the same object at once.
  // The week holiday count is reset first, because the records may still hold another year's.
  if (!FHolidays) FHolidays = std::make_unique<TssHolidayYearRecords>();
  FreeWeekHolidays();
  return MakeYearHolidayList(GetHolidayTable(), year, *FHolidays);
}

void TssDate::FreeWeekHolidays() const {
  if (FHolidays) FHolidays->iWeekHolidayTblCount = -1;
}

String TssDate::FormatParts(const String& format) const {
  int era, yy;
  CalcWareki(era, yy);
  int y = YYYY(), m = MM(), d = DD();
  int len = MonthLength(y, m);
  // A missing number becomes blanks of the token's width, so that columns in printed text keep
  // their place.
  auto num = [](int v, int width, Char fill, const char16_t* none) {
    return v > 0 ? PaddedNumber(v, width, fill) : String(none);
  };
  auto first = [&](String other) { return yy == 1 ? kFirstYearText : other; };
  auto last = [&](String other) { return (len != 0 && d == len) ? kLastDayText : other; };
  auto quotedOr = [](const String& name, bool has, const char16_t* none) {
    // Names go in quoted because later passes still search the same string for letters such as E,
    // M and D.
    return has ? QuotedText(name) : String(none);
  };
  auto replacement = [&](const String& t) -> String {
    if (t == u"GGG") return quotedOr(GetEraLongName(era), era > 0, u"\u3000\u3000");
    if (t == u"GG") return quotedOr(GetEraShortName(era), era > 0, u"\u3000");
    if (t == u"G") return quotedOr(GetEraInitial(era), era > 0, u" ");
    if (t == u"FSTEE") return first(num(yy, 2, u'0', u"  "));
    if (t == u"FSTZE") return first(num(yy, 2, u' ', u"  "));
    if (t == u"FSTE") return first(num(yy, 0, u' ', u" "));
    if (t == u"EE") return num(yy, 2, u'0', u"  ");
    if (t == u"ZE") return num(yy, 2, u' ', u"  ");
    if (t == u"E") return num(yy, 0, u' ', u" ");
    if (t == u"YYYY") return num(y, 4, u'0', u"    ");
    if (t == u"YY") return y > 0 ? PaddedNumber(y % 100, 2, u'0') : String(u"  ");
    if (t == u"MM") return num(m, 2, u'0', u"  ");
    if (t == u"ZM") return num(m, 2, u' ', u"  ");
    if (t == u"M") return num(m, 0, u' ', u" ");
    if (t == u"LSTDD") return last(num(d, 2, u'0', u"  "));
    if (t == u"LSTZD") return last(num(d, 2, u' ', u"  "));
    if (t == u"LSTD") return last(num(d, 0, u' ', u" "));
    if (t == u"DD") return num(d, 2, u'0', u"  ");
    if (t == u"ZD") return num(d, 2, u' ', u"  ");
    return num(d, 0, u' ', u" ");
  };
  // The order matters: a longer token must come before those it contains, or "YY" would eat half
  // of "YYYY" and "DD" the end of "LSTDD".
  static const Char* const kTokens[] = {u"GGG",   u"GG",    u"G",    u"FSTEE", u"FSTZE", u"FSTE", u"EE",
                                        u"ZE",    u"E",     u"YYYY", u"YY",    u"MM",    u"ZM",   u"M",
                                        u"LSTDD", u"LSTZD", u"LSTD", u"DD",    u"ZD",    u"D"};
  String w = format;
  for (const Char* token : kTokens) {
    String t = token;
    ReplaceFormatToken(w, t, [&] { return replacement(t); });
  }
  // The quotes may go only now, after the last pass.
  return RemoveQuotes(w);
}

// --- writers ------------------------------------------------------------------------------

void TssDate::SetDateTime(TDateTime value) {
  // The upper bound takes in the time of day on the last date, and the negated form also turns
  // away NaN. Out of range values clear the date.
  if (!(value >= kMinDateTime && value < kMaxDateTime + 1)) {
    SetSeireki(0, 0, 0);
    return;
  }
  Word y, m, d;
  DecodeDate(DateOf(value), y, m, d);
  SetSeireki(y, m, d);
}

void TssDate::SetNengoIndex(int value) {
  if (value < 1 || value > EraCount()) {
    SetYYYY(0);
  } else if (YYYY() > 99) {
    int era, yy;
    WesternYearToEra(YYYY(), era, yy);
    if (era != value) SetYYYY(EraStartYear(value) + yy - 1);
  } else {
    // A stored year up to 99 is taken as a year within the era, and a missing one as the era's
    // first year.
    SetYYYY(EraStartYear(value) + (YYYY() > 0 ? YYYY() - 1 : 0));
  }
}

void TssDate::SetYYYY(int value) { FYYYY = value; }

void TssDate::SetYY(int value) {
  // With no era to count in, the number is stored as it is; a later SetNengoIndex can turn it into
  // a western year.
  if (YYYY() < 1867) {
    SetYYYY(value);
  } else {
    int era, yy;
    WesternYearToEra(YYYY(), era, yy);
    // Moves by the difference within the era: from 2019 as year 1, the value 6 gives 2019 + 6 - 1
    // = 2024.
    if (yy != value) SetYYYY(YYYY() + value - yy);
  }
  // A leap day does not exist in a common year and falls back to the 28th.
  if (!IsLeapYear() && MM() == 2 && DD() == 29) SetDD(28);
}

void TssDate::SetMM(int value) { FMM = value; }
void TssDate::SetDD(int value) { FDD = value; }

void TssDate::SetSeirekiINT(int value) {
  if (value < 0) value = 0;
  // 20240229 splits into 2024, 2 and 29. The parts are not checked, so 331 is 31 March without a
  // year.
  SetYYYY(value / 10000);
  SetMM(value % 10000 / 100);
  SetDD(value % 100);
}

// --- readers ------------------------------------------------------------------------------

TDateTime TssDate::DateTime() const {
  TDateTime t;
  return TryEncodeDate(YYYY(), MM(), DD(), t) ? t : 0;
}

int TssDate::SeirekiINT() const {
  // A part too wide for its digits would spill into its neighbour, so the whole number becomes 0.
  if (YYYY() >= 10000 || MM() >= 100 || DD() >= 100) return 0;
  return YYYY() * 10000 + MM() * 100 + DD();
}

int TssDate::YYYY() const { return FYYYY; }
int TssDate::MM() const { return FMM; }
int TssDate::DD() const { return FDD; }

int TssDate::YY() const {
  int era, yy;
  CalcWareki(era, yy);
  return yy;
}

int TssDate::NengoIndex() const {
  int era, yy;
  CalcWareki(era, yy);
  return era;
}

String TssDate::NengoString() const { return GetEraLongName(NengoIndex()); }
String TssDate::NengoG() const { return GetEraInitial(NengoIndex()); }
String TssDate::NengoGG() const { return GetEraShortName(NengoIndex()); }

// 1 is Sunday and 7 Saturday; 0 means that the date is not complete.
int TssDate::YoubiIndex() const { return IsGoodYMD() ? DayOfWeek(DateTime()) : 0; }

String TssDate::Youbi() const {
  int i = YoubiIndex();
  return i >= 1 && i <= 7 ? String(kYoubiNames[i - 1]) : String();
}

// Counts blocks of seven days from the 1st, whatever the weekday: the 7th gives 13 / 7 = 1, the
// 8th 14 / 7 = 2.
int TssDate::WeekIndex() const { return IsGoodYMD() ? (DD() + 6) / 7 : 0; }

// DateTime returns 0 for an impossible date, but 0 is also the value of 1899-12-30, which
// therefore has to be recognised by its parts.
bool TssDate::IsGoodYMD() const { return DateTime() != 0 || (YYYY() == 1899 && MM() == 12 && DD() == 30); }

bool TssDate::IsGoodYM() const { return YYYY() > 1866 && MM() >= 1 && MM() <= 12; }

bool TssDate::IsGoodMD() const { return MM() >= 1 && MM() <= 12 && DD() >= 1 && DD() <= MonthLength(YYYY(), MM()); }

bool TssDate::IsHoliday() const { return CheckHoliday(true, true, true); }

bool TssDate::IsMatubi() const { return DD() != 0 && DD() == MonthLength(YYYY(), MM()); }

bool TssDate::IsLeapYear() const { return YYYY() != 0 && wz::IsLeapYear(YYYY()); }

bool TssDate::IsEmpty() const { return YYYY() < 1 && MM() < 1 && DD() < 1; }

String TssDate::HolidayName() const {
  // A Sunday that is in neither the table nor the substitute days passes this test, then matches
  // None and has no name.
  if (!IsHoliday()) return u"";
  int year = HolidayYear();
  const TssHolidayRec* entry = nullptr;
  switch (MatchHoliday(MakeHolidayList(year), year, MM(), DD(), true, &entry)) {
    case THolidayMatch::Substitute: return kSubstituteHolidayName;
    case THolidayMatch::None: return u"";
    case THolidayMatch::Table: break;
  }
  return TssHolidayName().GetHolidayName(*entry, year);
}

// --- comparing and calculating ------------------------------------------------------------

int TssDate::Compare(const TssDate& date) const {
  // Only the sign and zero carry meaning: the result is the difference in the first part that
  // differs, not a number of days.
  if (YYYY() != date.YYYY()) return YYYY() - date.YYYY();
  if (MM() != date.MM()) return MM() - date.MM();
  return DD() - date.DD();
}

void TssDate::AddY(int addY, bool addStartDD) {
  if (addY == 0) return;
  SetYYYY(YYYY() + addY);
  // With the start day counted, the period ends a day earlier: 2024-04-01 plus one year gives
  // 2025-03-31. A day that does not exist, such as 29 February 2025, skips this step and is
  // clamped to the 28th.
  if (addStartDD && IsGoodYMD()) AddD(addY > 0 ? -1 : 1, false);
  ClampDay();
}

void TssDate::AddM(int addM, bool addStartDD) {
  if (addM == 0) return;
  // Division and remainder both keep the sign. January 2024 minus 14 months goes to 2023, then the
  // remainder -2 leads to November 2022.
  if (YYYY() > 0) SetYYYY(YYYY() + addM / 12);
  int y = YYYY(), m = MM();
  ShiftMonth(addM % 12, y, m);
  SetYYYY(y);
  SetMM(m);
  if (addStartDD && IsGoodMD()) AddD(addM > 0 ? -1 : 1, false);
  ClampDay();
}

void TssDate::AddD(int addD, bool addStartDD) {
  // Counted in 64 bits: the day and the count may each be anywhere in the Integer range.
  int64_t n = addD;
  // Without a month there is nothing to carry into, so the day is held between 0 and 31.
  if (MM() <= 0) {
    if (addStartDD) n = n >= 0 ? n - 1 : n + 1;
    int64_t d = DD() + n;
    SetDD(d < 1 ? 0 : (d > 31 ? 31 : static_cast<int>(d)));
    return;
  }
  if (n == 0) return;
  int y = YYYY(), m = MM();
  if (n > 0) {
    if (addStartDD) --n;
    int64_t day = DD();
    // Each round uses up the rest of the month plus the step to the next 1st. 30 January plus 5
    // has 1 day left, so 3 remain from 1 February, which gives the 4th.
    for (int64_t left; (left = MonthLength(y, m) - day) < n;) {
      n -= left + 1;
      ShiftMonth(1, y, m);
      day = 1;
    }
    SetYYYY(y);
    SetMM(m);
    SetDD(static_cast<int>(day + n));
  } else {
    if (addStartDD) ++n;
    int64_t rest = -n;
    int64_t day = DD();
    // Taking off the full day number lands on the last day of the month before. 3 March 2024 minus
    // 5 leaves 2 to take from 29 February, which gives the 27th.
    while (rest >= day) {
      rest -= day;
      ShiftMonth(-1, y, m);
      day = MonthLength(y, m);
    }
    SetYYYY(y);
    SetMM(m);
    SetDD(static_cast<int>(rest != 0 ? day - rest : day));
  }
}

// Years, months and days from `early` to `late`, both complete dates.
TssYMD TssDate::DiffYMD(const TssDate& early, const TssDate& late, bool addStartDD) {
  TssYMD r;
  // With the start day counted, the anchor moves back a day, but from the 1st it goes to the end
  // of its own month instead of the previous one. The month total makes up for this below.
  auto adjust = [&](TssDate& a) {
    if (!a.IsGoodYMD())
      a.SetGetumatu();
    else if (addStartDD) {
      if (a.DD() == 1)
        a.SetGetumatu();
      else
        a.AddD(-1, false);
    }
  };
  // The anchor a is the last monthly return of the early day that is not after `late`. Whole
  // months are counted up to it and days from it.
  TssDate a(late);
  a.SetDD(early.DD());
  adjust(a);
  if (a.Compare(late) > 0) {
    a.AddM(-1, false);
    // AddM and adjust may have changed the day, so the early day is put back before adjusting
    // again.
    a.SetDD(early.DD());
    adjust(a);
  }
  int py = late.YYYY(), pm = late.MM();
  late.ShiftMonth(-1, py, pm);
  int prevLength = late.MonthLength(py, pm);
  // The days then run over a month's end. The IsMatubi part covers a shortened anchor: from 28
  // February to 30 March the day number is not larger, yet the month lies between.
  bool spanDays = a.DD() > late.DD() || a.IsMatubi();

  if (addStartDD) {
    if (a.Compare(late) == 0)
      r.D = 0;
    else
      r.D = spanDays ? late.DD() + (prevLength - a.DD()) : late.DD() - a.DD();
    // Makes up for the anchor at its own month's end. From 1 April to 15 June it stands on 31 May:
    // 1 + (5 - 4) = 2 months, and 15 + (31 - 31) = 15 days.
    r.M = (early.DD() == 1 && a.IsMatubi()) ? 1 : 0;
    int ay = a.YYYY();
    if (a.MM() < early.MM()) {
      r.M += a.MM();
      --ay;
      r.M += 12 - early.MM();
    } else {
      r.M += a.MM() - early.MM();
    }
    r.Y = ay - early.YYYY();
    // The extra month can fill the year: 1 January to 31 December gives 1 + 11 = 12, hence one
    // year.
    if (r.M == 12) {
      ++r.Y;
      r.M = 0;
    }
  } else {
    // Two month ends count as whole months apart, even when the months differ in length.
    if (a.IsMatubi() && late.IsMatubi())
      r.D = 0;
    else
      r.D = spanDays ? late.DD() + (prevLength - a.DD()) : late.DD() - a.DD();
    int ay = a.YYYY(), am = a.MM();
    if (am < early.MM()) {
      am += 12;
      --ay;
    }
    r.M = am - early.MM();
    r.Y = ay - early.YYYY();
  }
  return r;
}

// Months and days; dates without a year are taken in a common year.
TssYMD TssDate::DiffMD(TssDate early, TssDate late, bool addStartDD) {
  if (!HasYear(early)) early.SetYYYY(kYearWithoutYear);
  if (!HasYear(late)) late.SetYYYY(kYearWithoutYear);
  TssYMD d = DiffYMD(early, late, addStartDD);
  // The caller asked for no years, so they are turned into months.
  return {0, d.Y * 12 + d.M, d.D};
}

TssYMD TssDate::DiffDate(const TssDate& startDate, TssDiffFormat diffFormat, bool addStartDD) const {
  const TssDate& self = *this;
  // A part must be set in both dates or in neither; a date with a month cannot be measured against
  // one without.
  auto same = [&](bool (*has)(const TssDate&)) { return has(self) == has(startDate); };
  auto both = [&](bool (*has)(const TssDate&)) { return has(self) && has(startDate); };
  bool suits = false;
  switch (diffFormat) {
    case dfYMD: suits = IsGoodYMD() && startDate.IsGoodYMD(); break;
    case dfMD: suits = IsGoodMD() && startDate.IsGoodMD() && same(HasYear); break;
    case dfD: suits = both(HasDay) && same(HasMonth) && same(HasYear); break;
    case dfYMplus:
    case dfYMminus: suits = IsGoodYM() && startDate.IsGoodYM() && same(HasDay); break;
    case dfYplus:
    case dfYminus: suits = both(HasYear) && same(HasMonth) && same(HasDay); break;
    case dfMplus:
    case dfMminus: suits = both(HasMonth) && same(HasYear) && same(HasDay); break;
  }
  // Dates that do not suit the format give zeros, the same answer as equal dates.
  if (!suits) return {};

  // The calculation always runs from the earlier to the later date; the sign is put back on all
  // parts at the end.
  int sign = Compare(startDate) >= 0 ? 1 : -1;
  TssDate e(sign > 0 ? startDate : self), l(sign > 0 ? self : startDate);
  TssYMD r;
  switch (diffFormat) {
    case dfYMD: r = DiffYMD(e, l, addStartDD); break;
    case dfMD: r = DiffMD(e, l, addStartDD); break;
    case dfD:
      if (!HasYear(e) && !HasMonth(e)) {
        r.D = std::abs(l.DD() - e.DD()) + (addStartDD ? 1 : 0);
      } else if (!HasYear(e)) {
        if (!e.IsGoodMD() || !l.IsGoodMD()) break;
        TssYMD md = DiffMD(e, l, addStartDD);
        r.D = md.D;
        for (int i = 0; i < md.M; ++i) {
          // At the month's end the day number is the month's length. From 10 January to 15 March
          // there are 2 months and 5 days, so 31 + 28 + 5 = 64. It must be set again each round,
          // since AddM only shortens the day.
          e.SetGetumatu();
          r.D += e.DD();
          e.AddM(1, false);
        }
      } else if (HasMonth(e) && e.IsGoodYMD() && l.IsGoodYMD()) {
        r.D = static_cast<int>(l.DateTime() - e.DateTime()) + (addStartDD ? 1 : 0);
      }
      break;
    case dfYMplus:
    case dfYMminus: {
      // Missing days become the 1st in both dates, so they add nothing of their own to the
      // difference.
      if (!HasDay(e)) {
        e.SetDD(1);
        l.SetDD(1);
      }
      TssYMD d = DiffYMD(e, l, addStartDD);
      r.Y = d.Y;
      r.M = d.M;
      if (diffFormat == dfYMplus && d.D > 0) e.ShiftMonth(1, r.Y, r.M);
      break;
    }
    case dfYplus:
    case dfYminus: {
      if (!HasMonth(e)) {
        e.SetMM(1);
        l.SetMM(1);
      }
      if (!HasDay(e)) {
        e.SetDD(1);
        l.SetDD(1);
      }
      TssYMD d = DiffYMD(e, l, addStartDD);
      // The plus format counts a begun year as a full one, the minus format drops it: 2 years and
      // 1 day give 3 or 2.
      r.Y = d.Y + ((diffFormat == dfYplus && (d.M > 0 || d.D > 0)) ? 1 : 0);
      break;
    }
    case dfMplus:
    case dfMminus: {
      if (!HasDay(e)) {
        e.SetDD(1);
        l.SetDD(1);
      }
      TssYMD d = DiffMD(e, l, addStartDD);
      r.M = d.M + ((diffFormat == dfMplus && d.D > 0) ? 1 : 0);
      break;
    }
  }
  return {r.Y * sign, r.M * sign, r.D * sign};
}

void TssDate::Assign(const TssDate& source) {
  SetYYYY(source.YYYY());
  SetMM(source.MM());
  SetDD(source.DD());
}

String TssDate::DateString(const String& format) const {
  // Only a complete date has a TDateTime to format; otherwise FormatParts leaves blanks for what
  // is missing.
  return IsGoodYMD() ? FormatWarekiDateTime(format, DateTime()) : FormatParts(format);
}

// Without a month the length is 0, and so the day is cleared.
void TssDate::SetGetumatu() { SetDD(MonthLength(YYYY(), MM())); }

void TssDate::SetNowDate() { SetDateTime(SysDate()); }

void TssDate::SetWareki(int nengoIndex, int yy, int mm, int dd) {
  // The era must come first, as SetYY counts within the era of the stored year. Month and day come
  // last, because SetYY may still change an old 29 February.
  SetNengoIndex(nengoIndex);
  SetYY(yy);
  SetMM(mm);
  SetDD(dd);
}

void TssDate::SetSeireki(int yyyy, int mm, int dd) {
  SetYYYY(yyyy);
  SetMM(mm);
  SetDD(dd);
}

void TssDate::Clear() { SetSeireki(0, 0, 0); }

}  // namespace wz
