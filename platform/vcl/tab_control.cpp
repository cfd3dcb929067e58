/*
 * Implements a tab control that measures, paints and hit-tests its own single row of tabs.
 * TabExtent and StripDepth give the tab sizes, TabRect places the tabs from FFirst on, and
 * painting, mouse hits and the TCM_ messages build on it. User input goes through Select with
 * notification, which asks OnChanging and then reports OnChange, while SetTabIndex and
 * TCM_SETCURSEL change the tab silently. When the tabs do not fit, two scroll buttons move FFirst
 * without touching the selection.
 */
#include "platform/vcl/tab_control.h"

#include <algorithm>

#include "platform/vcl/canvas.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"

namespace wz {

namespace {

constexpr int kMargin = 2;   // before the first tab, and the selected tab's growth
constexpr int kPadding = 6;  // on each side of a caption

bool Vertical(TTabPosition p) { return p == TTabPosition::tpLeft || p == TTabPosition::tpRight; }

}  // namespace

TCustomTabControl::TCustomTabControl(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 289, 193);
  SetColor(clBtnFace);
}

void TCustomTabControl::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  if (FOwnerDraw) Params.Style |= TCS_OWNERDRAWFIXED;
  if (FTabWidth > 0) Params.Style |= TCS_FIXEDWIDTH;
  // The right side sets both TCS_BOTTOM and TCS_VERTICAL, the left side only TCS_VERTICAL. Styles
  // are read when the window is created, which is why a new position or owner drawing recreates
  // it.
  if (FTabPosition == TTabPosition::tpBottom || FTabPosition == TTabPosition::tpRight) Params.Style |= TCS_BOTTOM;
  if (Vertical(FTabPosition)) Params.Style |= TCS_VERTICAL;
}

// Replaces the captions without events and clears the highlights. The index is kept within range:
// index 4 with three captions becomes 2, -1 with captions present becomes 0, and an empty list
// leaves -1.
void TCustomTabControl::SetTabs(std::vector<String> Captions) {
  Tabs = std::move(Captions);
  FHighlighted.assign(Tabs.size(), false);
  if (FTabIndex >= static_cast<int>(Tabs.size())) FTabIndex = static_cast<int>(Tabs.size()) - 1;
  if (FTabIndex < 0 && !Tabs.empty()) FTabIndex = 0;
  FFirst = std::min(FFirst, std::max(0, static_cast<int>(Tabs.size()) - 1));
  Realign();
  Invalidate();
}

void TCustomTabControl::SetTabIndex(int v) {
  // -1 is allowed and means no selected tab; other indexes out of range are ignored.
  if (v < -1 || v >= static_cast<int>(Tabs.size())) return;
  Select(v, false);
}

// With Notify, OnChanging runs while FTabIndex is still the old tab and can refuse the change;
// OnChange runs once the new index is set. Choosing the current tab again raises neither.
void TCustomTabControl::Select(int Index, bool Notify) {
  if (Index == FTabIndex) return;
  if (Notify && !CanChange()) return;
  FTabIndex = Index;
  Invalidate();
  if (Notify) Change();
}

bool TCustomTabControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TCustomTabControl::Change() {
  if (OnChange) OnChange(this);
}

void TCustomTabControl::SetTabWidth(int v) {
  // Zero, also used for negative input, makes TabExtent measure each caption instead.
  FTabWidth = std::max(v, 0);
  Invalidate();
}

void TCustomTabControl::SetTabHeight(int v) {
  FTabHeight = std::max(v, 0);
  // The strip's depth moves the edge of the display area, so child controls are aligned again; a
  // tab's width does not affect them.
  Realign();
  Invalidate();
}

void TCustomTabControl::SetTabPosition(TTabPosition v) {
  FTabPosition = v;
  RecreateWnd();
  Realign();
  Invalidate();
}

void TCustomTabControl::SetOwnerDraw(bool v) {
  if (v == FOwnerDraw) return;
  FOwnerDraw = v;
  RecreateWnd();
  Invalidate();
}

bool TCustomTabControl::Highlighted(int Index) const {
  return Index >= 0 && Index < static_cast<int>(FHighlighted.size()) && FHighlighted[Index];
}

// A tab's length along the strip: the fixed width, or the caption's with its padding.
int TCustomTabControl::TabExtent(int Index) {
  if (FTabWidth > 0) return FTabWidth;
  TCanvas& c = Canvas();
  c.Font = Font();
  // The hotkey mark is stripped because it takes no room on the tab. A caption 40 pixels wide
  // gives 40 + 2 * 6 = 52.
  return c.TextWidth(StripHotkey(Tabs[Index])) + 2 * kPadding;
}

