/*
 * Lets a frame hold controls and reports bounds changes through OnResize, except while loading.
 */
#include "platform/vcl/frame.h"

namespace wz {

TCustomFrame::TCustomFrame(TComponent* AOwner) : TScrollingWinControl(AOwner) { ControlStyle |= csAcceptsControls; }

void TCustomFrame::BoundsChanged() {
  TScrollingWinControl::BoundsChanged();
  if (OnResize && !IsLoading()) OnResize(this);
}

}  // namespace wz
