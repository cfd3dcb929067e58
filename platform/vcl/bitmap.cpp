/*
 * Keeps an image in a 32-bit Cairo surface and hands out a canvas that draws straight into it.
 * Surface and canvas are made on first need, and a change of size replaces both, so a canvas
 * reference or surface pointer taken earlier is then stale. Code that touches the pixels directly
 * flushes the surface first and marks it dirty after writing, since Cairo may hold pending drawing
 * or cached pixels.
 */
#include "platform/vcl/bitmap.h"

#include <algorithm>
#include <cstring>

namespace wz {

namespace {

uint32_t* Row(cairo_surface_t* s, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
}

// Swaps red and blue and sets full alpha: 0x0000FF, red as a TColor, becomes 0xFFFF0000.
uint32_t ToArgb(uint32_t bgr) { return 0xFF000000u | (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF); }
uint32_t ToBgr(uint32_t argb) { return (argb >> 16 & 0xFF) | (argb & 0xFF00) | (argb & 0xFF) << 16; }

}  // namespace

TBitmap::TBitmap() = default;
TBitmap::TBitmap(int Width, int Height) { SetSize(Width, Height); }

TBitmap::~TBitmap() {
  FCanvas.reset();
  if (FSurface) cairo_surface_destroy(FSurface);
}

void TBitmap::Allocate(int Width, int Height) {
  // The surface is at least 1 x 1 even for an empty bitmap, so a canvas always has something to
  // draw on; FWidth and FHeight still keep the zero.
  cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(Width, 1), std::max(Height, 1));
  cairo_surface_flush(fresh);
  for (int y = 0; y < std::max(Height, 1); ++y) std::fill_n(Row(fresh, y), std::max(Width, 1), 0xFFFFFFFFu);
  if (FSurface) {
    cairo_surface_flush(FSurface);
    for (int y = 0; y < std::min(Height, FHeight); ++y)
      std::memcpy(Row(fresh, y), Row(FSurface, y), sizeof(uint32_t) * std::min(Width, FWidth));
  }
  cairo_surface_mark_dirty(fresh);
  // The canvas draws through a context on the old surface, so it goes before that surface is
  // released.
  FCanvas.reset();
  if (FSurface) cairo_surface_destroy(FSurface);
  FSurface = fresh;
  FWidth = Width;
  FHeight = Height;
}

void TBitmap::SetSize(int Width, int Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == FWidth && Height == FHeight && FSurface) return;
  TFont font;
  TBrush brush;
  // Allocate drops the canvas, so its font and brush are carried over to the new one by hand.
  bool keep = FCanvas != nullptr;
  if (keep) {
    font = FCanvas->Font;
    brush = FCanvas->Brush;
  }
  Allocate(Width, Height);
  if (keep) {
    Canvas().Font = font;
    Canvas().Brush = brush;
  }
}

TCanvas& TBitmap::Canvas() {
  if (!FSurface) Allocate(0, 0);
  if (!FCanvas) {
    FCanvas = std::make_unique<TCanvas>(FSurface);
    FCanvas->Monochrome = Monochrome();
  }
  return *FCanvas;
}

void TBitmap::SetMonochrome(bool v) {
  if (!v) {
    // Only pf1bit is reset; another format stays, and the pixels remain black and white.
    if (Monochrome()) FPixelFormat = TPixelFormat::pfDevice;
    if (FCanvas) FCanvas->Monochrome = false;
    return;
  }
  if (FSurface) {
    uint32_t bk = ColorToRGB(Canvas().BkColor);
    cairo_surface_flush(FSurface);
    for (int y = 0; y < FHeight; ++y) {
      uint32_t* row = Row(FSurface, y);
      // With a white BkColor, 0xFFFFFFFF stays white and red, 0xFFFF0000, turns black.
      for (int x = 0; x < FWidth; ++x) row[x] = ToBgr(row[x]) == bk ? 0xFFFFFFFFu : 0xFF000000u;
    }
    cairo_surface_mark_dirty(FSurface);
  }
  FPixelFormat = TPixelFormat::pf1bit;
  Canvas().Monochrome = true;
}

TColor TBitmap::EffectiveTransparentColor() {
  if (TransparentColor != clDefault || Empty()) return TransparentColor;
  cairo_surface_flush(FSurface);
  return static_cast<TColor>(ToBgr(Row(FSurface, FHeight - 1)[0]));
}

void TBitmap::Assign(TBitmap& Source) {
  FPixelFormat = Source.FPixelFormat;
  Palette = Source.Palette;
  Transparent = Source.Transparent;
  TransparentColor = Source.TransparentColor;
  FCanvas.reset();
  if (FSurface) cairo_surface_destroy(FSurface);
  // With no old surface, Allocate has no earlier pixels to keep.
  FSurface = nullptr;
  FWidth = FHeight = 0;
  Allocate(Source.FWidth, Source.FHeight);
  if (Source.FSurface) {
    cairo_surface_flush(Source.FSurface);
    for (int y = 0; y < FHeight; ++y) std::memcpy(Row(FSurface, y), Row(Source.FSurface, y), sizeof(uint32_t) * FWidth);
    cairo_surface_mark_dirty(FSurface);
  }
}

bool TBitmap::SaveToPng(const std::string& Path) {
  if (!FSurface) Allocate(0, 0);
  cairo_surface_flush(FSurface);
  return cairo_surface_write_to_png(FSurface, Path.c_str()) == CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* TBitmap::DrawSurface() {
  if (!FSurface) Allocate(0, 0);
  cairo_surface_flush(FSurface);
  // Both paths hand over one reference, so the caller's single destroy is right for the shared
  // surface and for the copy.
  if (!Transparent) return cairo_surface_reference(FSurface);
  uint32_t key = ToArgb(ColorToRGB(EffectiveTransparentColor()));
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(FWidth, 1), std::max(FHeight, 1));
  cairo_surface_flush(copy);
  for (int y = 0; y < FHeight; ++y) {
    const uint32_t* src = Row(FSurface, y);
    uint32_t* dst = Row(copy, y);
    // Zero is fully transparent in Cairo's premultiplied ARGB. The key has alpha 0xFF, so only
    // opaque pixels can match it.
    for (int x = 0; x < FWidth; ++x) dst[x] = src[x] == key ? 0u : src[x];
  }
  cairo_surface_mark_dirty(copy);
  return copy;
}

}  // namespace wz
