/*
 * Draws the indicator images from text patterns, stores them as bitmap resources and loads them
 * back into a masked image list. The constructor first makes sure the resources exist, then loads
 * them by name in TIndicator order, and Draw uses the enumerator's value as the list index.
 * Patterns, name arrays and enumeration therefore have to keep the same order.
 */
#include "ui/grids/data/indicator_images.h"

#include "platform/vcl/bitmap.h"
#include "platform/vcl/resources.h"

namespace wz {

namespace {

// Each pattern has kHeight strings of kWidth characters; the pixel loop indexes them as [y][x]
// without checking a string's length.
constexpr int kWidth = 6, kHeight = 9;
using Glyph = std::array<const char*, kHeight>;

// '#' is black ink on white, the colour the lists leave out.
constexpr std::array<Glyph, 5> kGlyphs = {{
    {"#     ", "##    ", "###   ", "####  ", "##### ", "####  ", "###   ", "##    ", "#     "},  // current
    {"##### ", "  #   ", "  #   ", "  #   ", "  #   ", "  #   ", "  #   ", "  #   ", "##### "},  // editing
    {"      ", "  #   ", "# # # ", " ###  ", "##### ", " ###  ", "# # # ", "  #   ", "      "},  // inserting
    {"      ", "      ", "      ", " ##   ", "####  ", "####  ", " ##   ", "      ", "      "},  // selected
    {"#     ", "##    ", "###   ", "#### #", "######", "#### #", "###   ", "##    ", "#     "},  // both
}};

// Both grids' bitmaps join the library's resources when a grid first asks for them.
void AddIndicatorBitmaps() {
  // A function-local static is initialised once, so later image lists find the bitmaps already
  // there and add nothing.
  static const bool added = [] {
    // The same five patterns go in under both sets of names, ten resources in all.
    for (const TIndicatorNames* names : {&kBaseIndicatorNames, &kOwnIndicatorNames})
      for (size_t i = 0; i < kGlyphs.size(); ++i) {
        TBitmap b(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x) b.Canvas().SetPixel(x, y, kGlyphs[i][y][x] == '#' ? clBlack : clWhite);
        TResourceModule::Library().Add(RT_BITMAP, (*names)[i], SaveBmp24(b));
      }
    return true;
  }();
  (void)added;
}

}  // namespace

IndicatorImages::IndicatorImages(const TIndicatorNames& Names) {
  AddIndicatorBitmaps();
  for (const char16_t* name : Names) {
    std::unique_ptr<TBitmap> b = TResourceModule::Library().LoadBitmap(name);
    if (!FList) FList = std::make_unique<TImageList>(nullptr, b->Width(), b->Height());
    // The mask colour has to equal the white painted behind the ink in AddIndicatorBitmaps, or the
    // background would be drawn as part of the image.
    FList->AddMasked(*b, static_cast<TColor>(0xFFFFFF));
  }
}

void IndicatorImages::Draw(TCanvas& Canvas, int X, int Y, TIndicator Which, TColor Background) const {
  FList->Draw(Canvas, X, Y, static_cast<int>(Which), Background);
}

}  // namespace wz
