/*
 * Turns a radio button into a multi-line one when its caption holds a carriage return, and paints
 * it under a custom style. The window style bits are chosen in CreateParams, so a new caption has
 * to recreate the window, and the hook later places circle and text by those same bits. The hook
 * also holds back redrawing around state and focus changes where the platform would flicker, and
 * repaints once afterwards. Two free functions read and set a control's colour, the setter
 * together with its label's.
 */
#include "ui/controls/ss_radio_button.h"

#include <algorithm>

#include "foundation/system/os_version.h"
#include "platform/vcl/button_element.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/window_styles.h"

namespace wz {

namespace {

constexpr int kColorBtnFace = 15, kColorGrayText = 17, kColorBtnText = 18;

// Ties the style hook to the class, and the class to its factory and Caption property, during
// static initialisation.
const bool kHookRegistered = [] {
  TStyleManager::RegisterStyleHook(TssRadioButton::StaticClass(),
                                   [](TWinControl* c) { return std::make_unique<TssRadioButtonStyleHook>(c); });
  TPropRegistrar<TssRadioButton> p;
  p.Text(
      u"Caption", [](TssRadioButton* r, const String& v) { r->SetCaption(v); },
      [](const TssRadioButton* r) { return r->Caption(); });
  RegisterClass(TssRadioButton::StaticClass(), [](TComponent* o) { return new TssRadioButton(o); });
  return true;
}();

TColor Styled(int Index) { return static_cast<TColor>(TStyleManager::GetSystemColor(Index)); }

}  // namespace

TssRadioButton::TssRadioButton(TComponent* AOwner) : TRadioButton(AOwner) { (void)kHookRegistered; }

void TssRadioButton::CreateParams(TCreateParams& Params) {
  TRadioButton::CreateParams(Params);
  // Only a carriage return counts; a caption with a lone line feed keeps the single-line style.
  if (Caption().find(u'\r') == String::npos) return;
  Params.Style |= BS_MULTILINE;
  Params.Style |= FVAlignment == TVAlignment::VaTop      ? BS_TOP
                  : FVAlignment == TVAlignment::VaCenter ? BS_VCENTER
                                                         : BS_BOTTOM;
}

void TssRadioButton::SetCaption(const String& Value) {
  if (Value == Caption()) return;
  // The text goes in first, because CreateParams reads the caption while the window is recreated.
  SetText(Value);
  RecreateWnd();
}

bool TssRadioButtonStyleHook::NeedsQuietRedraw() const {
  return TStyleManager::IsCustomStyleActive() && (FControl->StyleElements() & seClient) && !TssOSVer().isAboveWinXP();
}

bool TssRadioButtonStyleHook::HandleMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
      // A non-zero WParam carries the canvas to paint on; a plain WM_PAINT is left to the caller.
      if (!Message.WParam) return false;
      Paint(*reinterpret_cast<TCanvas*>(Message.WParam));
      return true;
    case BM_SETSTATE: {
      bool highlighted = Message.WParam != 0;
      if (!NeedsQuietRedraw() || highlighted == FOldHighlighted) return false;
      FOldHighlighted = highlighted;
      // Read before the first Perform, since WM_SETREDRAW changes FIsRedrawSuspended. If redraw
      // was already off, whoever switched it off also switches it on again.
      bool switched = !FIsRedrawSuspended;
      if (switched) FControl->Perform(WM_SETREDRAW, 0);
      CallControl(Message);
      if (switched) FControl->Perform(WM_SETREDRAW, 1);
      FControl->Invalidate();
      return true;
    }
    case WM_SETFOCUS:
      if (!NeedsQuietRedraw()) return false;
      // The control's own handling (the form learns of the focus) with the redraw held.
      FControl->Perform(WM_SETREDRAW, 0);
      CallControl(Message);
      FControl->Perform(WM_SETREDRAW, 1);
      FControl->Invalidate();
      return true;
    case WM_SETREDRAW:
      // The message still takes effect in the control; the hook only remembers the state for
      // BM_SETSTATE.
      FControl->DefaultHandler(Message);
      FIsRedrawSuspended = Message.WParam == 0;
      return true;
    default: return false;
  }
}

void TssRadioButtonStyleHook::Paint(TCanvas& Canvas) {
  auto* radio = dynamic_cast<TRadioButton*>(FControl);
  bool wrap = radio && radio->WordWrap();
  bool checked = radio && radio->Checked();
  int w = FControl->Width(), h = FControl->Height();
  TSize size = TStyleManager::ElementSize(u"RadioButton");
  // A style without a size for the element gives way to the standard circle size.
  int cx = size.cx > 0 ? size.cx : TRadioButton::kCircleSize, cy = size.cy > 0 ? size.cy : TRadioButton::kCircleSize;
  uint32_t style = FControl->WindowStyle();
  bool rtl = radio && radio->BiDiMode == TBiDiMode::bdRightToLeft;
  bool leftText = style & BS_LEFTTEXT;
  TRect box{0, 0, cx, cy}, area{0, 0, w, h};
  if (rtl || leftText) {
    box = {w - cx - 1, h - cy - 1, w, h};
    area = {w - cy - 1, 0, w, h};
  }
  PlaceByButtonStyle(box, area, style);
  DrawRadioButtonElement(Canvas, box, checked, FControl->Enabled());

  Canvas.Font = FControl->Font();
  Canvas.Brush.Style = TBrushStyle::bsClear;
  HDC dc = Canvas.Handle();
  uint32_t flags = DT_EXPANDTABS | (wrap ? DT_WORDBREAK : 0);
  TRect text{0, 0, w - cx - 10, h};
  // DT_CALCRECT draws nothing and only fits the rectangle to the caption, which PlaceByButtonStyle
  // then moves into textArea.
  DrawText(dc, FControl->Caption(), text, flags | DT_CALCRECT);
  int g = w - cx - 3;
  // With w = 120, cx = 13 and a caption 40 wide, g is 104: right-to-left text spans 64 to 104,
  // left text gets 3 to 104, and ordinary text 16 to 120.
  TRect textArea = rtl        ? TRect{g - text.Width(), 0, g, h}
                   : leftText ? TRect{3, 0, w - cx - 3, h}
                              : TRect{cx + 3, 0, w, h};
  PlaceByButtonStyle(text, textArea, style);
  SetTextColor(dc, Styled(FControl->Enabled() ? kColorBtnText : kColorGrayText));
  DrawText(dc, FControl->Caption(), text, flags | DT_VCENTER);
  if (FControl->Focused()) {
    TRect focus = text;
    focus.Inflate(2, 1);
    // The frame is one pixel taller than the text at each end, so it is cut to the control's
    // height to stay visible.
    focus.Top = std::max(focus.Top, 0);
    focus.Bottom = std::min(focus.Bottom, h);
    SetBkColor(dc, Styled(kColorBtnFace));
    DrawFocusRect(dc, focus);
  }
}

TColor GetControlColor(TControl* Control) { return Control->Color(); }

void SetControlColorWithCaption(TControl* Control, TColor Value) {
  // Set before the parent is looked up, so a control without a parent still gets its colour.
  Control->SetColor(Value);
  TWinControl* parent = Control->Parent();
  if (!parent) return;
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (auto* label = dynamic_cast<TCustomLabel*>(parent->Controls(i)); label && label->FocusControl == Control)
      label->Font().SetColor(Value);
}

}  // namespace wz
