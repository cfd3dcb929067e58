#pragma once
#include <span>
#include <string_view>

#include "platform/rtl/string.h"

namespace wz {

// Copy, delete, insert and search with tolerant bounds; positions are 1-based UTF-16 units.
String CopyStr(std::u16string_view s, int index, int count);
void DeleteStr(String& s, int index, int count);
void InsertStr(std::u16string_view source, String& s, int index);
int PosStr(std::u16string_view subStr, std::u16string_view s);

// Trims of U+0000-U+0020 and the full-width space U+3000 in any mix.
String ZenTrimLeft(std::u16string_view s);
String ZenTrimRight(std::u16string_view s);
String ZenTrim(std::u16string_view s);

// Every occurrence of oldText, left to right, inserted text never searched again; s gets the result.
String ReplaceAll(String& s, std::u16string_view oldText, std::u16string_view newText);

// values[i] for the first keys[i] equal to key (case-sensitive); '' when none.
String LookupStr(std::u16string_view key, std::span<const String> keys, std::span<const String> values);

// |n| left-padded with "0" to `digits` (a longer number keeps its last digits), "-" in front of a
// negative number.
String ZeroPadIntToStr(int n, int digits);

String BoolToStrTF(bool b);
bool StrToBoolTF(std::u16string_view s);

// True for an empty text or one made only of the digits 0-9.
bool IsNumeric(std::u16string_view s);

}  // namespace wz
