#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/rtl/string.h"
#include "platform/vcl/ime.h"
#include "platform/vcl/vcl_types.h"

typedef struct _cairo_surface cairo_surface_t;

namespace wz {

// A shown top-level window of the layer, as the on-screen back end mirrors it.
struct TTopLevelWindow {
  HWND Wnd = 0;
  String Caption;
  TRect Bounds;            // screen coordinates
  bool StayOnTop = false;  // fsStayOnTop
  bool Modal = false;      // transient for its owner, not on the taskbar
  HWND Owner = 0;          // the window a modal one belongs to
  bool Active = false;     // the active window of the layer
  bool Minimized = false;  // wsMinimized: iconified on screen
  bool Popup = false;      // a menu: above the others, never activated (WS_EX_NOACTIVATE)
};

// The non-client places of a top-level window, as the layer's hit test names them.
// Border is the frame of a window that can't be sized.
enum class THitArea {
  Client,
  Caption,
  Close,
  Border,
  Left,
  Right,
  Top,
  Bottom,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight
};

// A monitor as the display reports it.
struct TDisplayMonitor {
  TRect Bounds;
  TRect WorkArea;
  bool Primary = false;
};

// What the layer offers its on-screen back end. Every call is virtual, so that the plug-in
// library needs none of the layer's symbols. All calls come on the user-interface thread.
class TWindowSite {
public:
  virtual ~TWindowSite() = default;

  // The shown top-level windows, most recently activated first.
  virtual std::vector<TTopLevelWindow> ShownWindows() = 0;
  // The window's picture, painted first when it waits for painting; nullptr for a window that
  // is gone. The layer owns the surface.
  virtual cairo_surface_t* WindowImage(HWND Wnd) = 0;
  virtual THitArea HitTest(HWND Wnd, TPoint WindowPoint) = 0;

  // Input. Keys go to the window with the focus; Chars is what the key types on the display's
  // keyboard (nullopt: the layer's own table decides).
  virtual void PostKey(uint16_t Vk, bool Down, bool Alt, bool Ctrl, int ScanCode, std::optional<String> Chars) = 0;
  // Committed text of the input method, as WM_CHAR to the focused window.
  virtual void PostChars(const String& Text) = 0;
  // A mouse button or move at a point of the top-level window (WM_LBUTTONDOWN, ...), sent to
  // the window under it or to the one that holds the capture.
  virtual void PostMouse(HWND Wnd, uint32_t Msg, TPoint WindowPoint, uintptr_t Keys) = 0;
  // The wheel turned by Delta (120 a notch, positive away from the user) over a point of the
  // top-level window: WM_MOUSEWHEEL to the window with the focus.
  virtual void PostWheel(HWND Wnd, TPoint WindowPoint, int Delta, uintptr_t Keys) = 0;
  virtual void PostSysCommand(HWND Wnd, uint32_t Command) = 0;
  // The same command handled before the call returns (the window manager changed the window's
  // state, and the layer must know before it next reports its windows).
  virtual void SendSysCommand(HWND Wnd, uint32_t Command) = 0;
  // A double click on the window's caption (WM_NCLBUTTONDBLCLK): the window decides what it does.
  virtual void PostCaptionDoubleClick(HWND Wnd) = 0;
  // The display gave the window the input focus.
  virtual void Activated(HWND Wnd) = 0;
  // The window manager moved or sized the window.
  virtual void Placed(HWND Wnd, const TRect& Bounds) = 0;

  // The focused window (0: none) and its input-method state.
  virtual HWND Focus() = 0;
  virtual TImeMode ImeMode(HWND Wnd) = 0;
  virtual bool ImeOpen(HWND Wnd) = 0;
  // The caret of the focused window in its top-level window's coordinates.
  virtual TRect CaretRect() = 0;
  virtual void SetComposition(const String& Text, int Cursor) = 0;

  // Milliseconds until the next timer is due (0: due now), nullopt when none is pending.
  virtual std::optional<uint64_t> NextTimerIn() = 0;
  virtual void AdvanceTick(uint64_t Ms) = 0;
  virtual bool HasPosted() = 0;

  virtual void SetMonitors(const std::vector<TDisplayMonitor>& Monitors) = 0;
  // The virtual key of a character key on the layer's keyboard (0: none).
  virtual uint16_t VirtualKeyOfChar(char16_t Ch) = 0;
};

// The layer's site, handed to the on-screen back end when it is made.
TWindowSite& LayerWindowSite();

}  // namespace wz
