#pragma once
#include "platform/vcl/component.h"

namespace wz {

class TWinControl;

// A component that calls OnTimer every Interval milliseconds of the tick clock while Enabled,
// through a window timer of a hidden window of its own.
class TTimer : public TComponent {
  WZ_CLASS(TTimer, TComponent)
public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t v);
  TNotifyEvent OnTimer;

private:
  void Update();
  TWinControl* FWindow;
  bool FEnabled = true;
  uint32_t FInterval = 1000;
};

}  // namespace wz
