/*
 * Shows a one-line or multi-line message with an optional icon, and an optional strip with a
 * picture at its left edge. The bar's caption lives in a child label, and an icon is shown only
 * while there is a caption, so the requested type is kept apart from the shown one. Setters change
 * the state first and then ask for a layout, which SetBounds carries out: sizes of the children,
 * then vertical places, then horizontal ones. The strip is coloured like the bar's surroundings.
 * An icon reloads its own bitmap when the form's zoom crosses a threshold.
 */
#include "ui/dialogs/aa_msg_bar.h"

#include <algorithm>

#include "platform/vcl/form.h"
#include "platform/vcl/group_box.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/style_service.h"
#include "ui/dialogs/vor_resources.h"
#include "ui/forms/page_control.h"

namespace wz {

namespace {

// By TssMsgIconImageType: the normal and the large bitmap.
constexpr const char16_t* kBitmapNames[4][2] = {{u"", u""},
                                                {u"SSMSGBARHEART", u"SSMSGBARHEART2"},
                                                {u"SSMSGBARSPADE", u"SSMSGBARSPADE2"},
                                                {u"SSMSGBARDORIL", u"SSMSGBARDORIL2"}};

// The label's top moves down by one where the free height around it is odd.
int OddHeightCorrected(int Top, int BarHeight, int LabelHeight) {
  // A bar of 25 and a label of 12 leave 13, so a top of 6 becomes 7. A label taller than the bar
  // gives a remainder of 0 or -1 and is not moved.
  return (BarHeight - LabelHeight) % 2 == 1 ? Top + 1 : Top;
}

const bool kRegistered = [] {
  RegisterStandardClasses();  // the panel's rules first
  using B = TaaMessageBar;
  TPropRegistrar<B> p;
  p.Enum(
      u"ImageType", {u"itNone", u"itHeart", u"itSpade"},
      [](B* b, int v) { b->SetImageType(static_cast<TssMsgBarImageType>(v)); },
      [](const B* b) { return static_cast<int>(b->ImageType()); });
  p.Text(
      u"Caption", [](B* b, const String& v) { b->SetCaption(v); }, [](const B* b) { return b->Caption(); });
  p.Bool(
      u"Ctl3D", [](B* b, bool v) { b->SetCtl3D(v); }, [](const B* b) { return b->Ctl3D(); });  // always written
  p.Bool(
      u"DorilDown", [](B* b, bool v) { b->SetDorilDown(v); }, [](const B* b) { return b->DorilDown(); });
  // Color, StyleElements, ParentFont and TabStop repeat what the constructor sets, so the two
  // places have to change together.
  p.Defaults({{u"ImageType", TPropValue::OfIdent(u"itNone")},
              {u"Caption", TPropValue::OfText(String())},
              {u"Color", TPropValue::OfIdent(u"clWindow")},
              {u"DorilDown", PropBool(false)},
              {u"StyleElements", TPropValue::OfSet({})},
              {u"ParentColor", PropBool(false)},
              {u"ParentFont", PropBool(true)},
              {u"TabStop", PropBool(false)}});
  // The bar draws its own frame: the panel's settings are not its published ones.
  for (const char16_t* name : {u"BevelOuter", u"BevelInner", u"BevelWidth", u"BorderWidth", u"Alignment",
                               u"VerticalAlignment", u"ShowCaption", u"ParentBackground"})
    p.NeverStored(name);
  RegisterClass(B::StaticClass(), [](TComponent* o) { return new B(o); });
  return true;
}();

}  // namespace

TaaMessageIcon::TaaMessageIcon(TComponent* AOwner) : TssImage(AOwner) {
  SetTransparent(true);
  LoadVorBitmap();
}

void TaaMessageIcon::SetImageType(TssMsgIconImageType v) {
  if (v == FImageType) return;
  FImageType = v;
  LoadVorBitmap();
}

bool TaaMessageIcon::LoadVorBitmap() {
  // Cleared first, so that a type without a bitmap or a failed load leaves an empty picture and
  // not the previous one.
  Picture().Clear();
  if (FImageType == TssMsgIconImageType::miitNone) return false;
  // The second index picks the size: a heart with FUXGAScale set loads SSMSGBARHEART2.
  std::unique_ptr<TBitmap> bitmap = LoadResourceBitmap(kBitmapNames[static_cast<int>(FImageType)][FUXGAScale ? 1 : 0]);
  if (!bitmap) return false;
  Picture().Assign(*bitmap);
  return true;
}

void TaaMessageIcon::ChangeScale(int M, int D) {
  TssImage::ChangeScale(M, D);
  // The zoom engine scales from the design width 800 by (target width, 800) and back by
  // (800, current width): M is the width zoomed to.
  if ((M >= 1600) != FUXGAScale) {
    // Set before loading, since LoadVorBitmap chooses the size by it. Zooming to 1600 loads the
    // large bitmap and zooming back to 800 the normal one; steps on the same side of the limit
    // load nothing.
    FUXGAScale = M >= 1600;
    LoadVorBitmap();
  }
}

TaaMessageBar::TaaMessageBar(TComponent* AOwner) : TCustomPanel(AOwner) {
  (void)kRegistered;
  // All four children exist before the first setter runs, but get their parents further down.
  // Invalidate and SetBounds test for those parents and leave the layout out until then.
  mbMessageLabel = new TssLabel(this);
  mbBitmapImage = new TaaMessageIcon(this);
  mbDorilPanel = new TssPanel(this);
  mbDorilDownImage = new TaaMessageIcon(this);
  // Qualified, because the bar's own SetCaption writes to the label and not to the panel.
  TCustomPanel::SetCaption(u" ");
  SetColor(clWindow);
  SetParentFont(true);
  SetTabStop(false);
  SetBevelWidth(1);
  SetBevelInner(TBevelCut::bvLowered);
  SetBevelOuter(TBevelCut::bvLowered);
  SetStyleElements(0);

  mbMessageLabel->SetParent(this);
  // Messages show an "&" as it stands.
  mbMessageLabel->ShowAccelChar = false;
  mbMessageLabel->SetParentColor(true);
  mbMessageLabel->SetParentFont(true);
  mbMessageLabel->SetAutoSize(true);
  mbMessageLabel->SetLeft(2 * BevelWidth());

  mbBitmapImage->SetParent(this);
  mbBitmapImage->SetAutoSize(false);
  mbBitmapImage->SetBounds(2 * BevelWidth(), 0, 0, 0);

  mbDorilPanel->SetParent(this);
  mbDorilPanel->SetBevelOuter(TBevelCut::bvRaised);
  mbDorilPanel->SetBevelInner(TBevelCut::bvNone);
  mbDorilPanel->SetBevelWidth(2);
  mbDorilPanel->SetBounds(0, 0, 0, 0);
  mbDorilPanel->SetStyleElements(0);
  // The handler holds a plain pointer to the bar, which is sound because the bar deletes the strip
  // in its destructor.
  mbDorilPanel->OnPaint = [this](TObject*) { PaintDorilBackground(); };

  // The picture is a child of the strip, so its position counts from the strip's corner and not
  // from the bar's.
  mbDorilDownImage->SetParent(mbDorilPanel);
  mbDorilDownImage->SetAutoSize(false);
  mbDorilDownImage->SetBounds(0, 0, 0, 0);
  SetCaption(String());
}

TaaMessageBar::~TaaMessageBar() {
  // The children go before the panel, so that no layout runs on half a bar.
  SetComponentState(csDestroying, true);
  delete mbMessageLabel;
  delete mbBitmapImage;
  // The picture goes before the strip that is its parent.
  delete mbDorilDownImage;
  delete mbDorilPanel;
}

void TaaMessageBar::SizeIcon(TaaMessageIcon* Icon, bool Loaded) {
  Icon->SetAutoSize(Loaded);
  // The position stays and only the size drops to zero; ArrangeBarHorizontally takes a width of 0
  // as no icon.
  if (!Loaded) Icon->SetBounds(Icon->Left(), Icon->Top(), 0, 0);
}

void TaaMessageBar::SetCaption(const String& Value) {
  if (Value == mbMessageLabel->Caption()) return;
  mbMessageLabel->SetCaption(Value);
  // Runs after the label has its text, because whether the caption is empty decides if the
  // remembered icon shows.
  SetImageType(FSvImageType);
  Relayout();
}

void TaaMessageBar::SetImageType(TssMsgBarImageType Value) {
  // The request is kept even while it can't be shown: itHeart set on an empty bar stays hidden,
  // and the next non-empty caption brings the heart up.
  FSvImageType = Value;
  const TssMsgBarImageType shown = Caption().empty() ? TssMsgBarImageType::itNone : Value;
  if (shown == FImageType) return;
  FImageType = shown;
  static constexpr TssMsgIconImageType kIcon[] = {TssMsgIconImageType::miitNone, TssMsgIconImageType::miitHeart,
                                                  TssMsgIconImageType::miitSpade};
  mbBitmapImage->SetImageType(kIcon[static_cast<int>(shown)]);
  // Called for its result, which SetImageType does not return.
  const bool loaded = mbBitmapImage->LoadVorBitmap();
  if (shown == TssMsgBarImageType::itNone) return;
  SizeIcon(mbBitmapImage, loaded);
  if (loaded) Relayout();
}

void TaaMessageBar::SetDorilDown(bool Value) {
  if (Value == FDorilDown) return;
  FDorilDown = Value;
  // The picture is the same for both values; it is FDorilDown that later gives the strip its width
  // or takes it away.
  mbDorilDownImage->SetImageType(TssMsgIconImageType::miitDoril);
  const bool loaded = mbDorilDownImage->LoadVorBitmap();
  if (FImageType == TssMsgBarImageType::itNone) return;
  SizeIcon(mbDorilDownImage, loaded);
  if (loaded) Relayout();
}

void TaaMessageBar::SetCtl3D(bool Value) {
  if (Value == FCtl3D) return;
  // Stored before the layout, which adds room for the bevels only in the 3D look.
  FCtl3D = Value;
  SetBevelInner(Value ? TBevelCut::bvLowered : TBevelCut::bvNone);
  SetBevelOuter(Value ? TBevelCut::bvLowered : TBevelCut::bvNone);
  mbDorilPanel->SetBevelOuter(Value ? TBevelCut::bvRaised : TBevelCut::bvNone);
  Relayout();
}

void TaaMessageBar::Clear() {
  SetCaption(String());
  // Also forgets the remembered type; with the caption alone emptied, the next message would bring
  // the old icon back.
  SetImageType(TssMsgBarImageType::itNone);
  SetDorilDown(false);
}

void TaaMessageBar::Loaded() {
  TCustomPanel::Loaded();
  // Lays the bar out once more when all its properties have been read.
  Relayout();
}

// The label shows the bar's style font and the strip its style client; whatever else the children
// were given stays.
void TaaMessageBar::UpdateStyleElements() {
  TCustomPanel::UpdateStyleElements();
  auto pass = [this](TControl* Child, TStyleElements Element) {
    // Clears just the one element in the child and then copies the bar's setting for it, so the
    // child's other bits survive.
    const TStyleElements others = Child->StyleElements() & static_cast<TStyleElements>(~Element);
    Child->SetStyleElements(others | (StyleElements() & Element));
  };
  pass(mbMessageLabel, seFont);
  pass(mbDorilPanel, seClient);
}

void TaaMessageBar::WndProc(TMessage& Message) {
  // A styled client is painted whole by the style: erasing first would only flicker.
  if (Message.Msg == WM_ERASEBKGND && TStyleManager::IsCustomStyleActive() && (StyleElements() & seClient) &&
      !ParentBackground()) {
    // A result of 1 tells the system that the background has been dealt with.
    Message.Result = 1;
    return;
  }
  TCustomPanel::WndProc(Message);
  // After the inherited handling, which passes the new font on to the label, so that the layout
  // measures the new text height.
  if (Message.Msg == CM_FONTCHANGED && !IsDestroying()) Relayout();
}

void TaaMessageBar::Invalidate() {
  TCustomPanel::Invalidate();
  // May be reached while the bar is being built or torn down, hence the tests before the strip is
  // touched.
  if (mbDorilPanel && !IsDestroying() && mbDorilPanel->Parent() == this) ApplyContainerColor();
}

void TaaMessageBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TCustomPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
  // The inherited bounds are already set at this point; only the layout waits until all the
  // children are in place.
  if (IsDestroying() || !mbDorilDownImage || mbBitmapImage->Parent() != this ||
      mbDorilDownImage->Parent() != mbDorilPanel || mbDorilPanel->Parent() != this)
    return;
  // Label and pictures get their sizes first, since the placing below reads their heights and
  // widths.
  mbMessageLabel->SetAutoSize(true);
  SizeIcon(mbBitmapImage, FImageType != TssMsgBarImageType::itNone && !mbBitmapImage->Picture().Empty());
  SizeIcon(mbDorilDownImage, FDorilDown && !mbDorilDownImage->Picture().Empty());
  const String caption = Caption();
  // Lines are counted by carriage returns, so the count is at least 1 and the division holds. Two
  // lines in a label 30 high give a line height of 15.
  const int lines = 1 + static_cast<int>(std::count(caption.begin(), caption.end(), u'\r'));
  const int lineHeight = mbMessageLabel->Height() / lines;
  PlaceIconVertically(lineHeight);
  // Both calls set the label's top, so the value from this second one stands.
  PlaceDorilVertically(lineHeight);
  ArrangeBarHorizontally();
}