int TCustomTabControl::StripDepth() {
  if (FTabHeight > 0) return FTabHeight;
  TCanvas& c = Canvas();
  c.Font = Font();
  return c.TextMetrics().tmHeight + 6;
}

// Counts all tabs, not just those from FFirst on, so the buttons do not vanish as the user
// scrolls. In a client 289 wide, total may reach 287, which leaves 285 for the tabs after the
// first margin.
bool TCustomTabControl::ScrollerShowing() {
  int total = kMargin;
  for (int i = 0; i < static_cast<int>(Tabs.size()); ++i) total += TabExtent(i);
  int room = Vertical(FTabPosition) ? ClientHeight() : ClientWidth();
  return total > room - kMargin;
}

// The tab's rectangle before the selected tab's growth, or TRect{} for a bad index or a tab
// scrolled off before FFirst. With tabs at the top, a fixed width of 50 and FFirst 1, tab 2 starts
// at 2 + 50 = 52 and ends at 102.
TRect TCustomTabControl::TabRect(int Index) {
  if (Index < 0 || Index >= static_cast<int>(Tabs.size()) || Index < FFirst) return TRect{};
  int along = kMargin;
  for (int i = FFirst; i < Index; ++i) along += TabExtent(i);
  int length = TabExtent(Index), depth = StripDepth();
  TRect c = ClientRect();
  switch (FTabPosition) {
    case TTabPosition::tpTop: return {along, kMargin, along + length, kMargin + depth};
    case TTabPosition::tpBottom: return {along, c.Bottom - kMargin - depth, along + length, c.Bottom - kMargin};
    case TTabPosition::tpLeft: return {kMargin, along, kMargin + depth, along + length};
    default: return {c.Right - kMargin - depth, along, c.Right - kMargin, along + length};
  }
}

int TCustomTabControl::IndexOfTabAt(int X, int Y) {
  for (int i = FFirst; i < static_cast<int>(Tabs.size()); ++i) {
    TRect r = TabRect(i);
    // Grown as in PaintWindow, so that the hit area matches the picture. Where the growth overlaps
    // a neighbour, the lower index wins.
    if (i == FTabIndex) r.Inflate(kMargin, kMargin);
    if (r.Contains({X, Y})) return i;
  }
  return -1;
}

// The area for the pages: the client less the strip, then 4 pixels in from each side for the
// frame. With tabs at the top, depth 20 and a client of 289 × 193, the strip takes 22 and the
// result is {4, 26, 285, 189}. Without tabs no strip is taken off.
TRect TCustomTabControl::DisplayRect() {
  TRect r = ClientRect();
  int strip = Tabs.empty() ? 0 : StripDepth() + kMargin;
  switch (FTabPosition) {
    case TTabPosition::tpTop: r.Top += strip; break;
    case TTabPosition::tpBottom: r.Bottom -= strip; break;
    case TTabPosition::tpLeft: r.Left += strip; break;
    default: r.Right -= strip; break;
  }
  r.Inflate(-4, -4);
  return r;
}

// Undoes the 4-pixel inset of DisplayRect, so the two must change together.
TRect TCustomTabControl::BodyRect() {
  TRect r = DisplayRect();
  r.Inflate(4, 4);
  return r;
}

// The default for owner-drawn tabs: a plain fill with the canvas's current brush.
void TCustomTabControl::DrawTab(int, const TRect& Rect, bool) {
  TCanvas& c = Canvas();
  c.FillRect(Rect);
}

