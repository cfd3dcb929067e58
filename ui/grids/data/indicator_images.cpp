#include "ui/grids/data/indicator_images.h"

#include <array>

namespace wz {

namespace {

constexpr int kWidth = 6, kHeight = 9;
using Glyph = std::array<const char*, kHeight>;

// '#' is ink.
constexpr std::array<Glyph, 5> kGlyphs = {{
    {"#     ", "##    ", "###   ", "####  ", "##### ", "####  ", "###   ", "##    ", "#     "},  // current
    {"##### ", "  #   ", "  #   ", "  #   ", "  #   ", "  #   ", "  #   ", "  #   ", "##### "},  // editing
    {"      ", "  #   ", "# # # ", " ###  ", "##### ", " ###  ", "# # # ", "  #   ", "      "},  // inserting
    {"      ", "      ", "      ", " ##   ", "####  ", "####  ", " ##   ", "      ", "      "},  // selected
    {"#     ", "##    ", "###   ", "#### #", "######", "#### #", "###   ", "##    ", "#     "},  // both
}};

}  // namespace

int IndicatorImages::Width() const { return kWidth; }
int IndicatorImages::Height() const { return kHeight; }

void IndicatorImages::Draw(TCanvas& Canvas, int X, int Y, TIndicator Which) const {
  const Glyph& g = kGlyphs[static_cast<int>(Which)];
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (g[y][x] == '#') Canvas.SetPixel(X + x, Y + y, clBlack);
}

}  // namespace wz