void TaaMessageBar::PlaceIconVertically(int LineHeight) {
  const int h = Height(), t = mbMessageLabel->Height(), i = mbBitmapImage->Height();
  // How far an icon centred on the first text line rises above it: an icon of 21 on a line of 15
  // gives 3.
  const int o = LineHeight <= i ? (i - LineHeight) / 2 : 0;
  if (i < t + o) {
    // Text and overhang are centred as one block. With h = 40, t = 30 and o = 3 the label's top is
    // 3 + 3 = 6 and the icon's 3, so both the icon and the first line have their middle at 13.5.
    const int top = OddHeightCorrected((h - (t + o)) / 2 + o, h, t);
    mbMessageLabel->SetTop(top);
    mbBitmapImage->SetTop(o != 0 ? top - o : (LineHeight - i) / 2 + top);
  } else {
    // The icon is at least as high as the block and is centred by itself. With h = 40, i = 21 and
    // one line of 15 it starts at 9, and the label at 12, moved to 13 for the odd rest of 25.
    mbBitmapImage->SetTop((h - i) / 2);
    mbMessageLabel->SetTop(OddHeightCorrected((h - LineHeight) / 2, h, t));
  }
}

void TaaMessageBar::PlaceDorilVertically(int LineHeight) {
  const int h = Height(), t = mbMessageLabel->Height(), d = mbDorilDownImage->Height();
  const int sw = mbDorilPanel->BevelWidth();
  // Only without a bar icon does the strip picture's overhang count; beside an icon, o stays 0.
  const bool alone = FImageType == TssMsgBarImageType::itNone && FDorilDown;
  const int o = alone && LineHeight <= d ? (d - LineHeight) / 2 : 0;
  // The strip picture lives inside the raised strip, whose top is -BevelWidth.
  if (d < t + o) {
    const int top = OddHeightCorrected((h - (t + o)) / 2 + o, h, t);
    mbMessageLabel->SetTop(top);
    // Adding sw turns a top counted from the bar into one counted from the strip: 10 becomes 12 at
    // a bevel width of 2.
    mbDorilDownImage->SetTop((o != 0 ? top - o : (LineHeight - d) / 2 + top) + sw);
  } else {
    mbDorilDownImage->SetTop((h - d) / 2 + sw);
    mbMessageLabel->SetTop(OddHeightCorrected((h - LineHeight) / 2, h, t));
  }
}

