#pragma once
#include "platform/vcl/label.h"
#include "platform/vcl/win_control.h"

namespace wz {

// Moves Rect to the left edge of Area and places it vertically by the button style's vertical
// bits: at the top (BS_TOP), the bottom (BS_BOTTOM), or centred (BS_VCENTER or neither).
void PlaceByButtonStyle(TRect& Rect, const TRect& Area, uint32_t Style);

// The system's radio button (BS_AUTORADIOBUTTON): a circle and its caption. A click, or Space
// while it has the focus, checks it; checking one unchecks the radio buttons beside it (the same
// parent). Alignment taLeftJustify puts the caption left of the circle (BS_LEFTTEXT); WordWrap
// breaks the caption into lines (BS_MULTILINE).
class TRadioButton : public TWinControl {
  WZ_CLASS(TRadioButton, TWinControl)
public:
  explicit TRadioButton(TComponent* AOwner);

  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

  void Click() override;
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  String ReportText() const override { return Caption(); }

  static constexpr int kCircleSize = 13;

protected:
  void CreateParams(TCreateParams& Params) override;
  void PaintWindow(TCanvas& Canvas) override;
  void PaintNonClient(TCanvas&) override {}

private:
  void Notify();
  bool FChecked = false;
  bool FWordWrap = false;
  TAlignment FAlignment = TAlignment::taRightJustify;
  bool FMouseDown = false;
  bool FSpaceDown = false;
};

}  // namespace wz
