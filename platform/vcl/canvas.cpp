/*
 * Draws shapes, text and bitmaps on a Cairo image surface by the pixel rules of Windows. A stack
 * of states holds the origin, the clip rectangle and the excluded holes, all in device pixels;
 * ApplyClip loads the top one into the Cairo context whenever the stack changes. Drawing methods
 * take coordinates relative to the current origin and set their colour before they paint. Text
 * goes through Pango in DrawTextLine, which both measures and draws. Direct pixel access bypasses
 * the context, so it adds the origin itself.
 */
#include "platform/vcl/canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/font_map.h"

namespace wz {

// Keeps the Pango types out of the header. The destructor deletes only this holder and does not
// release the shared context.
struct TCanvas::PangoContextHolder {
  PangoContext* context = TFontMap::Instance().SharedContext();
};

namespace {

constexpr int kUnlimited = 1 << 28;

uint32_t ArgbOf(TColor c) {
  uint32_t rgb = ColorToRGB(c);
  return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

// One code point (a surrogate pair counts as one) at a time.
size_t NextChar(const String& s, size_t i) {
  // The second unit must exist, so a lone high surrogate at the end counts as one and the index
  // never passes the end of the text.
  if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size()) return i + 2;
  return i + 1;
}

}  // namespace

TCanvas::TCanvas(cairo_surface_t* Surface)
    : FSurface(Surface), FCairo(cairo_create(Surface)), FOwnsSurface(false), FPango(new PangoContextHolder) {
  // Hard edges: a pixel is either painted or not, as in GDI.
  cairo_set_antialias(FCairo, CAIRO_ANTIALIAS_NONE);
  // The bottom state covers the whole surface. It is never popped, so FStates.back() can be used
  // without a check.
  FStates.push_back(
      State{{0, 0}, {0, 0, cairo_image_surface_get_width(Surface), cairo_image_surface_get_height(Surface)}, {}});
}

// Text can be measured on this one-pixel canvas, since widths come from Pango and not from the
// surface.
TCanvas::TCanvas() : TCanvas(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1)) { FOwnsSurface = true; }

TCanvas::~TCanvas() {
  delete FPango;
  cairo_destroy(FCairo);
  if (FOwnsSurface) cairo_surface_destroy(FSurface);
}

HDC TCanvas::Handle() {
  // Only a change is copied. A TextColor set directly therefore survives further calls to Handle
  // until the font's colour changes; the brush and BkColor work the same way.
  if (Font.Color() != FSyncedFontColor) {
    FSyncedFontColor = Font.Color();
    TextColor = FSyncedFontColor;
  }
  if (Brush.Color != FSyncedBrush.Color || Brush.Style != FSyncedBrush.Style) {
    FSyncedBrush = Brush;
    BkColor = Brush.Color;
    BkMode = Brush.Style == TBrushStyle::bsClear ? TRANSPARENT : OPAQUE;
  }
  return this;
}

TPoint TCanvas::DeviceOrigin() const { return FStates.back().Origin; }

void TCanvas::ApplyClip() {
  const State& s = FStates.back();
  cairo_reset_clip(FCairo);
  // The clip is kept in device pixels, so it is set without any translation; the origin is applied
  // last.
  cairo_identity_matrix(FCairo);
  cairo_rectangle(FCairo, s.Clip.Left, s.Clip.Top, s.Clip.Width(), s.Clip.Height());
  cairo_clip(FCairo);
  // Each hole: the clip rectangle with the hole as a second, even-odd path.
  cairo_set_fill_rule(FCairo, CAIRO_FILL_RULE_EVEN_ODD);
  for (const TRect& hole : s.Excluded) {
    TRect e = hole.Intersect(s.Clip);
    if (e.IsEmpty()) continue;
    cairo_rectangle(FCairo, s.Clip.Left, s.Clip.Top, s.Clip.Width(), s.Clip.Height());
    // A point in the hole lies in both rectangles, which even-odd counts as outside. With clip 0,
    // 0, 100, 50 and hole 10, 10, 20, 20, everything but the hole remains. Each cairo_clip narrows
    // the one before, so the holes add up.
    cairo_rectangle(FCairo, e.Left, e.Top, e.Width(), e.Height());
    cairo_clip(FCairo);
  }
  // FrameRect depends on the winding rule: its strips overlap at the corners, and even-odd would
  // leave those pixels out.
  cairo_set_fill_rule(FCairo, CAIRO_FILL_RULE_WINDING);
  cairo_translate(FCairo, s.Origin.X, s.Origin.Y);
}

