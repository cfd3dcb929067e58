#include "platform/vcl/shortcut.h"

namespace wz {

TShortCut ShortCut(uint16_t Key, TShiftState Shift) {
  TShortCut sc = Key & 0xFF;
  if (Shift & ssShift) sc |= scShift;
  if (Shift & ssCtrl) sc |= scCtrl;
  if (Shift & ssAlt) sc |= scAlt;
  return sc;
}

void ShortCutToKey(TShortCut ShortCut, uint16_t& Key, TShiftState& Shift) {
  Key = ShortCut & 0xFF;
  Shift = 0;
  if (ShortCut & scShift) Shift |= ssShift;
  if (ShortCut & scCtrl) Shift |= ssCtrl;
  if (ShortCut & scAlt) Shift |= ssAlt;
}

}  // namespace wz
