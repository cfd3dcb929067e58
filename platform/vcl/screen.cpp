/*
 * Answers questions about the desktop from OsProfile: monitor bounds and work areas, the taskbar's
 * place, and which monitor holds a point, rectangle or window. Monitor data is not cached;
 * Monitors builds a new list at each call with the primary first, and the desktop and monitor
 * lookups start from it. The TScreen singleton also holds the forms, the cursor and the active
 * control, while the free functions resolve window handles through TWindowManager.
 */
#include "platform/vcl/screen.h"

#include <algorithm>
#include <climits>

#include "platform/vcl/form.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"
#include "platform/win/os_profile.h"

namespace wz {

namespace {

// The taskbar's rectangle on the primary monitor.
TRect TrayRect(const TOsProfile& p) {
  // On a 1920 by 1080 screen with a size of 40, the default case, the bottom edge, gives 0, 1040,
  // 1920, 1080.
  int s = p.TaskbarSize;
  switch (p.TaskbarEdge) {
    case TOsProfile::Edge::Left: return {0, 0, s, p.ScreenHeight};
    case TOsProfile::Edge::Top: return {0, 0, p.ScreenWidth, s};
    case TOsProfile::Edge::Right: return {p.ScreenWidth - s, 0, p.ScreenWidth, p.ScreenHeight};
    default: return {0, p.ScreenHeight - s, p.ScreenWidth, p.ScreenHeight};
  }
}

// An invisible, parentless window that gives the taskbar a handle and its Windows class name.
class TShellTrayWindow : public TWinControl {
public:
  TShellTrayWindow() : TWinControl(nullptr) { SetVisible(false); }

protected:
  void CreateParams(TCreateParams& Params) override {
    TWinControl::CreateParams(Params);
    // Assigned, not OR-ed, so the style bits from the base do not survive.
    Params.Style = WS_POPUP | WS_CLIPSIBLINGS;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    Params.WinClassName = u"Shell_TrayWnd";
  }
};

// Squared distance, 0 inside; callers only compare it, so no root is needed. Right and Bottom lie
// outside the rectangle, hence the + 1: x 1920 against 0 to 1920 is 1 away. The product is 64-bit
// because 100000 squared overflows an int.
int64_t Distance(const TRect& r, TPoint p) {
  int dx = p.X < r.Left ? r.Left - p.X : p.X >= r.Right ? p.X - r.Right + 1 : 0;
  int dy = p.Y < r.Top ? r.Top - p.Y : p.Y >= r.Bottom ? p.Y - r.Bottom + 1 : 0;
  return int64_t{dx} * dx + int64_t{dy} * dy;
}

}  // namespace

int TScreen::Width() const { return OsProfile::Get().ScreenWidth; }
int TScreen::Height() const { return OsProfile::Get().ScreenHeight; }
int TScreen::PixelsPerInch() const { return OsProfile::Get().PixelsPerInch; }

std::vector<TMonitor> TScreen::Monitors() const {
  TOsProfile p = OsProfile::Get();
  std::vector<TMonitor> list;
  TMonitor primary;
  primary.Primary = true;
  primary.BoundsRect = {0, 0, p.ScreenWidth, p.ScreenHeight};
  primary.WorkareaRect = primary.BoundsRect;
  // An auto-hiding taskbar reserves no space, so the work area stays the full bounds.
  if (!p.TaskbarAutoHide) {
    TRect tray = TrayRect(p);
    switch (p.TaskbarEdge) {
      case TOsProfile::Edge::Left: primary.WorkareaRect.Left = tray.Right; break;
      case TOsProfile::Edge::Top: primary.WorkareaRect.Top = tray.Bottom; break;
      case TOsProfile::Edge::Right: primary.WorkareaRect.Right = tray.Left; break;
      default: primary.WorkareaRect.Bottom = tray.Top; break;
    }
  }
  list.push_back(primary);
  for (const TOsProfile::Monitor& m : p.SecondaryMonitors) {
    TMonitor mon;
    // Taken before the push, so the first secondary monitor is number 1.
    mon.MonitorNum = static_cast<int>(list.size());
    mon.BoundsRect = Bounds(m.Left, m.Top, m.Width, m.Height);
    mon.WorkareaRect = mon.BoundsRect;
    list.push_back(mon);
  }
  return list;
}

TRect TScreen::DesktopRect() const {
  std::vector<TMonitor> all = Monitors();
  // The primary is in every list, so index 0 exists. A secondary monitor to its left makes Left
  // negative.
  TRect r = all[0].BoundsRect;
  for (const TMonitor& m : all) {
    r.Left = std::min(r.Left, m.BoundsRect.Left);
    r.Top = std::min(r.Top, m.BoundsRect.Top);
    r.Right = std::max(r.Right, m.BoundsRect.Right);
    r.Bottom = std::max(r.Bottom, m.BoundsRect.Bottom);
  }
  return r;
}

TRect TScreen::WorkAreaRect() const { return Monitors()[0].WorkareaRect; }

TMonitor TScreen::MonitorFromPoint(TPoint P) const {
  std::vector<TMonitor> all = Monitors();
  const TMonitor* best = &all[0];
  int64_t bestDistance = INT64_MAX;
  for (const TMonitor& m : all) {
    int64_t d = Distance(m.BoundsRect, P);
    // The strict comparison gives a tie to the earlier monitor, so the primary wins over any
    // other.
    if (d < bestDistance) {
      bestDistance = d;
      best = &m;
    }
  }
  return *best;
}

// The monitor sharing the largest area with the rectangle; for none, the one nearest its centre.
TMonitor TScreen::MonitorFromRect(const TRect& R) const {
  std::vector<TMonitor> all = Monitors();
  const TMonitor* best = nullptr;
  int64_t bestArea = 0;
  for (const TMonitor& m : all) {
    TRect i = m.BoundsRect.Intersect(R);
    int64_t area = int64_t{i.Width()} * i.Height();
    // Starting from 0, a monitor with a shared area of 0 is not picked, and best stays null for
    // the fallback below.
    if (area > bestArea) {
      bestArea = area;
      best = &m;
    }
  }
  if (best) return *best;
  return MonitorFromPoint({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
}

TMonitor TScreen::MonitorFromWindow(HWND Wnd) const {
  TRect r;
  // An unknown handle gets the primary monitor.
  if (!GetWindowRect(Wnd, r)) return Monitors()[0];
  return MonitorFromRect(r);
}

TCustomForm* TScreen::ActiveForm() const {
  // The result is null when the active window is not a form.
  TWinControl* active = TWindowManager::Instance().Find(GetActiveWindow());
  return dynamic_cast<TCustomForm*>(active);
}

void TScreen::AddForm(TCustomForm* Form) { FForms.push_back(Form); }
// Back to the default, the window under the pointer chooses the cursor again (WM_SETCURSOR).
void TScreen::SetCursor(TCursor Value) {
  // Counted before the equality test, so setting the same cursor again still shows in the count.
  ++FCursorCount;
  if (Value == FCursor) return;
  FCursor = Value;
  if (Value == crDefault) {
    TPoint p;
    GetCursorPos(p);
    // With no window under the pointer, control falls through and the default cursor is set
    // directly.
    if (HWND h = WindowFromPoint(p)) {
      SendMessage(h, WM_SETCURSOR, h, MakeLParam(IsWindowEnabled(h) ? HTCLIENT : HTERROR, WM_MOUSEMOVE));
      return;
    }
  }
  ::wz::SetCursor(CursorHandle(Value));
}

void TScreen::ActiveControlChanged(TWinControl* Control) {
  if (Control == FActiveControl) return;
  // Both fields change before the event, so a handler reads the new control. The form is stored
  // beside it so that RemoveForm can compare forms without asking the control for its parent.
  FActiveControl = Control;
  FActiveControlForm = Control ? GetParentForm(Control) : nullptr;
  if (OnActiveControlChange) OnActiveControlChange(this);
}

// A form going away takes its controls out of the screen's view without a notification: the
// handlers may belong to it.
void TScreen::RemoveForm(TCustomForm* Form) {
  if (Form == FActiveControlForm) {
    FActiveControl = nullptr;
    FActiveControlForm = nullptr;
  }
  FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

HWND ShellTrayWindow() {
  static TShellTrayWindow* tray = [] {
    TWindowManager::Instance();  // outlives the tray window
    return new TShellTrayWindow();
  }();
  // The bounds are set again on each call, so the one window follows a changed profile.
  TRect r = TrayRect(OsProfile::Get());
  tray->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  return tray->Handle();
}

bool GetWindowRect(HWND Wnd, TRect& Rect) {
  TWinControl* c = TWindowManager::Instance().Find(Wnd);
  if (!c) return false;
  // Left and Top are relative to the parent's client area and need converting; a window without a
  // parent has them in screen coordinates already. Rect is left untouched when the handle is
  // unknown.
  TPoint origin = c->Parent() ? c->Parent()->ClientToScreen({c->Left(), c->Top()}) : TPoint{c->Left(), c->Top()};
  Rect = Bounds(origin.X, origin.Y, c->Width(), c->Height());
  return true;
}

bool GetClientRect(HWND Wnd, TRect& Rect) {
  TWinControl* c = TWindowManager::Instance().Find(Wnd);
  if (!c) return false;
  Rect = c->ClientRect();
  return true;
}

// Answers two queries; other messages return 0 and leave Data alone. The state always has
// ABS_ALWAYSONTOP, with ABS_AUTOHIDE added by the profile. Asking for the position creates the
// tray window if it does not exist yet.
uintptr_t SHAppBarMessage(uint32_t Message, TAppBarData& Data) {
  TOsProfile p = OsProfile::Get();
  switch (Message) {
    case ABM_GETSTATE: return ABS_ALWAYSONTOP | (p.TaskbarAutoHide ? ABS_AUTOHIDE : 0);
    case ABM_GETTASKBARPOS:
      Data.Wnd = ShellTrayWindow();
      Data.Rc = TrayRect(p);
      switch (p.TaskbarEdge) {
        case TOsProfile::Edge::Left: Data.Edge = ABE_LEFT; break;
        case TOsProfile::Edge::Top: Data.Edge = ABE_TOP; break;
        case TOsProfile::Edge::Right: Data.Edge = ABE_RIGHT; break;
        default: Data.Edge = ABE_BOTTOM; break;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace wz
