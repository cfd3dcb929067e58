/*
 * Keeps the state behind the Win32-style scroll bar calls: each call finds the control that owns
 * the window handle and works on the TScrollBarState held there. SetScrollInfo is the one place
 * that limits range, page and position, and the position and range setters go through it. Changes
 * end in Changed, which lays the control out again only when a bar's visibility flipped and
 * repaints it in either case.
 */
#include "platform/vcl/scroll_bars.h"

#include <algorithm>

#include "platform/vcl/win_control.h"
#include "platform/vcl/window_manager.h"

namespace wz {

namespace {

// Null for an unknown window and for SB_CTL or SB_BOTH, so callers that take both bars must loop
// over them.
TScrollBarState* BarOf(HWND wnd, int bar) {
  TWinControl* c = TWindowManager::Instance().Find(wnd);
  if (!c || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  return &c->ScrollBar(bar);
}

// Range 0 .. 99 with page 10 ends at 99 - 9 = 90; page 0 counts like page 1 and ends at 99.
int MaxPos(const TScrollBarState& s) { return std::max(s.Min, s.Max - std::max(static_cast<int>(s.Page) - 1, 0)); }

// Client area and frame follow a bar that appears or goes.
void Changed(HWND wnd, bool wasVisible, const TScrollBarState& s) {
  TWinControl* c = TWindowManager::Instance().Find(wnd);
  if (!c) return;
  if (wasVisible != s.Visible) c->Realign();
  c->Invalidate();
}

}  // namespace

int SetScrollInfo(HWND Wnd, int Bar, const TScrollInfo& Info, bool) {
  TScrollBarState* s = BarOf(Wnd, Bar);
  if (!s) return 0;
  bool was = s->Visible;
  if (Info.fMask & SIF_RANGE) {
    s->Min = Info.nMin;
    s->Max = std::max(Info.nMax, Info.nMin);
  }
  // A page may cover the whole range but no more: 0 .. 99 allows 100, which leaves Min as the only
  // position.
  if (Info.fMask & SIF_PAGE) s->Page = std::min<uint32_t>(Info.nPage, static_cast<uint32_t>(s->Max - s->Min + 1));
  if (Info.fMask & SIF_POS) s->Pos = Info.nPos;
  s->Pos = std::clamp(s->Pos, s->Min, MaxPos(*s));
  bool scrollable = s->Page == 0 ? s->Max > s->Min : static_cast<int>(s->Page) <= s->Max - s->Min;
  // A call that only sets the position leaves visibility alone, so what ShowScrollBar chose
  // survives scrolling.
  if (Info.fMask & (SIF_RANGE | SIF_PAGE)) {
    if (Info.fMask & SIF_DISABLENOSCROLL) {
      s->Visible = true;
      s->Disabled = scrollable ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
    } else {
      s->Visible = scrollable;
    }
  }
  Changed(Wnd, was, *s);
  return s->Pos;
}

bool GetScrollInfo(HWND Wnd, int Bar, TScrollInfo& Info) {
  TScrollBarState* s = BarOf(Wnd, Bar);
  if (!s) return false;
  if (Info.fMask & SIF_RANGE) {
    Info.nMin = s->Min;
    Info.nMax = s->Max;
  }
  if (Info.fMask & SIF_PAGE) Info.nPage = s->Page;
  if (Info.fMask & SIF_POS) Info.nPos = s->Pos;
  if (Info.fMask & SIF_TRACKPOS) Info.nTrackPos = s->TrackPos;
  return true;
}

int SetScrollPos(HWND Wnd, int Bar, int Pos, bool Redraw) {
  TScrollBarState* s = BarOf(Wnd, Bar);
  if (!s) return 0;
  int old = s->Pos;
  // The old position is read first because SetScrollInfo returns the new one.
  SetScrollInfo(Wnd, Bar, TScrollInfo{SIF_POS, 0, 0, 0, Pos, 0}, Redraw);
  return old;
}

int GetScrollPos(HWND Wnd, int Bar) {
  TScrollBarState* s = BarOf(Wnd, Bar);
  return s ? s->Pos : 0;
}

bool SetScrollRange(HWND Wnd, int Bar, int Min, int Max, bool Redraw) {
  // Checked here because SetScrollInfo's 0 can also be a valid position.
  if (!BarOf(Wnd, Bar)) return false;
  SetScrollInfo(Wnd, Bar, TScrollInfo{SIF_RANGE, Min, Max, 0, 0, 0}, Redraw);
  return true;
}

bool GetScrollRange(HWND Wnd, int Bar, int& Min, int& Max) {
  TScrollBarState* s = BarOf(Wnd, Bar);
  if (!s) return false;
  Min = s->Min;
  Max = s->Max;
  return true;
}

bool ShowScrollBar(HWND Wnd, int Bar, bool Show) {
  bool any = false;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (Bar != b && Bar != SB_BOTH) continue;
    if (TScrollBarState* s = BarOf(Wnd, b)) {
      bool was = s->Visible;
      s->Visible = Show;
      Changed(Wnd, was, *s);
      any = true;
    }
  }
  return any;
}

bool EnableScrollBar(HWND Wnd, uint32_t Bars, uint32_t Arrows) {
  bool any = false;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (static_cast<int>(Bars) != b && Bars != SB_BOTH) continue;
    if (TScrollBarState* s = BarOf(Wnd, b)) {
      // The mask keeps just the two arrow bits; passing the current visibility makes Changed
      // repaint without a new layout.
      s->Disabled = Arrows & ESB_DISABLE_BOTH;
      Changed(Wnd, s->Visible, *s);
      any = true;
    }
  }
  return any;
}

bool ScrollWindow(HWND Wnd, int Dx, int Dy, const TRect*, const TRect*) {
  TWinControl* c = TWindowManager::Instance().Find(Wnd);
  if (!c) return false;
  for (int i = 0; i < c->ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(c->Controls(i)))
      child->SetBounds(child->Left() + Dx, child->Top() + Dy, child->Width(), child->Height());
  c->Invalidate();
  return true;
}

}  // namespace wz
