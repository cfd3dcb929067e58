#pragma once
#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/rtl/string.h"
#include "platform/vcl/canvas.h"

namespace wz {

enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf24bit, pf32bit };

// An image in memory with a canvas. Pixels live in a 32-bit Cairo image whatever the format; the
// format and (for palette formats) the palette are kept as data, so that a 4-bit resource bitmap
// reports its 16 colours. A monochrome bitmap holds only black (0) and white (1) pixels, which
// BitBlt maps to the destination's text and background colours.
class TBitmap {
public:
  TBitmap();
  TBitmap(int Width, int Height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  // Keeps the pixels that still fit; new ones are white.
  void SetSize(int Width, int Height);
  void SetWidth(int v) { SetSize(v, FHeight); }
  void SetHeight(int v) { SetSize(FWidth, v); }
  TCanvas& Canvas();

  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat v) { FPixelFormat = v; }
  bool Monochrome() const { return FPixelFormat == TPixelFormat::pf1bit; }
  // Makes the bitmap monochrome: pixels of the canvas's background colour (BkColor) become white,
  // the others black, as the system converts colour to monochrome.
  void SetMonochrome(bool v);
  std::vector<uint32_t> Palette;  // $00BBGGRR entries of a palette format

  bool Transparent = false;
  // The colour drawn as transparent; clDefault: the bottom-left pixel's.
  TColor TransparentColor = clDefault;
  TColor EffectiveTransparentColor();

  void Assign(TBitmap& Source);
  // Writes a PNG file; false when it can't be written.
  bool SaveToPng(const std::string& Path);

  cairo_surface_t* Surface() { return FSurface; }
  // The image to draw with: the pixels themselves, or (Transparent) a copy with the transparent
  // colour cleared. The caller destroys the reference.
  cairo_surface_t* DrawSurface();

private:
  void Allocate(int Width, int Height);
  int FWidth = 0, FHeight = 0;
  cairo_surface_t* FSurface = nullptr;
  std::unique_ptr<TCanvas> FCanvas;
  TPixelFormat FPixelFormat = TPixelFormat::pfDevice;
};

}  // namespace wz
