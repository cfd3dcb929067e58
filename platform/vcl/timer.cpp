/*
 * Each real change of the enabled state or interval goes through Update, which kills and resets
 * timer 1 on a hidden window; that window turns WM_TIMER into OnTimer.
 */
#include "platform/vcl/timer.h"

#include "platform/vcl/win_control.h"
#include "platform/vcl/window_manager.h"

namespace wz {

namespace {

class TTimerWindow : public TWinControl {
public:
  // No owner is passed, as the TTimer deletes the window itself.
  explicit TTimerWindow(TTimer* timer) : TWinControl(nullptr), timer_(timer) { SetVisible(false); }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_TIMER) {
      if (timer_->OnTimer) timer_->OnTimer(timer_);
      return;
    }
    TWinControl::WndProc(Message);
  }

private:
  TTimer* timer_;
};

}  // namespace

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FWindow(new TTimerWindow(this)) {}

TTimer::~TTimer() {
  // Cleared first so that Update just kills the timer, while the window still exists.
  FEnabled = false;
  Update();
  delete FWindow;
}

void TTimer::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  Update();
}

void TTimer::SetInterval(uint32_t v) {
  if (v == FInterval) return;
  FInterval = v;
  Update();
}

// The window timer runs while enabled with an interval; a tick without a handler does nothing.
void TTimer::Update() {
  HWND h = FWindow->Handle();
  KillTimer(h, 1);
  if (FEnabled && FInterval != 0) SetTimer(h, 1, FInterval);
}

}  // namespace wz