// The system's look: the body's raised frame, the tabs with their raised edges (the selected one
// larger and joined to the body), captions centred, the scroller at the end when the tabs run out.
void TCustomTabControl::PaintWindow(TCanvas& Canvas) {
  TRect body = BodyRect();
  TCanvas* dc = Canvas.Handle();
  TRect frame = body;
  DrawEdge(dc, frame, EDGE_RAISED, BF_RECT);
  bool scroller = ScrollerShowing();
  int scrollerWidth = scroller ? 2 * GetSystemMetrics(SM_CXVSCROLL) : 0;
  TRect client = ClientRect();
  // Keeps the tabs from painting over the scroll buttons. PopOrigin must undo it before the
  // buttons are drawn, as they lie outside this clip.
  Canvas.IntersectClip({client.Left, client.Top, client.Right - (Vertical(FTabPosition) ? 0 : scrollerWidth),
                        client.Bottom - (Vertical(FTabPosition) ? scrollerWidth : 0)});
  for (int pass = 0; pass < 2; ++pass)  // the selected tab last, over its neighbours
    for (int i = FFirst; i < static_cast<int>(Tabs.size()); ++i) {
      bool active = i == FTabIndex;
      if (active != (pass == 1)) continue;
      TRect r = TabRect(i);
      if (active) r.Inflate(kMargin, kMargin);
      if (FOwnerDraw) {
        TDrawItemStruct item{static_cast<uint32_t>(i), active ? ODS_SELECTED : 0u, &Canvas, r};
        Canvas.Brush = TBrush{Color(), TBrushStyle::bsSolid};
        // Comes back through WndProc to DrawTab before Perform returns, so the item can live on
        // the stack. An owner-drawn tab gets no edge, caption or focus frame from the code below.
        Perform(CN_DRAWITEM, 0, reinterpret_cast<intptr_t>(&item));
        continue;
      }
      FillRect(dc, r, Highlighted(i) ? clHighlight : clBtnFace);
      // The side that faces the body is left out, which lets the selected tab join it.
      uint32_t sides = FTabPosition == TTabPosition::tpTop      ? BF_LEFT | BF_TOP | BF_RIGHT
                       : FTabPosition == TTabPosition::tpBottom ? BF_LEFT | BF_BOTTOM | BF_RIGHT
                       : FTabPosition == TTabPosition::tpLeft   ? BF_LEFT | BF_TOP | BF_BOTTOM
                                                                : BF_RIGHT | BF_TOP | BF_BOTTOM;
      TRect edge = r;
      DrawEdge(dc, edge, EDGE_RAISED, sides);
      Canvas.Font = Font();
      Canvas.Brush.Style = TBrushStyle::bsClear;
      dc = Canvas.Handle();
      SetTextColor(dc, Highlighted(i) ? clHighlightText : Font().Color());
      TRect text = r;
      DrawText(dc, Tabs[i], text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      if (active && Focused()) {
        TRect focus = r;
        focus.Inflate(-3, -3);
        DrawFocusRect(dc, focus);
      }
    }
  Canvas.PopOrigin();
  if (scroller) {
    int s = GetSystemMetrics(SM_CXVSCROLL);
    // WM_LBUTTONDOWN works out the same places again for its hit test, so change both together.
    // With 17-pixel buttons and a client 289 wide, the first spans 255 to 272 and the second 272
    // to 289.
    TRect first = Vertical(FTabPosition) ? Bounds(client.Right - s, client.Bottom - 2 * s, s, s)
                                         : Bounds(client.Right - 2 * s, kMargin, s, s);
    TRect second = first;
    if (Vertical(FTabPosition))
      second.Offset(0, s);
    else
      second.Offset(s, 0);
    DrawFrameControl(dc, first, DFC_BUTTON, DFCS_BUTTONPUSH);
    DrawFrameControl(dc, second, DFC_BUTTON, DFCS_BUTTONPUSH);
  }
}

void TCustomTabControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CN_DRAWITEM: {
      auto* item = reinterpret_cast<TDrawItemStruct*>(Message.LParam);
      DrawTab(static_cast<int>(item->itemID), item->rcItem, (item->itemState & ODS_SELECTED) != 0);
      Message.Result = 1;
      return;
    }
    case CM_DIALOGKEY:
      // Ctrl+Tab and Ctrl+Shift+Tab move through the tabs while the focus is on or inside the control.
      if (Message.WParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 && !Tabs.empty() &&
          ContainsControl(TWindowManager::Instance().Find(GetFocus()))) {
        int n = static_cast<int>(Tabs.size());
        // Adding n - 1 steps back by one modulo n: with four tabs, tab 0 goes to (0 + 3) % 4 = 3.
        // With no selection the count starts from tab 0.
        int step = GetKeyState(VK_SHIFT) < 0 ? n - 1 : 1;
        Select((std::max(FTabIndex, 0) + step) % n, true);
        // The key counts as handled even if OnChanging refused the change.
        Message.Result = 1;
        return;
      }
      break;
    default: break;
  }
  TWinControl::WndProc(Message);
}

