#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "wzeinfo/exception.h"

namespace wz {

// String is UTF-16 (positions and lengths in code units); AnsiString holds CP932 bytes.
using String = std::u16string;
using AnsiString = std::string;
using Char = char16_t;

// UTF-8 at the edges that need it (Firebird, file names, what()). Invalid input becomes U+FFFD.
std::string ToUtf8(std::u16string_view s);
String FromUtf8(std::string_view s);

// CP932 ("ANSI") text; characters that CP932 cannot hold become '?'.
AnsiString ToAnsi(std::u16string_view s);
String FromAnsi(std::string_view s);
// The first byte of a CP932 double-byte character (what IsDBCSLeadByte answers on code page 932).
inline bool IsCp932LeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Plain ASCII literal helper for code that builds UTF-16 text from narrow constants.
String AsciiToString(std::string_view s);

}  // namespace wz
