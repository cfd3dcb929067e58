#pragma once
#include <cstdint>
#include <map>

#include "platform/rtl/string.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

// The platform's input-method modes, in its order.
enum class TImeMode : uint8_t {
  imDisable,
  imClose,
  imOpen,
  imDontCare,
  imSAlpha,
  imAlpha,
  imHira,
  imSKata,
  imKata,
  imChinese,
  imSHanguel,
  imHanguel
};

// The key an input method takes for itself (WM_KEYDOWN while it composes).
inline constexpr uint16_t VK_PROCESSKEY = 0xE5;

// The input-method state of this process's windows, in place of the system's input contexts:
// each window's mode and the text being composed in the focused one. The on-screen back end
// attaches the display's input method to the focused window by its mode; headless there is none.
class TInputContexts {
public:
  static TInputContexts& Instance();

  // imDontCare leaves the window as it is.
  void SetMode(HWND Wnd, TImeMode Mode);
  TImeMode Mode(HWND Wnd) const;
  // False after imDisable and imClose: keys go to the window, not to an input method.
  bool Open(HWND Wnd) const;

  // The text being composed (pre-edit) and the cursor in it, shown by the window that has it.
  const String& Composition(HWND Wnd) const;
  int CompositionCursor() const { return FCursor; }
  void SetComposition(HWND Wnd, const String& Text, int Cursor);

private:
  std::map<HWND, TImeMode> FModes;  // handles are never reused, so an old entry is harmless
  HWND FComposing = 0;
  String FText;
  int FCursor = 0;
};

// Applies an input-method mode to a window, as the platform's IME-mode routine does.
void SetImeMode(HWND Wnd, TImeMode Mode);

}  // namespace wz
