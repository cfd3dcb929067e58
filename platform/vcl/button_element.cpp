/*
 * Draws push buttons and radio buttons in the colours of the active style, which are looked up by
 * system colour index at each call, so a style change shows at the next paint. The functions keep
 * no state and put back the canvas tools they set themselves.
 */
#include "platform/vcl/button_element.h"

#include "platform/vcl/canvas.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/style_service.h"

namespace wz {

namespace {

// The indexes are those of the Win32 COLOR_ constants.
constexpr int kColorWindow = 5, kColorWindowText = 8, kColorHighlight = 13, kColorBtnFace = 15, kColorBtnShadow = 16,
              kColorGrayText = 17, kColorBtnText = 18, kColorBtnHighlight = 20;

TColor Styled(int Index) { return static_cast<TColor>(TStyleManager::GetSystemColor(Index)); }

}  // namespace

TRect DrawPushButtonElement(TCanvas& Canvas, const TRect& Rect, TThemedButton State) {
  TRect r = Rect;
  if (State == TThemedButton::tbPushButtonDefaulted)
    Frame3D(Canvas, r, Styled(kColorHighlight), Styled(kColorHighlight), 1);
  // Light above and dark below looks raised; the pressed state swaps the two.
  TColor light = Styled(kColorBtnHighlight), dark = Styled(kColorBtnShadow);
  if (State == TThemedButton::tbPushButtonPressed)
    Frame3D(Canvas, r, dark, light, 1);
  else
    Frame3D(Canvas, r, light, dark, 1);
  TColor face = Styled(kColorBtnFace);
  // A hot button shows a lighter face.
  if (State == TThemedButton::tbPushButtonHot)
    face = RGB((GetRValue(face) + GetRValue(light)) / 2, (GetGValue(face) + GetGValue(light)) / 2,
               (GetBValue(face) + GetBValue(light)) / 2);
  TBrush saved = Canvas.Brush;
  Canvas.Brush = TBrush{face, TBrushStyle::bsSolid};
  Canvas.FillRect(r);
  Canvas.Brush = saved;
  // Two pixels of padding: a normal 75 x 25 button at 0, 0 answers 3, 3, 72, 22, and a defaulted
  // one 4, 4, 71, 21.
  r.Inflate(-2, -2);
  return r;
}

void DrawRadioButtonElement(TCanvas& Canvas, const TRect& Rect, bool Checked, bool Enabled) {
  TPen pen = Canvas.Pen;
  TBrush brush = Canvas.Brush;
  Canvas.Pen = TPen{Styled(kColorBtnShadow)};
  Canvas.Brush = TBrush{Styled(Enabled ? kColorWindow : kColorBtnFace), TBrushStyle::bsSolid};
  Canvas.Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  if (Checked) {
    TColor dot = Styled(Enabled ? kColorWindowText : kColorGrayText);
    Canvas.Pen = TPen{dot};
    Canvas.Brush = TBrush{dot, TBrushStyle::bsSolid};
    // The dot is inset by 4: a 13 x 13 circle gets a 5 x 5 dot, and one of 8 pixels or less gets
    // none.
    Canvas.Ellipse(Rect.Left + 4, Rect.Top + 4, Rect.Right - 4, Rect.Bottom - 4);
  }
  Canvas.Pen = pen;
  Canvas.Brush = brush;
}

bool GetPushButtonTextColor(TThemedButton State, TColor& Color) {
  // Color is left untouched here, so the caller's own value stands.
  if (!TStyleManager::IsCustomStyleActive()) return false;
  Color = Styled(State == TThemedButton::tbPushButtonDisabled ? kColorGrayText : kColorBtnText);
  return true;
}

}  // namespace wz
