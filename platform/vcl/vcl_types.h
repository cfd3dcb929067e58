/*
 * Small value types and constants for geometry, colours, input state and dialog results, built on
 * the standard library alone. Rectangles are half-open, so sizes are plain differences and
 * neighbours share no pixel. Colours fit RGB values, system colour indexes and two special markers
 * into one signed integer. Shift states, anchors and style elements are bit sets, combined with |
 * and tested with &.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace wz {

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and Bottom are outside the rectangle, as on Windows.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  // A rectangle with swapped edges counts as empty too, though its Width or Height is then
  // negative.
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // Bounds(10, 10, 5, 5) holds X from 10 to 14 but not 15; an empty rectangle holds no point.
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  void Offset(int dx, int dy) {
    Left += dx;
    Right += dx;
    Top += dy;
    Bottom += dy;
  }
  // Moves both opposite edges, so the width changes by twice dx: {0, 0, 10, 10} inflated by -2
  // becomes {2, 2, 8, 8}. By -6 the edges cross and IsEmpty is true.
  void Inflate(int dx, int dy) {
    Left -= dx;
    Right += dx;
    Top -= dy;
    Bottom += dy;
  }
  TRect Intersect(const TRect& o) const {
    TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
    // Without overlap the edges cross: 0..10 and 20..30 give Left 20 and Right 10. Resetting to
    // zeros makes every empty result compare equal to TRect{}.
    if (r.IsEmpty()) r = TRect{};
    return r;
  }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// Takes a size, not a far corner: Bounds(10, 20, 30, 40) is {10, 20, 40, 60}.
inline TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// $00BBGGRR as on Windows; negative values with the high byte $FF name a system colour
// (clBtnFace = COLOR_BTNFACE | $FF000000).
using TColor = int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
// Both markers lie above 0xFFFFFF yet are positive, so they equal no RGB value and no system
// colour.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
// The cast wraps to -16777216; OR-ing in an index keeps the sign, so clBtnFace is -16777201.
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000);
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;

// Red lands in the low byte: RGB(255, 128, 0) is 0x0080FF.
inline constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) { return TColor{r} | TColor{g} << 8 | TColor{b} << 16; }
// Meaningful for RGB values alone: for clWindow this returns its index 5, not a red share.
inline constexpr uint8_t GetRValue(TColor c) { return static_cast<uint8_t>(c & 0xFF); }
inline constexpr uint8_t GetGValue(TColor c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
inline constexpr uint8_t GetBValue(TColor c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

// TShiftState as bits.
using TShiftState = uint16_t;
// Ctrl+Shift with the left button down is 0x04 | 0x01 | 0x08 = 0x0D, which a test for == ssCtrl
// would miss.
inline constexpr TShiftState ssShift = 0x01;
inline constexpr TShiftState ssAlt = 0x02;
inline constexpr TShiftState ssCtrl = 0x04;
inline constexpr TShiftState ssLeft = 0x08;
inline constexpr TShiftState ssRight = 0x10;
inline constexpr TShiftState ssDouble = 0x40;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modal results.
using TModalResult = int;
// mrOk to mrClose have the numbers of Windows' IDOK to IDCLOSE, 1 to 8; zero stays apart from them
// as no result.
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrClose = 8;
inline constexpr TModalResult mrAll = 12;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Which scroll bars a control shows.
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// Anchors as bits.
using TAnchors = uint8_t;
// Opposite sides can be set together: akLeft | akRight is 5.
inline constexpr TAnchors akLeft = 1;
inline constexpr TAnchors akTop = 2;
inline constexpr TAnchors akRight = 4;
inline constexpr TAnchors akBottom = 8;

// What of a control a custom style draws, as bits.
enum class TBiDiMode { bdLeftToRight, bdRightToLeft };

using TStyleElements = uint8_t;
inline constexpr TStyleElements seFont = 1;
inline constexpr TStyleElements seClient = 2;
inline constexpr TStyleElements seBorder = 4;

using HWND = uintptr_t;

}  // namespace wz
