/*
 * Measures and cuts text by display columns, one or two per character. The widths all rest on
 * IsHankaku and are counted per UTF-16 unit, so a surrogate pair takes four columns; IsAllZenkaku
 * looks at the ANSI bytes instead.
 */
#include "foundation/strings/char_width.h"

#include "foundation/strings/ansi_bytes.h"

namespace wz {

bool IsHankaku(Char c) {
  if (c <= 0x80) return true;
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
  switch (c) {
    case 0xA1:
    case 0xA5:
    case 0xA6:
    case 0xA9:
    case 0xAA:
    case 0xAD:
    case 0xAE:
    case 0xB2:
    case 0xB3:
    case 0xB9:
    case 0xBA: return true;
    default: break;
  }
  return (c >= 0xF8F0 && c <= 0xF8F3) || (c >= 0xFF61 && c <= 0xFF9F);
}

int CharWidth(Char c) { return IsHankaku(c) ? 1 : 2; }

int StrWidth(std::u16string_view s) {
  int w = 0;
  for (Char c : s) w += CharWidth(c);
  return w;
}

bool IsAllZenkaku(std::u16string_view s) {
  AnsiString a = ToAnsi(s);
  for (size_t i = 0; i < a.size(); i += 2)
    if (!IsDbcsLead(static_cast<unsigned char>(a[i]))) return false;
  return true;
}

String CopyByWidth(std::u16string_view s, int from, int count) {
  if (from < 1) from = 1;
  String out;
  long w = 0;
  for (Char c : s) {
    long e = w + CharWidth(c);
    if (w + 1 >= from) {
      // w and e are the columns used before and after c. Three wide characters cut with from 2 and
      // count 4 yield only the second, in columns 3 and 4.
      if (e + 1 > static_cast<long>(from) + count) break;
      out += c;
    }
    w = e;
  }
  // A cut can split a surrogate pair; the stray half is dropped.
  if (!out.empty() && out.front() >= 0xDC00 && out.front() <= 0xDFFF) out.erase(0, 1);
  if (!out.empty() && out.back() >= 0xD800 && out.back() <= 0xDBFF) out.pop_back();
  return out;
}

}  // namespace wz
