#pragma once
#include <cstdint>

#include "platform/vcl/vcl_types.h"

namespace wz {

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;

// WM_HSCROLL / WM_VSCROLL requests.
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_ENDSCROLL = 8;

inline constexpr uint32_t SIF_RANGE = 0x01;
inline constexpr uint32_t SIF_PAGE = 0x02;
inline constexpr uint32_t SIF_POS = 0x04;
inline constexpr uint32_t SIF_DISABLENOSCROLL = 0x08;
inline constexpr uint32_t SIF_TRACKPOS = 0x10;
inline constexpr uint32_t SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

inline constexpr uint32_t ESB_ENABLE_BOTH = 0;
inline constexpr uint32_t ESB_DISABLE_LTUP = 1;
inline constexpr uint32_t ESB_DISABLE_RTDN = 2;
inline constexpr uint32_t ESB_DISABLE_BOTH = 3;

inline constexpr uint32_t SW_SCROLLCHILDREN = 0x0001;
inline constexpr uint32_t SW_INVALIDATE = 0x0002;
inline constexpr uint32_t SW_ERASE = 0x0004;

struct TScrollInfo {
  uint32_t fMask = 0;
  int nMin = 0;
  int nMax = 0;
  uint32_t nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

// One window scroll bar: range, page, position, whether it shows and which arrows are disabled.
struct TScrollBarState {
  int Min = 0;
  int Max = 0;
  uint32_t Page = 0;
  int Pos = 0;
  int TrackPos = 0;
  bool Visible = false;
  uint32_t Disabled = ESB_ENABLE_BOTH;
  bool Tracking = false;  // the thumb is being dragged: it is drawn at TrackPos
};

// The window scroll bars of our windows (SB_HORZ, SB_VERT). A bar shows while its range exceeds
// its page (or always with SIF_DISABLENOSCROLL, then disabled); a showing bar takes its width
// (SM_CXVSCROLL / SM_CYHSCROLL) from the client area. Positions are kept within
// Min .. Max - max(Page - 1, 0).
int SetScrollInfo(HWND Wnd, int Bar, const TScrollInfo& Info, bool Redraw);
bool GetScrollInfo(HWND Wnd, int Bar, TScrollInfo& Info);
int SetScrollPos(HWND Wnd, int Bar, int Pos, bool Redraw);  // answers the previous position
int GetScrollPos(HWND Wnd, int Bar);
bool SetScrollRange(HWND Wnd, int Bar, int Min, int Max, bool Redraw);
bool GetScrollRange(HWND Wnd, int Bar, int& Min, int& Max);
bool ShowScrollBar(HWND Wnd, int Bar, bool Show);
bool EnableScrollBar(HWND Wnd, uint32_t Bars, uint32_t Arrows);
// Moves the client area's picture by (Dx, Dy): child windows move with it, and the window is
// repainted (our windows always paint in full).
bool ScrollWindow(HWND Wnd, int Dx, int Dy, const TRect* Rect, const TRect* Clip);

}  // namespace wz
