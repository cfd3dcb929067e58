/*
 * Holds the caret as one static record, which exists while its Owner is nonzero. Nothing is drawn
 * here: a change to a showing caret invalidates the owner window, and painting code reads the
 * rectangle through CaretShowing. CreateCaret has to come first, since the other calls return
 * false or do nothing without an owner.
 */
#include "platform/vcl/caret.h"

#include "platform/vcl/system_metrics.h"
#include "platform/vcl/win_control.h"
#include "platform/vcl/window_manager.h"

namespace wz {

namespace {

struct Caret {
  HWND Owner = 0;
  TPoint Pos;
  int Width = 0;
  int Height = 0;
  // 0 means showing; CreateCaret starts it at 1, so one ShowCaret is enough.
  int HideCount = 0;
};

Caret& TheCaret() {
  static Caret caret;
  return caret;
}

// The caret is part of the owner's picture: the top-level window paints again.
void Repaint() {
  if (TWinControl* w = TWindowManager::Instance().Find(TheCaret().Owner)) w->Invalidate();
}

bool Owns(HWND Wnd) { return TheCaret().Owner != 0 && (Wnd == 0 || Wnd == TheCaret().Owner); }

}  // namespace

bool CreateCaret(HWND Wnd, uintptr_t, int Width, int Height) {
  if (!IsWindow(Wnd)) return false;
  if (TheCaret().Owner) DestroyCaret();
  TheCaret() = Caret{Wnd,
                     {},
                     Width > 0 ? Width : GetSystemMetrics(SM_CXBORDER),
                     Height > 0 ? Height : GetSystemMetrics(SM_CYBORDER),
                     1};
  return true;
}

bool DestroyCaret() {
  if (!TheCaret().Owner) return false;
  bool shown = TheCaret().HideCount == 0;
  // Repaint finds the window through Owner, so it must run before the record is cleared.
  if (shown) Repaint();
  TheCaret() = Caret{};
  return true;
}

bool SetCaretPos(int X, int Y) {
  Caret& c = TheCaret();
  if (!c.Owner) return false;
  if (c.Pos == TPoint{X, Y}) return true;
  c.Pos = {X, Y};
  if (c.HideCount == 0) Repaint();
  return true;
}

bool GetCaretPos(TPoint& Point) {
  if (!TheCaret().Owner) return false;
  Point = TheCaret().Pos;
  return true;
}

bool ShowCaret(HWND Wnd) {
  if (!Owns(Wnd)) return false;
  Caret& c = TheCaret();
  // The count stops at 0, so surplus calls are not saved up. From 2, the first call gives 1 and
  // the second gives 0 and repaints.
  if (c.HideCount > 0 && --c.HideCount == 0) Repaint();
  return true;
}

bool HideCaret(HWND Wnd) {
  if (!Owns(Wnd)) return false;
  if (TheCaret().HideCount++ == 0) Repaint();
  return true;
}

HWND CaretOwner() { return TheCaret().Owner; }

bool CaretShowing(TRect& ClientRect) {
  const Caret& c = TheCaret();
  if (!c.Owner || c.HideCount > 0) return false;
  ClientRect = Bounds(c.Pos.X, c.Pos.Y, c.Width, c.Height);
  return true;
}

// Clears the record without the repaint that DestroyCaret asks for.
void DropCaret(HWND Wnd) {
  if (Wnd && TheCaret().Owner == Wnd) TheCaret() = Caret{};
}

}  // namespace wz
