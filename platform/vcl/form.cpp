/*
 * Runs a top-level window: its frame and style bits, its maximized, minimized and normal states,
 * its showing and closing, the focus inside it and the modal loop. Messages enter at WndProc,
 * which hands some to a method of the form and lets the rest go on to the base class;
 * DefaultHandler answers the frame size and the caption double click. FActiveControl is the
 * control that should hold the focus while the form is active, and FFocusedControl the one last
 * recorded as holding it. ModalResult links closing to ShowModal, whose loop runs until a result
 * survives CloseModal.
 */
#include "platform/vcl/form.h"

#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/cursors.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/task_windows.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_sizing.h"
#include "platform/vcl/window_styles.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

// Walks the tree of owned components depth first, in component order. Caption and pointer are
// pushed in the same branch, so entry i of buttons belongs to entry i of report.Buttons.
void CollectReport(const TComponent* owner, TDialogReport& report, std::vector<TControl*>* buttons) {
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    TComponent* c = owner->Components(i);
    if (auto* control = dynamic_cast<TControl*>(c); control && control->Showing()) {
      if (control->IsReportButton()) {
        report.Buttons.push_back(StripHotkey(control->Caption()));
        if (buttons) buttons->push_back(control);
      } else if (String text = control->ReportText(); !text.empty()) {
        if (!report.Text.empty()) report.Text += u"\n";
        report.Text += text;
      }
    }
    // Outside the test above, so the components owned by a hidden control or by a non-visual
    // component are still visited.
    CollectReport(c, report, buttons);
  }
}

}  // namespace

TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  ControlStyle |= csAcceptsControls;
  Screen().AddForm(this);
}

// The destroying mark comes first: SetFocusedControl then refuses to work, and ShowModal's exit
// does not hide the form. Clearing MainForm keeps PlaceOnScreen of other forms from centring on a
// form that is gone.
TCustomForm::~TCustomForm() {
  SetComponentState(csDestroying, true);
  Screen().RemoveForm(this);
  if (Application().MainForm == this) Application().MainForm = nullptr;
}

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
  if (OnDestroy) OnDestroy(this);
}

// The border bits are worked out in CreateParams, so a new style needs a new window; an equal
// value returns early and spares it.
void TCustomForm::SetBorderStyle(TFormBorderStyle v) {
  if (v == FBorderStyle) return;
  FBorderStyle = v;
  RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons v) {
  if (v == FBorderIcons) return;
  FBorderIcons = v;
  RecreateWnd();
}

void TCustomForm::SetWindowState(TWindowState v) {
  if (v == FWindowState) return;
  TWindowState old = FWindowState;
  // Taken only when leaving the normal state. Going from maximized to minimized therefore does not
  // overwrite the normal bounds with the maximized ones.
  if (old == TWindowState::wsNormal) FRestoreBounds = BoundsRect();
  FWindowState = v;
  SetStyleBits(WS_MAXIMIZE, v == TWindowState::wsMaximized);
  SetStyleBits(WS_MINIMIZE, v == TWindowState::wsMinimized);
  if (v == TWindowState::wsMaximized) {
    // A maximized window covers the work area of its monitor, unless WM_GETMINMAXINFO says
    // otherwise; WM_SIZE tells it SIZE_MAXIMIZED even when its size stays.
    TRect work = Screen().MonitorFromRect(FRestoreBounds).WorkareaRect;
    // The fields are filled before the message goes out, so a handler starts from these defaults
    // and may change them. Only the maximum size and position are read back here; without a handle
    // the defaults stand.
    TMinMaxInfo info;
    info.ptMaxSize = {work.Width(), work.Height()};
    info.ptMaxPosition = {work.Left, work.Top};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    info.ptMaxTrackSize = {Screen().DesktopWidth(), Screen().DesktopHeight()};
    if (HandleAllocated()) Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&info));
    SetBoundsSized(Bounds(info.ptMaxPosition.X, info.ptMaxPosition.Y, info.ptMaxSize.X, info.ptMaxSize.Y));
  } else if (v == TWindowState::wsNormal && old == TWindowState::wsMaximized) {
    SetBoundsSized(FRestoreBounds);
  }
  Invalidate();
}

