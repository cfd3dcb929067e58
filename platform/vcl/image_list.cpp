/*
 * Holds equally sized bitmaps that the list owns, each made ready for drawing when it is stored.
 * Adding and replacing both go through Copy, which turns the mask colour into the copy's own
 * transparent colour, so Draw needs no separate mask. GetBitmap is Draw aimed at a caller's
 * bitmap, and At guards the index for replacing, deleting and drawing.
 */
#include "platform/vcl/image_list.h"

#include "wzeinfo/errors.h"

namespace wz {

TCustomImageList::TCustomImageList(TComponent* AOwner, int AWidth, int AHeight)
    : TComponent(AOwner), FWidth(AWidth), FHeight(AHeight) {}

TCustomImageList::~TCustomImageList() = default;

TBitmap& TCustomImageList::At(int Index) const {
  if (Index < 0 || Index >= Count()) throw EInvalidOperation(u"Invalid ImageList Index");
  return *FImages[static_cast<size_t>(Index)];
}

std::unique_ptr<TBitmap> TCustomImageList::Copy(TBitmap& Image, TColor MaskColor) const {
  auto copy = std::make_unique<TBitmap>(FWidth, FHeight);
  TColor key = MaskColor == clDefault ? Image.EffectiveTransparentColor() : MaskColor;
  if (key == clDefault) key = clNone;  // an empty image
  bool transparent = Image.Transparent;
  // With transparency on, Draw would skip pixels of the source's own transparent colour; it is
  // switched off for the copy and put back afterwards.
  Image.Transparent = false;
  // Filling with the key first makes the padding transparent too: a 10x10 image in a 16x16 list
  // leaves nothing drawn right of and below it.
  copy->Canvas().Brush = TBrush{key == clNone ? clWhite : key, TBrushStyle::bsSolid};
  copy->Canvas().FillRect({0, 0, FWidth, FHeight});
  copy->Canvas().Draw(0, 0, Image);
  Image.Transparent = transparent;
  copy->Transparent = key != clNone;
  copy->TransparentColor = key == clNone ? clDefault : static_cast<TColor>(ColorToRGB(key));
  return copy;
}

int TCustomImageList::AddMasked(TBitmap& Image, TColor MaskColor) {
  FImages.push_back(Copy(Image, MaskColor));
  return Count() - 1;
}

void TCustomImageList::ReplaceMasked(int Index, TBitmap& NewImage, TColor MaskColor) {
  // Called just for its range check, as the vector's operator[] has none.
  At(Index);
  FImages[static_cast<size_t>(Index)] = Copy(NewImage, MaskColor);
}

void TCustomImageList::Delete(int Index) {
  At(Index);
  FImages.erase(FImages.begin() + Index);
}

void TCustomImageList::Clear() { FImages.clear(); }

void TCustomImageList::Draw(TCanvas& Canvas, int X, int Y, int Index, TColor Background) const {
  TBitmap& image = At(Index);
  if (Background != clNone) {
    TBrush saved = Canvas.Brush;
    Canvas.Brush = TBrush{Background, TBrushStyle::bsSolid};
    Canvas.FillRect(Bounds(X, Y, FWidth, FHeight));
    Canvas.Brush = saved;
  }
  Canvas.Draw(X, Y, image);
}

void TCustomImageList::GetBitmap(int Index, TBitmap& Image, TColor Background) const {
  Image.SetSize(FWidth, FHeight);
  Image.Transparent = false;
  Draw(Image.Canvas(), 0, 0, Index, Background);
}

}  // namespace wz
