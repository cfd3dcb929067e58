/*
 * Steps in front of a form's message handling to fit a maximized styled window to the work area
 * and to paint over a close button that can't be used. HandleMessage offers a message to WndProc
 * first; the handlers there usually pass it on to the form themselves and return true, so it is
 * not handled twice. A maximize runs from WM_SYSCOMMAND, which sets FisInMaximizing, through
 * GetMinMaxInfo, which limits the size, to Size, which corrects the bounds if that did not happen.
 * FWidth and FFormActive are gathered on the way for PaintNC.
 */
#include "ui/forms/form_style_hook.h"

#include "foundation/system/os_version.h"
#include "foundation/system/themes.h"
#include "platform/rtl/scoped_value.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_sizing.h"

namespace wz {

namespace {

const bool kRegistered = [] {
  RegisterFormStyleHook();
  return true;
}();

}  // namespace

void RegisterFormStyleHook() {
  auto make = [](TWinControl* c) -> std::unique_ptr<TStyleHook> { return std::make_unique<TssFormStyleHook>(c); };
  TStyleManager::RegisterStyleHook(TCustomForm::StaticClass(), make);
  TStyleManager::RegisterStyleHook(TForm::StaticClass(), make);
}

void UnRegisterFormStyleHook() {
  TStyleManager::UnRegisterStyleHook(TCustomForm::StaticClass());
  TStyleManager::UnRegisterStyleHook(TForm::StaticClass());
}

TssFormStyleHook::TssFormStyleHook(TWinControl* AControl) : TStyleHook(AControl), FWidth(AControl->Width()) {
  (void)kRegistered;
}

TCustomForm* TssFormStyleHook::Form() const { return static_cast<TCustomForm*>(FControl); }

bool TssFormStyleHook::IsToolWindow() const {
  TFormBorderStyle b = Form()->BorderStyle();
  return b == TFormBorderStyle::bsToolWindow || b == TFormBorderStyle::bsSizeToolWin;
}

bool TssFormStyleHook::StyleDrawsBorder() const {
  return TStyleManager::IsCustomStyleActive() && (FControl->StyleElements() & seBorder);
}

bool TssFormStyleHook::IsMaximizing() const {
  // The second test catches a maximize that does not come from SC_MAXIMIZE: the form's state
  // already says maximized while the window is not zoomed yet.
  return FisInMaximizing || (Form()->WindowState() == TWindowState::wsMaximized && !IsZoomed(FControl->Handle()));
}

// The system style is enabled while visual themes are. The window's own border styles do not count
// here: the style draws the frame, and our styled forms keep WS_CAPTION (WS_BORDER | WS_DLGFRAME),
// so with that test no form would ever be kept in its work area.
bool TssFormStyleHook::NeedsMaxSizeAdjust() const {
  TCustomForm* f = Form();
  const TSizeConstraints& k = f->Constraints();
  bool border = f->BorderStyle() == TFormBorderStyle::bsSingle || f->BorderStyle() == TFormBorderStyle::bsSizeable;
  bool systemStyleEnabled = TssXPTheme::IsAppThemed() && TssXPTheme::IsThemeActive();
  // A form with a maximum size of its own is left alone (0 means no limit), as is an MDI child,
  // which maximizes inside its parent and not on the monitor.
  return TStyleManager::IsCustomStyleActive() && StyleDrawsBorder() && !systemStyleEnabled &&
         f->FormStyle != TFormStyle::fsMDIChild && k.MaxHeight == 0 && k.MaxWidth == 0 && border &&
         TssOSVer().isAboveWin8();
}

bool TssFormStyleHook::PrimaryWorkAreaIsFull() {
  for (const TMonitor& m : Screen().Monitors())
    if (m.Primary) {
      const TRect& b = m.BoundsRect;
      const TRect& w = m.WorkareaRect;
      return w.Left == b.Left && w.Top == b.Top && w.Right == b.Right && w.Bottom == b.Bottom;
    }
  return false;
}

int TssFormStyleHook::TaskbarEdge() {
  HWND tray = FindWindow(u"Shell_TrayWnd", nullptr);
  TRect r;
  if (!tray || !GetWindowRect(tray, r)) return 0;
  for (const TMonitor& m : Screen().Monitors()) {
    if (!m.Primary) continue;
    // The monitor's centre is compared with the taskbar's rectangle. At 1920 x 1080 the centre is
    // (960, 540): a bar from y 1040 gives 2, while a bar on the left, 62 wide and full height,
    // fails both vertical tests and gives 3 because 960 > 62.
    int cx = m.Left() + m.Width() / 2, cy = m.Top() + m.Height() / 2;
    if (cy < r.Top) return 2;
    if (cy > r.Bottom) return 1;
    if (cx > r.Right) return 3;
    if (cx < r.Left) return 4;
    return 0;
  }
  return 0;
}

bool TssFormStyleHook::IsLargeSecondaryMonitor() const {
  TMonitor m = Screen().MonitorFromRect(FControl->BoundsRect());
  if (m.Primary) return false;
  TMonitor primary;
  for (const TMonitor& p : Screen().Monitors())
    if (p.Primary) primary = p;
  // Larger in one direction is enough: 2560 x 1440 beside a 1920 x 1080 primary counts if a
  // taskbar takes part of it. GetMinMaxInfo then steps back and Size does the correction.
  bool larger = m.Width() > primary.Width() || m.Height() > primary.Height();
  bool reserved = m.WorkareaRect.Width() < m.Width() || m.WorkareaRect.Height() < m.Height();
  return larger && reserved;
}

TRect TssFormStyleHook::GetBorderSize() const {
  if (Form()->BorderStyle() == TFormBorderStyle::bsNone || !TStyleManager::IsCustomStyleActive()) return TRect{};
  bool tool = IsToolWindow();
  TSize caption = TStyleManager::ElementSize(tool ? u"SmallCaptionHeight" : u"CaptionHeight");
  TSize frame = TStyleManager::ElementSize(tool ? u"SmallBorderWidth" : u"BorderWidth");
  return TRect{frame.cx, caption.cy, frame.cx, frame.cy};
}

int TssFormStyleHook::TopOutsideWorkArea() const {
  TRect b = FControl->BoundsRect();
  TMonitor m = Screen().MonitorFromPoint({(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
  return b.Top < m.WorkareaRect.Top ? m.WorkareaRect.Top - b.Top : 0;
}

// The frame is drawn by the window layer; its close box is the caption-high square at the right
// end of the caption bar.
TRect TssFormStyleHook::GetCloseButtonRect() const {
  // Assumes side frames of equal width and a bottom frame as thick. A window of 816 x 639 with a
  // client area of 800 x 600 gives frame 8, top 31 and caption 23, so with FWidth 816 the button
  // spans 785 to 808 across and 8 to 31 down.
  int frame = (FControl->Width() - FControl->ClientWidth()) / 2;
  int top = FControl->Height() - FControl->ClientHeight() - frame;
  int caption = top - frame;
  if (caption <= 0) return TRect{};
  TRect r{FWidth - frame - caption, frame, FWidth - frame, frame + caption};
  if (Form()->WindowState() == TWindowState::wsMaximized && Form()->FormStyle != TFormStyle::fsMDIChild) {
    int outside = TopOutsideWorkArea();
    if (outside > r.Top) r.Offset(-frame, outside - r.Top);
    if (r.Bottom > top) r.Offset(0, top - r.Bottom);
  }
  return r;
}

bool TssFormStyleHook::ShouldHideCloseButton() const {
  return TStyleManager::IsCustomStyleActive() && (Form()->BorderIcons() & biSystemMenu) &&
         !TssWin7Utils::CanCloseBySysMenu(FControl->Handle());
}

void TssFormStyleHook::Close() {
  if (TStyleManager::IsCustomStyleActive() && TssWin7Utils::CanCloseBySysMenu(FControl->Handle()))
    SendMessage(FControl->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Under a style that draws the frame the hook also answers the frame's size, keeps the form's own
// reaction to an activation of its frame, and keeps a move that an activation makes from the form.
bool TssFormStyleHook::HandleMessage(TMessage& Message) {
  if (WndProc(Message)) return true;
  if (!TStyleManager::IsCustomStyleActive() || !StyleDrawsBorder()) return false;
  switch (Message.Msg) {
    case WM_NCCALCSIZE: NCCalcSize(Message); return true;
    case WM_NCACTIVATE:
      FControl->Invalidate();  // the frame in its new state
      Message.Result = 1;
      return true;
    default: return false;
  }
}

bool TssFormStyleHook::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CREATE:
      // The layer makes a form's hook at its first message, which may come before its window: the
      // width the hook starts from is the window's.
      FWidth = FControl->Width();
      return false;
    case WM_NCACTIVATE:
      if (StyleDrawsBorder()) FFormActive = Message.WParam != 0;
      return false;
    case WM_ACTIVATE: {
      ScopedValue inActivate(FIsInActivate, true);
      if (StyleDrawsBorder()) FFormActive = (Message.WParam & 0xFFFF) != WA_INACTIVE;
      FControl->WndProc(Message);
      return true;
    }
    // The system uses the low four bits of the command itself, so they are masked off: 0xF032 from
    // a double-click on the caption counts as SC_MAXIMIZE, 0xF030.
    case WM_SYSCOMMAND:
      // Set before the form acts, so that the maximize's WM_GETMINMAXINFO sees it.
      if ((Message.WParam & 0xFFF0) == SC_MAXIMIZE)
        FisInMaximizing = true;
      else if (StyleDrawsBorder() && Message.WParam == SC_MINIMIZE && Form()->FormStyle == TFormStyle::fsMDIChild)
        FFormActive = false;
      return false;
    case WM_WINDOWPOSCHANGING: WindowPosChanging(Message); return true;
    case WM_WINDOWPOSCHANGED: WindowPosChanged(Message); return true;
    case WM_GETMINMAXINFO: GetMinMaxInfo(Message); return true;
    case WM_SIZE: Size(Message); return true;
    case WM_NCPAINT: PaintNC(Message); return true;
    default: return false;
  }
}

void TssFormStyleHook::WindowPosChanging(TMessage& Message) {
  // Worked out before the guard below sets FIsInWindowPosChanging, or it would never be true. A
  // nested change during an activation does reach the form.
  bool hookOnly =
      TStyleManager::IsCustomStyleActive() && StyleDrawsBorder() && FIsInActivate && !FIsInWindowPosChanging;
  ScopedValue inChanging(FIsInWindowPosChanging, true);
  auto* pos = reinterpret_cast<const TWindowPos*>(Message.LParam);
  if (pos && StyleDrawsBorder() && !(pos->flags & SWP_NOSIZE)) FWidth = pos->cx;
  if (!hookOnly) FControl->WndProc(Message);
}

void TssFormStyleHook::WindowPosChanged(TMessage& Message) {
  FControl->WndProc(Message);
  FisInMaximizing = false;
  auto* pos = reinterpret_cast<const TWindowPos*>(Message.LParam);
  // WindowPosChanging noted cx before the form could alter it; for a maximized form the final
  // width replaces it.
  if (pos && !(pos->flags & SWP_NOSIZE) && dynamic_cast<TForm*>(FControl) &&
      Form()->WindowState() == TWindowState::wsMaximized && StyleDrawsBorder())
    FWidth = pos->cx;
}

void TssFormStyleHook::NCCalcSize(TMessage& Message) {
  // The cast holds for both forms of the message, since NCCALCSIZE_PARAMS starts with the same
  // rectangle. Borders of 8, 31, 8, 8 turn (0, 0, 816, 639) into (8, 31, 808, 631), a client area
  // of 800 x 600.
  auto* r = reinterpret_cast<TRect*>(Message.LParam);
  if (!r) return;
  TRect b = GetBorderSize();
  *r = TRect{r->Left + b.Left, r->Top + b.Top, r->Right - b.Right, r->Bottom - b.Bottom};
}

void TssFormStyleHook::GetMinMaxInfo(TMessage& Message) {
  FControl->WndProc(Message);
  auto* info = reinterpret_cast<TMinMaxInfo*>(Message.LParam);
  if (!info || !NeedsMaxSizeAdjust() || !IsMaximizing() || IsLargeSecondaryMonitor()) return;
  TMonitor m = Screen().MonitorFromRect(FControl->BoundsRect());
  const TRect& bounds = m.BoundsRect;
  const TRect& work = m.WorkareaRect;
  TRect b = GetBorderSize();
  // The frame may hang over the work area so that the client area fills it. With a 62 pixel bar on
  // the left of a 1920 wide monitor and a frame of 8, maxW is 1858 + 16 = 1874 and posX is 54: the
  // window covers 54 to 1928, its client area 62 to 1920.
  int maxW = work.Width() + b.Left + b.Right, maxH = work.Height() + 2 * b.Bottom;
  int posX = info->ptMaxPosition.X, posY = info->ptMaxPosition.Y;
  if (work.Left > bounds.Left) posX = work.Left - bounds.Left - b.Left;
  if (work.Top > bounds.Top) posY = work.Top - bounds.Top - b.Bottom;
  // An auto-hiding taskbar reserves no space, so a strip of two pixels is left where the pointer
  // can still reach it. With the bar at the bottom, a height of 1080 and a top of -8, maxH is 1080
  // + 8 - 2 = 1086 and the window ends at 1078.
  if (PrimaryWorkAreaIsFull()) {
    switch (TaskbarEdge()) {
      case 1: info->ptMaxPosition.Y = 2; break;
      case 2: maxH = work.Height() - info->ptMaxPosition.Y - 2; break;
      case 3: info->ptMaxPosition.X = 2; break;
      case 4: maxW = work.Width() - info->ptMaxPosition.X - 2; break;
      default: break;
    }
  }
  info->ptMaxSize.X = std::min(info->ptMaxSize.X, maxW);
  info->ptMaxSize.Y = std::min(info->ptMaxSize.Y, maxH);
  if (posX > 0 && posX > info->ptMaxPosition.X) info->ptMaxPosition.X = posX;
  if (posY > 0 && posY > info->ptMaxPosition.Y) info->ptMaxPosition.Y = posY;
  // Tells the WM_SIZE that follows that no correction is due.
  FIsMaxSizeAdjusted = true;
}

void TssFormStyleHook::Size(TMessage& Message) {
  FControl->WndProc(Message);
  if (Message.WParam == SIZE_MAXIMIZED && NeedsMaxSizeAdjust() && !FIsMaxSizeAdjusted) {
    TMonitor m = Screen().MonitorFromRect(FControl->BoundsRect());
    const TRect& bounds = m.BoundsRect;
    const TRect& work = m.WorkareaRect;
    TRect r = FControl->BoundsRect(), n = r;
    // Subtracts the reserved strip and does not snap to the work area, which keeps the frame's
    // overhang: a bottom of 1088 with a 40 pixel taskbar becomes 1048, still 8 below the work
    // area's 1040.
    if (r.Bottom > work.Bottom) n.Bottom -= bounds.Bottom - work.Bottom;
    if (r.Top < work.Top) n.Top += work.Top - bounds.Top;
    if (r.Right > work.Right) n.Right -= bounds.Right - work.Right;
    if (r.Left < work.Left) n.Left += work.Left - bounds.Left;
    if (PrimaryWorkAreaIsFull()) {
      switch (TaskbarEdge()) {
        case 1: n.Top = work.Top + 2; break;
        case 2: n.Bottom = work.Bottom - 2; break;
        case 3: n.Left = work.Left + 2; break;
        case 4: n.Right = work.Right - 2; break;
        default: break;
      }
    }
    // Set before SetBounds, which can send WM_SIZE again; the nested call must not shrink the form
    // a second time.
    FIsMaxSizeAdjusted = true;
    FControl->SetBounds(n.Left, n.Top, n.Width(), n.Height());
  }
  FIsMaxSizeAdjusted = false;
}

// A close button the system menu does not allow is left out of the frame's painting and covered
// by the style's caption, active or not as the form last heard.
void TssFormStyleHook::PaintNC(TMessage& Message) {
  auto* canvas = reinterpret_cast<TCanvas*>(Message.WParam);
  TRect button = canvas && ShouldHideCloseButton() ? GetCloseButtonRect() : TRect{};
  if (button.Width() <= 0) {
    FControl->WndProc(Message);
    return;
  }
  // The exclusion has to be undone before the FillRect below, or the fill would be clipped away as
  // well; the catch undoes it when the form's painting throws.
  size_t depth = canvas->StateDepth();
  canvas->ExcludeClip(button);
  try {
    FControl->WndProc(Message);
  } catch (...) {
    canvas->RestoreDepth(depth);
    throw;
  }
  canvas->RestoreDepth(depth);
  int caption = FFormActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
  canvas->Brush = TBrush{static_cast<TColor>(TStyleManager::GetSystemColor(caption)), TBrushStyle::bsSolid};
  canvas->FillRect({button.Left, 0, button.Right, button.Bottom});
}

}  // namespace wz