// A change of the window state tells the window of its size even when the size stays.
void TCustomForm::SetBoundsSized(const TRect& r) {
  int w = Width(), h = Height(), l = Left(), t = Top();
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
  // SWP_NOSIZE is left out on purpose, so the message reads as a size change although the size is
  // the same. SWP_NOMOVE is set only if the position stayed as well, which is why the old values
  // are saved before SetBounds.
  if (HandleAllocated() && w == Width() && h == Height()) {
    TWindowPos pos{Handle(), 0, Left(), Top(), Width(), Height(), l == Left() && t == Top() ? SWP_NOMOVE : 0u};
    Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<intptr_t>(&pos));
  }
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  // Replaces the style the base class chose, while the extended style below is only added to.
  Params.Style = WS_CLIPCHILDREN;
  switch (FBorderStyle) {
    case TFormBorderStyle::bsNone: Params.Style |= WS_POPUP; break;
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsToolWindow: Params.Style |= WS_CAPTION | WS_BORDER; break;
    case TFormBorderStyle::bsSizeable:
    case TFormBorderStyle::bsSizeToolWin: Params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case TFormBorderStyle::bsDialog:
      Params.Style |= WS_POPUP | WS_CAPTION;
      Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
  }
  // Without biSystemMenu the minimize and maximize boxes are dropped too, whatever FBorderIcons
  // says. Dialogs and tool windows get the system menu but neither box, so a double click on their
  // caption does nothing in DefaultHandler.
  if (FBorderStyle != TFormBorderStyle::bsNone && (FBorderIcons & biSystemMenu)) {
    Params.Style |= WS_SYSMENU;
    if (FBorderStyle != TFormBorderStyle::bsDialog && FBorderStyle != TFormBorderStyle::bsToolWindow &&
        FBorderStyle != TFormBorderStyle::bsSizeToolWin) {
      if (FBorderIcons & biMinimize) Params.Style |= WS_MINIMIZEBOX;
      if (FBorderIcons & biMaximize) Params.Style |= WS_MAXIMIZEBOX;
    }
  }
  if (FBorderStyle == TFormBorderStyle::bsToolWindow || FBorderStyle == TFormBorderStyle::bsSizeToolWin)
    Params.ExStyle |= WS_EX_TOOLWINDOW;
  // A window recreated while maximized or minimized, for instance by SetBorderStyle, must get its
  // state bits again.
  if (FWindowState == TWindowState::wsMaximized) Params.Style |= WS_MAXIMIZE;
  if (FWindowState == TWindowState::wsMinimized) Params.Style |= WS_MINIMIZE;
}

// Returns four widths in a TRect, not a rectangle. With a handle it asks by message, so a handler
// of WM_NCCALCSIZE can change the frame: a 320 by 240 window whose client comes back as 8, 31,
// 312, 232 gives 8, 31, 8, 8. The scroll bars are added afterwards.
TRect TCustomForm::BorderWidths() {
  TRect r{};
  if (HandleAllocated()) {
    TRect client{0, 0, Width(), Height()};
    Perform(WM_NCCALCSIZE, 0, reinterpret_cast<intptr_t>(&client));
    r = TRect{client.Left, client.Top, Width() - client.Right, Height() - client.Bottom};
  } else {
    r = SystemFrame(FBorderStyle);
  }
  AddScrollBars(r);
  return r;
}

// The frame of Windows 10: the fixed or sizing frame plus the padded border, and the caption.
TRect TCustomForm::SystemFrame(TFormBorderStyle Style) {
  int frame = 0, caption = 0;
  switch (Style) {
    case TFormBorderStyle::bsNone: return TRect{};
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsDialog:
    case TFormBorderStyle::bsToolWindow:
      frame = GetSystemMetrics(SM_CXFIXEDFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
      break;
    default: frame = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER); break;
  }
  bool tool = Style == TFormBorderStyle::bsToolWindow || Style == TFormBorderStyle::bsSizeToolWin;
  caption = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
  // The caption adds to the top only: a frame of 8 and a caption of 23 give 8, 31, 8, 8.
  // PaintNonClient takes Top minus Left as the caption height, so the left and top frames must
  // stay equal.
  return TRect{frame, frame + caption, frame, frame};
}

