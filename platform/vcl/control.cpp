/*
 * Keeps a control's place, look, text and input state, and passes changes on to its parent and its
 * own message handlers. Setters such as SetColor and SetEnabled store the value, announce it with
 * a CM_ message through Perform and then call Invalidate; Perform tries the style hook first, then
 * WindowProc or WndProc. Invalidating and realigning go through FParent and do nothing here
 * without one. Font changes come in by FFont.OnChange, and FInParentFont tells FontChanged whether
 * the link to the parent's font should survive.
 */
#include "platform/vcl/control.h"

#include <algorithm>

#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/win_control.h"
#include "platform/vcl/window_manager.h"

namespace wz {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  FFont.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
  // The destroying state is set and the font callback, which captures this, is dropped before the
  // parent unlinks the control, so a late font change can't send messages to a half-destroyed
  // object.
  SetComponentState(csDestroying, true);
  FFont.OnChange = nullptr;
  if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (AParent == this) return;
  if (FParent) FParent->RemoveControl(this);
  // Insertion comes first: ApplyParentFont and ApplyParentColor return at once while FParent is
  // null, and this method doesn't set FParent itself.
  if (AParent) {
    AParent->InsertControl(this);
    ApplyParentFont();
    ApplyParentColor();
    if (FAlign != TAlign::alNone) AParent->Realign();
  }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // A limit of 0 is off. The maximum is applied after the minimum and so wins a conflict: with
  // MinWidth 50 and MaxWidth 40, a width of 30 becomes 50 and then 40. Negative sizes end as 0.
  if (FConstraints.MinWidth > 0) AWidth = std::max(AWidth, FConstraints.MinWidth);
  if (FConstraints.MaxWidth > 0) AWidth = std::min(AWidth, FConstraints.MaxWidth);
  if (FConstraints.MinHeight > 0) AHeight = std::max(AHeight, FConstraints.MinHeight);
  if (FConstraints.MaxHeight > 0) AHeight = std::min(AHeight, FConstraints.MaxHeight);
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  // Compared after clamping, so a request that the constraints turn back into the present bounds
  // causes no repaint and no realign.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool sized = AWidth != FWidth || AHeight != FHeight;
  Invalidate();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  Invalidate();
  if (sized) BoundsChanged();
  if (FParent && FAlign != TAlign::alNone) FParent->Realign();
  if (FParent) {
    FParent->UpdateAnchorBase(this);
    FParent->ChildLayoutChanged(this);
  }
}

TRect TControl::ClientRect() const { return TRect{0, 0, FWidth, FHeight}; }

void TControl::SetClientSize(int AWidth, int AHeight) {
  TRect c = ClientRect();
  // Adds only the difference, so whatever frame an override of ClientRect leaves out is kept: a
  // width of 200 with a client width of 192, asked for 300, becomes 308.
  SetBounds(FLeft, FTop, FWidth + AWidth - c.Width(), FHeight + AHeight - c.Height());
}

TPoint TControl::ClientOrigin() const {
  if (!FParent) return {FLeft, FTop};
  // Climbs to the top parent, adding each offset: a control at (10, 20) in a parent whose client
  // origin is (100, 50) starts at (110, 70).
  TPoint p = FParent->ClientOrigin();
  return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

void TControl::SetAlign(TAlign v) {
  if (v == FAlign) return;
  FAlign = v;
  // Needed for alNone too, because the siblings may take the space this control gives up.
  if (FParent) FParent->Realign();
}

void TControl::SetVisible(bool v) {
  if (v == FVisible) return;
  Invalidate();
  FVisible = v;
  Perform(CM_VISIBLECHANGED, v ? 1 : 0);
  Invalidate();
  if (FParent && FAlign != TAlign::alNone) FParent->Realign();
  if (FParent) FParent->ChildLayoutChanged(this);
}

bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  Perform(CM_ENABLEDCHANGED);
  Invalidate();
}

String TControl::GetText() const { return FText; }
void TControl::SetTextCore(const String& v) { FText = v; }

