// The window layer on screen: each shown top-level window of the layer is an undecorated GTK 3
// window on an X display whose drawing area shows the layer's picture of it; the layer draws the
// frame and caption itself. Display events become posted messages through the layer's site.
//
// GTK callbacks only post messages or leave work for later (activation, placement): the layer's
// handlers run outside the toolkit's dispatch, so they may show, move or free windows freely.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/gtk/gtk_keys.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_backend.h"
#include "platform/vcl/window_site.h"

namespace wz {

namespace {

String Utf16Of(const char* text) {
  if (!text) return String();
  glong n = 0;
  gunichar2* u = g_utf8_to_utf16(text, -1, nullptr, &n, nullptr);
  if (!u) return String();
  String s(reinterpret_cast<const char16_t*>(u), static_cast<size_t>(n));
  g_free(u);
  return s;
}

std::string Utf8Of(const String& text) {
  glong n = 0;
  gchar* u = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.data()), static_cast<glong>(text.size()), nullptr,
                             &n, nullptr);
  if (!u) return std::string();
  std::string s(u, static_cast<size_t>(n));
  g_free(u);
  return s;
}

uintptr_t KeysOf(guint state) {
  uintptr_t keys = 0;
  if (state & GDK_BUTTON1_MASK) keys |= MK_LBUTTON;
  if (state & GDK_BUTTON3_MASK) keys |= MK_RBUTTON;
  if (state & GDK_SHIFT_MASK) keys |= MK_SHIFT;
  if (state & GDK_CONTROL_MASK) keys |= MK_CONTROL;
  return keys;
}

GdkWindowEdge EdgeOf(THitArea a) {
  switch (a) {
    case THitArea::Left: return GDK_WINDOW_EDGE_WEST;
    case THitArea::Right: return GDK_WINDOW_EDGE_EAST;
    case THitArea::Top: return GDK_WINDOW_EDGE_NORTH;
    case THitArea::Bottom: return GDK_WINDOW_EDGE_SOUTH;
    case THitArea::TopLeft: return GDK_WINDOW_EDGE_NORTH_WEST;
    case THitArea::TopRight: return GDK_WINDOW_EDGE_NORTH_EAST;
    case THitArea::BottomLeft: return GDK_WINDOW_EDGE_SOUTH_WEST;
    default: return GDK_WINDOW_EDGE_SOUTH_EAST;
  }
}

bool IsSizingArea(THitArea a) { return a >= THitArea::Left; }

class TGtkBackend;

// The display's window of one top-level window of the layer.
struct TGtkWindow {
  TGtkBackend* Backend = nullptr;
  HWND Wnd = 0;
  GtkWidget* Window = nullptr;
  GtkWidget* Area = nullptr;
  GtkIMContext* Im = nullptr;
  TRect Requested;       // the bounds last asked of the display
  bool Placing = false;  // a move or resize asked for and not yet reported back
  String Caption;
  bool StayOnTop = false;
  HWND Owner = 0;
  bool CloseArmed = false;  // the button went down on the close box
  // The button went down on the caption or a sizing frame: the window manager's move or resize
  // starts once the pointer moves away with it, so that a click or a double click stays one.
  std::optional<THitArea> DragArea;
  TPoint DragFrom;       // where it went down, in root coordinates
  guint32 DragTime = 0;  // and when
  bool Minimized = false;
  bool ToldMinimized = false;  // the window manager changed Minimized, the layer is not told yet
  // The last press, for the system's double-click rule.
  guint LastButton = 0;
  guint32 LastPressTime = 0;
  TPoint LastPress;
};

// The system's double click: a second press of the same button within 500 ms and 4 pixels of the
// first; a third press starts over. (GTK's own double-click event comes after a second press event,
// where the system has the double click in place of the second press.)
constexpr guint32 kDoubleClickTime = 500;
constexpr int kDoubleClickSize = 4;

class TGtkBackend final : public TWindowBackend {
public:
  explicit TGtkBackend(TWindowSite& Site) : FSite(Site), FLastTick(g_get_monotonic_time() / 1000) { ReadMonitors(); }