// A double click on the caption maximizes or restores the window, where it has a maximize box and
// its system menu still holds that command (its enabled state follows the window state itself).
void TCustomForm::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_NCLBUTTONDBLCLK) {
    uint32_t style = WindowStyle();
    if (Message.WParam != static_cast<uintptr_t>(HTCAPTION) || !(style & WS_MAXIMIZEBOX) || !(style & WS_SYSMENU))
      return;
    uint32_t command = FWindowState == TWindowState::wsMaximized ? SC_RESTORE : SC_MAXIMIZE;
    uint32_t state = GetMenuState(GetSystemMenu(Handle(), false), command, MF_BYCOMMAND);
    // Sent as a message and not called directly, so it passes through WndProc, where a restore
    // first looks for a minimized application.
    if (state != MF_STATE_ERROR) SendMessage(Handle(), WM_SYSCOMMAND, command, 0);
    return;
  }
  if (Message.Msg == WM_NCCALCSIZE) {
    if (auto* r = reinterpret_cast<TRect*>(Message.LParam)) {
      TRect f = SystemFrame(FBorderStyle);
      *r = TRect{r->Left + f.Left, r->Top + f.Top, r->Right - f.Right, r->Bottom - f.Bottom};
    }
    return;
  }
  TScrollingWinControl::DefaultHandler(Message);
}

