#pragma once
#include <string_view>

#include "platform/rtl/string.h"

namespace wz {

// U+0020-U+007F and the half-width katakana U+FF61-U+FF9F.
bool IsHanConvertible(Char c);
// s starts with a half-width katakana followed by a half-width (semi-)voiced mark.
bool IsHanVoicedPair(std::u16string_view s);
// Half-width characters to full width; a kana with a voiced mark becomes one character where
// such a character exists.
String HanToZen(std::u16string_view s);
// Full-width katakana to hiragana; U+30F4 becomes U+3046 U+309B.
String KataToHira(std::u16string_view s);

}  // namespace wz
