// Dragging the thumb of a window's own scroll bar, as the system's tracking loop does it: the
// window's procedure sees no mouse messages meanwhile, only the scroll requests.
#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/win_control.h"
#include "platform/vcl/window_backend.h"
#include "platform/vcl/window_manager.h"

namespace wz {

void TWinControl::TrackThumb(int Bar, TPoint WindowPoint) {
  HWND h = FHandle;
  bool vertical = Bar == SB_VERT;
  TScrollBarState& s = FScrollBars[vertical ? 1 : 0];
  TRect client = ClientInWindow();
  ScrollBarParts parts = ScrollBarLayout(Bar, client);
  auto along = [&](TPoint p) { return vertical ? p.Y : p.X; };
  int trackStart = vertical ? parts.Arrows[0].Bottom : parts.Arrows[0].Right;
  int trackEnd = vertical ? parts.Arrows[1].Top : parts.Arrows[1].Left;
  int thumbStart = vertical ? parts.Thumb.Top : parts.Thumb.Left;
  int thumbLength = vertical ? parts.Thumb.Height() : parts.Thumb.Width();
  int room = trackEnd - trackStart - thumbLength;
  int grab = along(WindowPoint) - thumbStart;  // the thumb keeps its place under the pointer
  int span = std::max(s.Max - s.Min + 1 - std::max(static_cast<int>(s.Page), 1), 1);
  int maxPos = std::max(s.Min, s.Max - std::max(static_cast<int>(s.Page) - 1, 0));
  auto positionAt = [&](TPoint p) {
    if (room <= 0) return s.Pos;
    int offset = std::clamp(along(p) - grab - trackStart, 0, room);
    return std::clamp(s.Min + static_cast<int>((int64_t{offset} * span + room / 2) / room), s.Min, maxPos);
  };
  uint32_t msg = vertical ? WM_VSCROLL : WM_HSCROLL;
  TWindowManager& wm = TWindowManager::Instance();
  auto alive = [&] { return wm.Find(h) == this; };
  // False when the window went while it handled the request.
  auto notify = [&](int code) {
    Perform(msg, MakeWParam(static_cast<uint16_t>(code), static_cast<uint16_t>(s.TrackPos)), 0);
    return alive();
  };

  s.TrackPos = s.Pos;
  s.Tracking = true;
  SetCapture(h);
  auto ours = [h](const TQueuedMessage& m) {
    return m.Wnd == h && m.Message.Msg >= WM_MOUSEFIRST && m.Message.Msg <= WM_MOUSELAST;
  };
  bool released = false;
  while (!released && GetCapture() == h) {
    std::optional<TQueuedMessage> m = wm.TakePosted(ours);
    if (!m && WindowBackend().OnScreen()) {
      Update();
      WindowBackend().Pump();
      m = wm.TakePosted(ours);
    }
    if (!m) {
      // Headless, what the user does is queued already: an empty queue is a released button.
      if (!WindowBackend().OnScreen()) break;
      // Other windows' messages and due timers go on meanwhile.
      std::optional<uint64_t> due = wm.NextTimerDue();
      if (wm.HasPosted() || (due && *due <= wm.Tick()))
        Application().ProcessMessage();
      else
        WindowBackend().WaitForInput();
      if (!alive()) return;
      continue;
    }
    uint32_t kind = m->Message.Msg;
    if (kind != WM_MOUSEMOVE && kind != WM_LBUTTONUP) continue;
    TPoint p{LoWordSigned(m->Message.LParam) + client.Left, HiWordSigned(m->Message.LParam) + client.Top};
    if (int pos = positionAt(p); pos != s.TrackPos) {
      s.TrackPos = pos;
      Invalidate();
      if (!notify(SB_THUMBTRACK)) return;
    }
    released = kind == WM_LBUTTONUP;
  }
  if (GetCapture() == h) ReleaseCapture();
  if (!notify(SB_THUMBPOSITION) || !notify(SB_ENDSCROLL)) return;
  s.Tracking = false;
  Invalidate();
}

}  // namespace wz
