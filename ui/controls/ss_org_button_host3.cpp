/*
 * Draws a push button with an image and a caption by its own code and gives it ready-made kinds
 * such as OK or Cancel. CreateParams makes the window owner-drawn, so Windows asks for the drawing
 * and WndProc passes the request to DrawItem; the style hook draws instead when it gets a paint
 * message with a canvas. Both set up the same FGlyph before it draws, so settings from one path
 * are still there when the other begins. A kind is a row of kKinds copied into the button's
 * properties, and Kind() checks at each read that they still match.
 */
#include "ui/controls/ss_org_button_host3.h"

#include <array>

#include "platform/vcl/application.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/resources.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/window_styles.h"

namespace wz {

namespace {

// The value of TBitBtnKind is the index, so the rows must keep the order of the enumeration, as
// must the names registered for Kind below.
const TBitBtnKindInfo kKinds[] = {
    {u"", nullptr, mrNone, false, false},
    {u"OK", u"SSBBOK", mrOk, true, false},
    {u"ｷｬﾝｾﾙ", u"SSBBCANCEL", mrCancel, false, true},
    {u"ﾍﾙﾌﾟ(&H)", u"SSBBHELP", mrNone, false, false},
    {u"はい(&Y)", u"SSBBYES", mrYes, true, false},
    {u"いいえ(&N)", u"SSBBNO", mrNo, false, true},
    {u"閉じる(&C)", u"SSBBCLOSE", mrNone, false, false},
    {u"中止(&A)", u"SSBBABORT", mrAbort, false, false},
    {u"再試行(&R)", u"SSBBRETRY", mrRetry, false, false},
    {u"無視(&I)", u"SSBBIGNORE", mrIgnore, false, false},
    {u"すべて", u"SSBBALL", mrAll, false, false},
};

// Filled on first use and shared by the buttons. The bitmaps belong to this array; GetBitBtnGlyph
// hands out plain pointers that callers must not delete.
std::array<std::unique_ptr<TBitmap>, 11> BitBtnGlyphs;

const bool kHookRegistered = [] {
  TStyleManager::RegisterStyleHook(TssOrgButtonHost3::StaticClass(),
                                   [](TWinControl* c) { return std::make_unique<TssButtonStyleHook>(c); });
  RegisterStandardClasses();  // the rules of the platform's button first
  TPropRegistrar<TssOrgButtonHost3> p;
  p.Enum(
      u"Kind",
      {u"bkxCustom", u"bkxOK", u"bkxCancel", u"bkxHelp", u"bkxYes", u"bkxNo", u"bkxClose", u"bkxAbort", u"bkxRetry",
       u"bkxIgnore", u"bkxAll"},
      [](TssOrgButtonHost3* b, int v) { b->SetKind(static_cast<TBitBtnKind>(v)); },
      [](const TssOrgButtonHost3* b) { return static_cast<int>(const_cast<TssOrgButtonHost3*>(b)->Kind()); });
  p.Enum(
      u"Layout", {u"blGlyphLeft", u"blGlyphRight", u"blGlyphTop", u"blGlyphBottom"},
      [](TssOrgButtonHost3* b, int v) { b->SetLayout(static_cast<TButtonLayout>(v)); },
      [](const TssOrgButtonHost3* b) { return static_cast<int>(b->Layout()); });
  p.Enum(
      u"Style", {u"bsAutoDetect", u"bsWin31", u"bsNew"},
      [](TssOrgButtonHost3* b, int v) { b->SetStyle(static_cast<TButtonStyle>(v)); },
      [](const TssOrgButtonHost3* b) { return static_cast<int>(b->Style()); });
  p.Int(
      u"Margin", [](TssOrgButtonHost3* b, int v) { b->SetMargin(v); },
      [](const TssOrgButtonHost3* b) { return b->Margin(); });
  p.Int(
      u"Spacing", [](TssOrgButtonHost3* b, int v) { b->SetSpacing(v); },
      [](const TssOrgButtonHost3* b) { return b->Spacing(); });
  p.Int(
      u"NumGlyphs", [](TssOrgButtonHost3* b, int v) { b->SetNumGlyphs(v); },
      [](const TssOrgButtonHost3* b) { return b->NumGlyphs(); });
  p.Defaults({{u"Kind", TPropValue::OfIdent(u"bkxCustom")},
              {u"Layout", TPropValue::OfIdent(u"blGlyphLeft")},
              {u"Style", TPropValue::OfIdent(u"bsAutoDetect")},
              {u"Margin", TPropValue::OfInt(-1)},
              {u"Spacing", TPropValue::OfInt(4)},
              {u"NumGlyphs", TPropValue::OfInt(1)}});
  // A kind other than custom makes these again when it is read.
  auto custom = [](const TssOrgButtonHost3* b) {
    return const_cast<TssOrgButtonHost3*>(b)->Kind() == TBitBtnKind::bkxCustom;
  };
  for (const char16_t* name : {u"Cancel", u"Default", u"ModalResult", u"NumGlyphs"}) p.Stored(name, custom);
  // Custom has an empty caption in the table, so there any text is stored; an OK button stores its
  // caption only when it differs from "OK".
  p.Stored(u"Caption", [](const TssOrgButtonHost3* b) {
    return b->Caption() != BitBtnKindInfo(const_cast<TssOrgButtonHost3*>(b)->Kind()).Caption;
  });
  RegisterClass(TssOrgButtonHost3::StaticClass(), [](TComponent* o) { return new TssOrgButtonHost3(o); });
  return true;
}();

}  // namespace

const TBitBtnKindInfo& BitBtnKindInfo(TBitBtnKind Kind) { return kKinds[static_cast<int>(Kind)]; }

TBitmap* GetBitBtnGlyph(TBitBtnKind Kind) {
  const TBitBtnKindInfo& info = BitBtnKindInfo(Kind);
  if (!info.Bitmap) return nullptr;
  auto& glyph = BitBtnGlyphs[static_cast<int>(Kind)];
  if (!glyph) glyph = TResourceModule::Library().LoadBitmap(info.Bitmap);
  return glyph.get();
}

TssOrgButtonHost3::TssOrgButtonHost3(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TButtonGlyph>()) {
  (void)kHookRegistered;
  // FGlyph belongs to the button and is destroyed with it, so the captured pointer holds as long
  // as the glyph can call the handler.
  FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TssOrgButtonHost3::~TssOrgButtonHost3() = default;

void TssOrgButtonHost3::CreateParams(TCreateParams& Params) {
  TButton::CreateParams(Params);
  // Windows then sends measure and draw requests, which reach WndProc as CN_MEASUREITEM and
  // CN_DRAWITEM; without the flag DrawItem would not run.
  Params.Style |= BS_OWNERDRAW;
}

// The first paint finds the state's image made.
void TssOrgButtonHost3::CreateWnd() {
  TButtonState state = Enabled() ? TButtonState::bsUp : TButtonState::bsDisabled;
  TButton::CreateWnd();
  FGlyph->CreateButtonGlyph(state);
}

// The window's style is left alone, since an owner-drawn button cannot carry the default-button
// style as well; the state is kept in FIsFocused and shown by DrawItem.
void TssOrgButtonHost3::SetButtonStyle(bool ADefault) {
  if (ADefault == FIsFocused) return;
  FIsFocused = ADefault;
  Invalidate();
}

// Reading can change the button: once Default, Cancel, ModalResult or the image departs from the
// kind's row, FKind becomes custom and stays so until SetKind. An OK button given mrNone reads as
// custom from then on. The caption is not compared, so a reworded OK button is still OK.
TBitBtnKind TssOrgButtonHost3::Kind() {
  if (FKind != TBitBtnKind::bkxCustom) {
    const TBitBtnKindInfo& info = BitBtnKindInfo(FKind);
    if (Default() != info.Default || Cancel != info.Cancel || ModalResult != info.ModalResult || FModifiedGlyph)
      FKind = TBitBtnKind::bkxCustom;
  }
  return FKind;
}

void TssOrgButtonHost3::SetKind(TBitBtnKind Value) {
  if (Value == FKind) return;
  if (Value != TBitBtnKind::bkxCustom) {
    const TBitBtnKindInfo& info = BitBtnKindInfo(Value);
    SetDefault(info.Default);
    Cancel = info.Cancel;
    // While a form is loading, a caption that is already there wins over the kind's; otherwise the
    // kind's text replaces it.
    if (!(IsLoading() && !Caption().empty())) SetCaption(info.Caption);
    ModalResult = info.ModalResult;
    // Set on FGlyph directly: the button's own SetGlyph would mark the image as modified, and the
    // next Kind() would answer custom.
    FGlyph->SetGlyph(GetBitBtnGlyph(Value));
    FGlyph->SetNumGlyphs(2);
    FModifiedGlyph = false;
  }
  FKind = Value;
  Invalidate();
}

void TssOrgButtonHost3::SetGlyph(TBitmap* Value) {
  FGlyph->SetGlyph(Value);
  // Set even for the bitmap of the current kind, so the next Kind() answers custom.
  FModifiedGlyph = true;
  Invalidate();
}

void TssOrgButtonHost3::SetNumGlyphs(int Value) {
  Value = std::min(Value, 4);
  if (Value == FGlyph->NumGlyphs()) return;
  FGlyph->SetNumGlyphs(Value);
  Invalidate();
}

void TssOrgButtonHost3::SetLayout(TButtonLayout Value) {
  if (Value == FLayout) return;
  FLayout = Value;
  Invalidate();
}

void TssOrgButtonHost3::SetSpacing(int Value) {
  if (Value == FSpacing) return;
  FSpacing = Value;
  Invalidate();
}

void TssOrgButtonHost3::SetMargin(int Value) {
  if (Value == FMargin || Value < -1) return;
  FMargin = Value;
  Invalidate();
}

void TssOrgButtonHost3::SetStyle(TButtonStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Invalidate();
}

// A help button shows the help of the nearest control that has some; a close button closes its
// form. Either is a plain click only when there is nothing to show or close.
void TssOrgButtonHost3::Click() {
  // Asked through Kind(), so a help button whose ModalResult or image has been changed counts as
  // custom and clicks like an ordinary one.
  if (Kind() == TBitBtnKind::bkxHelp) {
    TControl* control = this;
    while (control && control->HelpContext() == 0) control = control->Parent();
    if (control) {
      Application().HelpContext(control->HelpContext());
      return;
    }
  }
  if (Kind() == TBitBtnKind::bkxClose) {
    if (TCustomForm* form = GetParentForm(this)) {
      form->Close();
      return;
    }
  }
  TButton::Click();
}

// The bidirectional mode's flags (right to left: read and aligned from the right), and line breaks
// with WordWrap.
uint32_t TssOrgButtonHost3::TextFlags() const {
  return (BiDiMode == TBiDiMode::bdRightToLeft ? DT_RIGHT | DT_RTLREADING : 0u) | (WordWrap ? DT_WORDBREAK : 0u);
}

const std::vector<uint32_t>& TssOrgButtonHost3::GetPalette() const { return FGlyph->Glyph().Palette; }

void TssOrgButtonHost3::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CN_MEASUREITEM:
      if (auto* item = reinterpret_cast<TMeasureItemStruct*>(Message.LParam)) {
        item->itemWidth = static_cast<uint32_t>(Width());
        item->itemHeight = static_cast<uint32_t>(Height());
      }
      return;
    case CN_DRAWITEM: DrawItem(*reinterpret_cast<const TDrawItemStruct*>(Message.LParam)); return;
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
      TButton::WndProc(Message);
      Invalidate();
      return;
    // A double click presses the button twice.
    case WM_LBUTTONDBLCLK: Perform(WM_LBUTTONDOWN, Message.WParam, Message.LParam); return;
    default: TButton::WndProc(Message);
  }
}

