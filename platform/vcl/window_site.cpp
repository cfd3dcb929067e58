#include "platform/vcl/window_site.h"

#include <algorithm>
#include <iterator>

#include "platform/vcl/application.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/caret.h"
#include "platform/vcl/form.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"
#include "platform/win/os_profile.h"

namespace wz {

namespace {

TWinControl* Window(HWND Wnd) { return TWindowManager::Instance().Find(Wnd); }

TWinControl* TopLevelOf(TWinControl* c) {
  while (c && c->Parent()) c = c->Parent();
  return c;
}

// The window a modal form belongs to: its owner form, else the main form, else the window that
// was active before it.
HWND OwnerOf(TCustomForm* form, const std::vector<HWND>& zOrder) {
  auto shown = [&](TCustomForm* f) { return f && f != form && f->HandleAllocated() && f->Showing(); };
  if (auto* owner = dynamic_cast<TCustomForm*>(form->Owner()); shown(owner)) return owner->Handle();
  if (shown(Application().MainForm)) return Application().MainForm->Handle();
  for (HWND h : zOrder)
    if (auto* f = dynamic_cast<TCustomForm*>(Window(h)); shown(f)) return h;
  return 0;
}

class TLayerSite final : public TWindowSite {
public:
  std::vector<TTopLevelWindow> ShownWindows() override {
    std::vector<HWND> zOrder = TWindowManager::Instance().TopLevelWindows();
    std::vector<TTopLevelWindow> list;
    for (HWND h : zOrder) {
      TWinControl* c = Window(h);
      if (!c || c->Parent() || !c->Showing()) continue;
      TTopLevelWindow w;
      w.Wnd = h;
      w.Caption = c->Caption();
      w.Bounds = c->BoundsRect();
      w.Active = h == GetActiveWindow();
      w.Popup = c->WindowExStyle() & WS_EX_NOACTIVATE;
      if (auto* form = dynamic_cast<TCustomForm*>(c)) {
        w.StayOnTop = form->FormStyle == TFormStyle::fsStayOnTop;
        w.Modal = form->IsModal();
        w.Minimized = form->WindowState() == TWindowState::wsMinimized;
        if (w.Modal) w.Owner = OwnerOf(form, zOrder);
      }
      list.push_back(w);
    }
    return list;
  }

  cairo_surface_t* WindowImage(HWND Wnd) override {
    TWinControl* c = Window(Wnd);
    if (!c || c->Parent()) return nullptr;
    TBitmap* image = c->WindowImage();
    return image ? image->Surface() : nullptr;
  }

  // The frame and caption as the form paints them: the client area inside the borders, the
  // caption band above it with the close box at its right end; a sizing frame sizes.
  THitArea HitTest(HWND Wnd, TPoint p) override {
    TWinControl* c = Window(Wnd);
    if (!c) return THitArea::Client;
    TPoint origin = c->ClientOrigin();
    TRect client = Bounds(origin.X - c->Left(), origin.Y - c->Top(), c->ClientWidth(), c->ClientHeight());
    if (client.Contains(p)) return THitArea::Client;
    uint32_t style = c->WindowStyle();
    int frame = client.Left;  // the left border is the frame alone
    if (style & WS_THICKFRAME) {
      bool left = p.X < frame, right = p.X >= c->Width() - frame;
      bool top = p.Y < frame, bottom = p.Y >= c->Height() - frame;
      if (top) return left ? THitArea::TopLeft : right ? THitArea::TopRight : THitArea::Top;
      if (bottom) return left ? THitArea::BottomLeft : right ? THitArea::BottomRight : THitArea::Bottom;
      if (left) return THitArea::Left;
      if (right) return THitArea::Right;
    }
    if ((style & WS_CAPTION) == WS_CAPTION && p.Y >= frame && p.Y < client.Top && p.X >= frame &&
        p.X < c->Width() - frame) {
      int captionHeight = client.Top - frame;
      if ((style & WS_SYSMENU) && p.X >= c->Width() - frame - captionHeight) return THitArea::Close;
      return THitArea::Caption;
    }
    return THitArea::Border;
  }

  // The key data as the system gives it: repeat count 1, scan code, Alt, and the transition.
  void PostKey(uint16_t Vk, bool Down, bool Alt, bool Ctrl, int ScanCode, std::optional<String> Chars) override {
    intptr_t data = 1 | intptr_t{ScanCode & 0xFF} << 16 | (Alt ? KF_ALTDOWN_LPARAM : 0) | (Down ? 0 : KF_UP_LPARAM);
    TWindowManager::Instance().Post(0, TMessage{KeyMessageOf(Vk, Down, Alt, Ctrl), Vk, data, 0}, std::move(Chars));
  }

  void PostChars(const String& Text) override {
    for (char16_t ch : Text) TWindowManager::Instance().Post(0, TMessage{WM_CHAR, ch, 1, 0});
  }

  void PostMouse(HWND Wnd, uint32_t Msg, TPoint p, uintptr_t Keys) override {
    TWinControl* top = Window(Wnd);
    if (!top) return;
    TPoint screen{top->Left() + p.X, top->Top() + p.Y};
    // An enabled window is activated by the press itself (WM_MOUSEACTIVATE); a disabled one
    // brings its modal form forward.
    if ((Msg == WM_LBUTTONDOWN || Msg == WM_RBUTTONDOWN) && !top->Enabled()) Activated(Wnd);
    TWinControl* target = Window(GetCapture());
    if (!target) {
      // The innermost window under the point; a disabled one takes the click and drops it.
      target = top;
      while (auto* child = dynamic_cast<TWinControl*>(target->ControlAtPos(target->ScreenToClient(screen), true)))
        target = child;
    }
    TPoint at = target->ScreenToClient(screen);
    TWindowManager::Instance().Post(
        target->Handle(), TMessage{Msg, Keys, MakeLParam(static_cast<int16_t>(at.X), static_cast<int16_t>(at.Y))});
  }

