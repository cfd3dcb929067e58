#pragma once
#include <cstdint>

#include "platform/rtl/string.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

class TCanvas;
// A device context is the canvas it draws on.
using HDC = TCanvas*;

// DrawText flags.
inline constexpr uint32_t DT_TOP = 0x0000;
inline constexpr uint32_t DT_LEFT = 0x0000;
inline constexpr uint32_t DT_CENTER = 0x0001;
inline constexpr uint32_t DT_RIGHT = 0x0002;
inline constexpr uint32_t DT_VCENTER = 0x0004;
inline constexpr uint32_t DT_BOTTOM = 0x0008;
inline constexpr uint32_t DT_WORDBREAK = 0x0010;
inline constexpr uint32_t DT_RTLREADING = 0x20000;
inline constexpr uint32_t DT_SINGLELINE = 0x0020;
inline constexpr uint32_t DT_EXPANDTABS = 0x0040;
inline constexpr uint32_t DT_TABSTOP = 0x0080;
inline constexpr uint32_t DT_NOCLIP = 0x0100;
inline constexpr uint32_t DT_EXTERNALLEADING = 0x0200;
inline constexpr uint32_t DT_CALCRECT = 0x0400;
inline constexpr uint32_t DT_NOPREFIX = 0x0800;
inline constexpr uint32_t DT_EDITCONTROL = 0x2000;
inline constexpr uint32_t DT_END_ELLIPSIS = 0x8000;
inline constexpr uint32_t DT_HIDEPREFIX = 0x00100000;

// ExtTextOut options.
inline constexpr uint32_t ETO_OPAQUE = 0x0002;
inline constexpr uint32_t ETO_CLIPPED = 0x0004;

// Raster operations (the ternary codes of the system).
inline constexpr uint32_t SRCCOPY = 0x00CC0020;
inline constexpr uint32_t SRCPAINT = 0x00EE0086;
inline constexpr uint32_t SRCAND = 0x008800C6;
inline constexpr uint32_t SRCINVERT = 0x00660046;
inline constexpr uint32_t SRCERASE = 0x00440328;
inline constexpr uint32_t NOTSRCCOPY = 0x00330008;
inline constexpr uint32_t NOTSRCERASE = 0x001100A6;
inline constexpr uint32_t MERGECOPY = 0x00C000CA;
inline constexpr uint32_t MERGEPAINT = 0x00BB0226;
inline constexpr uint32_t PATCOPY = 0x00F00021;
inline constexpr uint32_t PATINVERT = 0x005A0049;
inline constexpr uint32_t DSTINVERT = 0x00550009;
inline constexpr uint32_t BLACKNESS = 0x00000042;
inline constexpr uint32_t WHITENESS = 0x00FF0062;
// Where the mask (source) is 1 the brush is painted, elsewhere the destination stays: the
// operation the platform's disabled glyphs are drawn with.
inline constexpr uint32_t ROP_DSPDxax = 0x00E20746;

// DrawEdge.
inline constexpr uint32_t BDR_RAISEDOUTER = 0x0001;
inline constexpr uint32_t BDR_SUNKENOUTER = 0x0002;
inline constexpr uint32_t BDR_RAISEDINNER = 0x0004;
inline constexpr uint32_t BDR_SUNKENINNER = 0x0008;
inline constexpr uint32_t EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr uint32_t EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr uint32_t EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr uint32_t EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr uint32_t BF_LEFT = 0x0001;
inline constexpr uint32_t BF_TOP = 0x0002;
inline constexpr uint32_t BF_RIGHT = 0x0004;
inline constexpr uint32_t BF_BOTTOM = 0x0008;
inline constexpr uint32_t BF_RECT = 0x000F;
inline constexpr uint32_t BF_MIDDLE = 0x0800;
inline constexpr uint32_t BF_ADJUST = 0x2000;
inline constexpr uint32_t BF_FLAT = 0x4000;
inline constexpr uint32_t BF_MONO = 0x8000;

// DrawFrameControl.
inline constexpr uint32_t DFC_BUTTON = 4;
inline constexpr uint32_t DFCS_BUTTONPUSH = 0x0010;
inline constexpr uint32_t DFCS_INACTIVE = 0x0100;
inline constexpr uint32_t DFCS_PUSHED = 0x0200;
inline constexpr uint32_t DFCS_ADJUSTRECT = 0x2000;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// GetTextMetrics, in pixels.
struct TTextMetric {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 400;
  uint8_t tmCharSet = 0;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// System colours (COLOR_ indexes) with the values of Windows 10.
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
uint32_t GetSysColor(int Index);  // $00BBGGRR
// A TColor (system colours included) as $00BBGGRR.
uint32_t ColorToRGB(TColor Color);

// The system's drawing calls on a device context, with the canvas's font. Text goes in the
// context's text colour, on its background colour when the background mode is OPAQUE.
// Answers the height of the text; with DT_CALCRECT the rectangle gets the text's extent and
// nothing is drawn.
int DrawText(HDC DC, const String& Text, TRect& Rect, uint32_t Format);
// Text as the platform grays it on a disabled control: in the highlight colour one pixel down and
// right, then in the shadow colour in place (which stays the context's text colour).
void DrawDisabledText(HDC DC, const String& Text, const TRect& Rect, uint32_t Format);
bool ExtTextOut(HDC DC, int X, int Y, uint32_t Options, const TRect* Rect, const String& Text, const int* Dx = nullptr);
bool TextOut(HDC DC, int X, int Y, const String& Text);
bool GetTextExtentPoint32(HDC DC, const String& Text, TSize& Size);
bool GetTextMetrics(HDC DC, TTextMetric& Metrics);
int SetTextCharacterExtra(HDC DC, int Extra);  // answers the previous value
int GetTextCharacterExtra(HDC DC);
TColor SetTextColor(HDC DC, TColor Color);
TColor SetBkColor(HDC DC, TColor Color);
int SetBkMode(HDC DC, int Mode);
bool FillRect(HDC DC, const TRect& Rect, TColor Color);
bool DrawEdge(HDC DC, TRect& Rect, uint32_t Edge, uint32_t Flags);
bool DrawFrameControl(HDC DC, TRect& Rect, uint32_t Type, uint32_t State);
// A dotted rectangle drawn by inverting; drawing it twice removes it.
bool DrawFocusRect(HDC DC, const TRect& Rect);
// Any ternary raster operation, with the platform's conversions between colour and
// monochrome (see TBitmap); the pattern is the destination's brush colour.
bool BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY, uint32_t Rop);
bool PatBlt(HDC Dest, int X, int Y, int Width, int Height, uint32_t Rop);
int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom);
// COMPLEXREGION (3) while something of the clip is left around the hole.
int ExcludeClipRect(HDC DC, int Left, int Top, int Right, int Bottom);

}  // namespace wz
