#pragma once
#include <string_view>

#include "platform/rtl/string.h"

namespace wz {

// Text of a file's bytes as the platform's text readers take it: a byte-order mark selects UTF-8,
// UTF-16 little-endian or UTF-16 big-endian (the mark itself is dropped); without one the bytes
// are ANSI (CP932).
String DecodeTextBytes(std::string_view bytes);

}  // namespace wz
