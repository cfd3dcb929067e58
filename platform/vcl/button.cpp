/*
 * Paints a push button and turns mouse, keyboard and dialog messages into clicks. DefaultHandler
 * tracks the press and, on release, Notify sends WM_COMMAND to the parent; it comes back as
 * CN_COMMAND, on which WndProc calls Click. Enter, Escape and the accelerator arrive as dialog
 * messages and call Click directly. FPressed is what is drawn, while FMouseDown and FSpaceDown
 * remember which input began the press.
 */
#include "platform/vcl/button.h"

#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/owner_draw.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"

namespace wz {

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = csSetCaption | csDoubleClicks;
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
  SetColor(clBtnFace);
}

void TButton::SetDefault(bool v) {
  FDefault = v;
  // Set at once, so Enter works before the first CM_FOCUSCHANGED arrives.
  if (v) FActive = true;
  if (HandleAllocated()) Perform(BM_SETSTYLE, v ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 1);
}

void TButton::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::Click() {
  // The form's result is set before the inherited Click runs OnClick, so a handler can still
  // change it.
  if (TCustomForm* form = GetParentForm(this); form && ModalResult != mrNone) form->ModalResult = ModalResult;
  TWinControl::Click();
}

// The classic push button: raised (sunken while pressed), a dark frame on the default button,
// the caption centred, grayed and embossed when disabled, and the focus rectangle inside.
void TButton::PaintWindow(TCanvas& Canvas) {
  TRect r = ClientRect();
  if ((WindowStyle() & BS_TYPEMASK) == BS_OWNERDRAW) {
    uint32_t state = (FPressed ? ODS_SELECTED : 0) | (Focused() ? ODS_FOCUS : 0) | (Enabled() ? 0 : ODS_DISABLED);
    TDrawItemStruct item{0, state, &Canvas, r};
    // The item lives on the stack and is valid only during this call.
    Perform(CN_DRAWITEM, 0, reinterpret_cast<intptr_t>(&item));
    return;
  }
  TCanvas* dc = Canvas.Handle();
  if (FDefault || Focused()) {
    Canvas.Brush = TBrush{clWindowFrame, TBrushStyle::bsSolid};
    Canvas.FrameRect(r);
    // The frame takes one pixel on each side: 75 x 25 leaves 73 x 23 for the button face.
    r.Inflate(-1, -1);
  }
  DrawFrameControl(dc, r, DFC_BUTTON, DFCS_BUTTONPUSH | (FPressed ? DFCS_PUSHED : 0) | DFCS_ADJUSTRECT);
  TRect text = r;
  if (FPressed) text.Offset(1, 1);
  Canvas.Font = Font();
  Canvas.Brush.Style = TBrushStyle::bsClear;
  // Handle is asked again after the font and brush changed, because it is what copies them into
  // the text colour and background mode. SetTextColor must follow it, or the sync could overwrite
  // the colour.
  dc = Canvas.Handle();
  uint32_t format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (Enabled()) {
    SetTextColor(dc, Font().Color());
    DrawText(dc, Caption(), text, format);
  } else {
    DrawDisabledText(dc, Caption(), text, format);
  }
  if (Focused()) {
    TRect focus = r;
    focus.Inflate(-2, -2);
    DrawFocusRect(dc, focus);
  }
}

void TButton::SetPressed(bool v) {
  if (v == FPressed) return;
  FPressed = v;
  Invalidate();
}

void TButton::Notify() {
  // The low word, the control's id, is 0; the parent tells the button by the handle in LParam.
  if (Parent()) SendMessage(Parent()->Handle(), WM_COMMAND, MakeWParam(0, BN_CLICKED), static_cast<intptr_t>(Handle()));
}

void TButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGKEY: {
      bool enter = Message.WParam == VK_RETURN && FActive;
      bool escape = Message.WParam == VK_ESCAPE && Cancel;
      // Shift, Ctrl or Alt held with the key rules the click out, and so does a button that can't
      // take the focus.
      if ((enter || escape) && KeyDataToShiftState(Message.LParam) == 0 && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
      }
      break;
    }
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<char16_t>(Message.WParam), Caption()) && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
      }
      break;
    case CM_FOCUSCHANGED: {
      // Enter presses the focused button, or the default one while no button has the focus.
      auto* focused = reinterpret_cast<TWinControl*>(Message.LParam);
      // With another button focused, even the default button gives up Enter; with an edit field
      // focused, the default button has it again.
      FActive = dynamic_cast<TButton*>(focused) ? focused == this : FDefault;
      SetButtonStyle(FActive);
      break;
    }
    case CN_COMMAND:
      if (HiWordSigned(static_cast<intptr_t>(Message.WParam)) == BN_CLICKED) Click();
      return;
    // The button's own mouse handling below; no generic click from the control layer.
    case WM_LBUTTONUP:
    case WM_LBUTTONDOWN:
    // Passes over TWinControl's own handling and goes straight to TControl's.
    case WM_LBUTTONDBLCLK: TControl::WndProc(Message); return;
    default: break;
  }
  TWinControl::WndProc(Message);
}

// What the system's button window does.
void TButton::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DLGC_BUTTON | (FDefault ? 0x0010 /* DLGC_DEFPUSHBUTTON */ : 0x0020 /* DLGC_UNDEFPUSHBUTTON */);
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ::wz::SetFocus(Handle());
      // With the capture, the release reaches this button even when the mouse has left it.
      SetCapture(Handle());
      FMouseDown = true;
      SetPressed(true);
      return;
    case WM_LBUTTONUP: {
      bool inside = ClientRect().Contains({LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)});
      bool was = FMouseDown;
      FMouseDown = false;
      if (GetCapture() == Handle()) ReleaseCapture();
      SetPressed(false);
      // The press state is cleared before Notify, since the click may run code that takes long or
      // opens another window. A release outside the button ends the press without a click.
      if (was && inside) Notify();
      return;
    }
    case WM_KEYDOWN:
      if (Message.WParam == VK_SPACE) {
        FSpaceDown = true;
        SetPressed(true);
      }
      return;
    case WM_KEYUP:
      // FSpaceDown makes sure the press began here: a Space pressed in another control and
      // released in this one does not click.
      if (Message.WParam == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        SetPressed(false);
        Notify();
      }
      return;
    case BM_CLICK: Notify(); return;
    case BM_GETSTATE: Message.Result = (FPressed ? BST_PUSHED : 0) | (Focused() ? BST_FOCUS : 0); return;
    // Changes only the drawing; no click is sent.
    case BM_SETSTATE: SetPressed(Message.WParam != 0); return;
    case BM_SETSTYLE:
      FDefault = (Message.WParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      Invalidate();
      return;
    default: TWinControl::DefaultHandler(Message);
  }
}

}  // namespace wz
