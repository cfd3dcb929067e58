/*
 * Parses the text left to right with one cursor, pos, which Digits and Expect move forward as they
 * match. Without a zone the fields are encoded as read; with one they become a UTC instant, which
 * is then split again in local time. A mismatch ends in EConvertError.
 */
#include "platform/rtl/xml_date_time.h"

#include <ctime>

#include "wzeinfo/errors.h"

namespace wz {

namespace {

[[noreturn]] void Invalid(const String& text) { throw EConvertError(u"'" + text + u"' is not a valid date and time"); }

// Reads `count` digits at pos.
bool Digits(const String& s, size_t& pos, int count, int& value) {
  value = 0;
  for (int i = 0; i < count; ++i, ++pos) {
    if (pos >= s.size() || s[pos] < u'0' || s[pos] > u'9') return false;
    value = value * 10 + (s[pos] - u'0');
  }
  return true;
}

bool Expect(const String& s, size_t& pos, char16_t c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

TDateTime XmlDateTimeToDateTime(const String& text) {
  size_t pos = 0;
  int year, month, day, hour, minute, second, msec = 0;
  // The chain stops at the first failure, so the date and range checks see only fields that were
  // read. Hour 24 and second 60 are refused.
  if (!Digits(text, pos, 4, year) || !Expect(text, pos, u'-') || !Digits(text, pos, 2, month) ||
      !Expect(text, pos, u'-') || !Digits(text, pos, 2, day) || !Expect(text, pos, u'T') ||
      !Digits(text, pos, 2, hour) || !Expect(text, pos, u':') || !Digits(text, pos, 2, minute) ||
      !Expect(text, pos, u':') || !Digits(text, pos, 2, second) || !IsValidDate(year, month, day) || hour > 23 ||
      minute > 59 || second > 59) {
    Invalid(text);
  }
  if (pos < text.size() && text[pos] == u'.') {
    ++pos;
    int scale = 100;
    const size_t start = pos;
    // Scale falls 100, 10, 1, 0, so digits past the third are accepted but add nothing: .5 gives
    // 500 and .1239 gives 123.
    for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos, scale /= 10) {
      msec += (text[pos] - u'0') * scale;
    }
    if (pos == start) Invalid(text);
  }
  if (pos == text.size()) return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, msec);

  int offsetMinutes = 0;
  if (text[pos] == u'Z') {
    ++pos;
  } else if (text[pos] == u'+' || text[pos] == u'-') {
    const int sign = text[pos++] == u'-' ? -1 : 1;
    int zh, zm;
    if (!Digits(text, pos, 2, zh) || !Expect(text, pos, u':') || !Digits(text, pos, 2, zm)) Invalid(text);
    offsetMinutes = sign * (zh * 60 + zm);
  }
  // Also refuses a character that starts no zone, since pos has not moved past it.
  if (pos != text.size()) Invalid(text);
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  // The offset is subtracted because local time is UTC plus offset: 12:00+02:00 has offset 120 and
  // is 10:00 UTC. Milliseconds bypass time_t, which counts whole seconds here, and are added back
  // below.
  const std::time_t instant = ::timegm(&utc) - std::time_t(offsetMinutes) * 60;
  std::tm local{};
  ::localtime_r(&instant, &local);
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, msec);
}

}  // namespace wz
