/*
 * Registers the panel's published properties and paints panels. Painting works from the outside
 * in: each frame step draws its rings and shrinks one shared rectangle, and the background and
 * caption take what is left. The setters store their value and ask for a repaint, and those for
 * the bevels and the border realign the child controls first.
 */
#include "platform/vcl/panel.h"

#include "platform/vcl/canvas.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"

namespace wz {

namespace {

// The comma expression runs the registration during static initialization and then yields true.
const bool kRegistered = (RegisterStandardClasses(), true);

}  // namespace

void RegisterPanelClasses() {
  // The setters cast the index of a name straight to TBevelCut, so the list must keep the enum's
  // order: bvRaised is index 2 in both.
  const std::vector<const char16_t*> kBevelNames{u"bvNone", u"bvLowered", u"bvRaised", u"bvSpace"};
  TPropRegistrar<TCustomPanel> p;
  p.Enum(
      u"BevelOuter", kBevelNames, [](TCustomPanel* c, int v) { c->SetBevelOuter(static_cast<TBevelCut>(v)); },
      [](const TCustomPanel* c) { return static_cast<int>(c->BevelOuter()); });
  p.Enum(
      u"BevelInner", kBevelNames, [](TCustomPanel* c, int v) { c->SetBevelInner(static_cast<TBevelCut>(v)); },
      [](const TCustomPanel* c) { return static_cast<int>(c->BevelInner()); });
  p.Int(
      u"BevelWidth", [](TCustomPanel* c, int v) { c->SetBevelWidth(v); },
      [](const TCustomPanel* c) { return c->BevelWidth(); });
  p.Int(
      u"BorderWidth", [](TCustomPanel* c, int v) { c->SetBorderWidth(v); },
      [](const TCustomPanel* c) { return c->BorderWidth(); });
  p.Enum(
      u"Alignment", {u"taLeftJustify", u"taRightJustify", u"taCenter"},
      [](TCustomPanel* c, int v) { c->SetAlignment(static_cast<TAlignment>(v)); },
      [](const TCustomPanel* c) { return static_cast<int>(c->Alignment()); });
  // Here too the order is the enum's, with the bottom before the centre.
  p.Enum(
      u"VerticalAlignment", {u"taAlignTop", u"taAlignBottom", u"taVerticalCenter"},
      [](TCustomPanel* c, int v) { c->SetVerticalAlignment(static_cast<TVerticalAlignment>(v)); },
      [](const TCustomPanel* c) { return static_cast<int>(c->VerticalAlignment()); });
  p.Bool(
      u"ShowCaption", [](TCustomPanel* c, bool v) { c->SetShowCaption(v); },
      [](const TCustomPanel* c) { return c->ShowCaption(); });
  p.Bool(
      u"ParentBackground", [](TCustomPanel* c, bool v) { c->SetParentBackground(v); },
      [](const TCustomPanel* c) { return c->ParentBackground(); });
  // These repeat the field initializers of the class and the colour set in the constructor; change
  // both places together.
  p.Defaults({{u"Color", TPropValue::OfIdent(u"clBtnFace")},
              {u"BevelOuter", TPropValue::OfIdent(u"bvRaised")},
              {u"BevelInner", TPropValue::OfIdent(u"bvNone")},
              {u"BevelWidth", TPropValue::OfInt(1)},
              {u"BorderWidth", TPropValue::OfInt(0)},
              {u"Alignment", TPropValue::OfIdent(u"taCenter")},
              {u"VerticalAlignment", TPropValue::OfIdent(u"taVerticalCenter")},
              {u"ShowCaption", PropBool(true)},
              {u"ParentBackground", PropBool(true)}});
  RegisterClass(TPanel::StaticClass(), [](TComponent* o) { return new TPanel(o); });
}

void Frame3D(TCanvas& Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
  // The rings are drawn with the canvas's own brush, so the caller's brush is put back at the end,
  // also when the loop stops early.
  TBrush saved = Canvas.Brush;
  for (; Width > 0; --Width) {
    TRect r = Rect;
    // A frame thicker than the rectangle stops when no room is left: a 4 by 4 rectangle takes two
    // rings, whatever the Width beyond that.
    if (r.IsEmpty()) break;
    Canvas.Brush = TBrush{TopColor, TBrushStyle::bsSolid};
    // Right and bottom edges are exclusive. In {0, 0, 10, 5} this row covers x 0 to 8, and x 9 is
    // left to the bottom colour.
    Canvas.FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1});
    Canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom - 1});
    Canvas.Brush = TBrush{BottomColor, TBrushStyle::bsSolid};
    Canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
    Canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
    Rect.Inflate(-1, -1);
  }
  Canvas.Brush = saved;
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  (void)kRegistered;
  // The csParentBackground bit matches the initial true of FParentBackground; SetParentBackground
  // keeps the two in step afterwards.
  ControlStyle |= csAcceptsControls | csOpaque | csParentBackground;
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
}

