#pragma once
#include "platform/vcl/canvas.h"

namespace wz {

// The five images of a data grid's indicator column, in this order.
enum class TIndicator { Current, Editing, Inserting, Selected, CurrentSelected };

// The indicator images, drawn as black glyphs on a transparent ground.
class IndicatorImages {
public:
  int Width() const;
  int Height() const;
  // Draws the glyph with its top-left at (X, Y); only its ink is drawn.
  void Draw(TCanvas& Canvas, int X, int Y, TIndicator Which) const;
};

}  // namespace wz
