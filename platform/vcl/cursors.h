#pragma once
#include <cstdint>

#include "platform/vcl/vcl_types.h"

namespace wz {

// The platform's cursor numbers (Screen.Cursor, a control's Cursor).
using TCursor = int16_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
inline constexpr TCursor crSize = crSizeAll;

using HCURSOR = uintptr_t;
// The system's cursors (LoadCursor with no module), by their Windows numbers.
inline constexpr uintptr_t IDC_ARROW = 32512;
inline constexpr uintptr_t IDC_IBEAM = 32513;
inline constexpr uintptr_t IDC_WAIT = 32514;
inline constexpr uintptr_t IDC_CROSS = 32515;
inline constexpr uintptr_t IDC_UPARROW = 32516;
inline constexpr uintptr_t IDC_SIZENWSE = 32642;
inline constexpr uintptr_t IDC_SIZENESW = 32643;
inline constexpr uintptr_t IDC_SIZEWE = 32644;
inline constexpr uintptr_t IDC_SIZENS = 32645;
inline constexpr uintptr_t IDC_SIZEALL = 32646;
inline constexpr uintptr_t IDC_NO = 32648;
inline constexpr uintptr_t IDC_HAND = 32649;
inline constexpr uintptr_t IDC_APPSTARTING = 32650;
inline constexpr uintptr_t IDC_HELP = 32651;

// WM_SETCURSOR and WM_MOUSEACTIVATE: hit-test codes and activation answers.
inline constexpr int HTERROR = -2;
inline constexpr int HTNOWHERE = 0;
inline constexpr int HTCLIENT = 1;
inline constexpr int HTCAPTION = 2;
inline constexpr intptr_t MA_ACTIVATE = 1;
inline constexpr intptr_t MA_ACTIVATEANDEAT = 2;
inline constexpr intptr_t MA_NOACTIVATE = 3;
inline constexpr intptr_t MA_NOACTIVATEANDEAT = 4;

// A system cursor's handle (its number); 0 for a module's cursor or an unknown number.
HCURSOR LoadCursor(uintptr_t Instance, uintptr_t Name);
// The cursor shown over our windows; SetCursor answers the previous one. On screen the back end
// shows it.
HCURSOR SetCursor(HCURSOR Cursor);
HCURSOR GetCursor();
// The pointer's place on the screen, as the last mouse message put it.
bool GetCursorPos(TPoint& Point);
bool SetCursorPos(int X, int Y);
// The innermost shown window of ours at the screen point (stay-on-top windows first), or 0.
HWND WindowFromPoint(TPoint Point);

// The handle a cursor number shows (Screen.Cursors): the system's cursors, and cursors of the
// platform's own for dragging and splitting; crNone is no cursor.
HCURSOR CursorHandle(TCursor Cursor);

}  // namespace wz
