#pragma once
#include "platform/vcl/gdi.h"

namespace wz {

// The states of the themed push-button element.
enum class TThemedButton {
  tbPushButtonNormal,
  tbPushButtonHot,
  tbPushButtonPressed,
  tbPushButtonDisabled,
  tbPushButtonDefaulted
};

// Draws the push button of the active style over Rect: its face, raised (sunken when pressed), a
// frame in the highlight colour when defaulted. Answers the content rectangle inside the frame.
TRect DrawPushButtonElement(TCanvas& Canvas, const TRect& Rect, TThemedButton State);
// Draws the radio-button element of the active style in Rect: a circle in the window colour with
// a dot when checked.
void DrawRadioButtonElement(TCanvas& Canvas, const TRect& Rect, bool Checked, bool Enabled);
// The caption colour the active style gives the element; false for the system style.
bool GetPushButtonTextColor(TThemedButton State, TColor& Color);

}  // namespace wz
