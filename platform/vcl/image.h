#pragma once
#include <functional>
#include <memory>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/control.h"

namespace wz {

// The picture of an image control: one bitmap, made on first use; OnChange tells the owner when
// it was assigned or cleared.
class TPicture {
public:
  TPicture();
  ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  bool Empty() const { return !FBitmap || FBitmap->Empty(); }
  int Width() const { return FBitmap ? FBitmap->Width() : 0; }
  int Height() const { return FBitmap ? FBitmap->Height() : 0; }
  // The bitmap itself (an empty one is made when there is none); drawing on it does not tell.
  TBitmap& Bitmap();
  // Copies the image (its transparency included) and tells.
  void Assign(TBitmap& Image);
  void Clear();
  // Tells the owner after a change made through Bitmap().
  void Changed();

  std::function<void()> OnChange;

private:
  std::unique_ptr<TBitmap> FBitmap;
};

// A control without a window that shows a picture: at its top-left, centred, or stretched to its
// size (keeping the proportions when asked). AutoSize fits the control to the picture.
class TImage : public TGraphicControl {
  WZ_CLASS(TImage, TGraphicControl)
public:
  explicit TImage(TComponent* AOwner);

  TPicture& Picture() { return FPicture; }
  // The picture's canvas: a bitmap of the control's size is made first when the picture is empty,
  // so that drawing on it shows in the control.
  TCanvas& Canvas();

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool v);
  bool Center() const { return FCenter; }
  void SetCenter(bool v);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool v);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);

  // Where the picture is drawn, in the control's coordinates.
  TRect DestRect() const;

protected:
  void Paint() override;

private:
  void PictureChanged();
  TPicture FPicture;
  bool FAutoSize = false;
  bool FStretch = false;
  bool FCenter = false;
  bool FProportional = false;
  bool FTransparent = false;
};

}  // namespace wz