// Clip is relative to the old origin, not to the moved one. With origin 10, 10, an Offset of 5, 5
// and Clip 0, 0, 20, 20, the device clip is 10, 10, 30, 30 and the new origin 15, 15.
void TCanvas::PushOrigin(TPoint Offset, const TRect& Clip) {
  State s = FStates.back();
  TRect device = Clip;
  device.Offset(s.Origin.X, s.Origin.Y);
  s.Clip = s.Clip.Intersect(device);
  s.Origin = {s.Origin.X + Offset.X, s.Origin.Y + Offset.Y};
  FStates.push_back(s);
  ApplyClip();
}

void TCanvas::PopOrigin() {
  if (FStates.size() > 1) FStates.pop_back();
  ApplyClip();
}

void TCanvas::RestoreDepth(size_t Depth) {
  // Depth is the number of states to keep. Zero would drop the bottom state, and a depth not below
  // the current one has nothing to undo.
  if (Depth < 1 || Depth >= FStates.size()) return;
  FStates.resize(Depth);
  ApplyClip();
}

// Pushes a state, as ExcludeClip does, so each call needs its own PopOrigin or a later
// RestoreDepth.
void TCanvas::IntersectClip(const TRect& Clip) { PushOrigin({0, 0}, Clip); }

void TCanvas::ExcludeClip(const TRect& Rect) {
  State s = FStates.back();
  TRect device = Rect;
  device.Offset(s.Origin.X, s.Origin.Y);
  s.Excluded.push_back(device);
  FStates.push_back(s);
  ApplyClip();
}

// Answers the bounding rectangle only; excluded holes are not taken out of it.
TRect TCanvas::ClipRect() const {
  const State& s = FStates.back();
  TRect r = s.Clip;
  r.Offset(-s.Origin.X, -s.Origin.Y);
  return r;
}

void TCanvas::SetSource(TColor Color) {
  uint32_t rgb = ColorToRGB(Color);
  cairo_set_source_rgb(FCairo, (rgb & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb >> 16 & 0xFF) / 255.0);
}