  void PostWheel(HWND Wnd, TPoint p, int Delta, uintptr_t Keys) override {
    TWinControl* top = Window(Wnd);
    if (!top) return;
    TPoint screen{top->Left() + p.X, top->Top() + p.Y};
    TWindowManager::Instance().Post(
        0, TMessage{WM_MOUSEWHEEL, MakeWParam(static_cast<uint16_t>(Keys), static_cast<uint16_t>(Delta)),
                    MakeLParam(static_cast<int16_t>(screen.X), static_cast<int16_t>(screen.Y))});
  }

  void PostSysCommand(HWND Wnd, uint32_t Command) override { PostMessage(Wnd, WM_SYSCOMMAND, Command, 0); }
  void SendSysCommand(HWND Wnd, uint32_t Command) override {
    if (Window(Wnd)) SendMessage(Wnd, WM_SYSCOMMAND, Command, 0);
  }
  void PostCaptionDoubleClick(HWND Wnd) override { PostMessage(Wnd, WM_NCLBUTTONDBLCLK, HTCAPTION, 0); }

  // A window behind a modal form is disabled and can't be activated: the enabled form is, as
  // the system brings the modal form forward.
  void Activated(HWND Wnd) override {
    TWinControl* c = Window(Wnd);
    if (!c || (c->WindowExStyle() & WS_EX_NOACTIVATE)) return;
    if (!c->Enabled()) {
      for (HWND h : TWindowManager::Instance().TopLevelWindows())
        if (TWinControl* w = Window(h); w && !w->Parent() && w->Showing() && w->Enabled()) {
          Wnd = h;
          break;
        }
      if (!IsWindowEnabled(Wnd)) return;
    }
    if (GetActiveWindow() != Wnd) SetActiveWindow(Wnd);
  }

  void Placed(HWND Wnd, const TRect& r) override {
    if (TWinControl* c = Window(Wnd); c && c->BoundsRect() != r) c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  }

  HWND Focus() override { return GetFocus(); }
  TImeMode ImeMode(HWND Wnd) override { return TInputContexts::Instance().Mode(Wnd); }
  bool ImeOpen(HWND Wnd) override { return TInputContexts::Instance().Open(Wnd); }

  TRect CaretRect() override {
    TWinControl* focus = Window(GetFocus());
    TWinControl* top = TopLevelOf(focus);
    if (!focus) return TRect{};
    // The system caret where the focused window keeps one, else a line at its left edge.
    TRect caret{0, 0, 1, focus->ClientHeight()};
    if (TRect shown; CaretOwner() == focus->Handle() && CaretShowing(shown)) caret = shown;
    TPoint screen = focus->ClientToScreen({caret.Left, caret.Top});
    return Bounds(screen.X - top->Left(), screen.Y - top->Top(), caret.Width(), caret.Height());
  }

  void SetComposition(const String& Text, int Cursor) override {
    HWND focus = GetFocus();
    TInputContexts::Instance().SetComposition(focus, Text, Cursor);
    if (TWinControl* c = Window(focus)) c->Invalidate();
  }

  std::optional<uint64_t> NextTimerIn() override {
    TWindowManager& wm = TWindowManager::Instance();
    std::optional<uint64_t> due = wm.NextTimerDue();
    if (!due) return std::nullopt;
    return *due > wm.Tick() ? *due - wm.Tick() : 0;
  }
  void AdvanceTick(uint64_t Ms) override { TWindowManager::Instance().AdvanceTick(Ms); }
  bool HasPosted() override { return TWindowManager::Instance().HasPosted(); }

  // The profile takes the display's monitors, the primary one first at the origin; a work area
  // as large as the monitor means no taskbar takes room (auto-hide, for the profile).
  void SetMonitors(const std::vector<TDisplayMonitor>& Monitors) override {
    const TDisplayMonitor* primary = nullptr;
    for (const TDisplayMonitor& m : Monitors)
      if (m.Primary || !primary) primary = &m;
    if (!primary) return;
    TOsProfile p = OsProfile::Get();
    p.ScreenWidth = primary->Bounds.Width();
    p.ScreenHeight = primary->Bounds.Height();
    p.SecondaryMonitors.clear();
    for (const TDisplayMonitor& m : Monitors)
      if (&m != primary)
        p.SecondaryMonitors.push_back({m.Bounds.Left, m.Bounds.Top, m.Bounds.Width(), m.Bounds.Height()});
    const TRect& b = primary->Bounds;
    const TRect& w = primary->WorkArea;
    p.TaskbarAutoHide = w == b;
    if (!p.TaskbarAutoHide) {
      int gaps[] = {w.Left - b.Left, w.Top - b.Top, b.Right - w.Right, b.Bottom - w.Bottom};
      int edge = static_cast<int>(std::max_element(std::begin(gaps), std::end(gaps)) - std::begin(gaps));
      p.TaskbarEdge = static_cast<TOsProfile::Edge>(edge);
      p.TaskbarSize = gaps[edge];
    }
    OsProfile::Set(p);
  }

  uint16_t VirtualKeyOfChar(char16_t Ch) override { return KeyOfChar(Ch).Vk; }
};

}  // namespace

TWindowSite& LayerWindowSite() {
  static TLayerSite site;
  return site;
}

}  // namespace wz
