#include "platform/vcl/mouse_tracking.h"

#include "platform/vcl/cursors.h"
#include "platform/vcl/win_control.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"

namespace wz {

namespace {

bool IsPress(uint32_t msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN || msg == 0x0206 || msg == 0x0207 ||
         msg == 0x0209;  // right double click, middle button down and double click
}

}  // namespace

TMouseTracker& TMouseTracker::Instance() {
  static TMouseTracker* tracker = new TMouseTracker;  // outlives every control
  return *tracker;
}

void TMouseTracker::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FMouseControl) FMouseControl = nullptr;
}

void TMouseTracker::SetMouseControl(TControl* Control) {
  if (Control == FMouseControl) return;
  TControl* old = FMouseControl;
  FMouseControl = Control;
  if (Control) FreeNotification(Control);
  if (old) old->Perform(CM_MOUSELEAVE);
  if (Control && Control == FMouseControl) Control->Perform(CM_MOUSEENTER);
}

bool TMouseTracker::BeforeMouseMessage(HWND Wnd, const TMessage& Message) {
  TWindowManager& wm = TWindowManager::Instance();
  TWinControl* w = wm.Find(Wnd);
  if (!w) return false;
  uint32_t msg = Message.Msg;
  if (msg == WM_MOUSELEAVE) {
    SetMouseControl(nullptr);
    return false;
  }
  TPoint client{LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
  if (msg != WM_MOUSEWHEEL) {  // the wheel's point is on the screen already
    TPoint screen = w->ClientToScreen(client);
    SetCursorPos(screen.X, screen.Y);
  }
  // A disabled window holds the pointer for everything inside it: it chooses the cursor, and
  // the windows inside get no mouse input.
  TWinControl* holder = w;
  for (TWinControl* c = w; c; c = c->Parent())
    if (!c->Enabled()) holder = c;
  bool disabled = !holder->Enabled();
  if (!GetCapture()) {
    SendMessage(holder->Handle(), WM_SETCURSOR, holder->Handle(),
                MakeLParam(static_cast<int16_t>(disabled ? HTERROR : HTCLIENT), msg));
    if (wm.Find(Wnd) != w) return false;
  }
  // A press asks every window but the active one, so a child window hears of each click on it
  // even in the active window (an edit tells a click from a Tab that way).
  if (IsPress(msg) && !disabled && Wnd != GetActiveWindow()) {
    TWinControl* top = w;
    while (top->Parent()) top = top->Parent();
    if (IsWindowEnabled(top->Handle())) {
      bool topActive = top->Handle() == GetActiveWindow();
      intptr_t answer = SendMessage(Wnd, WM_MOUSEACTIVATE, top->Handle(), MakeLParam(HTCLIENT, msg));
      if (wm.Find(Wnd) != w) return false;
      bool activate = answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT;
      if (!topActive && activate && !(top->WindowExStyle() & WS_EX_NOACTIVATE)) SetActiveWindow(top->Handle());
      if (wm.Find(Wnd) != w) return false;
      if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return false;
    }
  }
  // The control under the pointer: the window, or its windowless child there.
  TControl* under = nullptr;
  if (msg == WM_MOUSEWHEEL || w->ClientRect().Contains(client)) {
    under = w;
    if (TControl* child = w->ControlAtPos(client, true); child && !dynamic_cast<TWinControl*>(child)) under = child;
  } else if (TPoint p; GetCursorPos(p)) {
    under = wm.Find(WindowFromPoint(p));
  }
  SetMouseControl(under);
  return !disabled && wm.Find(Wnd) == w;
}

}  // namespace wz
