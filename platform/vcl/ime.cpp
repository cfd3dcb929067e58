/*
 * Remembers the input-method mode of each window and the one composition in progress, in a single
 * shared object. SetImeMode stores the mode and then notifies the window back end, while
 * TInputContexts::SetMode only stores it.
 */
#include "platform/vcl/ime.h"

#include "platform/vcl/window_backend.h"

namespace wz {

TInputContexts& TInputContexts::Instance() {
  static TInputContexts contexts;
  return contexts;
}

void TInputContexts::SetMode(HWND Wnd, TImeMode Mode) {
  if (Mode == TImeMode::imDontCare) return;
  FModes[Wnd] = Mode;
}

TImeMode TInputContexts::Mode(HWND Wnd) const {
  auto it = FModes.find(Wnd);
  return it == FModes.end() ? TImeMode::imDontCare : it->second;
}

bool TInputContexts::Open(HWND Wnd) const {
  TImeMode mode = Mode(Wnd);
  return mode != TImeMode::imDisable && mode != TImeMode::imClose;
}

// Answers a reference, so a window that is not composing gets a static empty string.
const String& TInputContexts::Composition(HWND Wnd) const {
  static const String none;
  return Wnd && Wnd == FComposing ? FText : none;
}

void TInputContexts::SetComposition(HWND Wnd, const String& Text, int Cursor) {
  // Empty text ends the composition: no window owns it afterwards.
  FComposing = Text.empty() ? 0 : Wnd;
  FText = Text;
  FCursor = Cursor;
}

void SetImeMode(HWND Wnd, TImeMode Mode) {
  if (!Wnd || Mode == TImeMode::imDontCare) return;
  TInputContexts::Instance().SetMode(Wnd, Mode);
  WindowBackend().ImeModeChanged(Wnd);
}

}  // namespace wz
