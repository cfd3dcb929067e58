#pragma once
#include "platform/vcl/win_control.h"

namespace wz {

// Paints a top-level window and everything on it into the window's image, as the system's
// paint cycle would: for each window its frame (WM_NCPAINT), background (WM_ERASEBKGND) and
// client (WM_PAINT), then its controls without windows, then its child windows, each clipped to
// its own rectangle and its parents'. The device context of those messages is a canvas whose
// origin is the painted control's top-left.
class TWindowPainter {
public:
  static void Paint(TWinControl* TopLevel);

private:
  static void PaintTree(TBitmap& Image, TPoint Origin, const TRect& Clip, TWinControl* Window);
  static void PaintOne(TBitmap& Image, TPoint Origin, const TRect& Clip, TControl* Control, uint32_t Msg);
};

}  // namespace wz