void TssOrgButtonHost3::DrawItem(const TDrawItemStruct& Item) {
  TCanvas& canvas = *Item.hDC;
  canvas.Font = Font();
  TRect client = ClientRect(), r = client;
  bool down = Item.itemState & ODS_SELECTED;
  bool hasFocus = Item.itemState & ODS_FOCUS;
  TButtonState state = !Enabled() ? TButtonState::bsDisabled : down ? TButtonState::bsDown : TButtonState::bsUp;
  if (TStyleManager::IsCustomStyleActive() && (StyleElements() & seClient)) {
    // The first match wins: a disabled button is not shown pressed or hot here, and the pointer's
    // highlight goes before the default look.
    TThemedButton element = !Enabled()               ? TThemedButton::tbPushButtonDisabled
                            : down                   ? TThemedButton::tbPushButtonPressed
                            : FMouseInControl        ? TThemedButton::tbPushButtonHot
                            : FIsFocused || hasFocus ? TThemedButton::tbPushButtonDefaulted
                                                     : TThemedButton::tbPushButtonNormal;
    // The rectangle that comes back, not the whole client area, is where the image and caption are
    // placed.
    r = DrawPushButtonElement(canvas, client, element);
    FGlyph->FPaintOnGlass = false;
    FGlyph->FThemeDetails = element;
    FGlyph->FThemesEnabled = true;
    FGlyph->FThemeTextColor = StyleElements() & seFont;
    FGlyph->Draw(canvas, r, {0, 0}, Caption(), FLayout, FMargin, FSpacing, state, false, TextFlags());
    return;
  }
  // A draw under an active style may have left this true on the same FGlyph.
  FGlyph->FThemesEnabled = false;
  uint32_t flags = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (down ? DFCS_PUSHED : 0) | (Enabled() ? 0 : DFCS_INACTIVE);
  if (FIsFocused || hasFocus) {
    canvas.Brush = TBrush{clWindowFrame, TBrushStyle::bsSolid};
    canvas.FrameRect(r);
    r.Inflate(-1, -1);
  }
  if (down) {
    canvas.Pen.Color = clBtnShadow;
    canvas.Brush = TBrush{clBtnFace, TBrushStyle::bsSolid};
    canvas.Rectangle(r);
    r.Inflate(-1, -1);
  } else {
    // DFCS_ADJUSTRECT makes this call shrink r to the area inside the edge.
    DrawFrameControl(canvas.Handle(), r, DFC_BUTTON, flags);
  }
  if (FIsFocused) {
    // Drops the shrinking done by whichever edge was drawn, so a default button's content has the
    // same area pressed or not: for 75 by 25, from 1, 1 to 74, 24. Only the shift for the pressed
    // state then moves it.
    r = client;
    r.Inflate(-1, -1);
  }
  canvas.Font = Font();
  if (down) r.Offset(1, 1);
  FGlyph->Draw(canvas, r, {0, 0}, Caption(), FLayout, FMargin, FSpacing, state, false, TextFlags());
  // The focus rectangle needs both the default state from SetButtonStyle and the focus flag of
  // this draw request. For 75 by 25 it runs from 4, 4 to 71, 21.
  if (FIsFocused && hasFocus) {
    TRect focus = client;
    focus.Inflate(-4, -4);
    DrawFocusRect(canvas.Handle(), focus);
  }
}

