#pragma once
#include <string_view>

#include "platform/rtl/string.h"

namespace wz {

// Half-width (one display column) characters: U+0000-U+0080, a set of Latin-1 letters and
// signs, U+F8F0-U+F8F3 and the half-width katakana; everything else takes two columns.
bool IsHankaku(Char c);
int CharWidth(Char c);
int StrWidth(std::u16string_view s);
// The ANSI form of s consists of double-byte characters only (true for an empty s).
bool IsAllZenkaku(std::u16string_view s);
// The characters that lie wholly inside display columns from .. from + count - 1.
String CopyByWidth(std::u16string_view s, int from, int count);

}  // namespace wz
