/*
 * Turns dates and Western years into era-based ones and writes them as text, with the table from
 * GetEraTable as the source. The lookups ask that table for an index, where 0 means no era, and
 * count years from the era's first year. FormatWarekiDateTime first replaces era and last-day
 * tokens, then cuts the format at the blank-padded tokens found by FindFormatToken and passes the
 * pieces to FormatDateTime.
 */
#include "foundation/calendar/wareki.h"

#include "foundation/calendar/era_table.h"
#include "foundation/calendar/format_tokens.h"
#include "platform/rtl/format_datetime.h"
#include "platform/win/clock.h"

namespace wz {

namespace {

// Longer tokens come before the ones they contain: with G first, GGG would be taken as three
// single G tokens.
const Char* const kEraTokens[] = {u"GGG", u"GG", u"G", u"FSTEE", u"FSTZE", u"FSTE", u"EE", u"ZE", u"E"};
const Char* const kLastDayTokens[] = {u"LSTDD", u"LSTZD", u"LSTD"};
const Char* const kBlankTokens[] = {u"ZE", u"ZM", u"ZD"};
const Char* const kBlankTokenCounterparts[] = {u"EE", u"MM", u"DD"};

// The result points into the shared table, so callers don't free it. Null for an index outside 1
// to Count is what makes the getters below answer empty text or 0.
const TEra* EraAt(int index) {
  TssEraTable& t = GetEraTable();
  return (index >= 1 && index <= t.Count()) ? &t.Table()[index] : nullptr;
}

}  // namespace

bool DateToWareki(TDateTime date, int& eraIndex, int& eraYear, int& month, int& day) {
  eraIndex = eraYear = month = day = 0;
  TssEraTable& t = GetEraTable();
  int index = t.IndexOfDate(date);
  if (index == 0) return false;
  Word y, m, d;
  DecodeDate(DateOf(date), y, m, d);
  eraIndex = index;
  // The start year itself counts as year 1: for an era starting in 2019, a date in 2021 gives 2021
  // - 2019 + 1 = 3.
  eraYear = y - TssEraTable::StartYear(t.Table()[index]) + 1;
  month = m;
  day = d;
  return true;
}

int WesternYearToEra(int year, int& eraIndex, int& eraYear, String& eraName) {
  eraIndex = eraYear = 0;
  eraName.clear();
  TssEraTable& t = GetEraTable();
  int index = t.IndexOfYear(year);
  if (index == 0) return 0;
  eraIndex = index;
  eraYear = year - TssEraTable::StartYear(t.Table()[index]) + 1;
  eraName = FromAnsi(t.Table()[index].LongName);
  return eraYear;
}

int WesternYearToEra(int year, int& eraIndex, int& eraYear) {
  String name;
  return WesternYearToEra(year, eraIndex, eraYear, name);
}

String GetEraLongName(int index) {
  const TEra* e = EraAt(index);
  return e ? FromAnsi(e->LongName) : String();
}

String GetEraShortName(int index) {
  const TEra* e = EraAt(index);
  return e ? FromAnsi(e->ShortName) : String();
}

String GetEraInitial(int index) {
  const TEra* e = EraAt(index);
  return e ? FromAnsi(e->Initial) : String();
}

TDateTime GetEraStartDate(int index) {
  const TEra* e = EraAt(index);
  return e ? e->start : 0;
}

int EraCount() { return GetEraCount(); }

int GetMonthDays(int year, int month) { return DaysInMonth(year, month); }

TDateTime SysNow() { return Clock::Now(); }
// SysDate and SysTime each read the clock anew, so a pair of calls around midnight can mix two
// days; split one SysNow value when both parts are needed.
TDateTime SysDate() { return DateOf(Clock::Now()); }
TDateTime SysTime() { return TimeOf(Clock::Now()); }

// The comparison is case-sensitive, so callers pass upper-case text. A quote without its partner
// hides the rest of the text. For token ZM in "ZM"ZM, the quoted section is skipped and the result
// is 5.
int FindFormatToken(const String& token, const String& text) {
  if (token.empty()) return 0;
  size_t i = 0;
  while (i < text.size()) {
    Char c = text[i];
    if (c == u'"' || c == u'\'') {
      size_t close = text.find(c, i + 1);
      if (close == String::npos) return 0;
      i = close + 1;
      continue;
    }
    if (c != token[0]) {
      ++i;
      continue;
    }
    size_t m = 1;
    while (m < token.size() && i + m < text.size() && text[i + m] == token[m]) ++m;
    if (m == token.size()) return static_cast<int>(i + 1);
    i += m + 1;  // the mismatching character is not examined again
  }
  return 0;
}

String FormatWarekiDateTime(const String& format, TDateTime value) {
  String w = format;
  int era, y, month, day;
  if (DateToWareki(value, era, y, month, day)) {
    const TEra& e = GetEraTable().Table()[era];
    auto firstYearOr = [&](String other) { return y == 1 ? kFirstYearText : other; };
    for (const Char* token : kEraTokens) {
      String t = token;
      // Values go in as quoted text so that the later searches and FormatDateTime take them as
      // literals, not as further tokens.
      ReplaceFormatToken(w, t, [&]() -> String {
        if (t == u"GGG") return QuotedText(FromAnsi(e.LongName));
        if (t == u"GG") return QuotedText(FromAnsi(e.ShortName));
        if (t == u"G") return QuotedText(FromAnsi(e.Initial));
        if (t == u"FSTEE") return firstYearOr(QuotedText(PaddedNumber(y, 2, u'0')));
        if (t == u"FSTZE") return firstYearOr(QuotedText(PaddedNumber(y, 2, u' ')));
        if (t == u"FSTE") return firstYearOr(QuotedText(PaddedNumber(y, 0, u' ')));
        if (t == u"EE") return QuotedText(PaddedNumber(y, 2, u'0'));
        if (t == u"ZE") return QuotedText(PaddedNumber(y, 2, u' '));
        return QuotedText(PaddedNumber(y, 0, u' '));
      });
    }
    Word yy, mm, dd;
    DecodeDate(DateOf(value), yy, mm, dd);
    // 28 February is the last day in 2023 but not in 2024, which has 29 days.
    bool lastDay = dd == GetMonthDays(yy, mm);
    const int widths[] = {2, 2, 0};
    const Char fills[] = {u'0', u' ', u' '};
    for (int k = 0; k < 3; ++k)
      ReplaceFormatToken(w, kLastDayTokens[k],
                         [&] { return lastDay ? kLastDayText : QuotedText(PaddedNumber(dd, widths[k], fills[k])); });
  }

  // Each round handles the leftmost blank-padded token. With "yyyy/ZM" in April, best is 6:
  // "yyyy/" is formatted, MM gives "04", which becomes " 4", and seven characters are dropped from
  // w. ZE is still present here only when the date has no era.
  String result;
  for (;;) {
    String upper = UpperCase(w);
    int best = 0, which = -1;
    for (int k = 0; k < 3; ++k) {
      int pos = FindFormatToken(kBlankTokens[k], upper);
      if (pos > 0 && (best == 0 || pos < best)) best = pos, which = k;
    }
    if (which < 0) break;
    // An empty text would read as the platform's default format "c".
    if (best > 1) result += FormatDateTime(w.substr(0, static_cast<size_t>(best - 1)), value);
    String part = FormatDateTime(kBlankTokenCounterparts[which], value);
    if (!part.empty() && part[0] == u'0') part[0] = u' ';
    result += part;
    w.erase(0, static_cast<size_t>(best - 1) + 2);
  }
  if (!w.empty()) result += FormatDateTime(w, value);
  return result;
}

}  // namespace wz
