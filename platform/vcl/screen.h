#pragma once
#include <vector>

#include "platform/rtl/object.h"
#include "platform/vcl/cursors.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

class TCustomForm;
class TWinControl;

// One monitor of the OS profile: the primary one first.
struct TMonitor {
  int MonitorNum = 0;
  TRect BoundsRect;
  TRect WorkareaRect;  // the bounds without the taskbar (primary monitor only)
  bool Primary = false;
  int Left() const { return BoundsRect.Left; }
  int Top() const { return BoundsRect.Top; }
  int Width() const { return BoundsRect.Width(); }
  int Height() const { return BoundsRect.Height(); }
};

// The screen as the forms see it, from the OS profile: size, resolution, monitors and work
// areas, the forms that exist, and the control that has the focus on the active form.
class TScreen : public TObject {
public:
  int Width() const;
  int Height() const;
  int PixelsPerInch() const;
  // The union of all monitors.
  TRect DesktopRect() const;
  int DesktopWidth() const { return DesktopRect().Width(); }
  int DesktopHeight() const { return DesktopRect().Height(); }
  TRect WorkAreaRect() const;  // of the primary monitor
  int MonitorCount() const { return static_cast<int>(Monitors().size()); }
  std::vector<TMonitor> Monitors() const;
  // The monitor holding the point, else the nearest one.
  TMonitor MonitorFromPoint(TPoint P) const;
  TMonitor MonitorFromRect(const TRect& R) const;
  TMonitor MonitorFromWindow(HWND Wnd) const;

  int FormCount() const { return static_cast<int>(FForms.size()); }
  TCustomForm* Forms(int Index) const { return FForms.at(Index); }
  // The form of the active window, or nullptr.
  TCustomForm* ActiveForm() const;
  // The control that took the focus on the active form last (the form itself when none did).
  TWinControl* ActiveControl() const { return FActiveControl; }
  // Called with the screen when the active control changes.
  TNotifyEvent OnActiveControlChange;
  // The active form's focused control changed (forms report it).
  void ActiveControlChanged(TWinControl* Control);

  // The cursor for the whole application; crDefault lets each control show its own. Every
  // assignment counts, so that code can see whether someone else set it meanwhile.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  int CursorCount() const { return FCursorCount; }
  HCURSOR Cursors(TCursor Index) const { return CursorHandle(Index); }

  void AddForm(TCustomForm* Form);
  void RemoveForm(TCustomForm* Form);

private:
  std::vector<TCustomForm*> FForms;  // creation order
  TWinControl* FActiveControl = nullptr;
  TCustomForm* FActiveControlForm = nullptr;  // the form FActiveControl lies on
  TCursor FCursor = crDefault;
  int FCursorCount = 0;
};

TScreen& Screen();

// The shell's taskbar window ("Shell_TrayWnd"), made on first use: FindWindow and GetWindowRect
// answer it from the OS profile.
HWND ShellTrayWindow();

// The window's rectangle in screen coordinates; false for a handle that is no window.
bool GetWindowRect(HWND Wnd, TRect& Rect);
bool GetClientRect(HWND Wnd, TRect& Rect);

// SHAppBarMessage for the two questions the system asks of the taskbar.
inline constexpr uint32_t ABM_GETSTATE = 4;
inline constexpr uint32_t ABM_GETTASKBARPOS = 5;
inline constexpr uint32_t ABS_AUTOHIDE = 1;
inline constexpr uint32_t ABS_ALWAYSONTOP = 2;
inline constexpr uint32_t ABE_LEFT = 0;
inline constexpr uint32_t ABE_TOP = 1;
inline constexpr uint32_t ABE_RIGHT = 2;
inline constexpr uint32_t ABE_BOTTOM = 3;
struct TAppBarData {
  HWND Wnd = 0;
  uint32_t Edge = 0;
  TRect Rc;
};
uintptr_t SHAppBarMessage(uint32_t Message, TAppBarData& Data);

}  // namespace wz