void TaaMessageBar::ArrangeBarHorizontally() {
  const int bw = BevelWidth(), sw = mbDorilPanel->BevelWidth();
  ApplyContainerColor();
  int stripWidth = 0;
  // A picture 20 wide gives 22, or 24 in the 3D look with a bevel width of 1. With the strip up
  // the width stays 0 and it disappears.
  if (FDorilDown) stripWidth = mbDorilDownImage->Width() + 2 + (FCtl3D ? 2 * bw : 0);
  // The strip starts outside the bar and is taller by sw at both ends, so its left, top and bottom
  // edges are cut off and only the right edge shows.
  mbDorilPanel->SetBounds(-sw, -sw, stripWidth, Height() + 2 * sw);
  if (FDorilDown) {
    mbDorilDownImage->SetLeft(sw - 1);
    // Two pixels beyond the strip's right edge: a strip of 24 starting at -2 ends at 22, and the
    // icon begins at 24.
    mbBitmapImage->SetLeft(stripWidth + 2 - sw);
  } else {
    mbDorilDownImage->SetLeft(0);
    mbBitmapImage->SetLeft(FCtl3D ? 2 * bw + 2 : 2);
  }
  const int front = mbBitmapImage->Left();
  // An icon at 24 that is 16 wide puts the label at 44, four pixels after it; without an icon the
  // label starts two pixels after the empty place.
  mbMessageLabel->SetLeft(mbBitmapImage->Width() == 0 ? front + 2 : front + mbBitmapImage->Width() + 4);
}

