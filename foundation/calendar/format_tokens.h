#pragma once
#include "foundation/calendar/wareki.h"
#include "platform/rtl/string.h"
#include "platform/rtl/string_utils.h"

namespace wz {

// What the era-aware formatter and the date object's text of incomplete dates share.

// The first-year and last-day texts between double quotes, so that they pass the platform's
// formatter (or the quote removal of an incomplete date) as the bare character.
inline const String kFirstYearText = u"\"元\"";
inline const String kLastDayText = u"\"末\"";

// s between double quotes, copied unchanged by the formatters.
inline String QuotedText(const String& s) { return u"\"" + s + u"\""; }

// value in at least `width` places, filled on the left with `fill`.
inline String PaddedNumber(int value, int width, Char fill) {
  String d = AsciiToString(std::to_string(value));
  while (static_cast<int>(d.size()) < width) d.insert(d.begin(), fill);
  return d;
}

// Replaces every occurrence of token outside quotes, in any case, by what make() gives.
template <class Make>
void ReplaceFormatToken(String& w, const String& token, Make make) {
  for (int pos; (pos = FindFormatToken(token, UpperCase(w))) > 0;)
    w.replace(static_cast<size_t>(pos - 1), token.size(), make());
}

}  // namespace wz
