/*
 * Paints a panel, picking the classic or the styled way afresh at each paint, and then fires the
 * paint event over the finished picture. Both ways work inwards on their own copy of the client
 * rectangle: outer bevel, border, inner bevel, background, caption. A static initialiser registers
 * the class and its published properties.
 */
#include "ui/controls/ss_panel.h"

#include "platform/vcl/canvas.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/style_service.h"

namespace wz {

namespace {

constexpr int kColorBtnFace = 15, kColorBtnShadow = 16, kColorBtnText = 18, kColorBtnHighlight = 20;

TColor StyleColor(int Index) { return static_cast<TColor>(TStyleManager::GetSystemColor(Index)); }

// Runs once during static initialisation; the True default has to match the initial value of
// FShowAccelChar.
const bool kRegistered = [] {
  TPropRegistrar<TssPanel> p;
  p.Bool(
      u"ShowAccelChar", [](TssPanel* c, bool v) { c->SetShowAccelChar(v); },
      [](const TssPanel* c) { return c->ShowAccelChar(); });
  p.Default(u"ShowAccelChar", PropBool(true));
  p.Event(u"OnPaint", &TssPanel::OnPaint);
  RegisterClass(TssPanel::StaticClass(), [](TComponent* o) { return new TssPanel(o); });
  return true;
}();

}  // namespace

TssPanel::TssPanel(TComponent* AOwner) : TCustomPanel(AOwner) { (void)kRegistered; }

void TssPanel::SetShowAccelChar(bool Value) {
  if (Value == FShowAccelChar) return;
  FShowAccelChar = Value;
  Invalidate();
}

uint32_t TssPanel::AlignmentFlags() const {
  uint32_t flags = Alignment() == TAlignment::taCenter         ? DT_CENTER
                   : Alignment() == TAlignment::taRightJustify ? DT_RIGHT
                                                               : DT_LEFT;
  // Without DT_NOPREFIX an "&" is swallowed and underlines the next character; with it the "&" is
  // drawn as it stands.
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  return flags;
}

void TssPanel::Paint() {
  TCanvas& canvas = Canvas();
  if (TStyleManager::IsCustomStyleActive())
    PaintStyled(canvas, ClientRect());
  else
    PaintClassic(canvas, ClientRect());
  if (OnPaint) OnPaint(this);
}

void TssPanel::PaintClassic(TCanvas& Canvas, TRect Rect) {
  DrawBevel(Canvas, Rect, BevelOuter(), clBtnHighlight, clBtnShadow);
  // The same colour for both edges gives a flat border, and Rect shrinks by BorderWidth on each
  // side.
  Frame3D(Canvas, Rect, Color(), Color(), BorderWidth());
  DrawBevel(Canvas, Rect, BevelInner(), clBtnHighlight, clBtnShadow);
  Canvas.Brush = TBrush{Color(), TBrushStyle::bsSolid};
  Canvas.FillRect(Rect);
  // One line high, centred by the height of "W"; ShowCaption and VerticalAlignment play no part.
  Canvas.Brush.Style = TBrushStyle::bsClear;
  Canvas.Font = Font();
  int h = Canvas.TextHeight(u"W");
  // With Rect from 2 to 30 and h = 14, Top becomes (32 - 14) / 2 = 9 and Bottom 23.
  Rect.Top = (Rect.Top + Rect.Bottom - h) / 2;
  Rect.Bottom = Rect.Top + h;
  DrawText(Canvas.Handle(), Caption(), Rect, DT_EXPANDTABS | DT_VCENTER | AlignmentFlags());
}

void TssPanel::PaintStyled(TCanvas& Canvas, TRect Rect) {
  // Without seClient the panel keeps its own colours even under a custom style.
  bool client = StyleElements() & seClient;
  TColor base = client ? StyleColor(kColorBtnFace) : Color();
  TColor highlight = client ? StyleColor(kColorBtnHighlight) : clBtnHighlight;
  TColor shadow = client ? StyleColor(kColorBtnShadow) : clBtnShadow;
  DrawBevel(Canvas, Rect, BevelOuter(), highlight, shadow);
  // The border is only left out of Rect here, not painted, so that the parent's background stays
  // visible in it.
  if (ControlStyle & csParentBackground)
    Rect.Inflate(-BorderWidth(), -BorderWidth());
  else
    Frame3D(Canvas, Rect, base, base, BorderWidth());
  DrawBevel(Canvas, Rect, BevelInner(), highlight, shadow);
  // The fill is skipped only if both hold; otherwise the panel has to cover its own area.
  if (!(ParentBackground() && client)) {
    Canvas.Brush = TBrush{base, TBrushStyle::bsSolid};
    Canvas.FillRect(Rect);
  }
  if (!ShowCaption() || Caption().empty()) return;
  uint32_t flags = DT_EXPANDTABS | DT_SINGLELINE | AlignmentFlags();
  flags |= VerticalAlignment() == TVerticalAlignment::taAlignTop      ? DT_TOP
           : VerticalAlignment() == TVerticalAlignment::taAlignBottom ? DT_BOTTOM
                                                                      : DT_VCENTER;
  // A clear brush keeps the text from painting a box over the background.
  Canvas.Brush.Style = TBrushStyle::bsClear;
  Canvas.Font = Font();
  if (StyleElements() & seFont) Canvas.Font.SetColor(StyleColor(kColorBtnText));
  DrawText(Canvas.Handle(), Caption(), Rect, flags);
}

}  // namespace wz
