/*
 * Converts half-width text to full width and katakana to hiragana, one UTF-16 unit at a time.
 * HanToZen first tries to join a kana with the sound mark after it, then falls back to converting
 * the single character, and copies whatever has no counterpart.
 */
#include "foundation/strings/kana_conversion.h"

namespace wz {

namespace {

// U+FF61 .. U+FF9F in order.
constexpr char16_t HalfKanaToFull[] =
    u"\u3002\u300C\u300D\u3001\u30FB"        // 。「」、・
    u"\u30F2\u30A1\u30A3\u30A5\u30A7\u30A9"  // ヲァィゥェォ
    u"\u30E3\u30E5\u30E7\u30C3\u30FC"        // ャュョッー
    u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"
    u"\u309B\u309C";  // ゛゜
// 63 characters and the terminating zero; a missing or extra kana would shift every later lookup.
static_assert(sizeof(HalfKanaToFull) / sizeof(char16_t) == 0xFF9F - 0xFF61 + 2);

// Apart from four punctuation marks, ASCII moves by a fixed offset: 0x41 becomes 0xFF21. U+007F
// has no counterpart and gives 0, so HanToZen keeps it.
Char FullOf(Char c) {
  if (c == 0x20) return 0x3000;
  if (c >= 0x21 && c <= 0x7E) {
    switch (c) {
      case 0x22: return 0x201D;
      case 0x27: return 0x2019;
      case 0x5C: return 0xFFE5;
      case 0x60: return 0x2018;
      default: return static_cast<Char>(c + 0xFEE0);
    }
  }
  if (c >= 0xFF61 && c <= 0xFF9F) return HalfKanaToFull[c - 0xFF61];
  return 0;
}

// The full-width voiced form of a half-width kana and mark; 0 when the pair has none.
Char VoicedOf(Char kana, Char mark) {
  // Plain and voiced kana alternate in Unicode, hence the step of 2. The small tsu at U+30C3
  // breaks the rhythm, so the run from U+FF82 needs its own base. The ha row has three forms per
  // kana, hence the step of 3.
  if (mark == 0xFF9E) {
    if (kana >= 0xFF76 && kana <= 0xFF7F) return static_cast<Char>(0x30AC + 2 * (kana - 0xFF76));  // ガ..ゾ
    if (kana >= 0xFF80 && kana <= 0xFF81) return static_cast<Char>(0x30C0 + 2 * (kana - 0xFF80));  // ダヂ
    if (kana >= 0xFF82 && kana <= 0xFF84) return static_cast<Char>(0x30C5 + 2 * (kana - 0xFF82));  // ヅデド
    if (kana >= 0xFF8A && kana <= 0xFF8E) return static_cast<Char>(0x30D0 + 3 * (kana - 0xFF8A));  // バ..ボ
    if (kana == 0xFF73) return 0x30F4;                                                             // ヴ
  } else if (mark == 0xFF9F) {
    if (kana >= 0xFF8A && kana <= 0xFF8E) return static_cast<Char>(0x30D1 + 3 * (kana - 0xFF8A));  // パ..ポ
  }
  return 0;
}

}  // namespace

bool IsHanConvertible(Char c) { return (c >= 0x20 && c <= 0x7F) || (c >= 0xFF61 && c <= 0xFF9F); }

bool IsHanVoicedPair(std::u16string_view s) {
  return s.size() >= 2 && (s[1] == 0xFF9E || s[1] == 0xFF9F) && s[0] >= 0xFF61 && s[0] <= 0xFF9F;
}

String HanToZen(std::u16string_view s) {
  String out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (i + 1 < s.size() && IsHanVoicedPair(s.substr(i))) {
      // A pair without a joined form falls through, and the kana and its mark are converted
      // separately: U+FF71 U+FF9E becomes U+30A2 U+309B.
      if (Char v = VoicedOf(s[i], s[i + 1])) {
        out += v;
        i += 2;
        continue;
      }
    }
    Char c = s[i];
    Char full = IsHanConvertible(c) ? FullOf(c) : 0;
    out += full ? full : c;
    ++i;
  }
  return out;
}

String KataToHira(std::u16string_view s) {
  String out;
  out.reserve(s.size());
  for (Char c : s) {
    if (c == 0x30F4) {
      out += u"\u3046\u309B";
    } else if (c >= 0x30A1 && c <= 0x30F3) {
      // Hiragana lie 0x60 below their katakana: U+30AB becomes U+304B.
      out += static_cast<Char>(c - 0x60);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace wz
