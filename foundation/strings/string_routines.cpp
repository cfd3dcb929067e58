/*
 * Tolerant string helpers: out-of-range positions are clamped or give an empty result instead of
 * throwing. Positions are 1-based, so the code subtracts 1 before calling the standard string
 * methods, and a search result of 0 means not found. IsNumeric alone relies on PCRE2, through a
 * pattern compiled once and kept.
 */
#include "foundation/strings/string_routines.h"

// Must precede the include: it selects the 16-bit PCRE2 functions, which match char16_t text.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <memory>

#include "platform/rtl/string_utils.h"

namespace wz {

String CopyStr(std::u16string_view s, int index, int count) {
  if (s.empty() || count < 1) return String();
  if (index < 1) index = 1;
  // substr throws when the start lies beyond the end, so that case returns early.
  if (static_cast<size_t>(index) > s.size()) return String();
  return String(s.substr(index - 1, count));
}

void DeleteStr(String& s, int index, int count) {
  if (s.empty() || count < 1) return;
  if (index < 1) index = 1;
  if (static_cast<size_t>(index) > s.size()) return;
  s.erase(index - 1, count);
}

void InsertStr(std::u16string_view source, String& s, int index) {
  if (index < 1) index = 1;
  size_t at = static_cast<size_t>(index - 1);
  if (at > s.size()) at = s.size();
  s.insert(at, source);
}

int PosStr(std::u16string_view subStr, std::u16string_view s) {
  // find would report an empty text at offset 0, which would come out as position 1.
  if (subStr.empty()) return 0;
  size_t p = s.find(subStr);
  return p == std::u16string_view::npos ? 0 : static_cast<int>(p) + 1;
}

String ZenTrimLeft(std::u16string_view s) {
  // Trims again after each full-width space, because ordinary blanks may follow it.
  String r = TrimLeft(s);
  while (!r.empty() && r.front() == u'\u3000') r = TrimLeft(std::u16string_view(r).substr(1));
  return r;
}

String ZenTrimRight(std::u16string_view s) {
  String r = TrimRight(s);
  while (!r.empty() && r.back() == u'\u3000') {
    r.pop_back();
    r = TrimRight(r);
  }
  return r;
}

String ZenTrim(std::u16string_view s) { return ZenTrimRight(ZenTrimLeft(s)); }

String ReplaceAll(String& s, std::u16string_view oldText, std::u16string_view newText) {
  if (oldText.empty()) return s;
  String out;
  size_t from = 0;
  // Continues behind the match, so replacing "aa" by "b" in "aaa" gives "ba". The result grows in
  // out, leaving s unchanged during the search.
  for (size_t p; (p = s.find(oldText, from)) != String::npos; from = p + oldText.size()) {
    out.append(s, from, p - from);
    out += newText;
  }
  out.append(s, from, String::npos);
  s = out;
  return s;
}

String LookupStr(std::u16string_view key, std::span<const String> keys, std::span<const String> values) {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return i < values.size() ? values[i] : String();
  return String();
}

String ZeroPadIntToStr(int n, int digits) {
  // Widened first, because the smallest int has no positive counterpart in int.
  long long v = n;
  String t = AsciiToString(std::to_string(v < 0 ? -v : v));
  String r;
  // With 3 digits, 7 gives "007", 12345 gives "345" and -7 gives "-007": the sign is not counted.
  if (static_cast<int>(t.size()) < digits)
    r = String(digits - t.size(), u'0') + t;
  else if (digits > 0)
    r = t.substr(t.size() - digits);
  return n < 0 ? u"-" + r : r;
}

String BoolToStrTF(bool b) { return b ? u"True" : u"False"; }

bool StrToBoolTF(std::u16string_view s) { return AnsiCompareText(s, u"True") == 0; }

namespace {

struct CodeDeleter {
  void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct MatchDeleter {
  void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};

const pcre2_code* DigitsPattern() {
  // Compiled on the first call and freed at program end. A failed compile leaves null, and
  // IsNumeric then answers false for any text that is not empty.
  static const std::unique_ptr<pcre2_code, CodeDeleter> code([] {
    static const char16_t pattern[] = u"^[0-9]+$";
    int error = 0;
    PCRE2_SIZE offset = 0;
    // "$" only at the very end: a digit text followed by a line break is not numeric.
    return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, PCRE2_DOLLAR_ENDONLY, &error,
                         &offset, nullptr);
  }());
  return code.get();
}

}  // namespace

bool IsNumeric(std::u16string_view s) {
  // The pattern demands at least one digit, so empty text is accepted here.
  if (s.empty()) return true;
  const pcre2_code* code = DigitsPattern();
  if (!code) return false;
  std::unique_ptr<pcre2_match_data, MatchDeleter> match(pcre2_match_data_create_from_pattern(code, nullptr));
  if (!match) return false;
  int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), 0, 0, match.get(), nullptr);
  // Both no match and a matching error are negative, so either counts as not numeric.
  return rc >= 0;
}

}  // namespace wz
