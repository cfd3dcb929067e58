/*
 * Turns dates and times into text through the platform's formatter, and reads such text back. The
 * readers trim the text, split it into number fields with Numbers, check each field's range and
 * hand back an empty optional on failure. Only StrToDate, StrToTime and StrToDateTime raise,
 * quoting the caller's text untrimmed. StrToDateTime builds on the same two parsers, so a rule
 * changed in one of them changes the combined form too.
 */
#include "foundation/calendar/date_text.h"

#include <optional>
#include <vector>

#include "platform/rtl/format_datetime.h"
#include "platform/rtl/string_utils.h"
#include "platform/win/clock.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

// Non-negative numbers separated by sep; nothing when the text is anything else.
std::optional<std::vector<int>> Numbers(const String& s, char16_t sep) {
  std::vector<int> out;
  size_t i = 0;
  while (true) {
    size_t start = i;
    long long n = 0;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && i - start < 9) n = n * 10 + (s[i++] - u'0');
    // An empty field fails here, which covers empty text, a doubled separator and a trailing one.
    // A tenth digit fails as well, so n stays within int.
    if (i == start || (i < s.size() && s[i] >= u'0' && s[i] <= u'9')) return std::nullopt;
    out.push_back(static_cast<int>(n));
    if (i == s.size()) return out;
    if (s[i] != sep) return std::nullopt;
    ++i;
  }
}

std::optional<TDateTime> ParseDate(const String& text) {
  const auto parts = Numbers(Trim(text), u'/');
  if (!parts || parts->size() < 2 || parts->size() > 3) return std::nullopt;
  Word nowYear, nowMonth, nowDay;
  DecodeDate(Clock::Now(), nowYear, nowMonth, nowDay);
  int year = nowYear, month = (*parts)[0], day = (*parts)[1];
  if (parts->size() == 3) {
    year = (*parts)[0], month = (*parts)[1], day = (*parts)[2];
    if (year < 100 && (*parts)[0] >= 0) {
      // The window starts 50 years back. With 2024 as the current year base is 1974, so 74 becomes
      // 1974, while 73 first becomes 1973 and then moves on to 2073.
      const int base = nowYear - 50;
      year += base / 100 * 100;
      if (year < base) year += 100;
    }
  }
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  try {
    return EncodeDate(static_cast<Word>(year), static_cast<Word>(month), static_cast<Word>(day));
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

std::optional<TDateTime> ParseTime(const String& text) {
  String t = Trim(text);
  int half = 0;  // 1 = AM, 2 = PM
  const String upper = UpperCase(t);
  if (upper.size() >= 2 && (upper.ends_with(u"AM") || upper.ends_with(u"PM"))) {
    half = upper.ends_with(u"AM") ? 1 : 2;
    t = Trim(t.substr(0, t.size() - 2));
  }
  int msec = 0;
  if (size_t dot = t.find(u'.'); dot != String::npos) {
    // The digits count as whole milliseconds, not as a decimal fraction: ".5" is 5 ms, not 500.
    const auto z = Numbers(t.substr(dot + 1), u'\0');
    if (!z || z->size() != 1 || (*z)[0] > 999) return std::nullopt;
    msec = (*z)[0];
    t = t.substr(0, dot);
  }
  const auto parts = Numbers(t, u':');
  if (!parts || parts->size() < 2 || parts->size() > 3) return std::nullopt;
  int hour = (*parts)[0];
  const int minute = (*parts)[1], second = parts->size() == 3 ? (*parts)[2] : 0;
  if (half != 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // The remainder turns 12 into 0 first, so 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
    hour = hour % 12 + (half == 2 ? 12 : 0);
  }
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
}

}  // namespace

String DateToStr(TDateTime value) { return FormatDateTime(u"ddddd", value); }
String TimeToStr(TDateTime value) { return FormatDateTime(u"h:nn:ss", value); }
String DateTimeToStr(TDateTime value) { return FormatDateTime(u"c", value); }

TDateTime StrToDate(const String& s) {
  if (auto d = ParseDate(s)) return *d;
  throw EConvertError(u"'" + s + u"' is not a valid date");
}

TDateTime StrToTime(const String& s) {
  if (auto t = ParseTime(s)) return *t;
  throw EConvertError(u"'" + s + u"' is not a valid time");
}

TDateTime StrToDateTime(const String& s) {
  const String t = Trim(s);
  const size_t blank = t.find(u' ');
  std::optional<TDateTime> value;
  // Without a slash the whole text is a time, so the blank in "10:30 AM" is not taken for the one
  // after a date.
  if (t.find(u'/') == String::npos) {
    value = ParseTime(t);
  } else if (auto d = ParseDate(t.substr(0, blank))) {
    if (blank == String::npos) {
      value = d;
    } else if (auto time = ParseTime(t.substr(blank + 1))) {
      // A negative TDateTime counts its days downwards but its time of day by magnitude: day -1 at
      // 6:00 is -1.25, so the time is subtracted.
      value = *d + (*d < 0 ? -*time : *time);
    }
  }
  if (value) return *value;
  throw EConvertError(u"'" + s + u"' is not a valid date and time");
}

}  // namespace wz