  bool OnScreen() const override { return true; }

  void Pump() override { PumpAndTell(); }

  void WaitForInput() override {
    // What the layer handled in the pump (a move, an activation) may have left it work to do.
    if (PumpAndTell() || FSite.HasPosted()) return;
    std::optional<uint64_t> due = FSite.NextTimerIn();
    if (due && *due == 0) return;
    guint timeout = 0;
    if (due) timeout = g_timeout_add(static_cast<guint>(std::min<uint64_t>(*due, G_MAXINT)), &Wake, &timeout);
    g_main_context_iteration(nullptr, TRUE);
    if (timeout) g_source_remove(timeout);
    Pump();
  }

  void WindowPainted(HWND Wnd) override {
    if (FDrawing) return;
    if (TGtkWindow* w = Find(Wnd)) gtk_widget_queue_draw(w->Area);
  }

  bool GetClipboardText(String& Text) override {
    gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    Text = Utf16Of(text);
    g_free(text);
    return true;
  }

  bool SetClipboardText(const String& Text) override {
    std::string utf8 = Utf8Of(Text);
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), utf8.c_str(), static_cast<gint>(utf8.size()));
    return true;
  }

  void ImeModeChanged(HWND) override { FImeDirty = true; }

  void Beep() override { gdk_display_beep(gdk_display_get_default()); }

  void CursorChanged(const char* Shape) override {
    FCursorShape = Shape;
    for (auto& [wnd, w] : FWindows) ShowCursor(*w);
  }

  uintptr_t NativeWindow(HWND Wnd) override {
    TGtkWindow* w = Find(Wnd);
    GdkWindow* g = w ? gtk_widget_get_window(w->Window) : nullptr;
    return g ? static_cast<uintptr_t>(GDK_WINDOW_XID(g)) : 0;
  }

