#pragma once
#include <cstdint>

#include "platform/vcl/vcl_types.h"

namespace wz {

// The system caret: one for the user-interface thread, owned by one window at a time. It starts
// hidden; ShowCaret and HideCaret count, so it shows when every HideCaret has been matched. The
// painter inverts its rectangle in the owner's client area after the owner has painted; it does
// not blink, so a painted window's pixels are the same whenever they are read. A caret made with
// width or height 0 takes the window border's width (SM_CXBORDER) or height (SM_CYBORDER).
bool CreateCaret(HWND Wnd, uintptr_t Bitmap, int Width, int Height);
bool DestroyCaret();
// In the owner's client coordinates; false when there is no caret.
bool SetCaretPos(int X, int Y);
bool GetCaretPos(TPoint& Point);
// Wnd 0 or the owner; false for another window or no caret.
bool ShowCaret(HWND Wnd);
bool HideCaret(HWND Wnd);

// What the painter and the on-screen back end need: the window that owns the caret (0: none)
// and its rectangle in that window's client coordinates while it shows.
HWND CaretOwner();
bool CaretShowing(TRect& ClientRect);
// Forgets the caret of a window that goes.
void DropCaret(HWND Wnd);

}  // namespace wz