void TControl::SetText(const String& v) {
  if (v == GetText()) return;
  // A window with a handle gets its text by WM_SETTEXT, so its own handler can react, as an edit
  // does by resetting selection and undo. A receiver that reads the pointer as a C string stops at
  // the first null character.
  auto* win = dynamic_cast<TWinControl*>(this);
  if (win && win->HandleAllocated())
    Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(v.c_str()));
  else
    SetTextCore(v);
  Perform(CM_TEXTCHANGED);
  Invalidate();
}

void TControl::SetColor(TColor v) {
  // Cleared even when the colour stays the same: naming the parent's present colour pins it
  // against later changes of the parent.
  FParentColor = false;
  if (v == FColor) return;
  FColor = v;
  Perform(CM_COLORCHANGED);
  Invalidate();
}

void TControl::SetStyleElements(TStyleElements Value) {
  if (Value == FStyleElements) return;
  FStyleElements = Value;
  UpdateStyleElements();
}

void TControl::SetParentFont(bool v) {
  FParentFont = v;
  if (v) ApplyParentFont();
}

void TControl::SetParentColor(bool v) {
  FParentColor = v;
  if (v) ApplyParentColor();
}

void TControl::ApplyParentFont() {
  if (!FParentFont || !FParent) return;
  // FontChanged clears ParentFont for a font change made while this flag is down, so copying
  // without it would cut the link to the parent.
  FInParentFont = true;
  FFont.Assign(FParent->Font());
  FInParentFont = false;
}

void TControl::ApplyParentColor() {
  if (!FParentColor || !FParent) return;
  if (FColor != FParent->Color()) {
    FColor = FParent->Color();
    Perform(CM_COLORCHANGED);
    Invalidate();
  }
}

void TControl::FontChanged() {
  if (!FInParentFont) FParentFont = false;
  if (IsDestroying()) return;
  Perform(CM_FONTCHANGED);
  Invalidate();
}

bool TControl::ShowHint() const { return FParentShowHint && FParent ? FParent->ShowHint() : FShowHint; }

void TControl::SetShowHint(bool v) {
  FShowHint = v;
  FParentShowHint = false;
}

intptr_t TControl::Perform(uint32_t Msg, uintptr_t WParam, intptr_t LParam) {
  TMessage m{Msg, WParam, LParam, 0};
  if (StyleHookHandles(m)) return m.Result;
  if (WindowProc)
    WindowProc(m);
  else
    WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: MouseMessage(Message); return;
    case WM_CONTEXTMENU: ContextMenu(Message); return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // The control itself (LParam 0) changes state; its parents hear of it with the control.
      if (Message.LParam == 0) {
        // For a button on a panel on a form, the button gets LParam 0 while panel and form both
        // get the button's address, so only the button's FMouseInClient changes.
        FMouseInClient = Message.Msg == CM_MOUSEENTER;
        if (FParent) FParent->Perform(Message.Msg, 0, reinterpret_cast<intptr_t>(this));
      } else if (FParent) {
        FParent->Perform(Message.Msg, 0, Message.LParam);
      }
      DefaultHandler(Message);
      return;
    case CM_PARENTFONTCHANGED: ApplyParentFont(); return;
    case CM_PARENTCOLORCHANGED: ApplyParentColor(); return;
    default: DefaultHandler(Message);
  }
}

void TControl::DefaultHandler(TMessage&) {}

// Mouse messages in client coordinates: the events, and a click when the left button goes up over
// the control it went down on.
void TControl::MouseMessage(TMessage& Message) {
  int x = LoWordSigned(Message.LParam), y = HiWordSigned(Message.LParam);
  TShiftState shift = KeyboardStateToShiftState();
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
      FClicked = true;
      MouseDown(TMouseButton::mbLeft, shift | ssLeft, x, y);
      break;
    case WM_LBUTTONDBLCLK:
      FClicked = true;
      if (ControlStyle & csDoubleClicks) DblClick();
      MouseDown(TMouseButton::mbLeft, shift | ssLeft | ssDouble, x, y);
      break;
    case WM_LBUTTONUP: {
      bool click = FClicked && ClientRect().Contains({x, y});
      // Cleared before Click runs, so one press gives at most one click. Down, up, double-click,
      // up runs Click, DblClick and Click again, with each Click ahead of its MouseUp.
      FClicked = false;
      if (click && (ControlStyle & csClickEvents)) Click();
      MouseUp(TMouseButton::mbLeft, shift, x, y);
      break;
    }
    case WM_RBUTTONDOWN: MouseDown(TMouseButton::mbRight, shift | ssRight, x, y); break;
    case WM_RBUTTONUP: MouseUp(TMouseButton::mbRight, shift, x, y); break;
    default: break;
  }
  DefaultHandler(Message);
}

