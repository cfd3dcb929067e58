#pragma once
#include <cstdint>

#include "platform/vcl/vcl_types.h"

namespace wz {

// WM_SIZE kinds (wParam).
inline constexpr uintptr_t SIZE_RESTORED = 0;
inline constexpr uintptr_t SIZE_MINIMIZED = 1;
inline constexpr uintptr_t SIZE_MAXIMIZED = 2;

// SetWindowPos flags, and WM_WINDOWPOSCHANGING / WM_WINDOWPOSCHANGED (lParam): the window's new
// place and size, which a window may still change while it is CHANGING.
inline constexpr uint32_t SWP_NOSIZE = 0x0001;
inline constexpr uint32_t SWP_NOMOVE = 0x0002;
struct TWindowPos {
  HWND hwnd = 0;
  HWND hwndInsertAfter = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  uint32_t flags = 0;
};

// WM_GETMINMAXINFO (lParam): the size and place of the maximized window and the tracking limits,
// filled in by the layer and open to change by the window.
struct TMinMaxInfo {
  TPoint ptReserved;
  TPoint ptMaxSize;
  TPoint ptMaxPosition;
  TPoint ptMinTrackSize;
  TPoint ptMaxTrackSize;
};

}  // namespace wz
