#pragma once
#include "platform/vcl/canvas.h"

namespace wz {

// Where a picture has what: the tests' measures of painted pixels. Colours are compared as RGB,
// so a system colour names the colour it stands for.

// The smallest rectangle holding every pixel of the area that is not the background colour
// (empty when there is none).
TRect InkBox(TCanvas& Canvas, const TRect& Area, TColor Background);
// The smallest rectangle holding every pixel of the area that has the colour.
TRect ColorBox(TCanvas& Canvas, const TRect& Area, TColor Color);
// How many pixels of the area have the colour.
int CountColor(TCanvas& Canvas, const TRect& Area, TColor Color);
// How many pixels of the area are not the background colour.
int CountInk(TCanvas& Canvas, const TRect& Area, TColor Background);

}  // namespace wz