void TCanvas::FillRect(const TRect& Rect) {
  if (Brush.Style == TBrushStyle::bsClear || Rect.IsEmpty()) return;
  SetSource(Brush.Color);
  cairo_rectangle(FCairo, Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
  cairo_fill(FCairo);
}

void TCanvas::FrameRect(const TRect& Rect) {
  // Unlike FillRect, this paints with the brush's colour even when its style is bsClear.
  if (Rect.IsEmpty()) return;
  SetSource(Brush.Color);
  cairo_rectangle(FCairo, Rect.Left, Rect.Top, Rect.Width(), 1);
  cairo_rectangle(FCairo, Rect.Left, Rect.Bottom - 1, Rect.Width(), 1);
  cairo_rectangle(FCairo, Rect.Left, Rect.Top, 1, Rect.Height());
  cairo_rectangle(FCairo, Rect.Right - 1, Rect.Top, 1, Rect.Height());
  cairo_fill(FCairo);
}

// Lines run through pixel centres; the end point is left out as on Windows.
void TCanvas::StrokeLine(int X1, int Y1, int X2, int Y2) {
  if (Pen.Style == TPenStyle::psClear) return;
  SetSource(Pen.Color);
  int w = std::max(Pen.Width, 1);
  cairo_set_line_width(FCairo, w);
  cairo_set_line_cap(FCairo, CAIRO_LINE_CAP_BUTT);
  double dashes[4];
  int n = 0;
  switch (Pen.Style) {
    case TPenStyle::psDot: dashes[0] = 1, dashes[1] = 1, n = 2; break;
    case TPenStyle::psDash: dashes[0] = 6, dashes[1] = 2, n = 2; break;
    case TPenStyle::psDashDot: dashes[0] = 3, dashes[1] = 1, dashes[2] = 1, dashes[3] = 1, n = 4; break;
    default: break;
  }
  cairo_set_dash(FCairo, dashes, n, 0);
  // A line of odd width is moved by half a pixel to cover whole pixels: at Y 5 and width 1 it runs
  // along 5.5 and fills row 5. An even width already fits on the pixel edge.
  double off = (w % 2) ? 0.5 : 0.0;
  double dx = X2 > X1 ? 0 : 0, dy = 0;
  (void)dx;
  (void)dy;
  if (Y1 == Y2) {
    cairo_move_to(FCairo, X1, Y1 + off);
    cairo_line_to(FCairo, X2, Y2 + off);
  } else if (X1 == X2) {
    cairo_move_to(FCairo, X1 + off, Y1);
    cairo_line_to(FCairo, X2 + off, Y2);
  } else {
    cairo_move_to(FCairo, X1 + off, Y1 + off);
    cairo_line_to(FCairo, X2 + off, Y2 + off);
  }
  cairo_stroke(FCairo);
  // Dashes stay in the context, and Ellipse would otherwise be stroked with them.
  cairo_set_dash(FCairo, nullptr, 0, 0);
}

void TCanvas::MoveTo(int X, int Y) { FPenPos = {X, Y}; }

void TCanvas::LineTo(int X, int Y) {
  StrokeLine(FPenPos.X, FPenPos.Y, X, Y);
  FPenPos = {X, Y};
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  if (Points.empty()) return;
  MoveTo(Points[0].X, Points[0].Y);
  // The last point becomes the pen position; a single point moves the pen and draws nothing.
  for (size_t i = 1; i < Points.size(); ++i) LineTo(Points[i].X, Points[i].Y);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  if (Brush.Style != TBrushStyle::bsClear) FillRect({X1, Y1, X2, Y2});
  if (Pen.Style == TPenStyle::psClear) return;
  TBrush saved = Brush;
  // FrameRect paints with the brush, so the brush borrows the pen's colour until the end of the
  // method.
  Brush.Color = Pen.Color;
  Brush.Style = TBrushStyle::bsSolid;
  if (Pen.Style == TPenStyle::psSolid || Pen.Style == TPenStyle::psInsideFrame) {
    int w = std::max(Pen.Width, 1);
    // A wide pen grows inward: width 3 draws frames inset by 0, 1 and 2, so nothing falls outside
    // the rectangle.
    for (int i = 0; i < w; ++i) FrameRect({X1 + i, Y1 + i, X2 - i, Y2 - i});
  } else {
    // Goes once around. Each side leaves out its end point, which the next side draws as its
    // start, so no corner is missing or drawn twice.
    StrokeLine(X1, Y1, X2 - 1, Y1);
    StrokeLine(X2 - 1, Y1, X2 - 1, Y2 - 1);
    StrokeLine(X2 - 1, Y2 - 1, X1, Y2 - 1);
    StrokeLine(X1, Y2 - 1, X1, Y1);
  }
  Brush = saved;
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  double cx = (X1 + X2) / 2.0, cy = (Y1 + Y2) / 2.0, rx = (X2 - X1) / 2.0, ry = (Y2 - Y1) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  cairo_save(FCairo);
  cairo_translate(FCairo, cx, cy);
  cairo_scale(FCairo, rx, ry);
  cairo_arc(FCairo, 0, 0, 1, 0, 2 * M_PI);
  // The scale is undone before stroking, or the pen's width would be stretched with the circle.
  // The path itself survives the restore.
  cairo_restore(FCairo);
  if (Brush.Style != TBrushStyle::bsClear) {
    SetSource(Brush.Color);
    cairo_fill_preserve(FCairo);
  }
  if (Pen.Style != TPenStyle::psClear) {
    SetSource(Pen.Color);
    cairo_set_line_width(FCairo, std::max(Pen.Width, 1));
    cairo_stroke(FCairo);
  }
  // With a clear pen, the path kept by cairo_fill_preserve would otherwise become part of the next
  // shape.
  cairo_new_path(FCairo);
}

TTextMetric TCanvas::MetricsOf(const TFont& F) {
  // Grids and lists ask for the same font's metrics once per cell: keep the last answer.
  if (FMetricsFont && FMetricsFont->SameAs(F) && FMetricsFont->PixelsPerInch() == F.PixelsPerInch()) return FMetrics;
  FMetrics = MeasureMetrics(F);
  FMetricsFont = F;
  return FMetrics;
}

TTextMetric TCanvas::MeasureMetrics(const TFont& F) {
  PangoFontDescription* desc = TFontMap::Instance().Describe(F);
  PangoFontMetrics* m = pango_context_get_metrics(FPango->context, desc, pango_language_from_string("ja"));
  TTextMetric tm;
  tm.tmAscent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(m));
  tm.tmDescent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(m));
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  int em = F.Height() < 0 ? -F.Height() : F.Height();
  // The part of the cell above the font's nominal height: ascent 13 and descent 4 with Height -12
  // give 17 - 12 = 5.
  tm.tmInternalLeading = std::max(0, tm.tmHeight - em);
  tm.tmExternalLeading = 0;
  tm.tmWeight = (F.Style() & fsBold) ? 700 : 400;
  tm.tmCharSet = F.Charset();
  pango_font_metrics_unref(m);
  pango_font_description_free(desc);
  // The average is the width of "x", as the system takes it for its fonts; the widest glyph of
  // these faces is a full-width one.
  TFont upright(F);
  upright.SetOrientation(0);
  int savedExtra = TextCharacterExtra;
  // The extra spacing belongs to the canvas and is not part of the cache key in MetricsOf, so it
  // must not enter the measured widths.
  TextCharacterExtra = 0;
  tm.tmAveCharWidth = DrawTextLine(0, 0, u"x", upright, clBlack, -1, false);
  // U+3000 is the ideographic space, as wide as a full-width character.
  tm.tmMaxCharWidth = DrawTextLine(0, 0, u"\u3000", upright, clBlack, -1, false);
  TextCharacterExtra = savedExtra;
  return tm;
}

