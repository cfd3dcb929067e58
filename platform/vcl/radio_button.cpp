/*
 * Implements the radio button as a window control that paints itself and tracks its own mouse and
 * keyboard input. A finished mouse click, a Space release or BM_CLICK ends in Notify, which sends
 * WM_COMMAND to the parent; WndProc turns CN_COMMAND, the VCL's reflected form of it, into Click
 * and so into SetChecked. Alignment and word wrap travel through the window style: their setters
 * recreate the window, CreateParams writes the bits and PaintWindow reads them back.
 */
#include "platform/vcl/radio_button.h"

#include "platform/vcl/canvas.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"

namespace wz {

namespace {

const bool kRegistered = (RegisterStandardClasses(), true);

}  // namespace

void RegisterRadioButtonClasses() {
  TPropRegistrar<TRadioButton> p;
  p.Bool(
      u"Checked", [](TRadioButton* r, bool v) { r->SetChecked(v); },
      [](const TRadioButton* r) { return r->Checked(); });
  p.Bool(
      u"WordWrap", [](TRadioButton* r, bool v) { r->SetWordWrap(v); },
      [](const TRadioButton* r) { return r->WordWrap(); });
  p.Enum(
      u"Alignment", {u"taLeftJustify", u"taRightJustify", u"taCenter"},
      [](TRadioButton* r, int v) { r->SetAlignment(static_cast<TAlignment>(v)); },
      [](const TRadioButton* r) { return static_cast<int>(r->Alignment()); });
  // These mirror the constructor and the field initialisers; change both together.
  p.Defaults({{u"ParentColor", PropBool(true)},
              {u"TabStop", PropBool(true)},
              {u"Checked", PropBool(false)},
              {u"WordWrap", PropBool(false)},
              {u"Alignment", TPropValue::OfIdent(u"taRightJustify")}});
  RegisterClass(TRadioButton::StaticClass(), [](TComponent* o) { return new TRadioButton(o); });
}

// Halving truncates: a height of 13 in 17 gives an offset of 2, and a Rect taller than Area starts
// above it. BS_VCENTER is BS_TOP and BS_BOTTOM together, so both bits or none match neither test
// and stay centred.
void PlaceByButtonStyle(TRect& Rect, const TRect& Area, uint32_t Style) {
  Rect.Offset(Area.Left - Rect.Left, 0);
  int top = Area.Top + (Area.Height() - Rect.Height()) / 2;
  uint32_t vertical = Style & BS_VCENTER;
  if (vertical == BS_TOP) top = Area.Top;
  if (vertical == BS_BOTTOM) top = Area.Bottom - Rect.Height();
  Rect.Offset(0, top - Rect.Top);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner) {
  (void)kRegistered;
  ControlStyle = csSetCaption | csDoubleClicks;
  SetTabStop(true);
  SetBounds(0, 0, 113, 17);
  SetParentColor(true);
}

// taCenter sets no bit, so it looks like taRightJustify.
void TRadioButton::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style |= BS_AUTORADIOBUTTON;
  if (FAlignment == TAlignment::taLeftJustify) Params.Style |= BS_LEFTTEXT;
  if (FWordWrap) Params.Style |= BS_MULTILINE;
}

// FChecked changes before the siblings are visited, and each SetChecked(false) returns before its
// own loop, so the recursion is one level deep. Clearing a button leaves the others alone, and
// Click is not run from here.
void TRadioButton::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  Invalidate();
  if (!Value || !Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); other && other != this)
      other->SetChecked(false);
}

void TRadioButton::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  RecreateWnd();
  Invalidate();
}

void TRadioButton::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  RecreateWnd();
  Invalidate();
}

// Checks first, so whatever the inherited Click runs sees the new state; a button already checked
// still gets its Click.
void TRadioButton::Click() {
  SetChecked(true);
  TWinControl::Click();
}

// The id word is 0, so LParam is what tells the parent who sent this. Without a parent nothing is
// sent.
void TRadioButton::Notify() {
  if (Parent()) SendMessage(Parent()->Handle(), WM_COMMAND, MakeWParam(0, BN_CLICKED), static_cast<intptr_t>(Handle()));
}

void TRadioButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND:
      if (HiWordSigned(static_cast<intptr_t>(Message.WParam)) == BN_CLICKED) Click();
      return;
    case WM_LBUTTONUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: TControl::WndProc(Message); return;
    default: TWinControl::WndProc(Message);
  }
}

void TRadioButton::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE: Message.Result = DLGC_BUTTON | 0x0040 /* DLGC_RADIOBUTTON */; return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ::wz::SetFocus(Handle());
      // Capture brings the release here even when the pointer has left the button, so letting go
      // outside cancels the click.
      SetCapture(Handle());
      FMouseDown = true;
      return;
    case WM_LBUTTONUP: {
      // Signed words matter under capture: 5 pixels left of the button must read as -5, not 65531.
      bool inside = ClientRect().Contains({LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)});
      bool was = FMouseDown;
      FMouseDown = false;
      if (GetCapture() == Handle()) ReleaseCapture();
      if (was && inside) Notify();
      return;
    }
    case WM_KEYDOWN:
      if (Message.WParam == VK_SPACE) FSpaceDown = true;
      return;
    case WM_KEYUP:
      // Asks for the press as well as the release, so a Space pressed in another control does not
      // click; auto-repeat only sets the flag again.
      if (Message.WParam == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        Notify();
      }
      return;
    case BM_CLICK: Notify(); return;
    case BM_GETCHECK: Message.Result = FChecked ? BST_CHECKED : BST_UNCHECKED; return;
    case BM_SETCHECK: SetChecked(Message.WParam == BST_CHECKED); return;
    default: TWinControl::DefaultHandler(Message);
  }
}

// The classic look: a sunken white circle with a dot when checked, the caption beside it.
void TRadioButton::PaintWindow(TCanvas& Canvas) {
  uint32_t style = WindowStyle();
  TRect client = ClientRect();
  bool leftText = style & BS_LEFTTEXT;
  TRect circle = Bounds(0, 0, kCircleSize, kCircleSize);
  // In a 113 by 17 client area with centred style the left-text circle lands at 100, 2 and the
  // caption gets 0 to 96; otherwise the circle is at 0, 2 and the caption starts at 17.
  TRect circleArea = leftText ? TRect{client.Right - kCircleSize, 0, client.Right, client.Bottom} : client;
  PlaceByButtonStyle(circle, circleArea, style);
  Canvas.Pen = TPen{clBtnShadow};
  Canvas.Brush = TBrush{Enabled() ? clWindow : clBtnFace, TBrushStyle::bsSolid};
  Canvas.Ellipse(circle.Left, circle.Top, circle.Right, circle.Bottom);
  if (FChecked) {
    Canvas.Pen = TPen{clWindowText};
    Canvas.Brush = TBrush{Enabled() ? clWindowText : clGrayText, TBrushStyle::bsSolid};
    Canvas.Ellipse(circle.Left + 4, circle.Top + 4, circle.Right - 4, circle.Bottom - 4);
  }
  TRect text = leftText ? TRect{0, 0, client.Right - kCircleSize - 4, client.Bottom}
                        : TRect{kCircleSize + 4, 0, client.Right, client.Bottom};
  Canvas.Font = Font();
  Canvas.Brush.Style = TBrushStyle::bsClear;
  HDC dc = Canvas.Handle();
  bool multiLine = style & BS_MULTILINE;
  uint32_t flags = DT_EXPANDTABS | (multiLine ? DT_WORDBREAK : DT_SINGLELINE);
  // DT_CALCRECT only measures, so box takes the caption's size before it is placed and drawn. A
  // single line ignores the vertical bits and is centred.
  TRect box = text;
  DrawText(dc, Caption(), box, flags | DT_CALCRECT);
  PlaceByButtonStyle(box, text, multiLine ? style : BS_VCENTER);
  if (leftText) box.Offset(text.Right - box.Right, 0);
  SetTextColor(dc, Enabled() ? Font().Color() : clGrayText);
  DrawText(dc, Caption(), box, flags | (leftText ? DT_RIGHT : DT_LEFT));
  if (Focused()) {
    box.Inflate(1, 1);
    DrawFocusRect(dc, box);
  }
}

}  // namespace wz
