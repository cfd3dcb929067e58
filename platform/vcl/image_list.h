#pragma once
#include <memory>
#include <vector>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/component.h"

namespace wz {

// A list of images of one size. Each image keeps the colour that its mask leaves out: those pixels
// are not drawn (ImageList_DrawEx without a background) or take the background colour.
class TCustomImageList : public TComponent {
  WZ_CLASS(TCustomImageList, TComponent)
public:
  // An empty list for images of that size (CreateSize without an owner).
  explicit TCustomImageList(TComponent* AOwner, int AWidth = 16, int AHeight = 16);
  ~TCustomImageList() override;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Count() const { return static_cast<int>(FImages.size()); }

  // Appends a copy of Image (cut or padded to the list's size) whose pixels of MaskColor are left
  // out; clDefault takes the image's bottom-left pixel, clNone leaves nothing out. Answers the index.
  virtual int AddMasked(TBitmap& Image, TColor MaskColor);
  // Replaces the image at Index the same way; raises EInvalidOperation for an index out of range.
  void ReplaceMasked(int Index, TBitmap& NewImage, TColor MaskColor);
  // Removes the image; the ones after it move down.
  virtual void Delete(int Index);
  void Clear();

  // Draws the image with its top-left at (X, Y): the left-out pixels show what is beneath when
  // Background is clNone, else Background.
  void Draw(TCanvas& Canvas, int X, int Y, int Index, TColor Background = clNone) const;
  // A copy of the image with its left-out pixels in Background.
  void GetBitmap(int Index, TBitmap& Image, TColor Background) const;

private:
  TBitmap& At(int Index) const;
  std::unique_ptr<TBitmap> Copy(TBitmap& Image, TColor MaskColor) const;
  int FWidth, FHeight;
  std::vector<std::unique_ptr<TBitmap>> FImages;  // transparent where masked
};

class TImageList : public TCustomImageList {
  WZ_CLASS(TImageList, TCustomImageList)
public:
  using TCustomImageList::TCustomImageList;
};

}  // namespace wz
