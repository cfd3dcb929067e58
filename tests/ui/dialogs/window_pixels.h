#pragma once
#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"

namespace wz {

// Pixels of the form's window picture (frame included, its top left at the form's position)
// inside the control that pass the test.
template <class Test>
int PixelsIn(TCustomForm& form, TControl* control, Test test) {
  TBitmap* image = form.WindowImage();
  TPoint at = control->ClientToScreen({0, 0});
  int count = 0;
  for (int y = 0; y < control->Height(); ++y)
    for (int x = 0; x < control->Width(); ++x)
      if (test(image->Canvas().Pixel(at.X - form.Left() + x, at.Y - form.Top() + y))) ++count;
  return count;
}

inline bool Reddish(TColor c) { return (c & 0xFF) > 160 && ((c >> 8) & 0xFF) < 90 && ((c >> 16) & 0xFF) < 90; }

}  // namespace wz
