/*
 * Packs a key and its modifiers into one 16-bit shortcut, unpacks it again and spells it as text.
 * The key is cut to its low byte in both directions, so it can't spill into the modifier flags.
 */
#include "platform/vcl/shortcut.h"

#include <string>

#include "platform/vcl/virtual_keys.h"

namespace wz {

// C with Ctrl gives 0x43 | 0x4000 = 0x4043.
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

namespace {

String KeyName(uint16_t key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return String(1, static_cast<char16_t>(key));
  // The function keys are numbered from VK_F1, so VK_F1 + 9 gives "F10".
  if (key >= VK_F1 && key <= VK_F12) return u"F" + FromUtf8(std::to_string(key - VK_F1 + 1));
  switch (key) {
    case VK_BACK: return u"BkSp";
    case VK_TAB: return u"Tab";
    case VK_ESCAPE: return u"Esc";
    case VK_RETURN: return u"Enter";
    case VK_SPACE: return u"Space";
    case VK_PRIOR: return u"PgUp";
    case VK_NEXT: return u"PgDn";
    case VK_END: return u"End";
    case VK_HOME: return u"Home";
    case VK_LEFT: return u"Left";
    case VK_UP: return u"Up";
    case VK_RIGHT: return u"Right";
    case VK_DOWN: return u"Down";
    case VK_INSERT: return u"Ins";
    case VK_DELETE: return u"Del";
    default: return String();
  }
}

}  // namespace

String ShortCutToText(TShortCut ShortCut) {
  String name = KeyName(ShortCut & 0xFF);
  // A key without a name yields no text at all, even with modifiers, rather than a bare "Ctrl+".
  if (name.empty()) return String();
  String text;
  if (ShortCut & scShift) text += u"Shift+";
  if (ShortCut & scCtrl) text += u"Ctrl+";
  if (ShortCut & scAlt) text += u"Alt+";
  return text + name;
}

}  // namespace wz