bool TssButtonStyleHook::HandleMessage(TMessage& Message) {
  // The button's owner drawing reads the hot state too, so it follows the pointer at once.
  if (Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE) {
    if (auto* button = dynamic_cast<TssOrgButtonHost3*>(FControl)) button->FMouseInControl = MouseInControl();
    return false;
  }
  // A paint message is answered only when WParam carries a canvas to draw on; others are reported
  // as not handled.
  if (Message.Msg != WM_PAINT || !Message.WParam) return false;
  DrawButton(*reinterpret_cast<TCanvas*>(Message.WParam), MouseInControl());
  return true;
}

void TssButtonStyleHook::DrawButton(TCanvas& Canvas, bool MouseInControl) {
  auto* button = dynamic_cast<TssOrgButtonHost3*>(FControl);
  if (!button) return;
  bool pressed = button->Pressed(), focused = button->Focused();
  TThemedButton element = pressed             ? TThemedButton::tbPushButtonPressed
                          : MouseInControl    ? TThemedButton::tbPushButtonHot
                          : focused           ? TThemedButton::tbPushButtonDefaulted
                          : button->Enabled() ? TThemedButton::tbPushButtonNormal
                                              : TThemedButton::tbPushButtonDisabled;
  TRect client = button->ClientRect();
  DrawPushButtonElement(Canvas, client, element);
  TButtonGlyph& glyph = *button->FGlyph;
  glyph.FPaintOnGlass = false;
  glyph.FThemeDetails = element;
  glyph.FThemesEnabled = TStyleManager::IsCustomStyleActive() && (button->StyleElements() & seClient);
  glyph.FThemeTextColor = button->StyleElements() & seFont;
  // Kept for DrawItem too, so that its next draw starts from the same hot state.
  button->FMouseInControl = MouseInControl;
  // The image's state puts disabled before pressed, as DrawItem does.
  TButtonState state = !button->Enabled() ? TButtonState::bsDisabled
                       : pressed          ? TButtonState::bsDown
                                          : TButtonState::bsUp;
  Canvas.Font = button->Font();
  glyph.Draw(Canvas, client, {0, 0}, button->Caption(), button->Layout(), button->Margin(), button->Spacing(), state,
             true, button->TextFlags());
}

}  // namespace wz
