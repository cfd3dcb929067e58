#pragma once
#include <cstdint>
#include <functional>

#include "platform/rtl/string.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

// TFontStyles as bits.
using TFontStyles = uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

inline constexpr uint8_t DEFAULT_CHARSET = 1;
inline constexpr uint8_t SHIFTJIS_CHARSET = 128;

enum class TFontPitch { fpDefault, fpVariable, fpFixed };

// Rounds a * b / c to the nearest, halves away from zero, as the Windows MulDiv does; -1 when c
// is 0 or the result does not fit.
int MulDiv(int a, int b, int c);

// A font as the controls and the canvas know it. Height is in pixels (negative: the character
// height without internal leading); Size is in points, Height = -MulDiv(Size, PixelsPerInch, 72).
// Orientation is in tenths of a degree, counter-clockwise. The charset is kept as data only.
class TFont {
public:
  TFont();
  TFont(const TFont& other);
  TFont& operator=(const TFont& other);

  const String& Name() const { return FName; }
  void SetName(const String& v);
  int Height() const { return FHeight; }
  void SetHeight(int v);
  int Size() const;
  void SetSize(int points);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles v);
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  uint8_t Charset() const { return FCharset; }
  void SetCharset(uint8_t v);
  int Orientation() const { return FOrientation; }
  void SetOrientation(int tenths);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch v);
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int v) { FPixelsPerInch = v; }

  // Copies every property and tells the change once.
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const;

  std::function<void()> OnChange;

private:
  void Changed();
  String FName;
  int FHeight;
  TFontStyles FStyle = 0;
  TColor FColor = clWindowText;
  uint8_t FCharset = DEFAULT_CHARSET;
  int FOrientation = 0;
  TFontPitch FPitch = TFontPitch::fpDefault;
  int FPixelsPerInch = 96;
};

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum class TPenMode { pmCopy, pmNot, pmXor, pmNotXor };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
  TPenMode Mode = TPenMode::pmCopy;
};

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

}  // namespace wz
