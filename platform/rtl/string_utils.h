#pragma once
#include <string_view>
#include <vector>

#include "platform/rtl/string.h"

namespace wz {

// ASCII-only case mapping, as the platform's UpperCase/LowerCase/CompareText.
String UpperCase(std::u16string_view s);
String LowerCase(std::u16string_view s);
int CompareStr(std::u16string_view a, std::u16string_view b);
int CompareText(std::u16string_view a, std::u16string_view b);
bool SameText(std::u16string_view a, std::u16string_view b);

// Locale-style case mapping: Latin, Greek, Cyrillic and the full-width Latin letters.
Char AnsiUpperChar(Char c);
Char AnsiLowerChar(Char c);
String AnsiUpperCase(std::u16string_view s);
String AnsiLowerCase(std::u16string_view s);
int AnsiCompareStr(std::u16string_view a, std::u16string_view b);
int AnsiCompareText(std::u16string_view a, std::u16string_view b);
bool AnsiSameText(std::u16string_view a, std::u16string_view b);

// Blanks and control characters (<= U+0020) removed at the ends.
String Trim(std::u16string_view s);
String TrimLeft(std::u16string_view s);
String TrimRight(std::u16string_view s);

// The lines of a text, broken at CR, LF or CR LF: a last line without a line end counts, a line end
// at the very end adds no empty line.
std::vector<String> SplitLines(std::u16string_view text);

// S between quote characters, inner quotes doubled.
String AnsiQuotedStr(std::u16string_view s, Char quote);
// Reads a quoted text starting at s[pos] (which must be the quote); pos ends after the closing
// quote. Doubled quotes give one quote. Without an opening quote the result is empty.
String AnsiExtractQuotedStr(std::u16string_view s, size_t& pos, Char quote);

// The text up to its first U+0000: the platform's text routines walk NUL-terminated buffers, so a NUL
// ends the text for them.
std::u16string_view UpToNul(std::u16string_view s);

}  // namespace wz