// What the system's tab control does.
void TCustomTabControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    // Asks for the arrow keys, which dialog navigation would otherwise take.
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS; return;
    case WM_KEYDOWN: {
      int n = static_cast<int>(Tabs.size());
      if (n == 0) return;
      // Arrow keys stop at the ends, unlike Ctrl+Tab, which wraps; at an end Select gets the
      // current index and does nothing.
      if (Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN) Select(std::min(FTabIndex + 1, n - 1), true);
      if (Message.WParam == VK_LEFT || Message.WParam == VK_UP) Select(std::max(FTabIndex - 1, 0), true);
      return;
    }
    case WM_LBUTTONDOWN: {
      TPoint p{LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
      // Tested before the tabs, because tabs that do not fit run on beneath the buttons.
      if (ScrollerShowing()) {
        int s = GetSystemMetrics(SM_CXVSCROLL);
        TRect c = ClientRect();
        TRect area = Vertical(FTabPosition) ? TRect{c.Right - s, c.Bottom - 2 * s, c.Right, c.Bottom}
                                            : TRect{c.Right - 2 * s, kMargin, c.Right, kMargin + s};
        if (area.Contains(p)) {
          bool back = Vertical(FTabPosition) ? p.Y < area.Top + s : p.X < area.Left + s;
          // Scrolls by one tab and stops with the last tab first in view.
          FFirst = std::clamp(FFirst + (back ? -1 : 1), 0, std::max(0, static_cast<int>(Tabs.size()) - 1));
          Invalidate();
          return;
        }
      }
      int hit = IndexOfTabAt(p.X, p.Y);
      if (hit >= 0) {
        // The focus moves before the change is asked for, so OnChanging already runs with it here,
        // and a refusal does not give it back.
        if (CanFocus()) ::wz::SetFocus(Handle());
        Select(hit, true);
      }
      return;
    }
    case TCM_GETITEMCOUNT: Message.Result = static_cast<intptr_t>(Tabs.size()); return;
    case TCM_GETCURSEL: Message.Result = FTabIndex; return;
    case TCM_SETCURSEL: {
      int old = FTabIndex;
      // An index that SetTabIndex rejects leaves the selection alone; the answer is the earlier
      // index either way.
      SetTabIndex(static_cast<int>(static_cast<intptr_t>(Message.WParam)));
      Message.Result = old;
      return;
    }
    case TCM_GETITEMRECT:
      if (auto* r = reinterpret_cast<TRect*>(Message.LParam);
          r && static_cast<int>(Message.WParam) < static_cast<int>(Tabs.size())) {
        *r = TabRect(static_cast<int>(Message.WParam));
        Message.Result = 1;
      }
      return;
    case TCM_HITTEST:
      if (auto* info = reinterpret_cast<TTCHitTestInfo*>(Message.LParam)) {
        int hit = IndexOfTabAt(info->pt.X, info->pt.Y);
        info->flags = hit >= 0 ? 6 : 1;
        Message.Result = hit;
      }
      return;
    case TCM_SETITEMSIZE: {
      // The old size is packed before the setters overwrite it, width in the low word and height
      // in the high one. An LParam of 0x00140050 sets width 80 and height 20.
      Message.Result = MakeLParam(static_cast<int16_t>(FTabWidth), static_cast<int16_t>(FTabHeight));
      SetTabWidth(LoWordSigned(Message.LParam));
      SetTabHeight(HiWordSigned(Message.LParam));
      return;
    }
    case TCM_HIGHLIGHTITEM: {
      int i = static_cast<int>(Message.WParam);
      if (i < 0 || i >= static_cast<int>(FHighlighted.size())) return;
      FHighlighted[i] = LoWordSigned(Message.LParam) != 0;
      Invalidate();
      Message.Result = 1;
      return;
    }
    case TCM_ADJUSTRECT:
      if (auto* r = reinterpret_cast<TRect*>(Message.LParam)) {
        TRect display = DisplayRect(), client = ClientRect();
        int dl = display.Left - client.Left, dt = display.Top - client.Top, dr = client.Right - display.Right,
            db = client.Bottom - display.Bottom;
        // A non-zero WParam grows a display area to the control around it; zero does the reverse.
        // With insets of 4, 26, 4 and 4, {0, 0, 289, 193} shrinks to {4, 26, 285, 189}, and
        // growing that gives the first rectangle back.
        if (Message.WParam)
          *r = TRect{r->Left - dl, r->Top - dt, r->Right + dr, r->Bottom + db};
        else
          *r = TRect{r->Left + dl, r->Top + dt, r->Right - dr, r->Bottom - db};
      }
      return;
    case TCM_GETROWCOUNT: Message.Result = 1; return;
    default: TWinControl::DefaultHandler(Message);
  }
}

// Takes over only background erasing that brings a canvas in WParam. The control erases first, as
// its fill would otherwise cover the styled background, and returning true keeps the message from
// reaching it a second time.
bool TTabControlStyleHook::HandleMessage(TMessage& Message) {
  if (Message.Msg != WM_ERASEBKGND || !Message.WParam) return false;
  CallControl(Message);
  PaintBackground(*reinterpret_cast<TCanvas*>(Message.WParam));
  Message.Result = 1;
  return true;
}

}  // namespace wz
