/*
 * Implements the font value type and the rounding division its sizes rest on. The setters here
 * return early when the value is already held and otherwise store it and run OnChange, so an owner
 * can repaint on demand. Assign copies all the properties and notifies once, even when the two
 * fonts were equal. OnChange itself is not copied, so a handler stays with its own object.
 */
#include "platform/vcl/graphics_objects.h"

#include <cstdint>
#include <cstdlib>

namespace wz {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  int64_t p = static_cast<int64_t>(a) * b;
  bool negative = (p < 0) != (c < 0);
  int64_t ap = std::llabs(p), ac = std::llabs(static_cast<int64_t>(c));
  // Rounding works on magnitudes and the sign comes back afterwards: 10 points at 96 per inch give
  // (960 + 36) / 72 = 13.
  int64_t q = (ap + ac / 2) / ac;
  if (q > INT32_MAX) return -1;  // beyond the result's range, as the Windows MulDiv answers
  return static_cast<int>(negative ? -q : q);
}

// The platform's default font on Japanese Windows: 9 points (12 pixels) of the UI face.
TFont::TFont() : FName(u"MS UI Gothic"), FHeight(-MulDiv(9, 96, 72)) {}

TFont::TFont(const TFont& other) { Assign(other); }

TFont& TFont::operator=(const TFont& other) {
  if (this != &other) Assign(other);
  return *this;
}

void TFont::Assign(const TFont& other) {
  FName = other.FName;
  FHeight = other.FHeight;
  FStyle = other.FStyle;
  FColor = other.FColor;
  FCharset = other.FCharset;
  FOrientation = other.FOrientation;
  FPitch = other.FPitch;
  FPixelsPerInch = other.FPixelsPerInch;
  Changed();
}

// PixelsPerInch is left out, so fonts of the same pixel height match even when their point sizes
// differ.
bool TFont::SameAs(const TFont& o) const {
  return FName == o.FName && FHeight == o.FHeight && FStyle == o.FStyle && FColor == o.FColor &&
         FCharset == o.FCharset && FOrientation == o.FOrientation && FPitch == o.FPitch;
}

void TFont::Changed() {
  if (OnChange) OnChange();
}

void TFont::SetName(const String& v) {
  if (v == FName) return;
  FName = v;
  Changed();
}
void TFont::SetHeight(int v) {
  if (v == FHeight) return;
  FHeight = v;
  Changed();
}
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, FPixelsPerInch, 72)); }
void TFont::SetStyle(TFontStyles v) {
  if (v == FStyle) return;
  FStyle = v;
  Changed();
}
void TFont::SetColor(TColor v) {
  if (v == FColor) return;
  FColor = v;
  Changed();
}
void TFont::SetCharset(uint8_t v) {
  if (v == FCharset) return;
  FCharset = v;
  Changed();
}
void TFont::SetOrientation(int tenths) {
  if (tenths == FOrientation) return;
  FOrientation = tenths;
  Changed();
}
void TFont::SetPitch(TFontPitch v) {
  if (v == FPitch) return;
  FPitch = v;
  Changed();
}

}  // namespace wz
