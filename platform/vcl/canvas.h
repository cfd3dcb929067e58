#pragma once
#include <cairo.h>

#include <optional>
#include <vector>

#include "platform/rtl/string.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/graphics_objects.h"

namespace wz {

class TBitmap;

// A drawing surface with the platform's font, pen and brush, drawn with Cairo on an image and
// text with Pango on the layer's private fonts, without anti-aliasing so that pixels are exact.
// Coordinates are the logical ones of the painting control: the window painter moves the origin
// and narrows the clip rectangle for each control it paints (PushOrigin / PopOrigin).
class TCanvas {
public:
  // A canvas on the image (not owned).
  explicit TCanvas(cairo_surface_t* Surface);
  // A canvas for measuring text only (a one-pixel scratch image).
  TCanvas();
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The device context. Like the platform's canvas, it takes the font colour and the brush into
  // the context's text colour, background colour and mode when they changed since the last time,
  // so that SetTextColor / SetBkColor on the handle hold until the font or brush changes.
  HDC Handle();
  TFont Font;
  TPen Pen;
  TBrush Brush;
  // The device context's text attributes, as SetTextColor / SetBkColor / SetBkMode /
  // SetTextCharacterExtra set them; drawing with the canvas's own text calls uses Font.Color and Brush.
  TColor TextColor = clBlack;
  TColor BkColor = clWhite;
  int BkMode = OPAQUE;
  int TextCharacterExtra = 0;
  bool Monochrome = false;  // the canvas of a monochrome bitmap

  // Moves the origin by Offset and narrows the clip to Clip, both in the current logical
  // coordinates (Clip before the move).
  void PushOrigin(TPoint Offset, const TRect& Clip);
  void PopOrigin();
  // Narrows the clip rectangle (logical coordinates) until the matching PopOrigin.
  void IntersectClip(const TRect& Clip);
  // Takes the rectangle out of the clip region until the matching PopOrigin.
  void ExcludeClip(const TRect& Rect);
  // The bounds of the clip region.
  TRect ClipRect() const;
  // How many origins are pushed; RestoreDepth pops back to such a count.
  size_t StateDepth() const { return FStates.size(); }
  void RestoreDepth(size_t Depth);

  void FillRect(const TRect& Rect);
  void FrameRect(const TRect& Rect);
  // Pen outline, brush inside; Right and Bottom outside as on Windows.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void MoveTo(int X, int Y);
  // Draws up to, not including, the end point.
  void LineTo(int X, int Y);
  TPoint PenPos() const { return FPenPos; }
  void Polyline(const std::vector<TPoint>& Points);
  void Ellipse(int X1, int Y1, int X2, int Y2);

  // Text at the top-left of its cell, in Font.Color; with a solid brush the cell is filled first.
  void TextOut(int X, int Y, const String& Text);
  void TextRect(const TRect& Rect, int X, int Y, const String& Text);
  TSize TextExtent(const String& Text);
  int TextWidth(const String& Text) { return TextExtent(Text).cx; }
  int TextHeight(const String& Text) { return TextExtent(Text).cy; }
  TTextMetric TextMetrics();

  TColor Pixel(int X, int Y) const;
  void SetPixel(int X, int Y, TColor Color);
  void Draw(int X, int Y, TBitmap& Bitmap);
  void StretchDraw(const TRect& Rect, TBitmap& Bitmap);
  void CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect);

  // The layer's low-level access, for the GDI calls.
  cairo_t* Cairo() { return FCairo; }
  cairo_surface_t* Surface() { return FSurface; }
  TPoint DeviceOrigin() const;
  // Draws (or, with Draw false, only measures) one line of text with the font, the character
  // extra and the underlined character (-1: none) at the cell's top-left.
  int DrawTextLine(int X, int Y, const String& Text, const TFont& Font, TColor Color, int Underline, bool Draw);
  TTextMetric MetricsOf(const TFont& Font);

private:
  struct State {
    TPoint Origin;                // device position of the logical (0, 0)
    TRect Clip;                   // device coordinates
    std::vector<TRect> Excluded;  // taken out of Clip, device coordinates
  };
  void SetSource(TColor Color);
  void ApplyClip();
  void StrokeLine(int X1, int Y1, int X2, int Y2);
  TTextMetric MeasureMetrics(const TFont& Font);

  cairo_surface_t* FSurface;
  cairo_t* FCairo;
  bool FOwnsSurface;
  std::vector<State> FStates;
  TPoint FPenPos;
  struct PangoContextHolder;
  PangoContextHolder* FPango;
  TColor FSyncedFontColor = clNone;
  TBrush FSyncedBrush{clNone, TBrushStyle::bsSolid};
  std::optional<TFont> FMetricsFont;  // the font of the last metrics asked for
  TTextMetric FMetrics;
};

}  // namespace wz
