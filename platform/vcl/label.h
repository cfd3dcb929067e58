#pragma once
#include "platform/vcl/control.h"

namespace wz {

class TWinControl;

enum class TTextLayout { tlTop, tlCenter, tlBottom };

// A text without a window. Its accelerator ("&x") focuses FocusControl.
class TCustomLabel : public TGraphicControl {
  WZ_CLASS(TCustomLabel, TGraphicControl)
public:
  explicit TCustomLabel(TComponent* AOwner);
  TWinControl* FocusControl = nullptr;
  bool ShowAccelChar = true;
  bool WordWrap = false;
  bool Transparent = false;
  TAlignment Alignment = TAlignment::taLeftJustify;
  TTextLayout Layout = TTextLayout::tlTop;

  void WndProc(TMessage& Message) override;
  String ReportText() const override { return ShowAccelChar ? StripAccel() : Caption(); }

protected:
  void Paint() override;
  // The DrawText flags of the label's alignment, wrapping and accelerator settings.
  uint32_t DrawTextFlags() const;

private:
  String StripAccel() const;
};

class TLabel : public TCustomLabel {
  WZ_CLASS(TLabel, TCustomLabel)
public:
  using TCustomLabel::TCustomLabel;
};

}  // namespace wz
