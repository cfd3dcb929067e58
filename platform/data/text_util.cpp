/*
 * Compares and upper-cases names by folding only the letters a to z; other characters, accented
 * ones included, must match exactly.
 */
#include "platform/data/text_util.h"

namespace wz {

namespace {
Char Up(Char c) { return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c; }
}  // namespace

bool SameTextAscii(const String& a, const String& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Up(a[i]) != Up(b[i])) return false;
  return true;
}

String UpperAscii(String s) {
  for (auto& c : s) c = Up(c);
  return s;
}

}  // namespace wz
