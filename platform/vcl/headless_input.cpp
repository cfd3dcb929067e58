#include "platform/vcl/headless_input.h"

#include "platform/vcl/keyboard.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/win_control.h"
#include "platform/vcl/window_manager.h"

namespace wz {

namespace {

void PostKey(uint16_t vk, bool down, bool alt, bool ctrl = false) {
  intptr_t data = 1 | (alt ? KF_ALTDOWN_LPARAM : 0) | (down ? 0 : KF_UP_LPARAM);
  uint32_t msg = KeyMessageOf(vk, down, alt, ctrl);
  // Keyboard input goes to the window that has the focus when the loop takes it.
  TWindowManager::Instance().Post(0, TMessage{msg, vk, data, 0});
}

}  // namespace

void THeadlessInput::KeyStroke(uint16_t Vk, TShiftState Shift) {
  bool alt = Shift & ssAlt;
  // The modifiers are held in the keyboard state while the key goes down and up, as the
  // system's key state would say when the loop reads those messages.
  if (Shift & ssShift) PostKey(VK_SHIFT, true, alt);
  if (Shift & ssCtrl) PostKey(VK_CONTROL, true, alt);
  if (alt) PostKey(VK_MENU, true, true);
  PostKey(Vk, true, alt, Shift & ssCtrl);
  PostKey(Vk, false, alt, Shift & ssCtrl);
  if (alt) PostKey(VK_MENU, false, false);
  if (Shift & ssCtrl) PostKey(VK_CONTROL, false, false);
  if (Shift & ssShift) PostKey(VK_SHIFT, false, false);
}

void THeadlessInput::TypeText(const String& Text) {
  for (char16_t ch : Text) {
    TKeyStroke k = KeyOfChar(ch);
    if (k.Vk) {
      KeyStroke(k.Vk, k.Shift);
    } else {
      TWindowManager::Instance().Post(0, TMessage{WM_CHAR, ch, 1, 0});
    }
  }
}

void THeadlessInput::Click(TControl* Control) {
  if (!Control) return;
  ClickAt(Control, {Control->ClientWidth() / 2, Control->ClientHeight() / 2});
}

namespace {

// Windowless controls get the mouse through the window they sit on: its handle, and the point
// in its client coordinates.
HWND WindowAt(TControl* Control, TPoint& p) {
  TControl* c = Control;
  while (c && !dynamic_cast<TWinControl*>(c)) {
    p.X += c->Left();
    p.Y += c->Top();
    c = c->Parent();
  }
  auto* window = dynamic_cast<TWinControl*>(c);
  return window ? window->Handle() : 0;
}

void PostMouse(HWND h, uint32_t msg, uintptr_t keys, TPoint p) {
  TWindowManager::Instance().Post(
      h, TMessage{msg, keys, MakeLParam(static_cast<int16_t>(p.X), static_cast<int16_t>(p.Y)), 0});
}

void PostClick(TControl* Control, TPoint p, uint32_t Down, uint32_t Up, uintptr_t Keys) {
  if (HWND h = WindowAt(Control, p)) {
    PostMouse(h, Down, Keys, p);
    PostMouse(h, Up, 0, p);
  }
}

}  // namespace

void THeadlessInput::ClickAt(TControl* Control, TPoint ClientPoint) {
  PostClick(Control, ClientPoint, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
}

void THeadlessInput::MoveTo(TControl* Control, TPoint ClientPoint) {
  if (HWND h = WindowAt(Control, ClientPoint)) PostMouse(h, WM_MOUSEMOVE, 0, ClientPoint);
}

void THeadlessInput::DragAt(TControl* Control, TPoint From, TPoint To) {
  TPoint to = To;
  HWND h = WindowAt(Control, From);
  if (!h || !WindowAt(Control, to)) return;
  PostMouse(h, WM_LBUTTONDOWN, MK_LBUTTON, From);
  PostMouse(h, WM_MOUSEMOVE, MK_LBUTTON, {(From.X + to.X) / 2, (From.Y + to.Y) / 2});
  PostMouse(h, WM_MOUSEMOVE, MK_LBUTTON, to);
  PostMouse(h, WM_LBUTTONUP, 0, to);
}

void THeadlessInput::RightClickAt(TControl* Control, TPoint ClientPoint) {
  PostClick(Control, ClientPoint, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
}

void THeadlessInput::Wheel(int Delta, TShiftState Shift) {
  uintptr_t keys = (Shift & ssShift ? MK_SHIFT : 0) | (Shift & ssCtrl ? MK_CONTROL : 0);
  TPoint p;
  GetCursorPos(p);
  TWindowManager::Instance().Post(
      0, TMessage{WM_MOUSEWHEEL, MakeWParam(static_cast<uint16_t>(keys), static_cast<uint16_t>(Delta)),
                  MakeLParam(static_cast<int16_t>(p.X), static_cast<int16_t>(p.Y)), 0});
}

}  // namespace wz