void TCustomPanel::SetBevelOuter(TBevelCut v) {
  FBevelOuter = v;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut v) {
  FBevelInner = v;
  Realign();
  Invalidate();
}

// One width serves both bevels. Zero or a negative value draws none, since Frame3D loops only
// while Width is above 0.
void TCustomPanel::SetBevelWidth(int v) {
  FBevelWidth = v;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderWidth(int v) {
  FBorderWidth = v;
  Realign();
  Invalidate();
}

// Moves only the caption, so the children need no realigning.
void TCustomPanel::SetAlignment(TAlignment v) {
  FAlignment = v;
  Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment v) {
  FVerticalAlignment = v;
  Invalidate();
}

void TCustomPanel::SetShowCaption(bool v) {
  FShowCaption = v;
  Invalidate();
}

void TCustomPanel::SetParentBackground(bool v) {
  FParentBackground = v;
  if (v)
    ControlStyle |= csParentBackground;
  else
    ControlStyle &= static_cast<TControlStyle>(~csParentBackground);
  Invalidate();
}

void TCustomPanel::DrawBevel(TCanvas& Canvas, TRect& Rect, TBevelCut Cut, TColor Highlight, TColor Shadow) const {
  if (Cut == TBevelCut::bvNone) return;
  bool lowered = Cut == TBevelCut::bvLowered;
  Frame3D(Canvas, Rect, lowered ? Shadow : Highlight, lowered ? Highlight : Shadow, FBevelWidth);
}

// The order of the steps fixes the layout, as each starts from the rectangle the last one left.
// With a bevel width of 1, a border of 3 and both bevels on, a client area of 185 by 41 shrinks to
// {5, 5, 180, 36} for the background and caption.
void TCustomPanel::Paint() {
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  DrawBevel(canvas, r, FBevelOuter, clBtnHighlight, clBtnShadow);
  // The same colour on both sides makes a plain band. The fill below covers only the inside of the
  // frame, so the border must be painted here.
  Frame3D(canvas, r, Color(), Color(), FBorderWidth);
  DrawBevel(canvas, r, FBevelInner, clBtnHighlight, clBtnShadow);
  canvas.Brush = TBrush{Color(), TBrushStyle::bsSolid};
  canvas.FillRect(r);
  if (!FShowCaption || Caption().empty()) return;
  // Clear only after the fill, which needs the solid brush; the caption then leaves the background
  // behind it alone.
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font = Font();
  // DrawText honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE.
  uint32_t flags = DT_EXPANDTABS | DT_SINGLELINE;
  flags |= FVerticalAlignment == TVerticalAlignment::taAlignTop      ? DT_TOP
           : FVerticalAlignment == TVerticalAlignment::taAlignBottom ? DT_BOTTOM
                                                                     : DT_VCENTER;
  flags |= FAlignment == TAlignment::taCenter         ? DT_CENTER
           : FAlignment == TAlignment::taRightJustify ? DT_RIGHT
                                                      : DT_LEFT;
  // Without DT_NOPREFIX an ampersand underlines the next character instead of being drawn.
  DrawText(canvas.Handle(), Caption(), r, flags);
}

}  // namespace wz