// The strip shows what lies around the bar: the colour of a form, panel, group box or tab
// control, or of the page control a tab sheet belongs to; elsewhere the bar's own.
void TaaMessageBar::ApplyContainerColor() {
  TWinControl* parent = Parent();
  // Also the result without a parent, since each cast of a null pointer gives null.
  TColor colour = Color();
  if (dynamic_cast<TCustomForm*>(parent) || dynamic_cast<TCustomPanel*>(parent) ||
      dynamic_cast<TCustomGroupBox*>(parent) || dynamic_cast<TssTabControl*>(parent))
    colour = parent->Color();
  else if (auto* sheet = dynamic_cast<TssTabSheet*>(parent); sheet && sheet->PageControl())
    colour = sheet->PageControl()->Color();
  mbDorilPanel->SetColor(colour);
}

// The strip's raised edge on the right stays; the rest takes the background of the bar's parent.
void TaaMessageBar::PaintDorilBackground() {
  TWinControl* parent = Parent();
  // Without a custom style the colour set by ApplyContainerColor is enough.
  if (!TStyleManager::IsCustomStyleActive() || !parent) return;
  TCanvas& canvas = mbDorilPanel->Canvas();
  const int sw = mbDorilPanel->BevelWidth();
  // This runs at the end of the strip's own paint, so the clip is what keeps its right edge from
  // being filled over: a strip of 24 is filled up to 22.
  canvas.IntersectClip({0, 0, mbDorilPanel->Width() - sw, mbDorilPanel->Height()});
  canvas.Brush = TBrush{parent->Color(), TBrushStyle::bsSolid};
  canvas.FillRect(mbDorilPanel->ClientRect());
  canvas.PopOrigin();
}

}  // namespace wz
