#pragma once
#include "platform/rtl/string.h"
#include "platform/vcl/control.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

// The headless user's hands: key strokes and clicks posted into the message queue as the system
// would post them (Alt down, key down, key up, Alt up; button down, button up), to the window
// with the focus or under the pointer. They are handled by the next turn of the message loop.
class THeadlessInput {
public:
  // One key with its modifiers, to the focused window.
  static void KeyStroke(uint16_t Vk, TShiftState Shift = 0);
  // Types the text: ASCII through its keys, other characters as the input method's result (WM_CHAR).
  static void TypeText(const String& Text);
  // A left click at the middle of the control (or at a client point of it).
  static void Click(TControl* Control);
  static void ClickAt(TControl* Control, TPoint ClientPoint);
  // The pointer moved to the client point, no button held.
  static void MoveTo(TControl* Control, TPoint ClientPoint);
  // The left button pressed at From, the pointer moved half way and on to To, released there.
  static void DragAt(TControl* Control, TPoint From, TPoint To);
  // The right button, which opens the control's context menu.
  static void RightClickAt(TControl* Control, TPoint ClientPoint);
  // The wheel turned by Delta (120 a notch, positive away from the user), to the focused window.
  static void Wheel(int Delta, TShiftState Shift = 0);
};

}  // namespace wz
