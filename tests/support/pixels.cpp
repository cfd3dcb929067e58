/*
 * Scans an area of a canvas pixel by pixel, for a bounding box or a count. The four public
 * functions differ only in scan and test: equal to a colour, or different from the background.
 * Cost grows with the area, as each pixel is read singly.
 */
#include "tests/support/pixels.h"

#include <algorithm>

#include "platform/vcl/gdi.h"

namespace wz {

namespace {

// Applied to the wanted colour once, before the scan; the pixels read are compared as they come.
TColor Rgb(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }

template <typename Match>
TRect BoxOf(TCanvas& canvas, const TRect& area, Match match) {
  // Starts inside out, so the first match sets all four sides.
  TRect box{area.Right, area.Bottom, area.Left, area.Top};
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (match(canvas.Pixel(x, y))) {
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        // Right and Bottom are exclusive: a lone match at (3, 5) gives the box 3, 5, 4, 6.
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = std::max(box.Bottom, y + 1);
      }
  // Without a match the box is still inside out, and becomes all zeros.
  return box.IsEmpty() ? TRect{} : box;
}

template <typename Match>
int CountOf(TCanvas& canvas, const TRect& area, Match match) {
  int n = 0;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) n += match(canvas.Pixel(x, y));
  return n;
}

}  // namespace

TRect InkBox(TCanvas& Canvas, const TRect& Area, TColor Background) {
  return BoxOf(Canvas, Area, [bg = Rgb(Background)](TColor p) { return p != bg; });
}

TRect ColorBox(TCanvas& Canvas, const TRect& Area, TColor Color) {
  return BoxOf(Canvas, Area, [c = Rgb(Color)](TColor p) { return p == c; });
}

int CountColor(TCanvas& Canvas, const TRect& Area, TColor Color) {
  return CountOf(Canvas, Area, [c = Rgb(Color)](TColor p) { return p == c; });
}

int CountInk(TCanvas& Canvas, const TRect& Area, TColor Background) {
  return CountOf(Canvas, Area, [bg = Rgb(Background)](TColor p) { return p != bg; });
}

}  // namespace wz
