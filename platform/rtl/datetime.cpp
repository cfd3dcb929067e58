/*
 * Converts between calendar fields and TDateTime by way of a day number counted from 0001-01-01.
 * Encoding validates the fields and subtracts kDelta; decoding adds it back and splits the days
 * into 400-year eras. Date and time are handled separately: the truncated part is the day, and the
 * absolute fraction is the time, also for negative values.
 */
#include "platform/rtl/datetime.h"

#include <cmath>

#include "platform/rtl/exception.h"

namespace wz {

namespace {

// Days from 0001-01-01 (day 1) in the proleptic Gregorian calendar.
int64_t DayNumber(int y, int m, int d) {
  static const int cum[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  int64_t yy = y - 1;
  // Whole years before y, with their leap days, plus the days before month m. 1899-12-30 gives
  // 692770 + 474 - 18 + 4 + 334 + 30 = 693594. The month must be valid, as it indexes cum.
  int64_t n = yy * 365 + yy / 4 - yy / 100 + yy / 400 + cum[m - 1] + d;
  if (m > 2 && IsLeapYear(y)) ++n;
  return n;
}

constexpr int64_t kDelta = 693594;  // day number of 1899-12-30

}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0) && (y % 100 != 0 || y % 400 == 0); }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return (m == 2 && IsLeapYear(y)) ? 29 : days[m - 1];
}

bool IsValidDate(int y, int m, int d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

bool TryEncodeDate(int y, int m, int d, TDateTime& out) {
  if (!IsValidDate(y, m, d)) return false;
  out = static_cast<TDateTime>(DayNumber(y, m, d) - kDelta);
  return true;
}

TDateTime EncodeDate(int y, int m, int d) {
  TDateTime r;
  if (!TryEncodeDate(y, m, d, r)) throw EConvertError(u"Invalid argument to date encode");
  return r;
}

TDateTime EncodeTime(int h, int n, int s, int ms) {
  // Hour 24 is accepted only as exactly 24:00:00.000, which gives 1.0.
  if (h < 0 || h > 24 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999 || (h == 24 && (n || s || ms)))
    throw EConvertError(u"Invalid argument to time encode");
  return (((h * 60.0 + n) * 60.0 + s) * 1000.0 + ms) / 86400000.0;
}

void DecodeDate(TDateTime dt, Word& year, Word& month, Word& day) {
  // The whole part is the day on both sides of 1899-12-30: -1.5 is 1899-12-29 at noon.
  int64_t n = static_cast<int64_t>(std::trunc(dt)) + kDelta;  // day number
  // Days before 0001-01-01 have no calendar date here and decode to all zeros.
  if (n <= 0) {
    year = month = day = 0;
    return;
  }
  // Civil-from-days on an epoch of 0000-03-01.
  int64_t z = n - 1 + 306;  // days since 0000-03-01
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // Years start in March, so the leap day comes last and month lengths follow one formula. For dt
  // = 2, doe is 109513, yoe 299, doy 306 and mp 10, giving January 1.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the March-based year before, so 1899 becomes 1900 in that
  // example.
  if (m <= 2) ++y;
  year = static_cast<Word>(y);
  month = static_cast<Word>(m);
  day = static_cast<Word>(d);
}

void DecodeTime(TDateTime dt, Word& hour, Word& minute, Word& second, Word& msec) {
  double frac = std::fabs(dt - std::trunc(dt));
  auto ms = static_cast<int64_t>(std::llround(frac * 86400000.0));
  // Rounding can reach a full day; capping it keeps the hour at 23, since the date is not carried
  // over.
  if (ms >= 86400000) ms = 86399999;
  hour = static_cast<Word>(ms / 3600000);
  minute = static_cast<Word>(ms / 60000 % 60);
  second = static_cast<Word>(ms / 1000 % 60);
  msec = static_cast<Word>(ms % 1000);
}

int DayOfWeek(TDateTime dt) {
  int64_t n = static_cast<int64_t>(std::trunc(dt));
  // 1899-12-30 was a Saturday (7).
  int64_t r = ((n % 7) + 7 + 6) % 7;  // 0 = Sunday
  return static_cast<int>(r) + 1;
}

TDateTime DateOf(TDateTime dt) { return std::trunc(dt); }
TDateTime TimeOf(TDateTime dt) { return std::fabs(dt - std::trunc(dt)); }

}  // namespace wz
