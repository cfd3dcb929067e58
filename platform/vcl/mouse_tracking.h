#pragma once
#include "platform/vcl/component.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

class TControl;

// What the system does with the pointer before a mouse message reaches its window: the cursor
// position follows it, WM_SETCURSOR lets the window under it (or a disabled one that holds it,
// with HTERROR) choose the cursor, a press in an inactive window asks it WM_MOUSEACTIVATE, and
// the control under the pointer changes with CM_MOUSELEAVE to the old one and CM_MOUSEENTER to
// the new one. WM_MOUSELEAVE (the pointer left our windows) leaves the control without a new one.
class TMouseTracker : public TComponent {
  WZ_CLASS(TMouseTracker, TComponent)
public:
  static TMouseTracker& Instance();
  // False when the message is spent (MA_ACTIVATEANDEAT, MA_NOACTIVATEANDEAT) or its window went.
  bool BeforeMouseMessage(HWND Wnd, const TMessage& Message);
  TControl* MouseControl() const { return FMouseControl; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TMouseTracker() : TComponent(nullptr) {}
  void SetMouseControl(TControl* Control);
  TControl* FMouseControl = nullptr;
};

}  // namespace wz
