#pragma once
#include "platform/rtl/string.h"

namespace wz {

// Older programs stored company marks, Roman numerals, unit symbols and a few mathematical signs
// under codes that CP932 leaves unassigned or gives to the plain JIS sign; each becomes the code of
// the same symbol in the NEC special-character row, so that the text shows right after conversion.
AnsiString ConvertSpecialSymbols(const AnsiString& text);

}  // namespace wz
