#pragma once
#include "platform/vcl/radio_button.h"
#include "platform/vcl/style_service.h"

namespace wz {

enum class TVAlignment { VaTop, VaCenter, VaBottom };

// The in-house radio button: a caption with line breaks makes it a multi-line button whose text
// is placed by FVAlignment (at the top).
class TssRadioButton : public TRadioButton {
  WZ_CLASS(TssRadioButton, TRadioButton)
public:
  explicit TssRadioButton(TComponent* AOwner);

  String Caption() const { return Text(); }
  // A different caption recreates the window, so that the multi-line style follows it.
  void SetCaption(const String& Value);

protected:
  void CreateParams(TCreateParams& Params) override;

private:
  TVAlignment FVAlignment = TVAlignment::VaTop;
};

// Paints the in-house radio buttons while a custom style is active: the check mark and the
// caption each placed by the button's vertical style.
class TssRadioButtonStyleHook : public TStyleHook {
public:
  explicit TssRadioButtonStyleHook(TWinControl* Control) : TStyleHook(Control) {}
  bool HandleMessage(TMessage& Message) override;

protected:
  void Paint(TCanvas& Canvas);

private:
  // The style's own handling of a state change repaints the whole button without flicker only on
  // the newer common controls; older ones get the redraw switched off around it.
  bool NeedsQuietRedraw() const;
  bool FOldHighlighted = false;     // last highlight state of BM_SETSTATE
  bool FIsRedrawSuspended = false;  // the last WM_SETREDRAW switched redraw off
};

// A control's colour, and setting it together with the font colour of the label that names the
// control (a label whose FocusControl it is, beside it on the same parent).
TColor GetControlColor(TControl* Control);
void SetControlColorWithCaption(TControl* Control, TColor Value);

}  // namespace wz