void TControl::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetHelpContext(THelpContext Value) {
  if (!IsLoading()) HelpType = THelpType::htContext;
  FHelpContext = Value;
}

void TControl::SetHelpKeyword(const String& Value) {
  if (!IsLoading()) HelpType = THelpType::htKeyword;
  FHelpKeyword = Value;
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  FPopupMenu = Value;
  // Asks for the opRemove notice that lets Notification null the pointer; notices about an earlier
  // menu don't match FPopupMenu and change nothing.
  if (Value) FreeNotification(Value);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

// The position is in screen coordinates; (-1, -1) comes from the keyboard and shows the menu at
// the control's top left.
void TControl::ContextMenu(TMessage& Message) {
  if (Message.Result != 0) return;
  TPoint pt{LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
  bool keyboard = pt.X == -1 && pt.Y == -1;
  bool handled = false;
  // The keyboard's (-1, -1) goes to the handler unconverted, as it is a mark and not a place on
  // the screen.
  DoContextPopup(keyboard ? pt : ScreenToClient(pt), handled);
  if (handled) {
    Message.Result = 1;
    return;
  }
  if (FPopupMenu && FPopupMenu->AutoPopup) {
    if (keyboard) pt = ClientToScreen({0, 0});
    FPopupMenu->PopupComponent = this;
    FPopupMenu->Popup(pt.X, pt.Y);
    Message.Result = 1;
    return;
  }
  DefaultHandler(Message);
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (OnContextPopup) OnContextPopup(this, MousePos, Handled);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

TCanvas& TControl::Canvas() {
  if (FPaintCanvas) return *FPaintCanvas;
  if (!FMeasureCanvas) FMeasureCanvas = std::make_unique<TCanvas>();
  return *FMeasureCanvas;
}

void TGraphicControl::WndProc(TMessage& Message) {
  if (Message.Msg == WM_PAINT) {
    Paint();
    return;
  }
  TControl::WndProc(Message);
}

void TControl::Invalidate() {
  // A control without a window of its own can't repaint alone, so the whole parent is asked to.
  if (FParent) FParent->Invalidate();
}

void TControl::Repaint() { Invalidate(); }

void TControl::BringToFront() {
  if (!FParent) return;
  // The list runs from back to front: the last entry is the topmost, and SendToBack inserts at the
  // beginning.
  auto& list = FParent->FControls;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(this);
  Invalidate();
}

void TControl::SendToBack() {
  if (!FParent) {
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
      TWindowManager::Instance().Lower(w->Handle());
    return;
  }
  auto& list = FParent->FControls;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.insert(list.begin(), this);
  Invalidate();
}

void TControl::ChangeScale(int M, int D) {
  if (M == D) return;
  // With M 120 and D 96, a width of 80 becomes 100 and a font height of -12 becomes -15.
  SetBounds(MulDiv(FLeft, M, D), MulDiv(FTop, M, D), MulDiv(FWidth, M, D), MulDiv(FHeight, M, D));
  if (!FParentFont) {
    FInParentFont = true;  // scaling keeps ParentFont as it is
    FFont.SetHeight(MulDiv(FFont.Height(), M, D));
    FInParentFont = false;
  }
}

TCustomForm* GetParentForm(const TControl* Control) {
  while (Control && Control->Parent()) Control = Control->Parent();
  // The topmost ancestor need not be a form, and a null Control gets here as well; the cast gives
  // nullptr for both.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(Control));
}

}  // namespace wz
