#pragma once
#include "platform/vcl/scrolling_win_control.h"

namespace wz {

// A frame: a window of controls designed once and placed on forms; it tells of its size changes.
class TCustomFrame : public TScrollingWinControl {
  WZ_CLASS(TCustomFrame, TScrollingWinControl)
public:
  explicit TCustomFrame(TComponent* AOwner);
  TNotifyEvent OnResize;

protected:
  void BoundsChanged() override;
};

class TFrame : public TCustomFrame {
  WZ_CLASS(TFrame, TCustomFrame)
public:
  using TCustomFrame::TCustomFrame;
};

}  // namespace wz