TTextMetric TCanvas::TextMetrics() { return MetricsOf(Font); }

// Answers the advance width; with Draw false it only measures. Underline is the UTF-16 index of
// the character to underline, or -1 for none. Y is the top of the cell, not the baseline.
int TCanvas::DrawTextLine(int X, int Y, const String& Text, const TFont& F, TColor Color, int Underline, bool Draw) {
  if (Text.empty()) return 0;
  PangoLayout* layout = pango_layout_new(FPango->context);
  PangoFontDescription* desc = TFontMap::Instance().Describe(F);
  pango_layout_set_font_description(layout, desc);
  // The layout has made its own copy of the description.
  pango_font_description_free(desc);
  int ascent = 0;
  {
    PangoFontDescription* d = TFontMap::Instance().Describe(F);
    PangoFontMetrics* m = pango_context_get_metrics(FPango->context, d, pango_language_from_string("ja"));
    ascent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(m));
    pango_font_metrics_unref(m);
    pango_font_description_free(d);
  }
  int descent = 0;
  {
    PangoFontDescription* d = TFontMap::Instance().Describe(F);
    PangoFontMetrics* m = pango_context_get_metrics(FPango->context, d, pango_language_from_string("ja"));
    descent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(m));
    pango_font_metrics_unref(m);
    pango_font_description_free(d);
  }
  // Loads the piece into the shared layout and measures it. show draws whatever was loaded last,
  // so the two must be called in turn.
  auto layoutOf = [&](const String& piece, bool strike) {
    std::string utf8 = ToUtf8(piece);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    PangoAttrList* attrs = pango_attr_list_new();
    if (strike) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    return logical.width;
  };
  bool styleUnderline = F.Style() & fsUnderline, strike = F.Style() & fsStrikeOut;
  // Orientation is in tenths of a degree, counterclockwise: 900 is a quarter turn. Cairo turns
  // clockwise as Y points down, hence the minus sign below.
  double angle = F.Orientation() / 10.0 * M_PI / 180.0;
  // The underline is one pixel under the baseline, inside the character cell as on Windows.
  int underlineRow = ascent + std::min(1, std::max(descent - 1, 0));
  auto show = [&](int dx, int w, bool underline) {
    if (!Draw) return;
    cairo_save(FCairo);
    cairo_translate(FCairo, X, Y);
    if (angle != 0) cairo_rotate(FCairo, -angle);
    int baseline = pango_layout_get_baseline(layout) / PANGO_SCALE;
    // Puts the layout's baseline at the font's ascent, so pieces that fall back to another font
    // still line up. With ascent 12 and a baseline at 14, the layout starts 2 pixels higher.
    cairo_move_to(FCairo, dx, ascent - baseline);
    SetSource(Color);
    pango_cairo_show_layout(FCairo, layout);
    if (underline) {
      cairo_rectangle(FCairo, dx, underlineRow, w, 1);
      cairo_fill(FCairo);
    }
    cairo_restore(FCairo);
  };
  int width = 0;
  if (TextCharacterExtra == 0 && Underline < 0) {
    width = layoutOf(Text, strike);
    show(0, width, styleUnderline);
  } else {
    // Character by character: the extra space follows every character, as on Windows.
    for (size_t i = 0; i < Text.size();) {
      size_t next = NextChar(Text, i);
      bool under = styleUnderline || static_cast<int>(i) == Underline;
      int w = layoutOf(Text.substr(i, next - i), strike);
      show(width, w, under);
      // Two characters of width 7 with an extra of 2 make 18, as the last one has its space too.
      width += w + TextCharacterExtra;
      i = next;
    }
  }
  g_object_unref(layout);
  return width;
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
  // Turned text gets no background, since the extent describes an upright box.
  if (Brush.Style != TBrushStyle::bsClear && Font.Orientation() == 0) {
    TSize e = TextExtent(Text);
    FillRect({X, Y, X + e.cx, Y + e.cy});
  }
  int w = DrawTextLine(X, Y, Text, Font, Font.Color(), -1, true);
  FPenPos = {X + w, Y};
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const String& Text) {
  // The clip keeps the text inside Rect, while the background covers all of Rect and not just the
  // text.
  IntersectClip(Rect);
  if (Brush.Style != TBrushStyle::bsClear) FillRect(Rect);
  DrawTextLine(X, Y, Text, Font, Font.Color(), -1, true);
  PopOrigin();
}

