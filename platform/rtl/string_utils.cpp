/*
 * Maps case, compares, trims, splits and quotes UTF-16 text one code unit at a time. Case mapping
 * uses fixed code ranges rather than the process locale, so results do not vary with the
 * environment. The comparisons share one template that takes the mapping as a parameter, and the
 * quoting pair is symmetric: what AnsiQuotedStr writes, AnsiExtractQuotedStr reads back.
 */
#include "platform/rtl/string_utils.h"

namespace wz {

namespace {

Char AsciiUpper(Char c) { return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c; }
Char AsciiLower(Char c) { return (c >= u'A' && c <= u'Z') ? static_cast<Char>(c + 32) : c; }

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Returns exactly -1, 0 or 1, decided by the first differing mapped unit. If one text is a prefix
// of the other, the shorter comes first.
template <Char (*Map)(Char)>
int CompareMapped(std::u16string_view a, std::u16string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    Char x = Map(a[i]), y = Map(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return Sign(static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

// The identity mapping, which makes CompareMapped case-sensitive.
Char Same(Char c) { return c; }

bool IsBlank(Char c) { return c <= u' '; }

}  // namespace

String UpperCase(std::u16string_view s) {
  String out(s);
  for (Char& c : out) c = AsciiUpper(c);
  return out;
}

String LowerCase(std::u16string_view s) {
  String out(s);
  for (Char& c : out) c = AsciiLower(c);
  return out;
}

int CompareStr(std::u16string_view a, std::u16string_view b) { return CompareMapped<Same>(a, b); }
// Folding to upper case also affects the order against punctuation: "a" comes before "_" here
// (0x41 < 0x5F), but after it in CompareStr (0x61 > 0x5F).
int CompareText(std::u16string_view a, std::u16string_view b) { return CompareMapped<AsciiUpper>(a, b); }
bool SameText(std::u16string_view a, std::u16string_view b) { return CompareText(a, b) == 0; }

Char AnsiUpperChar(Char c) {
  if (c < 0x80) return AsciiUpper(c);
  // 0xF7 is the division sign, which sits among the lower-case letters but has no case.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<Char>(c - 0x20);
  if (c == 0xFF) return 0x178;
  // In this block the two cases are neighbours. The excluded codes have no partner next to them.
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // The flag marks the two ranges where the even code is the lower-case one; elsewhere it is the
    // odd code. So 0x101 gives 0x100, and 0x13A gives 0x139.
    bool oddIsLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    bool lower = oddIsLower ? (c % 2 == 0) : (c % 2 == 1);
    return lower ? static_cast<Char>(c - 1) : c;
  }
  // 0x3C2, the final sigma, is left alone because 0x20 below it there is no letter.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<Char>(c - 0x20);
  if (c >= 0x430 && c <= 0x44F) return static_cast<Char>(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return static_cast<Char>(c - 0x50);
  if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<Char>(c - 0x20);
  return c;
}

Char AnsiLowerChar(Char c) {
  if (c < 0x80) return AsciiLower(c);
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<Char>(c + 0x20);
  // Must come before the range test below, which would take this even code for the upper case of
  // 0x179.
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    bool oddIsLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    bool upper = oddIsLower ? (c % 2 == 1) : (c % 2 == 0);
    return upper ? static_cast<Char>(c + 1) : c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return static_cast<Char>(c + 0x20);
  if (c >= 0x410 && c <= 0x42F) return static_cast<Char>(c + 0x20);
  if (c >= 0x400 && c <= 0x40F) return static_cast<Char>(c + 0x50);
  if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<Char>(c + 0x20);
  return c;
}

// Each unit maps to exactly one unit, so the length never changes.
String AnsiUpperCase(std::u16string_view s) {
  String out(s);
  for (Char& c : out) c = AnsiUpperChar(c);
  return out;
}

String AnsiLowerCase(std::u16string_view s) {
  String out(s);
  for (Char& c : out) c = AnsiLowerChar(c);
  return out;
}

int AnsiCompareStr(std::u16string_view a, std::u16string_view b) { return CompareMapped<Same>(a, b); }
int AnsiCompareText(std::u16string_view a, std::u16string_view b) { return CompareMapped<AnsiUpperChar>(a, b); }
bool AnsiSameText(std::u16string_view a, std::u16string_view b) { return AnsiCompareText(a, b) == 0; }

String Trim(std::u16string_view s) { return TrimRight(TrimLeft(s)); }

String TrimLeft(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return String(s.substr(i));
}

String TrimRight(std::u16string_view s) {
  size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return String(s.substr(0, n));
}

std::vector<String> SplitLines(std::u16string_view text) {
  std::vector<String> lines;
  size_t p = 0;
  while (p < text.size()) {
    // CR directly followed by LF is consumed as one line end, but LF followed by CR counts as two.
    // Two CR LF pairs in a row give an empty line between them.
    size_t start = p;
    while (p < text.size() && text[p] != u'\r' && text[p] != u'\n') ++p;
    lines.emplace_back(text.substr(start, p - start));
    if (p < text.size() && text[p] == u'\r') ++p;
    if (p < text.size() && text[p] == u'\n') ++p;
  }
  return lines;
}

String AnsiQuotedStr(std::u16string_view s, Char quote) {
  String out(1, quote);
  for (Char c : s) {
    out += c;
    // Doubling an inner quote lets the reader tell it from the closing one.
    if (c == quote) out += c;
  }
  out += quote;
  return out;
}

String AnsiExtractQuotedStr(std::u16string_view s, size_t& pos, Char quote) {
  String out;
  if (pos >= s.size() || s[pos] != quote) return out;
  ++pos;
  while (pos < s.size()) {
    if (s[pos] == quote) {
      // Two quotes in a row are one literal quote; a single one closes the text. For "a""b",c the
      // result is a"b and pos stops at the comma, index 6. If no closing quote follows, everything
      // to the end is taken.
      if (pos + 1 < s.size() && s[pos + 1] == quote) {
        out += quote;
        pos += 2;
        continue;
      }
      ++pos;
      break;
    }
    out += s[pos++];
  }
  return out;
}

// Without a NUL, find gives npos and substr returns the whole text. The result is a view into the
// caller's buffer.
std::u16string_view UpToNul(std::u16string_view s) { return s.substr(0, s.find(u'\0')); }

}  // namespace wz
