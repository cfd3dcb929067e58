/*
 * Draws the four message icons with cairo on first request and keeps them in a map for the life of
 * the program. LoadSystemIcon checks the number, makes the bitmap once and lets Draw fill it;
 * later calls return the same pointer.
 */
#include "platform/vcl/system_icons.h"

#include <cairo.h>

#include <cmath>
#include <map>
#include <memory>

namespace wz {

namespace {

// Takes 0xRRGGBB, the reverse of the $00BBGGRR order: 0xF4C430 has red 0xF4.
void Rgb(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// A white sign ("X" strokes, "!", "i" or "?") on the icon's shape.
void Draw(cairo_t* cr, int Id) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  if (Id == IDI_EXCLAMATION) {
    cairo_move_to(cr, 16, 2);
    cairo_line_to(cr, 31, 29);
    cairo_line_to(cr, 1, 29);
    cairo_close_path(cr);
    Rgb(cr, 0xF4C430);
    // Keeps the path, so the outline below can stroke the same triangle.
    cairo_fill_preserve(cr);
    Rgb(cr, 0x8A6D00);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Rgb(cr, 0x000000);
    cairo_rectangle(cr, 14.5, 10, 3, 11);
    cairo_rectangle(cr, 14.5, 23, 3, 3);
    cairo_fill(cr);
    return;
  }
  cairo_arc(cr, 16, 16, 14.5, 0, 2 * M_PI);
  Rgb(cr, Id == IDI_HAND ? 0xD32F2F : 0x1E63C8);
  cairo_fill(cr);
  Rgb(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 3.5);
  if (Id == IDI_HAND) {
    cairo_move_to(cr, 10, 10);
    cairo_line_to(cr, 22, 22);
    cairo_move_to(cr, 22, 10);
    cairo_line_to(cr, 10, 22);
    cairo_stroke(cr);
  } else if (Id == IDI_ASTERISK) {
    cairo_rectangle(cr, 14, 7, 4, 4);
    cairo_rectangle(cr, 14, 13, 4, 12);
    cairo_fill(cr);
  } else {
    cairo_set_line_width(cr, 3);
    // Angles grow clockwise as y points down: the hook runs from the left over the top to the
    // lower right, then the line joins it to the foot at (16, 20).
    cairo_arc(cr, 16, 12.5, 5, M_PI, 2.35 * M_PI);
    cairo_line_to(cr, 16, 20);
    cairo_stroke(cr);
    cairo_rectangle(cr, 14.5, 22.5, 3, 3);
    cairo_fill(cr);
  }
}

}  // namespace

TBitmap* LoadSystemIcon(int Id) {
  // Checked before the map is touched, as icons[Id] would add an entry for an unknown number.
  if (Id != IDI_HAND && Id != IDI_QUESTION && Id != IDI_EXCLAMATION && Id != IDI_ASTERISK) return nullptr;
  static std::map<int, std::unique_ptr<TBitmap>> icons;
  std::unique_ptr<TBitmap>& icon = icons[Id];
  if (!icon) {
    icon = std::make_unique<TBitmap>(32, 32);
    cairo_surface_flush(icon->Surface());
    cairo_t* cr = cairo_create(icon->Surface());
    Draw(cr, Id);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(icon->Surface());
    icon->Transparent = true;
    icon->TransparentColor = clWhite;
  }
  return icon.get();
}

}  // namespace wz
