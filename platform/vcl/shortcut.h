#pragma once
#include <cstdint>

#include "platform/rtl/string.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

// A keyboard shortcut as the platform keeps it: the virtual-key code in the low byte, the shift
// flags in the high byte; 0 is none.
using TShortCut = uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

// Only Shift, Ctrl and Alt of the shift state take part.
TShortCut ShortCut(uint16_t Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, uint16_t& Key, TShiftState& Shift);
// The platform's text of a shortcut ("Ctrl+C", "Shift+F10", "Del"); empty for none.
String ShortCutToText(TShortCut ShortCut);

}  // namespace wz