TSize TCanvas::TextExtent(const String& Text) {
  TFont upright(Font);
  upright.SetOrientation(0);
  // The height comes from the metrics, so an empty text still answers a full line height with
  // width 0.
  return TSize{DrawTextLine(0, 0, Text, upright, clBlack, -1, false), MetricsOf(upright).tmHeight};
}

TColor TCanvas::Pixel(int X, int Y) const {
  TPoint o = FStates.back().Origin;
  int x = X + o.X, y = Y + o.Y;
  // Only the surface's bounds count here; a pixel outside the clip can still be read.
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(FSurface) || y >= cairo_image_surface_get_height(FSurface))
    return clNone;
  cairo_surface_flush(FSurface);
  const unsigned char* data = cairo_image_surface_get_data(FSurface);
  uint32_t argb = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(FSurface))[x];
  return RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  TPoint o = FStates.back().Origin;
  int x = X + o.X, y = Y + o.Y;
  // Also keeps the write inside the surface, because each clip is an intersection that starts from
  // the surface's own rectangle.
  if (!FStates.back().Clip.Contains({x, y})) return;
  cairo_surface_flush(FSurface);
  unsigned char* data = cairo_image_surface_get_data(FSurface);
  reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(FSurface))[x] = ArgbOf(Color);
  cairo_surface_mark_dirty(FSurface);
}

void TCanvas::Draw(int X, int Y, TBitmap& Bitmap) {
  if (Bitmap.Empty()) return;
  cairo_surface_t* src = Bitmap.DrawSurface();
  cairo_set_source_surface(FCairo, src, X, Y);
  cairo_rectangle(FCairo, X, Y, Bitmap.Width(), Bitmap.Height());
  cairo_fill(FCairo);
  // Gives back the reference from DrawSurface; the context holds its own while the surface is its
  // source.
  cairo_surface_destroy(src);
}

void TCanvas::StretchDraw(const TRect& Rect, TBitmap& Bitmap) {
  if (Bitmap.Empty() || Rect.IsEmpty()) return;
  cairo_surface_t* src = Bitmap.DrawSurface();
  cairo_save(FCairo);
  cairo_translate(FCairo, Rect.Left, Rect.Top);
  cairo_scale(FCairo, static_cast<double>(Rect.Width()) / Bitmap.Width(),
              static_cast<double>(Rect.Height()) / Bitmap.Height());
  cairo_set_source_surface(FCairo, src, 0, 0);
  // Takes the nearest pixel, so no mixed colours appear at the edges of an enlarged image.
  cairo_pattern_set_filter(cairo_get_source(FCairo), CAIRO_FILTER_NEAREST);
  cairo_rectangle(FCairo, 0, 0, Bitmap.Width(), Bitmap.Height());
  cairo_fill(FCairo);
  cairo_restore(FCairo);
  cairo_surface_destroy(src);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect) {
  cairo_surface_flush(Source.FSurface);
  TPoint so = Source.DeviceOrigin();
  cairo_save(FCairo);
  cairo_rectangle(FCairo, Dest.Left, Dest.Top, Dest.Width(), Dest.Height());
  // cairo_paint fills the whole clip, so this is what limits the copy to Dest.
  cairo_clip(FCairo);
  cairo_translate(FCairo, Dest.Left, Dest.Top);
  if (SourceRect.Width() > 0 && SourceRect.Height() > 0)
    cairo_scale(FCairo, static_cast<double>(Dest.Width()) / SourceRect.Width(),
                static_cast<double>(Dest.Height()) / SourceRect.Height());
  // SourceRect is relative to the source's origin, and its corner is moved to Dest's. Copying 10,
  // 0, 20, 10 to 0, 0, 20, 20 scales by 2 and puts source column 10 at the left edge.
  cairo_set_source_surface(FCairo, Source.FSurface, -(SourceRect.Left + so.X), -(SourceRect.Top + so.Y));
  cairo_pattern_set_filter(cairo_get_source(FCairo), CAIRO_FILTER_NEAREST);
  cairo_paint(FCairo);
  cairo_restore(FCairo);
  (void)kUnlimited;
}

}  // namespace wz