// The Windows 10 frame without visual styles: the window face around the client area, a one-pixel
// border, and the caption bar with the title and the close box.
void TCustomForm::PaintNonClient(TCanvas& Canvas) {
  TRect b = BorderWidths();
  // Needs the full widths, so it comes before Right and Bottom are reduced to the bare frame. It
  // also comes before the return, as a form without a border can still have scroll bars.
  PaintScrollBars(Canvas, {b.Left, b.Top, Width() - b.Right, Height() - b.Bottom});
  if (b.Top == 0) return;
  b.Right = b.Bottom = b.Left;  // the frame without the scroll bars
  TRect all{0, 0, Width(), Height()};
  // A custom style that draws borders gives the frame its colours.
  const bool styled = TStyleManager::IsCustomStyleActive() && (StyleElements() & seBorder);
  // A negative value stands for a system colour with its index in the low byte, and only those are
  // looked up in the style. Other colours pass through unchanged.
  auto colour = [styled](TColor c) {
    return styled && c < 0 ? static_cast<TColor>(TStyleManager::GetSystemColor(c & 0xFF)) : c;
  };
  Canvas.Brush = TBrush{colour(clBtnFace), TBrushStyle::bsSolid};
  // Four strips around the edge, so that the client area is not painted over.
  Canvas.FillRect({0, 0, Width(), b.Top});
  Canvas.FillRect({0, 0, b.Left, Height()});
  Canvas.FillRect({Width() - b.Right, 0, Width(), Height()});
  Canvas.FillRect({0, Height() - b.Bottom, Width(), Height()});
  Canvas.Brush = TBrush{colour(clActiveBorder), TBrushStyle::bsSolid};
  Canvas.FrameRect(all);
  int captionHeight = b.Top - b.Left;
  TRect caption{b.Left, b.Left, Width() - b.Right, b.Top};
  // A form painted before it has a handle is drawn with the active colours.
  bool active = FActive || !HandleAllocated();
  Canvas.Brush = TBrush{colour(active ? clActiveCaption : clInactiveCaption), TBrushStyle::bsSolid};
  Canvas.FillRect(caption);
  TFont font;
  font.SetName(u"MS UI Gothic");
  font.SetHeight(-12);
  font.SetColor(colour(active ? clCaptionText : clInactiveCaptionText));
  Canvas.Font = font;
  Canvas.Brush.Style = TBrushStyle::bsClear;
  TCanvas* dc = Canvas.Handle();
  // The right side is kept free for the close box, even when there is none. With a caption height
  // of 23 the text ends 27 pixels before the caption's right edge and the cross starts 21 before
  // it, a gap of 6.
  TRect text{caption.Left + 6, caption.Top, caption.Right - captionHeight - 4, caption.Bottom};
  DrawText(dc, Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (WindowStyle() & WS_SYSMENU) {
    // The close box: a cross in the caption's text colour.
    int s = captionHeight - 8;
    int x = caption.Right - s - 6, y = caption.Top + (captionHeight - s) / 2;
    Canvas.Pen = TPen{font.Color(), 1, TPenStyle::psSolid, TPenMode::pmCopy};
    Canvas.MoveTo(x, y);
    Canvas.LineTo(x + s, y + s);
    // LineTo leaves out its end point, as in GDI, so both strokes overshoot by one. With s = 15
    // the first covers x to x + 14 and this one x + 14 back to x, which keeps the cross symmetric.
    Canvas.MoveTo(x + s - 1, y);
    Canvas.LineTo(x - 1, y + s);
  }
}

// While the form loads, the client size is only kept: it depends on the frame, which properties
// read later may still change. Loaded applies it.
void TCustomForm::SetClientWidthOnLoad(int v) {
  if (IsLoading())
    FLoadClientWidth = v;
  else
    SetClientWidth(v);
}

void TCustomForm::SetClientHeightOnLoad(int v) {
  if (IsLoading())
    FLoadClientHeight = v;
  else
    SetClientHeight(v);
}

void TCustomForm::Loaded() {
  TScrollingWinControl::Loaded();
  // A value of -1 means that no size was read, so a stored 0 is still applied. The reset
  // afterwards keeps an old value from being applied twice.
  if (FLoadClientWidth >= 0) SetClientWidth(FLoadClientWidth);
  if (FLoadClientHeight >= 0) SetClientHeight(FLoadClientHeight);
  FLoadClientWidth = FLoadClientHeight = -1;
}

void TCustomForm::ScaleBy(int M, int D) { ChangeScale(M, D); }

// Scales the client area and not the outer size, because the frame does not grow with it. A form
// 320 wide with 8-pixel borders has a client width of 304; at 3 to 2 that becomes 456, so the form
// is 472 wide and not 480. All values are read before the base class changes them, and the
// position is put back.
void TCustomForm::ChangeScale(int M, int D) {
  if (M == D) return;
  int clientW = MulDiv(ClientWidth(), M, D), clientH = MulDiv(ClientHeight(), M, D);
  int left = Left(), top = Top();
  TScrollingWinControl::ChangeScale(M, D);
  SetBounds(left, top, Width(), Height());
  SetClientSize(clientW, clientH);
}

void TCustomForm::BoundsChanged() {
  TScrollingWinControl::BoundsChanged();
  // No OnResize while loading; the first showing calls Resize instead.
  if (!IsLoading()) Resize();
}

void TCustomForm::Resize() {
  if (OnResize) OnResize(this);
}

void TCustomForm::PlaceOnScreen() {
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  switch (Position) {
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter: SetBounds((sw - Width()) / 2, (sh - Height()) / 2, Width(), Height()); break;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: {
      // The cast gives null when the owner is not a form, and the main form is used then. If that
      // is missing too, or is this form itself, the screen centre is taken. A form 320 wide over
      // one at 100 that is 800 wide lands at 100 + 240 = 340.
      TCustomForm* ref = Position == TPosition::poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner()) : nullptr;
      if (!ref) ref = Application().MainForm;
      if (ref && ref != this)
        SetBounds(ref->Left() + (ref->Width() - Width()) / 2, ref->Top() + (ref->Height() - Height()) / 2, Width(),
                  Height());
      else
        SetBounds((sw - Width()) / 2, (sh - Height()) / 2, Width(), Height());
      break;
    }
    default: break;
  }
}

