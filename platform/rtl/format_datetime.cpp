/*
 * Turns a date-time into text by decoding it once into plain numbers and then walking the format
 * from left to right, one run of equal letters at a time. FormatDateTime fills a Parts, and a
 * Formatter reads it and collects the result in Out. Compound tokens run the same walk again on a
 * built-in format, one level deep. Two tokens depend on their surroundings: m on the letter token
 * before it, h on an am/pm marker after it.
 */
#include "platform/rtl/format_datetime.h"

namespace wz {

namespace {

constexpr Char kDateSeparator = u'/';
constexpr Char kTimeSeparator = u':';
const String kShortDateFormat = u"yyyy/mm/dd";
const String kLongDateFormat = u"yyyy'年'm'月'd'日'";
const String kLongTimeFormat = u"h:nn:ss";
const String kTimeAM = u"午前";
const String kTimePM = u"午後";
// Sunday comes first because AppendDayName looks up weekday 1 at index 0.
const Char* const kShortDayNames[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
const Char* const kLongDayNames[] = {u"日曜日", u"月曜日", u"火曜日", u"水曜日", u"木曜日", u"金曜日", u"土曜日"};

Char Upper(Char c) { return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c; }

bool StartsWithNoCase(const String& s, size_t pos, std::u16string_view what) {
  if (pos + what.size() > s.size()) return false;
  for (size_t i = 0; i < what.size(); ++i)
    if (Upper(s[pos + i]) != Upper(what[i])) return false;
  return true;
}

// The digit count is a minimum and leaves out the minus sign: 5 with 2 gives "05", 12 with 1 stays
// "12", -5 with 2 gives "-05".
void AppendNumber(String& out, int value, int digits) {
  String d = AsciiToString(std::to_string(value < 0 ? -value : value));
  if (value < 0) out += u'-';
  for (int i = static_cast<int>(d.size()); i < digits; ++i) out += u'0';
  out += d;
}

struct Parts {
  int year, month, day, hour, minute, second, msec, weekday;
  bool hasTime;
};

class Formatter {
public:
  explicit Formatter(const Parts& p) : P(p) {}

  void Append(const String& fmt, int depth = 0) {
    Char lastToken = 0;
    size_t i = 0;
    while (i < fmt.size()) {
      Char c = fmt[i];
      Char token = Upper(c);
      if (token >= u'A' && token <= u'Z') {
        // After an hour token m means minutes, so "hh:mm" prints hour and minute. Separators and
        // quoted text leave lastToken alone, but any other letter replaces it: in "h:mm m" the
        // last m is the month again.
        if (token == u'M' && lastToken == u'H') token = u'N';
        lastToken = token;
      }
      switch (token) {
        case u'Y': {
          size_t n = Count(fmt, i);
          // 2024 prints as "24" for one or two letters and as "2024" for three or more.
          if (n <= 2)
            AppendNumber(Out, P.year % 100, 2);
          else
            AppendNumber(Out, P.year, 4);
          i += n;
          break;
        }
        case u'M': {
          size_t n = Count(fmt, i);
          if (n <= 2)
            AppendNumber(Out, P.month, static_cast<int>(n));
          else
            AppendMonthName();
          i += n;
          break;
        }
        case u'N': {
          size_t n = Count(fmt, i);
          AppendNumber(Out, P.minute, n >= 2 ? 2 : 1);
          i += n;
          break;
        }
        case u'D': {
          size_t n = Count(fmt, i);
          if (n <= 2)
            AppendNumber(Out, P.day, static_cast<int>(n));
          else if (n == 3)
            AppendDayName(kShortDayNames);
          else if (n == 4)
            AppendDayName(kLongDayNames);
          else if (depth == 0)
            Append(n == 5 ? kShortDateFormat : kLongDateFormat, depth + 1);
          i += n;
          break;
        }
        case u'H': {
          size_t n = Count(fmt, i);
          int hour = P.hour;
          if (TwelveHourClock(fmt, i + n)) {
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            hour %= 12;
            if (hour == 0) hour = 12;
          }
          AppendNumber(Out, hour, n >= 2 ? 2 : 1);
          i += n;
          break;
        }
        case u'S': {
          size_t n = Count(fmt, i);
          AppendNumber(Out, P.second, n >= 2 ? 2 : 1);
          i += n;
          break;
        }
        case u'Z': {
          size_t n = Count(fmt, i);
          // Two or more letters pad to three digits: 7 ms is "007" for zz but "7" for z.
          AppendNumber(Out, P.msec, n >= 2 ? 3 : 1);
          i += n;
          break;
        }
        case u'A': i += AppendAmPm(fmt, i); break;
        case u'C':
          // The depth test keeps a built-in format from expanding itself without end. At exactly
          // midnight hasTime is false and the date stands alone.
          if (depth == 0) {
            Append(kShortDateFormat, depth + 1);
            if (P.hasTime) {
              Out += u' ';
              Append(kLongTimeFormat, depth + 1);
            }
          }
          ++i;
          break;
        case u'/':
          Out += kDateSeparator;
          ++i;
          break;
        case u':':
          Out += kTimeSeparator;
          ++i;
          break;
        case u'"':
        case u'\'': {
          size_t close = fmt.find(c, i + 1);
          // An unclosed quote takes the rest of the format; i then lands past the end, which stops
          // the loop.
          if (close == String::npos) close = fmt.size();
          Out.append(fmt, i + 1, close - i - 1);
          i = close + 1;
          break;
        }
        default:
          Out += c;
          ++i;
          break;
      }
    }
  }

  String Out;

private:
  static size_t Count(const String& fmt, size_t i) {
    Char t = Upper(fmt[i]);
    size_t j = i + 1;
    while (j < fmt.size() && Upper(fmt[j]) == t) ++j;
    return j - i;
  }

  // An am/pm marker later in the format (before the next hour token) selects the 12-hour clock.
  static bool TwelveHourClock(const String& fmt, size_t from) {
    for (size_t i = from; i < fmt.size(); ++i) {
      Char c = fmt[i];
      // Quoted text is skipped so that a marker inside a literal does not switch the clock.
      if (c == u'"' || c == u'\'') {
        size_t close = fmt.find(c, i + 1);
        if (close == String::npos) return false;
        i = close;
        continue;
      }
      if (Upper(c) == u'H') return false;
      if (StartsWithNoCase(fmt, i, u"AM/PM") || StartsWithNoCase(fmt, i, u"A/P") || StartsWithNoCase(fmt, i, u"AMPM"))
        return true;
    }
    return false;
  }

  // Returns how many format characters were used. The slash forms copy their letters from the
  // format, so at 15 hours "am/pm" gives "pm" and "AM/PM" gives "PM", while AMPM gives the
  // Japanese word. An a that starts no marker is copied and counts as 1, which keeps Append
  // moving.
  size_t AppendAmPm(const String& fmt, size_t i) {
    bool pm = P.hour >= 12;
    if (StartsWithNoCase(fmt, i, u"AM/PM")) {
      Out.append(fmt, pm ? i + 3 : i, 2);
      return 5;
    }
    if (StartsWithNoCase(fmt, i, u"A/P")) {
      Out += fmt[pm ? i + 2 : i];
      return 3;
    }
    if (StartsWithNoCase(fmt, i, u"AMPM")) {
      Out += pm ? kTimePM : kTimeAM;
      return 4;
    }
    Out += fmt[i];
    return 1;
  }

  void AppendMonthName() {
    if (P.month < 1 || P.month > 12) return;
    AppendNumber(Out, P.month, 1);
    Out += u"月";
  }

  void AppendDayName(const Char* const* names) {
    if (P.weekday >= 1 && P.weekday <= 7) Out += names[P.weekday - 1];
  }

  // Held by reference, so the Parts must outlive the Formatter.
  const Parts& P;
};

}  // namespace

String FormatDateTime(const String& format, TDateTime value) {
  Parts p{};
  Word y, m, d, h, n, s, ms;
  DecodeDate(DateOf(value), y, m, d);
  DecodeTime(value, h, n, s, ms);
  p.year = y;
  p.month = m;
  p.day = d;
  p.hour = h;
  p.minute = n;
  p.second = s;
  p.msec = ms;
  // Year 0 sets the weekday to 0, for which AppendDayName prints nothing.
  p.weekday = y ? DayOfWeek(DateOf(value)) : 0;
  p.hasTime = TimeOf(value) != 0;
  Formatter f(p);
  f.Append(format.empty() ? String(u"c") : format);
  return f.Out;
}

}  // namespace wz
