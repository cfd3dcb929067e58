#pragma once
#include <cstdint>

#include "platform/vcl/vcl_types.h"

namespace wz {

// WM_SIZE kinds (wParam).
inline constexpr uintptr_t SIZE_RESTORED = 0;
inline constexpr uintptr_t SIZE_MINIMIZED = 1;
inline constexpr uintptr_t SIZE_MAXIMIZED = 2;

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