void TCustomForm::SetVisible(bool v) {
  if (v == Visible()) return;
  if (v) {
    HandleNeeded();
    // Placement happens once, so a later showing keeps the position the form had. The flag is set
    // before the calls, so an OnResize handler that shows the form again does not place it a
    // second time.
    if (!FShown) {
      FShown = true;
      PlaceOnScreen();
      // The system's first showing of a window tells it its size.
      Resize();
    }
    // Visible is set before OnShow runs, so a handler that calls Show does not start the showing
    // again. On hiding, the message and OnHide come while Visible is still true.
    TWinControl::SetVisible(true);
    Perform(WM_SHOWWINDOW, 1);
    DoShow();
    // Showing a window activates it, as the system does for a shown top-level window.
    if (Enabled()) SetActiveWindow(Handle());
  } else {
    if (HandleAllocated()) Perform(WM_SHOWWINDOW, 0);
    DoHide();
    TWinControl::SetVisible(false);
    if (HandleAllocated() && GetActiveWindow() == Handle()) {
      // The system activates the next visible window; here the most recent one.
      HWND next = 0;
      for (HWND h : TWindowManager::Instance().TopLevelWindows())
        if (h != Handle() && IsWindowVisible(h) && IsWindowEnabled(h)) {
          next = h;
          break;
        }
      SetActiveWindow(next);
      // With no window to activate, the focus is cleared too, so that nothing inside the hidden
      // form keeps it.
      if (!next) ::wz::SetFocus(0);
    }
  }
}

void TCustomForm::Show() {
  SetVisible(true);
  // SetVisible returns at once for a form that is already visible; this call still activates it.
  if (HandleAllocated()) SetActiveWindow(Handle());
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

// A modal form only gets a result here. The loop in ShowModal sees it and calls CloseModal, which
// asks CloseQuery and OnClose, so they are not asked twice.
void TCustomForm::Close() {
  if (FModal) {
    ModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // Hiding is the default; an OnClose handler receives the action by reference and may replace it.
  TCloseAction action = TCloseAction::caHide;
  DoClose(action);
  switch (action) {
    case TCloseAction::caNone: return;
    case TCloseAction::caHide: Hide(); return;
    case TCloseAction::caMinimize: SetWindowState(TWindowState::wsMinimized); return;
    case TCloseAction::caFree: Release(); return;
  }
}

void TCustomForm::CloseModal() {
  TCloseAction action = TCloseAction::caNone;
  if (CloseQuery()) {
    action = TCloseAction::caHide;
    DoClose(action);
  }
  // A refusal, from CloseQuery or by caNone, wipes the result, and the loop in ShowModal goes on.
  // For caHide nothing is done here, because ShowModal hides the form as it leaves.
  if (action == TCloseAction::caNone) ModalResult = mrNone;
  if (action == TCloseAction::caFree) Release();
}

void TCustomForm::Release() { Application().ReleaseForm(this); }

void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::SetActive(bool Value) {
  // Set before the focus moves, because SetFocusedControl tells the screen of a change only while
  // FActive is true.
  FActive = Value;
  if (Value) {
    if (!FActiveControl) FActiveControl = FindNextControl(nullptr, true, true, false);
    SetWindowFocus();
    Screen().ActiveControlChanged(FFocusedControl ? FFocusedControl : this);
  }
}

void TCustomForm::SetWindowFocus() {
  // Falls back to the form itself. WndProc makes the same CanFocus test on WM_SETFOCUS, so the
  // focus is not passed back and forth.
  TWinControl* target = FActiveControl && FActiveControl->CanFocus() ? FActiveControl : this;
  ::wz::SetFocus(target->Handle());
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (Control == FActiveControl) return;
  // Checked before anything changes, so the old active control stays after the exception. Null is
  // accepted and clears it. On an inactive form the control is only remembered until SetActive.
  if (Control && (!Control->CanFocus() || GetParentForm(Control) != this))
    throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
  FActiveControl = Control;
  if (FActive && Showing()) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
  bool wasActive = FActive;
  SetActiveControl(Control);
  // SetActiveControl moves the focus only in an active form, so an inactive but showing one needs
  // this step. The flag is read beforehand, as the call can run handlers that change it.
  if (!wasActive && Showing()) SetWindowFocus();
}

// CM_EXIT goes to the controls that lose the focus, innermost first, up to the one that holds
// both; CM_ENTER to those that gain it, outermost first.
bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  if (IsDestroying()) return false;
  // When the form itself takes the focus, the last active control is kept, so the focus can return
  // to it later.
  if (Control != this) FActiveControl = Control;
  TWinControl* previous = FFocusedControl;
  FFocusedControl = Control;
  if (FActive) Screen().ActiveControlChanged(Control);
  if (previous == Control) return true;
  // Finds the nearest window that holds both controls. From an edit in panel A to one in panel B
  // of the same form that is the form: the edit and A get CM_EXIT, then B and the new edit
  // CM_ENTER.
  TWinControl* common = previous;
  while (common && !common->ContainsControl(Control)) common = common->Parent();
  for (TWinControl* c = previous; c && c != common; c = c->Parent()) {
    c->Perform(CM_EXIT);
    if (FFocusedControl != Control) return false;  // a handler moved the focus
  }
  std::vector<TWinControl*> entering;
  // Collected from the inside out and walked backwards below, so that the outer windows are
  // entered first.
  for (TWinControl* c = Control; c && c != common; c = c->Parent()) entering.push_back(c);
  for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
    if (*it == this) continue;
    (*it)->Perform(CM_ENTER);
    if (FFocusedControl != Control) return false;
  }
  // Each scrolling window around the control brings it into view.
  if (Control && !Control->IsLoading())
    for (TWinControl* p = Control->Parent(); p; p = p->Parent())
      if (auto* scrolling = dynamic_cast<TScrollingWinControl*>(p); scrolling && scrolling->AutoScroll())
        scrolling->ScrollInView(Control);
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(Control));
  return true;
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
  // When the control is going away, the record moves to its parent, so FFocusedControl does not
  // point into the removed part. The system focus is cleared only if it lies in there. With
  // Removing false, only FActiveControl is forgotten.
  if (Removing && Control->ContainsControl(FFocusedControl)) {
    FFocusedControl = Control->Parent();
    if (Control->ContainsControl(Screen().ActiveControl())) Screen().ActiveControlChanged(FFocusedControl);
    if (Control->Focused() || Control->ContainsControl(TWindowManager::Instance().Find(GetFocus()))) ::wz::SetFocus(0);
  }
  if (Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
}

