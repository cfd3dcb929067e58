#pragma once
#include "platform/vcl/control.h"

namespace wz {

class TWinControl;

// A text without a window. Its accelerator ("&x") focuses FocusControl.
class TCustomLabel : public TGraphicControl {
  WZ_CLASS(TCustomLabel, TGraphicControl)
public:
  explicit TCustomLabel(TComponent* AOwner);
  TWinControl* FocusControl = nullptr;
  bool ShowAccelChar = true;
  bool WordWrap = false;
  bool Transparent = false;

  void WndProc(TMessage& Message) override;
  String ReportText() const override { return ShowAccelChar ? StripAccel() : Caption(); }

private:
  String StripAccel() const;
};

class TLabel : public TCustomLabel {
  WZ_CLASS(TLabel, TCustomLabel)
public:
  using TCustomLabel::TCustomLabel;
};

}  // namespace wz
