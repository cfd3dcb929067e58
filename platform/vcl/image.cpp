/*
 * Shows a bitmap in a windowless control. The picture creates its bitmap on first use and reports
 * changes through OnChange, which leads to PictureChanged for sizing, transparency and repainting.
 * Paint then takes the target rectangle from DestRect and draws the bitmap there, scaled only when
 * the sizes differ.
 */
#include "platform/vcl/image.h"

#include "platform/vcl/canvas.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"

namespace wz {

namespace {

const bool kRegistered = (RegisterStandardClasses(), true);

}  // namespace

void RegisterImageClasses() {
  TPropRegistrar<TImage> p;
  p.Bool(
      u"AutoSize", [](TImage* i, bool v) { i->SetAutoSize(v); }, [](const TImage* i) { return i->AutoSize(); });
  p.Bool(
      u"Center", [](TImage* i, bool v) { i->SetCenter(v); }, [](const TImage* i) { return i->Center(); });
  p.Bool(
      u"Stretch", [](TImage* i, bool v) { i->SetStretch(v); }, [](const TImage* i) { return i->Stretch(); });
  p.Bool(
      u"Proportional", [](TImage* i, bool v) { i->SetProportional(v); },
      [](const TImage* i) { return i->Proportional(); });
  p.Bool(
      u"Transparent", [](TImage* i, bool v) { i->SetTransparent(v); },
      [](const TImage* i) { return i->Transparent(); });
  p.Defaults({{u"Color", TPropValue::OfIdent(u"clWindow")},
              {u"AutoSize", PropBool(false)},
              {u"Center", PropBool(false)},
              {u"Stretch", PropBool(false)},
              {u"Proportional", PropBool(false)},
              {u"Transparent", PropBool(false)}});
  RegisterClass(TImage::StaticClass(), [](TComponent* o) { return new TImage(o); });
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

TBitmap& TPicture::Bitmap() {
  if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
  return *FBitmap;
}

void TPicture::Assign(TBitmap& Image) {
  Bitmap().Assign(Image);
  Changed();
}

void TPicture::Clear() {
  // References obtained earlier from Bitmap() or the image's Canvas() dangle after this; the next
  // Bitmap() call creates a new bitmap.
  FBitmap.reset();
  Changed();
}

void TPicture::Changed() {
  if (OnChange) OnChange();
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  (void)kRegistered;
  ControlStyle |= csOpaque;
  SetBounds(0, 0, 105, 105);
  FPicture.OnChange = [this] { PictureChanged(); };
}

TCanvas& TImage::Canvas() {
  if (FPicture.Empty()) {
    TBitmap& b = FPicture.Bitmap();
    b.SetSize(Width(), Height());
    // SetSize acts on the bitmap directly and so bypasses TPicture::Changed.
    PictureChanged();
  }
  return FPicture.Bitmap().Canvas();
}

void TImage::PictureChanged() {
  if (FAutoSize && !FPicture.Empty()) SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
  // The flag is kept in the control and copied again on each change, since the bitmap may be a new
  // one.
  if (!FPicture.Empty()) FPicture.Bitmap().Transparent = FTransparent;
  Invalidate();
}

void TImage::SetAutoSize(bool v) {
  FAutoSize = v;
  PictureChanged();
}

void TImage::SetStretch(bool v) {
  FStretch = v;
  Invalidate();
}

void TImage::SetCenter(bool v) {
  FCenter = v;
  Invalidate();
}

void TImage::SetProportional(bool v) {
  FProportional = v;
  Invalidate();
}

void TImage::SetTransparent(bool v) {
  FTransparent = v;
  PictureChanged();
}

TRect TImage::DestRect() const {
  int w = FPicture.Width(), h = FPicture.Height();
  int cw = ClientWidth(), ch = ClientHeight();
  // Proportional alone only shrinks; with Stretch it also enlarges. A 200 by 100 picture in a 100
  // by 100 client area compares 10000 with 20000, so the width becomes 100 and the height 50. The
  // zero checks keep the divisions valid.
  if (FStretch || (FProportional && (w > cw || h > ch))) {
    if (FProportional && w > 0 && h > 0) {
      // The larger side fits; the other keeps the picture's proportions.
      if (static_cast<int64_t>(cw) * h > static_cast<int64_t>(ch) * w) {
        w = static_cast<int>(static_cast<int64_t>(w) * ch / h);
        h = ch;
      } else {
        h = static_cast<int>(static_cast<int64_t>(h) * cw / w);
        w = cw;
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect r = Bounds(0, 0, w, h);
  // A picture larger than the client area gets a negative offset, so its middle shows.
  if (FCenter) r.Offset((cw - w) / 2, (ch - h) / 2);
  return r;
}

void TImage::Paint() {
  if (FPicture.Empty()) return;
  // The qualifier matters: TImage::Canvas() would return the bitmap's own canvas, and the picture
  // would be drawn onto itself.
  TCanvas& canvas = TControl::Canvas();
  TBitmap& bitmap = FPicture.Bitmap();
  TRect dest = DestRect();
  if (dest.Width() == bitmap.Width() && dest.Height() == bitmap.Height())
    canvas.Draw(dest.Left, dest.Top, bitmap);
  else
    canvas.StretchDraw(dest, bitmap);
}

}  // namespace wz