// Tab and Shift+Tab move through the tab order; arrows move among the active control's siblings
// (radio groups); other dialog keys go to the controls (default and cancel buttons).
void TCustomForm::CMDialogKey(TMessage& Message) {
  // GetKeyState is negative while a key is down, so with Alt held no key navigates and all go to
  // the controls. Ctrl+Tab, and arrows without an active control, end up there as well.
  if (GetKeyState(VK_MENU) >= 0) {
    TShiftState shift = KeyDataToShiftState(Message.LParam);
    switch (Message.WParam) {
      case VK_TAB:
        if (!(shift & ssCtrl)) {
          SelectNext(FActiveControl, !(shift & ssShift), true);
          Message.Result = 1;
          return;
        }
        break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        if (FActiveControl && FActiveControl->Parent()) {
          // The last argument is false, unlike for Tab, so siblings without a tab stop can be
          // reached. Right and Down go forward, Left and Up back.
          FActiveControl->Parent()->SelectNext(FActiveControl, Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN,
                                               false);
          Message.Result = 1;
          return;
        }
        break;
      default: break;
    }
  }
  Broadcast(Message);
}

// F1 on a window of the form: the help of the nearest control up from it that has some.
void TCustomForm::WMHelp(TMessage& Message) {
  const auto* info = reinterpret_cast<const THelpInfo*>(Message.LParam);
  if (!info || info->iContextType != HELPINFO_WINDOW) return;
  TControl* control = TWindowManager::Instance().Find(info->hItemHandle);
  if (!control || !ContainsControl(control)) return;
  auto none = [](const TControl* c) {
    // HelpType decides which field counts: a context of 0 or an empty keyword means no help, even
    // if the other field is filled.
    return c->HelpType == THelpType::htContext ? c->HelpContext() == 0 : c->HelpKeyword().empty();
  };
  while (control && none(control)) control = control->Parent();
  if (!control) return;
  Message.Result = 1;
  if (control->HelpType == THelpType::htContext)
    Application().HelpContext(control->HelpContext());
  else
    Application().HelpKeyword(control->HelpKeyword());
}

void TCustomForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGKEY: CMDialogKey(Message); return;
    case WM_HELP: WMHelp(Message); return;
    case WM_ACTIVATE:
      // The focus is settled first, so OnActivate already finds it in place.
      SetActive(Message.WParam != WA_INACTIVE);
      Perform(Message.WParam != WA_INACTIVE ? CM_ACTIVATE : CM_DEACTIVATE);
      return;
    case CM_ACTIVATE: Activate(); return;
    case CM_DEACTIVATE: Deactivate(); return;
    case WM_CLOSE: Close(); return;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command for itself: 0xF032 has to match
      // SC_MAXIMIZE, 0xF030.
      switch (Message.WParam & 0xFFF0) {
        case SC_MAXIMIZE: SetWindowState(TWindowState::wsMaximized); return;
        case SC_MINIMIZE: SetWindowState(TWindowState::wsMinimized); return;
        case SC_RESTORE:
          // A window of a minimized application brings the application back.
          if (Application().Minimized()) {
            Application().Restore();
            return;
          }
          SetWindowState(TWindowState::wsNormal);
          return;
        default: break;
      }
      break;
    case WM_SETFOCUS:
      // The form itself holds the focus: pass it on to the active control.
      if (FActiveControl && FActiveControl != this && FActiveControl->CanFocus()) {
        ::wz::SetFocus(FActiveControl->Handle());
        return;
      }
      // No child can take the focus, so the form records itself as its holder.
      SetFocusedControl(this);
      break;
    default: break;
  }
  TScrollingWinControl::WndProc(Message);
}

TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || FModal) throw EInvalidOperation(u"Cannot make a visible window modal");
  // Ends a drag or other mouse capture in progress, which would otherwise keep mouse input away
  // from the modal form.
  if (HWND cap = GetCapture()) SendMessage(cap, WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  HWND previousActive = GetActiveWindow();
  // The local guards end in reverse order, also after an exception: the form is hidden, then the
  // hold on the other windows ends, and last the window that was active before is activated again.
  // Keep the order of these declarations.
  struct ModalMark {
    TCustomForm* form;
    HWND previous;
    ~ModalMark() {
      form->FModal = false;
      if (previous && IsWindow(previous)) SetActiveWindow(previous);
    }
  } mark{this, previousActive};
  FModal = true;
  TTaskWindowsDisabled disabled(Handle());
  struct HideOnExit {
    TCustomForm* form;
    ~HideOnExit() {
      if (!form->IsDestroying()) form->Hide();
    }
  } hide{this};
  // A result left from an earlier run would end the loop after one message. It is cleared before
  // Show, so that a result set in OnShow counts.
  ModalResult = mrNone;
  Show();
  SendMessage(Handle(), CM_ACTIVATE, 0, 0);
  TApplication::ModalScope scope(this);
  // The result is tested after each HandleMessage call. Termination of the application sets
  // mrCancel without CloseModal, so CloseQuery cannot hold it up; otherwise CloseModal may put
  // mrNone back and the loop continues.
  do {
    Application().HandleMessage();
    if (Application().Terminated())
      ModalResult = mrCancel;
    else if (ModalResult != mrNone)
      CloseModal();
  } while (ModalResult == mrNone);
  SendMessage(Handle(), CM_DEACTIVATE, 0, 0);
  return ModalResult;
}

TDialogReport TCustomForm::DialogReport() const {
  TDialogReport report;
  report.Kind = ClassName();
  report.Title = Caption();
  CollectReport(this, report, nullptr);
  CompleteDialogReport(report);
  return report;
}

std::vector<TControl*> TCustomForm::ReportButtons() const {
  TDialogReport report;
  std::vector<TControl*> buttons;
  // The same walk as for DialogReport; the texts are thrown away and only the controls are kept,
  // in the order of their captions.
  CollectReport(this, report, &buttons);
  return buttons;
}

}  // namespace wz