private:
  static gboolean Wake(gpointer Id) {
    *static_cast<guint*>(Id) = 0;
    return G_SOURCE_REMOVE;
  }

  TGtkWindow* Find(HWND Wnd) {
    auto it = FWindows.find(Wnd);
    return it == FWindows.end() ? nullptr : it->second.get();
  }

  // The layer's tick clock follows real time on screen.
  void TickOn() {
    int64_t now = g_get_monotonic_time() / 1000;
    if (now > FLastTick) FSite.AdvanceTick(static_cast<uint64_t>(now - FLastTick));
    FLastTick = now;
  }

  // Events the display has ready, a bounded number so that the layer's own messages keep moving.
  void RunPending() {
    for (int i = 0; i < 100 && g_main_context_pending(nullptr); ++i) g_main_context_iteration(nullptr, FALSE);
  }

  // True when the layer ran handlers.
  bool PumpAndTell() {
    TickOn();
    Sync();
    RunPending();
    return RunDeferred();
  }

  bool RunDeferred() {
    bool ran = !FDeferred.empty();
    while (!FDeferred.empty()) {
      std::vector<std::function<void()>> work;
      work.swap(FDeferred);
      for (auto& f : work) f();
    }
    return ran;
  }

  void Defer(std::function<void()> f) { FDeferred.push_back(std::move(f)); }

  void ReadMonitors() {
    GdkDisplay* display = gdk_display_get_default();
    std::vector<TDisplayMonitor> list;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
      GdkMonitor* m = gdk_display_get_monitor(display, i);
      GdkRectangle g, w;
      gdk_monitor_get_geometry(m, &g);
      gdk_monitor_get_workarea(m, &w);
      list.push_back({Bounds(g.x, g.y, g.width, g.height), Bounds(w.x, w.y, w.width, w.height),
                      gdk_monitor_is_primary(m) != FALSE});
    }
    if (!list.empty()) FSite.SetMonitors(list);
  }

  // Makes the display's windows match the layer's shown top-level windows.
  void Sync() {
    std::vector<TTopLevelWindow> shown = FSite.ShownWindows();
    std::set<HWND> keep;
    HWND active = 0;
    for (const TTopLevelWindow& t : shown) {
      keep.insert(t.Wnd);
      if (t.Active) active = t.Wnd;
      if (!Find(t.Wnd)) Make(t);
    }
    for (auto it = FWindows.begin(); it != FWindows.end();) {
      if (keep.count(it->first)) {
        ++it;
        continue;
      }
      TGtkWindow* w = it->second.get();
      if (FImOwner == w->Wnd) FImOwner = 0;
      g_object_unref(w->Im);
      gtk_widget_destroy(w->Window);
      it = FWindows.erase(it);
    }
    // Shown only once owner, keep-above and the rest are set: without a window manager the state
    // of a mapped window no longer changes.
    for (const TTopLevelWindow& t : shown) Update(*Find(t.Wnd), t);
    for (const TTopLevelWindow& t : shown)
      if (GtkWidget* window = Find(t.Wnd)->Window; !gtk_widget_get_visible(window)) gtk_widget_show_all(window);
    if (active != FActive) {
      FActive = active;
      // Presenting would also give an iconified window back.
      if (TGtkWindow* w = Find(active); w && !w->Minimized) gtk_window_present(GTK_WINDOW(w->Window));
    }
    SyncInputMethod();
  }

  void Make(const TTopLevelWindow& t) {
    auto owned = std::make_unique<TGtkWindow>();
    TGtkWindow* w = owned.get();
    FWindows[t.Wnd] = std::move(owned);
    w->Backend = this;
    w->Wnd = t.Wnd;
    // A menu is a pop-up window: no frame from the window manager, and the focus stays below.
    w->Window = gtk_window_new(t.Popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(w->Window);
    gtk_window_set_decorated(window, FALSE);
    if (t.Modal) {
      gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
      gtk_window_set_skip_taskbar_hint(window, TRUE);
    }
    w->Area = gtk_drawing_area_new();
    gtk_widget_set_can_focus(w->Area, TRUE);
    gtk_widget_add_events(w->Area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                       GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK);
    gtk_container_add(GTK_CONTAINER(w->Window), w->Area);
    g_signal_connect(w->Area, "draw", G_CALLBACK(OnDraw), w);
    g_signal_connect(w->Area, "button-press-event", G_CALLBACK(OnButton), w);
    g_signal_connect(w->Area, "button-release-event", G_CALLBACK(OnButton), w);
    g_signal_connect(w->Area, "motion-notify-event", G_CALLBACK(OnMotion), w);
    g_signal_connect(w->Area, "leave-notify-event", G_CALLBACK(OnLeave), w);
    g_signal_connect(w->Area, "scroll-event", G_CALLBACK(OnScroll), w);
    g_signal_connect(w->Window, "key-press-event", G_CALLBACK(OnKey), w);
    g_signal_connect(w->Window, "key-release-event", G_CALLBACK(OnKey), w);
    g_signal_connect(w->Window, "focus-in-event", G_CALLBACK(OnFocusIn), w);
    g_signal_connect(w->Window, "focus-out-event", G_CALLBACK(OnFocusOut), w);
    g_signal_connect(w->Window, "configure-event", G_CALLBACK(OnConfigure), w);
    g_signal_connect(w->Window, "delete-event", G_CALLBACK(OnDelete), w);
    g_signal_connect(w->Window, "map-event", G_CALLBACK(OnMap), w);
    g_signal_connect(w->Window, "window-state-event", G_CALLBACK(OnWindowState), w);
    Place(*w, t.Bounds);
    gtk_widget_realize(w->Window);
    ShowCursor(*w);
    w->Im = gtk_im_multicontext_new();
    gtk_im_context_set_client_window(w->Im, gtk_widget_get_window(w->Window));
    gtk_im_context_set_use_preedit(w->Im, TRUE);
    g_signal_connect(w->Im, "commit", G_CALLBACK(OnCommit), w);
    g_signal_connect(w->Im, "preedit-changed", G_CALLBACK(OnPreedit), w);
    g_signal_connect(w->Im, "preedit-end", G_CALLBACK(OnPreedit), w);
  }

  void ShowCursor(TGtkWindow& w) {
    GdkWindow* g = gtk_widget_get_window(w.Window);
    if (!g) return;
    GdkCursor* cursor = gdk_cursor_new_from_name(gdk_window_get_display(g), FCursorShape.c_str());
    gdk_window_set_cursor(g, cursor);  // no such shape: the display's default
    if (cursor) g_object_unref(cursor);
  }

  void Place(TGtkWindow& w, const TRect& r) {
    w.Requested = r;
    w.Placing = true;
    gtk_window_move(GTK_WINDOW(w.Window), r.Left, r.Top);
    gtk_window_resize(GTK_WINDOW(w.Window), std::max(1, r.Width()), std::max(1, r.Height()));
  }

  void Update(TGtkWindow& w, const TTopLevelWindow& t) {
    GtkWindow* window = GTK_WINDOW(w.Window);
    if (t.Bounds != w.Requested) Place(w, t.Bounds);
    if (t.Caption != w.Caption || !gtk_window_get_title(window)) {
      w.Caption = t.Caption;
      gtk_window_set_title(window, Utf8Of(t.Caption).c_str());
    }
    if (t.StayOnTop != w.StayOnTop) {
      w.StayOnTop = t.StayOnTop;
      gtk_window_set_keep_above(window, t.StayOnTop);
    }
    if (t.Minimized != w.Minimized && !w.ToldMinimized) {
      w.Minimized = t.Minimized;
      if (t.Minimized)
        gtk_window_iconify(window);
      else
        gtk_window_deiconify(window);
    }
    if (t.Owner != w.Owner) {
      w.Owner = t.Owner;
      TGtkWindow* owner = Find(t.Owner);
      gtk_window_set_transient_for(window, owner ? GTK_WINDOW(owner->Window) : nullptr);
    }
  }

  // The input method goes with the focused window of the active form: attached while that
  // window's mode leaves it open, with the purpose the mode names; the candidate window follows
  // the caret. The conversion mode within the input method is its own.
  void SyncInputMethod() {
    HWND focus = FSite.Focus();
    TImeMode mode = FSite.ImeMode(focus);
    bool open = focus && FSite.ImeOpen(focus) && Find(FActive);
    HWND owner = open ? FActive : 0;
    if (focus != FImFocus || owner != FImOwner || FImeDirty) {
      if (TGtkWindow* old = Find(FImOwner)) {
        gtk_im_context_reset(old->Im);
        gtk_im_context_focus_out(old->Im);
      }
      if (FComposing) {
        FComposing = false;
        FSite.SetComposition(String(), 0);
      }
      FImFocus = focus;
      FImOwner = owner;
      FImeDirty = false;
      if (TGtkWindow* w = Find(owner)) {
        bool alpha = mode == TImeMode::imSAlpha || mode == TImeMode::imAlpha;
        g_object_set(w->Im, "input-purpose", alpha ? GTK_INPUT_PURPOSE_ALPHA : GTK_INPUT_PURPOSE_FREE_FORM,
                     "input-hints", GTK_INPUT_HINT_NONE, nullptr);
        gtk_im_context_focus_in(w->Im);
      }
    }
    if (TGtkWindow* w = Find(FImOwner)) {
      TRect c = FSite.CaretRect();
      GdkRectangle r{c.Left, c.Top, std::max(1, c.Width()), std::max(1, c.Height())};
      gtk_im_context_set_cursor_location(w->Im, &r);
    }
  }

  static gboolean OnDraw(GtkWidget*, cairo_t* cr, TGtkWindow* w) {
    TGtkBackend& b = *w->Backend;
    b.FDrawing = true;
    cairo_surface_t* image = b.FSite.WindowImage(w->Wnd);
    b.FDrawing = false;
    if (!image) return TRUE;
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    return TRUE;
  }

  // A press in the client area is the layer's. Moving away with the button down from the caption
  // starts the window manager's move, from a sizing frame its resize; a double click on the
  // caption goes to the layer; the close box closes when the button comes up on it.
  static gboolean OnButton(GtkWidget*, GdkEventButton* e, TGtkWindow* w) {
    TGtkBackend& b = *w->Backend;
    TPoint p{static_cast<int>(e->x), static_cast<int>(e->y)};
    if (e->type == GDK_2BUTTON_PRESS || e->type == GDK_3BUTTON_PRESS || (e->button != 1 && e->button != 3)) return TRUE;
    bool down = e->type == GDK_BUTTON_PRESS;
    bool doubleClick = false;
    if (down) {
      doubleClick = w->LastButton == e->button && e->time - w->LastPressTime <= kDoubleClickTime &&
                    std::abs(p.X - w->LastPress.X) <= kDoubleClickSize / 2 &&
                    std::abs(p.Y - w->LastPress.Y) <= kDoubleClickSize / 2;
      w->LastButton = doubleClick ? 0 : e->button;
      w->LastPressTime = e->time;
      w->LastPress = p;
    }
    THitArea area = b.FSite.HitTest(w->Wnd, p);
    if (down) {
      b.Defer([&b, wnd = w->Wnd] { b.FSite.Activated(wnd); });
      gtk_window_present_with_time(GTK_WINDOW(w->Window), e->time);
    }
    if (!down && e->button == 1) w->DragArea.reset();
    if (down && e->button == 1 && area != THitArea::Client) {
      w->CloseArmed = area == THitArea::Close;
      if (area == THitArea::Caption && doubleClick) {
        b.FSite.PostCaptionDoubleClick(w->Wnd);
      } else if (area == THitArea::Caption || IsSizingArea(area)) {
        w->DragArea = area;
        w->DragFrom = {static_cast<int>(e->x_root), static_cast<int>(e->y_root)};
        w->DragTime = e->time;
      }
      return TRUE;
    }
    if (!down && e->button == 1 && w->CloseArmed) {
      w->CloseArmed = false;
      if (area == THitArea::Close) b.FSite.PostSysCommand(w->Wnd, SC_CLOSE);
      return TRUE;
    }
    uint32_t msg = e->button == 3 ? (down ? WM_RBUTTONDOWN : WM_RBUTTONUP)
                   : doubleClick  ? WM_LBUTTONDBLCLK
                   : down         ? WM_LBUTTONDOWN
                                  : WM_LBUTTONUP;
    uintptr_t keys = KeysOf(e->state);
    // The state is the one before the event: the button itself changes with it.
    uintptr_t button = e->button == 1 ? MK_LBUTTON : MK_RBUTTON;
    keys = down ? keys | button : keys & ~button;
    b.FSite.PostMouse(w->Wnd, msg, p, keys);
    return TRUE;
  }

  static gboolean OnMotion(GtkWidget*, GdkEventMotion* e, TGtkWindow* w) {
    if (w->DragArea) {
      if (!(e->state & GDK_BUTTON1_MASK)) {
        w->DragArea.reset();
      } else if (std::abs(static_cast<int>(e->x_root) - w->DragFrom.X) > kDoubleClickSize / 2 ||
                 std::abs(static_cast<int>(e->y_root) - w->DragFrom.Y) > kDoubleClickSize / 2) {
        THitArea area = *w->DragArea;
        w->DragArea.reset();
        w->Placing = false;
        if (area == THitArea::Caption)
          gtk_window_begin_move_drag(GTK_WINDOW(w->Window), 1, w->DragFrom.X, w->DragFrom.Y, w->DragTime);
        else
          gtk_window_begin_resize_drag(GTK_WINDOW(w->Window), EdgeOf(area), 1, w->DragFrom.X, w->DragFrom.Y,
                                       w->DragTime);
      }
      return TRUE;
    }
    w->Backend->FSite.PostMouse(w->Wnd, WM_MOUSEMOVE, {static_cast<int>(e->x), static_cast<int>(e->y)},
                                KeysOf(e->state));
    return TRUE;
  }

  // A notch of the wheel; sideways turns come with Shift, as the layer reads them.
  static gboolean OnScroll(GtkWidget*, GdkEventScroll* e, TGtkWindow* w) {
    int delta = 0;
    uintptr_t keys = KeysOf(e->state);
    switch (e->direction) {
      case GDK_SCROLL_UP: delta = WHEEL_DELTA; break;
      case GDK_SCROLL_DOWN: delta = -WHEEL_DELTA; break;
      case GDK_SCROLL_LEFT: delta = WHEEL_DELTA, keys |= MK_SHIFT; break;
      case GDK_SCROLL_RIGHT: delta = -WHEEL_DELTA, keys |= MK_SHIFT; break;
      default: return FALSE;
    }
    w->Backend->FSite.PostWheel(w->Wnd, {static_cast<int>(e->x), static_cast<int>(e->y)}, delta, keys);
    return TRUE;
  }

  // The pointer left the window: the control under it is left too (not while a button is held,
  // when the window keeps the pointer).
  static gboolean OnLeave(GtkWidget*, GdkEventCrossing* e, TGtkWindow* w) {
    if (e->mode == GDK_CROSSING_NORMAL && !(e->state & (GDK_BUTTON1_MASK | GDK_BUTTON3_MASK)))
      w->Backend->FSite.PostMouse(w->Wnd, WM_MOUSELEAVE, {-1, -1}, 0);
    return FALSE;
  }

  // Keys go to the input method first while it is attached. A key it passes on as its own
  // character is an ordinary key with that character; a key it composes with is VK_PROCESSKEY,
  // and what it commits arrives as WM_CHAR.
  static gboolean OnKey(GtkWidget*, GdkEventKey* e, TGtkWindow* w) {
    TGtkBackend& b = *w->Backend;
    bool down = e->type == GDK_KEY_PRESS;
    uint16_t vk = VirtualKeyOfEvent(e, b.FSite);
    // The state is the one before the event: Alt going down is already an Alt key.
    bool alt = vk == VK_MENU ? down : (e->state & GDK_MOD1_MASK) != 0;
    bool ctrl = (e->state & GDK_CONTROL_MASK) != 0;
    int scan = e->hardware_keycode > 8 ? e->hardware_keycode - 8 : 0;
    if (b.FImOwner == w->Wnd) {
      String committed;
      bool composing = b.FComposing;
      b.FCollecting = &committed;
      gboolean taken = gtk_im_context_filter_keypress(w->Im, e);
      b.FCollecting = nullptr;
      if (taken) {
        if (!down) {
          if (vk) b.FSite.PostKey(vk, false, alt, ctrl, scan, std::nullopt);
        } else if (!composing && !b.FComposing && !committed.empty() && vk) {
          b.FSite.PostKey(vk, true, alt, ctrl, scan, committed);
        } else {
          b.FSite.PostKey(VK_PROCESSKEY, true, alt, ctrl, scan, String());
          if (!committed.empty()) b.FSite.PostChars(committed);
        }
        return TRUE;
      }
    }
    if (!vk) {
      // A character key the layer's keyboard has no key for: only its character.
      if (gunichar ch = gdk_keyval_to_unicode(e->keyval); down && ch >= 0x20 && ch <= 0xFFFF)
        b.FSite.PostChars(String(1, static_cast<char16_t>(ch)));
      return TRUE;
    }
    std::optional<String> chars;
    if (down) {
      char16_t ch = CharOfEvent(e, vk);
      chars = ch ? String(1, ch) : String();
    }
    b.FSite.PostKey(vk, down, alt, ctrl, scan, chars);
    return TRUE;
  }

  static void OnCommit(GtkIMContext*, const char* text, TGtkWindow* w) {
    TGtkBackend& b = *w->Backend;
    String s = Utf16Of(text);
    if (b.FCollecting)
      *b.FCollecting += s;
    else
      b.FSite.PostChars(s);
  }

  static void OnPreedit(GtkIMContext* im, TGtkWindow* w) {
    TGtkBackend& b = *w->Backend;
    gchar* text = nullptr;
    gint cursor = 0;
    gtk_im_context_get_preedit_string(im, &text, nullptr, &cursor);
    String s = Utf16Of(text);
    // The cursor counts characters; the layer counts UTF-16 units.
    glong units = 0;
    if (text) {
      const gchar* end = g_utf8_offset_to_pointer(text, cursor);
      g_free(g_utf8_to_utf16(text, end - text, nullptr, &units, nullptr));
    }
    g_free(text);
    b.FComposing = !s.empty();
    b.FSite.SetComposition(s, static_cast<int>(units));
  }

  static gboolean OnFocusIn(GtkWidget*, GdkEventFocus*, TGtkWindow* w) {
    TGtkBackend& b = *w->Backend;
    b.Defer([&b, wnd = w->Wnd] { b.FSite.Activated(wnd); });
    if (b.FImOwner == w->Wnd) gtk_im_context_focus_in(w->Im);
    return FALSE;
  }

  static gboolean OnFocusOut(GtkWidget*, GdkEventFocus*, TGtkWindow* w) {
    if (w->Backend->FImOwner == w->Wnd) gtk_im_context_focus_out(w->Im);
    return FALSE;
  }

  // The display reports where the window is: what we asked for, or a move or resize by the
  // window manager, which the layer takes over.
  static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* e, TGtkWindow* w) {
    TRect r = Bounds(e->x, e->y, e->width, e->height);
    if (w->Placing) {
      if (r == w->Requested) w->Placing = false;
      return FALSE;
    }
    if (r == w->Requested) return FALSE;
    w->Requested = r;
    TGtkBackend& b = *w->Backend;
    b.Defer([&b, wnd = w->Wnd, r] { b.FSite.Placed(wnd, r); });
    return FALSE;
  }

  static gboolean OnDelete(GtkWidget*, GdkEvent*, TGtkWindow* w) {
    w->Backend->FSite.PostSysCommand(w->Wnd, SC_CLOSE);
    return TRUE;
  }

  // The window manager iconified the window, or gave it back: the layer hears it as the system
  // menu's command (its minimize rules apply). A change the layer asked for itself is not told.
  static gboolean OnWindowState(GtkWidget*, GdkEventWindowState* e, TGtkWindow* w) {
    if (!(e->changed_mask & GDK_WINDOW_STATE_ICONIFIED)) return FALSE;
    bool iconified = (e->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    if (iconified == w->Minimized) return FALSE;
    w->Minimized = iconified;
    // Until the layer has heard it, a sync must not give the window the layer's old state back.
    w->ToldMinimized = true;
    TGtkBackend& b = *w->Backend;
    b.Defer([&b, wnd = w->Wnd, iconified] {
      b.FSite.SendSysCommand(wnd, iconified ? SC_MINIMIZE : SC_RESTORE);
      if (TGtkWindow* told = b.Find(wnd)) told->ToldMinimized = false;
    });
    return FALSE;
  }

  // A window gets the input focus only once it is on screen.
  static gboolean OnMap(GtkWidget*, GdkEvent*, TGtkWindow* w) {
    if (w->Backend->FActive == w->Wnd) gtk_window_present(GTK_WINDOW(w->Window));
    return FALSE;
  }

  TWindowSite& FSite;
  int64_t FLastTick;                                     // milliseconds of the monotonic clock
  std::map<HWND, std::unique_ptr<TGtkWindow>> FWindows;  // the shown top-level windows
  std::vector<std::function<void()>> FDeferred;          // site calls that run handlers
  std::string FCursorShape = "default";                  // the layer's cursor, over every window
  HWND FActive = 0;                                      // the layer's active window, presented
  HWND FImFocus = 0;                                     // the focused window the input method serves
  HWND FImOwner = 0;                                     // its top-level window; 0: input method off
  bool FImeDirty = false;                                // a window's mode changed
  bool FComposing = false;                               // the input method shows a pre-edit
  String* FCollecting = nullptr;                         // commits while a key is filtered
  bool FDrawing = false;                                 // the picture is being fetched for a draw
};

}  // namespace

}  // namespace wz

// The plug-in's entry (see window_backend.h): X11 only, since the forms place themselves.
extern "C" __attribute__((visibility("default"))) wz::TWindowBackend* wz_window_backend_create(wz::TWindowSite* Site,
                                                                                               int Version) {
  if (!Site || Version != wz::kWindowBackendVersion) return nullptr;
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(nullptr, nullptr)) return nullptr;
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  // One pixel of ours is one pixel of the display.
  gdk_x11_display_set_window_scale(display, 1);
  return new wz::TGtkBackend(*Site);
}
