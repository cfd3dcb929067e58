/*
 * Paints a captioned frame in layers: the edge first, then a background patch over it, then the
 * text, so that the edge does not run through the caption.
 */
#include "platform/vcl/group_box.h"

#include "platform/vcl/canvas.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"

namespace wz {

namespace {

const bool kRegistered = (RegisterStandardClasses(), true);

}  // namespace

void RegisterGroupBoxClasses() {
  TPropRegistrar<TCustomGroupBox>().Default(u"ParentColor", PropBool(true));
  RegisterClass(TGroupBox::StaticClass(), [](TComponent* o) { return new TGroupBox(o); });
}

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  (void)kRegistered;
  ControlStyle |= csAcceptsControls | csParentBackground;
  SetBounds(0, 0, 185, 105);
  SetParentColor(true);
}

void TCustomGroupBox::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Font = Font();
  int h = canvas.TextHeight(u"0");
  TRect frame = ClientRect();
  // With a text height of 16 the top edge lies at 8, halfway down the caption.
  frame.Top += h / 2;
  HDC dc = canvas.Handle();
  DrawEdge(dc, frame, EDGE_ETCHED, BF_RECT);
  if (Caption().empty()) return;
  TRect text{8, 0, 0, h};
  DrawText(dc, Caption(), text, DT_CALCRECT | DT_SINGLELINE);
  // The patch is wider than the text: a caption 40 pixels wide spans 8 to 48, and the fill covers
  // 7 to 50.
  text.Right += 2;
  text.Left -= 1;
  canvas.Brush = TBrush{Color(), TBrushStyle::bsSolid};
  canvas.FillRect(text);
  canvas.Brush.Style = TBrushStyle::bsClear;
  dc = canvas.Handle();
  SetTextColor(dc, Enabled() ? Font().Color() : clGrayText);
  text.Left += 1;
  DrawText(dc, Caption(), text, DT_SINGLELINE);
}

}  // namespace wz
