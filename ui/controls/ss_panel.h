#pragma once
#include "platform/vcl/panel.h"

namespace wz {

// The in-house panel: its own painting (bevels, border and background; without a custom style
// the caption is centred on one line by hand and drawn even with ShowCaption off), a switch for
// accelerator characters in the caption, and a paint event.
class TssPanel : public TCustomPanel {
  WZ_CLASS(TssPanel, TCustomPanel)
public:
  explicit TssPanel(TComponent* AOwner);

  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  // Fires at the end of every paint.
  TNotifyEvent OnPaint;

protected:
  void Paint() override;

private:
  void PaintClassic(TCanvas& Canvas, TRect Rect);
  void PaintStyled(TCanvas& Canvas, TRect Rect);
  uint32_t AlignmentFlags() const;
  bool FShowAccelChar = true;
};

}  // namespace wz
