/*
 * Gives a control a window of its own: makes and drops the handle, keeps child and tab order
 * lists, lays children out, draws borders and scroll bars, and answers window messages. The handle
 * appears on demand: Handle gets the parent's window first, then CreateWnd takes the styles from
 * CreateParams and registers the control with TWindowManager. Messages enter at WndProc, which may
 * pass them to the form, a key handler or a windowless child before the base class; DefaultHandler
 * plays the system's window procedure. Loops that call into children run over a copy of FControls,
 * because a child's handler may add or remove controls.
 */
#include "platform/vcl/win_control.h"

#include <algorithm>

#include "platform/vcl/canvas.h"
#include "platform/vcl/cursors.h"
#include "platform/vcl/form.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_painter.h"
#include "platform/vcl/window_sizing.h"
#include "platform/vcl/window_styles.h"
#include "wzeinfo/errors.h"

namespace wz {

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Set first because RemoveControl tests IsDestroying: children deleted at the end of this
  // destructor then skip the window teardown and the layout hook. That closing loop ends because a
  // deleted child takes itself out of FControls.
  SetComponentState(csDestroying, true);
  // Leave the parent's tab order and the form's focus here: by the time the base part leaves the
  // parent, this object is no longer a windowed control and would stay behind in both.
  if (TWinControl* parent = Parent(); parent && !parent->IsDestroying()) {
    if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, true);
    std::erase(parent->FTabList, this);
  }
  if (FHandle) {
    // No messages now: the derived parts of this object are gone.
    std::vector<TWinControl*> windows;
    // Collects the windowed controls below this one at every depth. Their handles are zeroed here,
    // so their own destructors find no window left to unregister.
    GetTabOrderList(windows);
    for (TWinControl* w : windows)
      if (w->FHandle) {
        DropSystemMenu(w->FHandle);
        TWindowManager::Instance().Unregister(w->FHandle);
        w->FHandle = 0;
      }
    DropSystemMenu(FHandle);
    TWindowManager::Instance().Unregister(FHandle);
    FHandle = 0;
  }
  while (!FControls.empty()) delete FControls.back();
}

namespace {
// A counter and not a flag, so that a query nested in another one does not end the outer one
// early. Above zero, CreateParams leaves WndParent at 0.
int gStyleQueries = 0;  // CreateParams runs for the styles only

// Scope guard around a CreateParams call; the count drops again even when that call throws.
struct StyleQuery {
  StyleQuery() { ++gStyleQueries; }
  ~StyleQuery() { --gStyleQueries; }
};

// The context menu asked for from the keyboard: the point is (-1, -1).
void SendKeyboardContextMenu(HWND Wnd) { SendMessage(Wnd, WM_CONTEXTMENU, Wnd, MakeLParam(-1, -1)); }
}  // namespace

// The parent's window must exist before this one, since CreateParams stores its handle in
// WndParent. A control without a parent skips that step.
HWND TWinControl::Handle() {
  if (!FHandle) {
    if (Parent()) Parent()->HandleNeeded();
    CreateWnd();
  }
  return FHandle;
}

// Describes the window from the current properties. It runs for real creation and also for style
// queries before a window exists, so it must not count on FHandle being set.
void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  Params.Style = Parent() ? WS_CHILD | WS_CLIPSIBLINGS : WS_POPUP;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  // Asking for the styles a window would have makes no window, not even the parent's.
  Params.WndParent = Parent() && gStyleQueries == 0 ? Parent()->Handle() : 0;
  Params.WinClassName = ClassName();
}

// The styles and class name are stored before FHandle is set, because the style getters switch to
// the stored values as soon as a handle exists. WM_CREATE comes last so that its handlers can
// already use the handle.
void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  FCreatedStyle = params.Style;
  FCreatedExStyle = params.ExStyle;
  FWinClassName = params.WinClassName;
  FHandle = TWindowManager::Instance().Register(this);
  Perform(WM_CREATE);
}

// Needs an existing window; DestroyHandle checks that. WM_DESTROY goes out while the handle is
// still valid, and FHandle is cleared at the very end.
void TWinControl::DestroyWnd() {
  Perform(WM_DESTROY);
  DropSystemMenu(FHandle);
  TWindowManager::Instance().Unregister(FHandle);
  FHandle = 0;
}

// Takes down the child windows first, depth first, then this one. The control objects stay alive,
// and Handle makes new windows when asked.
void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  for (TControl* c : std::vector<TControl*>(FControls))
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  DestroyWnd();
}

// Without a window there is nothing to redo: the next CreateWnd reads the current properties
// anyway. Otherwise WndProc does the work on CM_RECREATEWND and restores the focus.
void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  Perform(CM_RECREATEWND);
}

uint32_t TWinControl::WindowStyle() {
  uint32_t style = FCreatedStyle;
  if (!FHandle) {
    TCreateParams params;
    StyleQuery query;
    CreateParams(params);
    style = params.Style;
  }
  // These two bits come from the properties and not from the stored style: a window created
  // disabled and enabled later reports no WS_DISABLED.
  style &= ~(WS_VISIBLE | WS_DISABLED);
  if (Visible()) style |= WS_VISIBLE;
  if (!Enabled()) style |= WS_DISABLED;
  return style;
}

// Changes the stored style of an existing window only in effect: without a handle WindowStyle asks
// CreateParams instead, and CreateWnd overwrites the stored value.
void TWinControl::SetStyleBits(uint32_t Bits, bool On) {
  if (On)
    FCreatedStyle |= Bits;
  else
    FCreatedStyle &= ~Bits;
}

String TWinControl::WinClassName() {
  // An existing window keeps the name it was created with, even if CreateParams would now give
  // another.
  if (FHandle) return FWinClassName;
  TCreateParams params;
  StyleQuery query;
  CreateParams(params);
  return params.WinClassName;
}

// Follows the same rule as WinClassName: the stored value while a window exists, otherwise a fresh
// CreateParams run.
uint32_t TWinControl::WindowExStyle() {
  if (FHandle) return FCreatedExStyle;
  TCreateParams params;
  StyleQuery query;
  CreateParams(params);
  return params.ExStyle;
}

// The frame is equally thick on the four sides, then scroll bars add to the right and bottom. With
// a border of 1 and an edge of 2, b is 3, so a control 100 wide without a vertical bar has 94 left
// for its client area.
TRect TWinControl::BorderWidths() {
  uint32_t style = WindowStyle(), ex = WindowExStyle();
  int b = 0;
  if (style & WS_BORDER) b += GetSystemMetrics(SM_CXBORDER);
  if (ex & WS_EX_CLIENTEDGE) b += GetSystemMetrics(SM_CXEDGE);
  TRect r{b, b, b, b};
  AddScrollBars(r);
  return r;
}

// Index 1 is the vertical bar, which costs width; index 0 is the horizontal one, which costs
// height.
void TWinControl::AddScrollBars(TRect& Borders) {
  if (FScrollBars[1].Visible) Borders.Right += GetSystemMetrics(SM_CXVSCROLL);
  if (FScrollBars[0].Visible) Borders.Bottom += GetSystemMetrics(SM_CYHSCROLL);
}

// Where the parts of a showing scroll bar lie, in window coordinates; Client is the client area
// in window coordinates, the bars lying outside it.
TWinControl::ScrollBarParts TWinControl::ScrollBarLayout(int Bar, const TRect& Client) const {
  const TScrollBarState& s = FScrollBars[Bar == SB_VERT ? 1 : 0];
  ScrollBarParts parts;
  bool vertical = Bar == SB_VERT;
  int thick = GetSystemMetrics(vertical ? SM_CXVSCROLL : SM_CYHSCROLL);
  // Both bars end at the client area's edges, so when both show, the corner square between them
  // belongs to neither.
  TRect r = vertical ? TRect{Client.Right, Client.Top, Client.Right + thick, Client.Bottom}
                     : TRect{Client.Left, Client.Bottom, Client.Right, Client.Bottom + thick};
  parts.Bar = r;
  int length = vertical ? r.Height() : r.Width();
  // Half the length is the limit, so the arrows cannot overlap on a short bar: with a thickness of
  // 17 and a length of 20 each gets 10 and the track is 0.
  int arrow = std::min(thick, length / 2);
  parts.Arrows[0] =
      vertical ? TRect{r.Left, r.Top, r.Right, r.Top + arrow} : TRect{r.Left, r.Top, r.Left + arrow, r.Bottom};
  parts.Arrows[1] =
      vertical ? TRect{r.Left, r.Bottom - arrow, r.Right, r.Bottom} : TRect{r.Right - arrow, r.Top, r.Right, r.Bottom};
  // Max is inclusive: 0 to 99 gives a range of 100.
  int range = s.Max - s.Min + 1, track = length - 2 * arrow;
  // Thumb stays empty here, which painting and hit testing read as a bar without a thumb.
  if (s.Disabled == ESB_DISABLE_BOTH || range <= 0 || track < 8) return parts;
  // The thumb's share of the track is the page's share of the range, but at least 8 pixels: track
  // 166, page 20 and range 100 give 33. The product is taken in 64 bits because a large page would
  // overflow an int.
  int thumb = s.Page ? std::max(8, static_cast<int>(int64_t{track} * s.Page / range)) : std::min(thick, track);
  // Span is the furthest the position can go with a full page still showing: range 100 and page 20
  // give 80. With track 166 and thumb 33, position 80 yields offset 133, and 133 + 33 ends exactly
  // at the track's end. The outer max keeps the division away from zero.
  int span = std::max(range - std::max(static_cast<int>(s.Page), 1), 1);
  // During a drag the thumb follows TrackPos, while Pos may still hold the old value.
  int pos = s.Tracking ? s.TrackPos : s.Pos;
  int offset = static_cast<int>(int64_t{track - thumb} * (pos - s.Min) / span);
  parts.Thumb = vertical ? TRect{r.Left, r.Top + arrow + offset, r.Right, r.Top + arrow + offset + thumb}
                         : TRect{r.Left + arrow + offset, r.Top, r.Left + arrow + offset + thumb, r.Bottom};
  return parts;
}

// Its Left and Top are the distance between the two coordinate systems: adding them to a client
// point gives a window point.
TRect TWinControl::ClientInWindow() {
  TRect borders = BorderWidths();
  return {borders.Left, borders.Top, Width() - borders.Right, Height() - borders.Bottom};
}

// The classic scroll bar: a track, raised arrow boxes with their triangles (gray when disabled)
// and a raised thumb sized by the page.
void TWinControl::PaintScrollBars(TCanvas& Canvas, const TRect& Client) {
  for (int bar : {SB_HORZ, SB_VERT}) {
    // The loop value serves as the array index as well, which works because SB_HORZ is 0 and
    // SB_VERT is 1.
    const TScrollBarState& s = FScrollBars[bar];
    if (!s.Visible) continue;
    bool vertical = bar == SB_VERT;
    ScrollBarParts parts = ScrollBarLayout(bar, Client);
    FillRect(Canvas.Handle(), parts.Bar, clScrollBar);
    for (int end = 0; end < 2; ++end) {
      TRect box = parts.Arrows[end];
      DrawFrameControl(Canvas.Handle(), box, DFC_BUTTON, DFCS_BUTTONPUSH);
      // End 0 is the left or upper arrow and end 1 the right or lower one; each has its own bit in
      // Disabled.
      bool disabled = s.Disabled & (end ? ESB_DISABLE_RTDN : ESB_DISABLE_LTUP);
      TColor color = disabled ? clGrayText : clBtnText;
      int cx = (box.Left + box.Right) / 2, cy = (box.Top + box.Bottom) / 2;
      // Draws the triangle as four strips 1, 3, 5 and 7 pixels wide. For end 0 the offsets run
      // from -2 to 1, so the tip comes first; for end 1 they run from 1 to -2, which turns it
      // round.
      for (int i = 0; i < 4; ++i) {
        int d = end ? 1 - i : i - 2;  // the triangle points to its end
        if (vertical)
          FillRect(Canvas.Handle(), {cx - i, cy + d, cx + i + 1, cy + d + 1}, color);
        else
          FillRect(Canvas.Handle(), {cx + d, cy - i, cx + d + 1, cy + i + 1}, color);
      }
    }
    if (!parts.Thumb.IsEmpty()) {
      TRect t = parts.Thumb;
      DrawFrameControl(Canvas.Handle(), t, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
  }
}

// Turns a client point outside the client area into a scroll request code. The result is -1 off
// the bars, on the thumb, or on a track without one. Bar is written as soon as a bar contains the
// point, also when the result is then -1.
int TWinControl::ScrollBarHit(TPoint ClientPoint, int& Bar) {
  TRect client = ClientInWindow();
  TPoint p{ClientPoint.X + client.Left, ClientPoint.Y + client.Top};
  for (int bar : {SB_HORZ, SB_VERT}) {
    const TScrollBarState& s = FScrollBars[bar];
    if (!s.Visible || s.Disabled == ESB_DISABLE_BOTH) continue;
    ScrollBarParts parts = ScrollBarLayout(bar, client);
    if (!parts.Bar.Contains(p)) continue;
    Bar = bar;
    bool vertical = bar == SB_VERT;
    if (parts.Arrows[0].Contains(p)) return SB_LINEUP;
    if (parts.Arrows[1].Contains(p)) return SB_LINEDOWN;
    if (parts.Thumb.IsEmpty() || parts.Thumb.Contains(p)) return -1;
    // The arrows and the thumb are ruled out by now, so the point lies on the track before or
    // after the thumb.
    return (vertical ? p.Y < parts.Thumb.Top : p.X < parts.Thumb.Left) ? SB_PAGEUP : SB_PAGEDOWN;
  }
  return -1;
}

// The thumb in client coordinates, so it lies outside the client area: a vertical one starts at x
// equal to the client width. An empty rectangle means a hidden bar or no thumb.
TRect TWinControl::ScrollBarThumb(int Bar) {
  const TScrollBarState& s = FScrollBars[Bar == SB_VERT ? 1 : 0];
  if (!s.Visible) return TRect{};
  TRect client = ClientInWindow();
  TRect thumb = ScrollBarLayout(Bar, client).Thumb;
  if (thumb.IsEmpty()) return TRect{};
  thumb.Offset(-client.Left, -client.Top);
  return thumb;
}

TRect TWinControl::ClientRect() const {
  TRect b = const_cast<TWinControl*>(this)->BorderWidths();
  // Borders wider than the control give a size of 0, not a negative one.
  return TRect{0, 0, std::max(0, Width() - b.Left - b.Right), std::max(0, Height() - b.Top - b.Bottom)};
}

// Adds up positions and borders from the topmost parent down. A child at Left 10 in a top window
// at Left 100 with a border of 3 starts at 113, plus its own border.
TPoint TWinControl::ClientOrigin() const {
  TRect b = const_cast<TWinControl*>(this)->BorderWidths();
  TPoint p = Parent() ? Parent()->ClientOrigin() : TPoint{};
  return {p.X + Left() + b.Left, p.Y + Top() + b.Top};
}

// A window is told before (WM_WINDOWPOSCHANGING, where it may still change the place and size)
// and after (WM_WINDOWPOSCHANGED, whose default handling sends WM_SIZE and WM_MOVE).
void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  int oldLeft = Left(), oldTop = Top(), oldWidth = Width(), oldHeight = Height();
  auto flagsFor = [&](int l, int t, int w, int h) {
    return (w == oldWidth && h == oldHeight ? SWP_NOSIZE : 0u) | (l == oldLeft && t == oldTop ? SWP_NOMOVE : 0u);
  };
  // Without a window, or with nothing changed, no position messages are sent; the base class still
  // gets the call.
  if (!FHandle || flagsFor(ALeft, ATop, AWidth, AHeight) == (SWP_NOSIZE | SWP_NOMOVE)) {
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    return;
  }
  TWindowPos pos{FHandle, 0, ALeft, ATop, AWidth, AHeight, flagsFor(ALeft, ATop, AWidth, AHeight)};
  Perform(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<intptr_t>(&pos));
  // A handler of WM_WINDOWPOSCHANGING may have rewritten pos, so the numbers come from it and not
  // from the arguments.
  TControl::SetBounds(pos.x, pos.y, pos.cx, pos.cy);
  // Handlers run during the move can destroy the window, and then there is nothing to notify.
  if (!FHandle) return;
  // The flags are worked out again from the final bounds. If 200 was asked for, but a handler held
  // the width at the old 100 and the height is unchanged, SWP_NOSIZE is set and no WM_SIZE
  // follows.
  TWindowPos done{FHandle, 0, Left(), Top(), Width(), Height(), flagsFor(Left(), Top(), Width(), Height())};
  Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<intptr_t>(&done));
}

// WM_SIZE carries this value. Maximized is tested first and wins if both style bits are set.
uintptr_t TWinControl::SizeKind() {
  uint32_t style = WindowStyle();
  return style & WS_MAXIMIZE ? SIZE_MAXIMIZED : style & WS_MINIMIZE ? SIZE_MINIMIZED : SIZE_RESTORED;
}

intptr_t TWinControl::ClientSizeLParam() const {
  return MakeLParam(static_cast<int16_t>(ClientWidth()), static_cast<int16_t>(ClientHeight()));
}

// Depends on this control and its whole chain of parents being visible, not on a window existing.
bool TWinControl::Showing() const {
  if (!Visible()) return false;
  return Parent() ? Parent()->Showing() : true;
}

void TWinControl::BoundsChanged() { Realign(); }

// The pending mark is kept on the topmost control alone, so a change in one child asks for a
// repaint of the whole window.
void TWinControl::Invalidate() {
  TWinControl* top = this;
  while (top->Parent()) top = top->Parent();
  top->FPaintPending = true;
}

void TWinControl::Update() {
  TWinControl* top = this;
  while (top->Parent()) top = top->Parent();
  // A hidden window is not painted and its mark stays set, so a later Update can still paint it.
  if (top->FPaintPending && top->Showing()) TWindowPainter::Paint(top);
}

// Paints afresh on each call, pending or not, and gives nullptr for a child. The bitmap still
// belongs to the control, so callers must not delete it.
TBitmap* TWinControl::WindowImage() {
  if (Parent()) return nullptr;
  TWindowPainter::Paint(this);
  return FImage.get();
}

void TWinControl::PaintNonClient(TCanvas& Canvas) {
  PaintScrollBars(Canvas, ClientInWindow());
  TRect r{0, 0, Width(), Height()};
  uint32_t ex = WindowExStyle();
  // BF_ADJUST shrinks r by the edge just drawn, so the WS_BORDER frame below lands inside it and
  // not on top of it.
  if (ex & WS_EX_CLIENTEDGE) DrawEdge(Canvas.Handle(), r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (WindowStyle() & WS_BORDER) {
    Canvas.Brush = TBrush{clWindowFrame, TBrushStyle::bsSolid};
    Canvas.FrameRect(r);
  }
}

void TWinControl::PaintWindow(TCanvas&) {}

void TCustomControl::PaintWindow(TCanvas&) { Paint(); }

// The new child goes to the end of both lists: last in the tab order, and in front of its siblings
// for ControlAtPos. FParent is set before the layout calls, which may look at it.
void TWinControl::InsertControl(TControl* Control) {
  Control->FParent = this;
  FControls.push_back(Control);
  if (auto* w = dynamic_cast<TWinControl*>(Control)) FTabList.push_back(w);
  UpdateAnchorBase(Control);
  Invalidate();
  ChildLayoutChanged(Control);
}

void TWinControl::RemoveControl(TControl* Control) {
  if (auto* w = dynamic_cast<TWinControl*>(Control)) {
    // Focus and window are given up while the control is still linked to its parent, since finding
    // the form needs that chain. A parent under destruction skips this, as its destructor has
    // already cleared the handles below it.
    if (w->HandleAllocated() && !IsDestroying()) {
      if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(w, true);
      w->DestroyHandle();
    }
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), w), FTabList.end());
  }
  FControls.erase(std::remove(FControls.begin(), FControls.end(), Control), FControls.end());
  Control->FParent = nullptr;
  Invalidate();
  if (!IsDestroying()) ChildLayoutChanged(Control);
}

// Searches from the end because the child added last lies in front. Pos is in this control's
// client coordinates, and only direct children are considered.
TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (c->Visible() && (AllowDisabled || c->Enabled()) && c->BoundsRect().Contains(Pos)) return c;
  }
  return nullptr;
}

// A control contains itself; a null pointer gives false.
bool TWinControl::ContainsControl(const TControl* Control) const {
  while (Control && Control != this) Control = Control->Parent();
  return Control == this;
}

// The place among the parent's windowed children; -1 without a parent.
int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  auto& list = Parent()->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
  if (!Parent()) return;
  auto& list = Parent()->FTabList;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The limit is the list size after removal. In A, B, C, moving A to 2 leaves B, C and puts A at
  // the end; 9 does the same, and a negative value means the front.
  Value = std::clamp(Value, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + Value, this);
}

// One hidden or disabled parent is enough to refuse, and so is the lack of a form. No window is
// needed for the answer.
bool TWinControl::CanFocus() const {
  const TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

// With a form the decision is the form's. Without one the control checks itself and takes the
// focus directly, creating its window if necessary.
void TWinControl::SetFocus() {
  if (TCustomForm* form = GetParentForm(this)) {
    form->FocusControl(this);
    return;
  }
  if (!Visible() || !Enabled()) throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
  ::wz::SetFocus(Handle());
}

// Puts each control before its own children: A holding A1, followed by B, gives A, A1, B. It
// appends and does not clear List.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* c : FTabList) {
    List.push_back(c);
    c->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  int count = static_cast<int>(list.size());
  auto found = std::find(list.begin(), list.end(), CurControl);
  // An unknown or null CurControl starts just outside the end to be searched: forward from the
  // last entry, so the first step wraps to 0; backward from 0, so the first step lands on the last
  // entry.
  int start = found == list.end() ? (GoForward ? count - 1 : 0) : static_cast<int>(found - list.begin());
  int i = start;
  do {
    if (GoForward) {
      if (++i == count) i = 0;
    } else {
      if (i == 0) i = count;
      --i;
    }
    TWinControl* c = list[i];
    // The start entry is tested last, so CurControl itself comes back when it is the sole match.
    if (c->CanFocus() && (!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this)) return c;
  } while (i != start);
  return nullptr;
}

// With CheckTabStop the search covers nested controls; without it, only direct children of this
// control.
void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) next->SetFocus();
}

void TWinControl::Broadcast(TMessage& Message) {
  for (TControl* c : std::vector<TControl*>(FControls)) {
    if (std::find(FControls.begin(), FControls.end(), c) == FControls.end()) continue;  // gone meanwhile
    // The first nonzero answer ends the round and stays in Message as the result.
    Message.Result = c->Perform(Message.Msg, Message.WParam, Message.LParam);
    if (Message.Result != 0) return;
  }
}

void TWinControl::Realign() {
  // Moving children can lead back here; the nested request is dropped, not queued, which stops the
  // recursion.
  if (FAligning) return;
  FAligning = true;
  AlignControls();
  FAligning = false;
}

void TWinControl::ScrollBy(int DeltaX, int DeltaY) {
  if (DeltaX == 0 && DeltaY == 0) return;
  // The window's picture moves its child windows; the windowless children move here.
  bool windows = FHandle && ScrollWindow(FHandle, DeltaX, DeltaY, nullptr, nullptr);
  // If there is no window or ScrollWindow fails, windowed children are moved here too. After a
  // success they must be left out, or they would move twice.
  for (TControl* c : std::vector<TControl*>(FControls))
    if (!windows || !dynamic_cast<TWinControl*>(c))
      c->SetBounds(c->Left() + DeltaX, c->Top() + DeltaY, c->Width(), c->Height());
  Invalidate();
}

// Scales by M / D; equal values change nothing.
void TWinControl::ChangeScale(int M, int D) {
  if (M == D) return;
  // Children first, against the parent's old client area, then the window itself.
  for (TControl* c : std::vector<TControl*>(FControls)) c->ChangeScale(M, D);
  TControl::ChangeScale(M, D);
  // The scaled client size becomes the new anchor base, so the next AlignControls finds no
  // difference to apply to children that scaling has already placed.
  FAnchorWidth = ClientWidth();
  FAnchorHeight = ClientHeight();
}

void TWinControl::UpdateAnchorBase(TControl* Control) {
  (void)Control;
  // A negative width means no base yet. The first child inserted fixes it, and later ones leave it
  // alone.
  if (FAnchorWidth < 0) {
    FAnchorWidth = ClientWidth();
    FAnchorHeight = ClientHeight();
  }
}

// Aligned children take their strips of the client area in the platform's order (top, bottom,
// left, right, client); anchored ones keep their distance to the right and bottom edges they
// are anchored to.
void TWinControl::AlignControls() {
  TRect rest = ClientRect();
  int newW = rest.Width(), newH = rest.Height();
  // Affects only the strips for aligned children; anchors are measured on the full client size
  // taken above.
  AdjustClientRect(rest);
  // If the client width grows from 200 to 250, dw is 50: a child anchored left and right gets 50
  // wider, one anchored right alone moves 50 to the right, and one without akRight keeps its
  // place.
  if (FAnchorWidth >= 0 && (newW != FAnchorWidth || newH != FAnchorHeight)) {
    int dw = newW - FAnchorWidth, dh = newH - FAnchorHeight;
    for (TControl* c : std::vector<TControl*>(FControls)) {
      if (c->Align() != TAlign::alNone) continue;
      TAnchors a = c->Anchors();
      int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
      if (a & akRight) {
        if (a & akLeft)
          w += dw;
        else
          l += dw;
      }
      if (a & akBottom) {
        if (a & akTop)
          h += dh;
        else
          t += dh;
      }
      c->SetBounds(l, t, w, h);
    }
  }
  FAnchorWidth = newW;
  FAnchorHeight = newH;
  const TAlign order[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient};
  for (TAlign align : order) {
    // Within one alignment the insertion order counts. In a 200 by 100 client area a top child 20
    // high takes the full width, a left child 50 wide then gets height 80, and the client child
    // receives 150 by 80 at (50, 20).
    for (TControl* c : std::vector<TControl*>(FControls)) {
      if (c->Align() != align || !c->Visible()) continue;
      switch (align) {
        case TAlign::alTop:
          c->SetBounds(rest.Left, rest.Top, rest.Width(), c->Height());
          // The height is read again after SetBounds, because the control may have settled on
          // another one than it was given.
          rest.Top += c->Height();
          break;
        case TAlign::alBottom:
          c->SetBounds(rest.Left, rest.Bottom - c->Height(), rest.Width(), c->Height());
          rest.Bottom -= c->Height();
          break;
        case TAlign::alLeft:
          c->SetBounds(rest.Left, rest.Top, c->Width(), rest.Height());
          rest.Left += c->Width();
          break;
        case TAlign::alRight:
          c->SetBounds(rest.Right - c->Width(), rest.Top, c->Width(), rest.Height());
          rest.Right -= c->Width();
          break;
        // The remaining area is not reduced here, so several alClient children lie over one
        // another.
        default: c->SetBounds(rest.Left, rest.Top, rest.Width(), rest.Height()); break;
      }
    }
  }
}

// Key is passed by reference: a handler may replace it, or set it to 0 to swallow the key.
void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}
void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}
void TWinControl::KeyPress(char16_t& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}
void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// The form sees the key first when its KeyPreview is set.
bool TWinControl::DoKeyDown(TMessage& Message) {
  TCustomForm* form = GetParentForm(this);
  // The check against this stops a form from calling itself without end. The form's handler may
  // change the key in Message, and the control then sees the changed one.
  if (form && form != this && form->KeyPreview && static_cast<TWinControl*>(form)->DoKeyDown(Message)) return true;
  uint16_t key = static_cast<uint16_t>(Message.WParam);
  if (!(ControlStyle & csNoStdEvents)) {
    KeyDown(key, KeyDataToShiftState(Message.LParam));
    // Written back so that the later handling of the message works with the key the handler left.
    Message.WParam = key;
    if (key == 0) return true;
  }
  return false;
}

// Works like DoKeyDown, with the release event.
bool TWinControl::DoKeyUp(TMessage& Message) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview && static_cast<TWinControl*>(form)->DoKeyUp(Message)) return true;
  uint16_t key = static_cast<uint16_t>(Message.WParam);
  if (!(ControlStyle & csNoStdEvents)) {
    KeyUp(key, KeyDataToShiftState(Message.LParam));
    Message.WParam = key;
    if (key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview && static_cast<TWinControl*>(form)->DoKeyPress(Message)) return true;
  char16_t ch = static_cast<char16_t>(Message.WParam);
  if (!(ControlStyle & csNoStdEvents)) {
    KeyPress(ch);
    // If the handler turned 'a' into 'A', the rest of the WM_CHAR handling receives 'A'; 0 ends it
    // here.
    Message.WParam = ch;
    if (ch == 0) return true;
  }
  return false;
}

// Tab, arrows, Enter and Escape are dialog keys unless the control asks for them (WM_GETDLGCODE,
// CM_WANTSPECIALKEY); the form gets them as CM_DIALOGKEY. A handled key never reaches WM_KEYDOWN.
void TWinControl::CNKeyDown(TMessage& Message) {
  // Preset to 1 so that every early return below reports the key as handled; reaching the end sets
  // 0 and lets it go on as an ordinary key.
  Message.Result = 1;
  if (IsMenuKey(Message)) return;
  if (Perform(CM_CHILDKEY, Message.WParam, reinterpret_cast<intptr_t>(this)) != 0) return;
  // A mask of 0 marks an ordinary key, which is not offered to the form as a dialog key.
  intptr_t mask = 0;
  switch (Message.WParam) {
    case VK_TAB: mask = DLGC_WANTTAB; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: mask = DLGC_WANTARROWS; break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
    default: break;
  }
  // A control can claim the key in two ways: a nonzero answer to CM_WANTSPECIALKEY, or the
  // matching bit in its dialog code. One that returns DLGC_WANTTAB therefore gets Tab itself, and
  // the form is not asked.
  if (mask != 0 && Perform(CM_WANTSPECIALKEY, Message.WParam, Message.LParam) == 0 &&
      (Perform(WM_GETDLGCODE) & mask) == 0) {
    TCustomForm* form = GetParentForm(this);
    if (form && form->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam) != 0) return;
  }
  Message.Result = 0;
}

// Over the window's own client area: the screen's cursor, else that of the windowless child
// under the pointer, else the window's own; false leaves it to the parent and the window class.
bool TWinControl::SetCursorFor(TMessage& Message) {
  // Child windows pass this message up with their own handle in WParam; over such a child this
  // window's cursor does not apply.
  if (LoWordSigned(Message.LParam) != HTCLIENT || Message.WParam != FHandle) return false;
  TCursor cursor = Screen().Cursor();
  if (cursor == crDefault) {
    TPoint p;
    GetCursorPos(p);
    // A windowed child is left out because it answers WM_SETCURSOR itself.
    if (TControl* child = ControlAtPos(ScreenToClient(p)); child && !dynamic_cast<TWinControl*>(child))
      cursor = child->Cursor();
    if (cursor == crDefault) cursor = Cursor();
  }
  if (cursor == crDefault) return false;
  ::wz::SetCursor(CursorHandle(cursor));
  Message.Result = 1;
  return true;
}

// The shortcuts of the popup menus of the control and its parents come before everything else.
bool TWinControl::IsMenuKey(TMessage& Message) {
  auto key = static_cast<uint16_t>(Message.WParam);
  TShiftState shift = KeyDataToShiftState(Message.LParam);
  // Goes outward from the control itself and stops at the first menu that claims the key.
  for (TControl* c = this; c; c = c->Parent())
    if (TPopupMenu* menu = c->PopupMenu(); menu && menu->IsShortCut(key, shift)) return true;
  return false;
}

// Characters a control does not want go to the form as CM_DIALOGCHAR (accelerators).
void TWinControl::CNChar(TMessage& Message) {
  Message.Result = 1;
  // A control that answers DLGC_WANTCHARS keeps its characters from the form's accelerators.
  // Otherwise the result stays 1 only if the form takes the character.
  if ((Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) == 0) {
    TCustomForm* form = GetParentForm(this);
    if (form && form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0) return;
  }
  Message.Result = 0;
}

bool TWinControl::StyleHookHandles(TMessage& Message) {
  // A custom style's hook sees the message before the control; it goes when the style does.
  if (TStyleManager::IsCustomStyleActive()) {
    // The flag is separate from the pointer because CreateHook may return none; without it each
    // message would ask again. A different ClassMeta also calls for a new hook.
    if (!FStyleHookMade || FStyleHookClass != &ClassMeta()) {
      FStyleHook = TStyleManager::CreateHook(this);
      FStyleHookMade = true;
      FStyleHookClass = &ClassMeta();
    }
    if (!FStyleHook) return false;
    // Mouse tracking gets the message whether or not the hook then handles it.
    FStyleHook->TrackMouse(Message);
    return FStyleHook->HandleMessage(Message);
  }
  if (FStyleHookMade) {
    FStyleHook.reset();
    FStyleHookMade = false;
  }
  return false;
}

// A case that returns has finished with the message; one that breaks hands it on to
// TControl::WndProc at the end.
void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS: {
      TCustomForm* form = GetParentForm(this);
      // When the form refuses the change of focus, the base class does not see the message.
      if (form && form != this && !form->SetFocusedControl(this)) return;
      break;
    }
    case CN_KEYDOWN: CNKeyDown(Message); return;
    case CN_SYSKEYDOWN: Message.Result = IsMenuKey(Message) ? 1 : 0; return;
    case CN_KEYUP: Message.Result = 0; return;
    case WM_SETCURSOR:
      if (SetCursorFor(Message)) return;
      break;
    case CM_CURSORCHANGED:
      // Shows the new cursor at once instead of at the next mouse move. The final test of FHandle
      // matters: without a window, a point over no window would compare equal as 0.
      if (TPoint p; !GetCapture() && GetCursorPos(p) && WindowFromPoint(p) == FHandle && FHandle)
        Perform(WM_SETCURSOR, FHandle, MakeLParam(HTCLIENT, WM_MOUSEMOVE));
      return;
    case WM_CONTEXTMENU:
      // A control without a window under the point has the first say.
      if (TPoint pt{LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
          Message.Result == 0 && !(pt.X == -1 && pt.Y == -1)) {
        // Keyboard requests at (-1, -1) skip this search, as they have no real position. If the
        // child leaves the result at 0, the control handles the message itself.
        TControl* target = ControlAtPos(ScreenToClient(pt));
        if (target && !dynamic_cast<TWinControl*>(target)) {
          Message.Result = target->Perform(WM_CONTEXTMENU, Message.WParam, Message.LParam);
          if (Message.Result != 0) return;
        }
      }
      break;
    case CN_CHAR: CNChar(Message); return;
    case CN_SYSCHAR:
      // Alt+letter: the accelerators of the form's controls.
      if (TCustomForm* form = GetParentForm(this))
        Message.Result = form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam);
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (DoKeyDown(Message)) return;
      // Reads the key after DoKeyDown, so a handler that replaced F1 prevents the help request.
      // Combinations with Shift, Ctrl or Alt do not count.
      if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_F1 && KeyDataToShiftState(Message.LParam) == 0) {
        // F1 nobody took asks for help on this window.
        THelpInfo info;
        info.hItemHandle = FHandle;
        GetCursorPos(info.MousePos);
        // DefaultHandler passes WM_HELP from parent to parent. The info record is on the stack, so
        // receivers must not keep its address.
        Perform(WM_HELP, 0, reinterpret_cast<intptr_t>(&info));
        return;
      }
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (DoKeyUp(Message)) return;
      break;
    case WM_CHAR:
      if (DoKeyPress(Message)) return;
      break;
    case WM_COMMAND:
      // Notifications of a child window arrive at its parent with the child's handle in LParam;
      // they are turned back to the child as CN_COMMAND. The check against this keeps a control
      // from sending the message to itself.
      if (TWinControl* child = TWindowManager::Instance().Find(static_cast<HWND>(Message.LParam));
          child && child != this) {
        Message.Result = child->Perform(CN_COMMAND, Message.WParam, Message.LParam);
        return;
      }
      break;
    case CM_DIALOGKEY:
    // Windowed children broadcast in their turn, so the key travels down the tree until one
    // control answers nonzero.
    case CM_DIALOGCHAR: Broadcast(Message); return;
    case CM_FOCUSCHANGED:
      // Unlike Broadcast, this ignores the answers, so one child cannot keep the news from the
      // next.
      for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(Message.Msg, Message.WParam, Message.LParam);
      return;
    case CM_ENTER: DoEnter(); return;
    case CM_EXIT: DoExit(); return;
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
      for (TControl* c : std::vector<TControl*>(FControls))
        c->Perform(Message.Msg == CM_FONTCHANGED ? CM_PARENTFONTCHANGED : CM_PARENTCOLORCHANGED);
      return;
    case CM_RECREATEWND: {
      // Must be read before DestroyHandle, because Focused needs the old handle.
      bool wasFocused = Focused();
      DestroyHandle();
      HandleNeeded();
      if (wasFocused) ::wz::SetFocus(FHandle);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A press on the window's own scroll bar is a request to scroll, as the system sends it.
      int bar = SB_HORZ;
      TPoint p{LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
      if (!ClientRect().Contains(p)) {
        // An arrow or track press becomes one scroll step followed by SB_ENDSCROLL. Double clicks
        // come here too, so the second of two quick clicks scrolls as well.
        if (int code = ScrollBarHit(p, bar); code >= 0) {
          Perform(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, static_cast<uintptr_t>(code), 0);
          Perform(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, SB_ENDSCROLL, 0);
          return;
        }
        // Dragging starts on a plain press only. TrackThumb gets the point in window coordinates,
        // hence the client offset is added.
        for (int b : {SB_HORZ, SB_VERT})
          if (Message.Msg == WM_LBUTTONDOWN && ScrollBarThumb(b).Contains(p)) {
            TRect client = ClientInWindow();
            TrackThumb(b, {p.X + client.Left, p.Y + client.Top});
            return;
          }
      }
    }
      [[fallthrough]];
    case WM_LBUTTONUP:
      // A release that reached the window past the tracking loop still ends the drag.
      if (FScrollBars[0].Tracking || FScrollBars[1].Tracking) {
        if (GetCapture() == FHandle) ReleaseCapture();
        return;
      }
      [[fallthrough]];
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
      // A click on a child without a window of its own goes to that child.
      TPoint p{LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
      TControl* target = ControlAtPos(p);
      // While another window holds the mouse capture, the click is not passed to a child here.
      if (HWND cap = GetCapture(); cap && cap != FHandle) target = nullptr;
      if (target && !dynamic_cast<TWinControl*>(target)) {
        // The child gets the point relative to its own corner: (120, 50) over a child at (100, 40)
        // becomes (20, 10).
        Message.Result = target->Perform(
            Message.Msg, Message.WParam,
            MakeLParam(static_cast<int16_t>(p.X - target->Left()), static_cast<int16_t>(p.Y - target->Top())));
        // The window's own procedure still sees the release: the context menu comes from it.
        if (Message.Msg == WM_RBUTTONUP && Message.Result == 0 && HandleAllocated()) DefaultHandler(Message);
        return;
      }
      break;
    }
    default: break;
  }
  TControl::WndProc(Message);
}

// What the system's window procedure does for our windows.
void TWinControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_WINDOWPOSCHANGED:
      if (auto* pos = reinterpret_cast<const TWindowPos*>(Message.LParam)) {
        // The flags set by SetBounds decide what is sent: a pure move gives no WM_SIZE and a pure
        // resize no WM_MOVE.
        if (!(pos->flags & SWP_NOSIZE)) Perform(WM_SIZE, SizeKind(), ClientSizeLParam());
        if (!(pos->flags & SWP_NOMOVE))
          Perform(WM_MOVE, 0, MakeLParam(static_cast<int16_t>(Left()), static_cast<int16_t>(Top())));
      }
      return;
    case WM_SETTEXT:
      // A null pointer sets an empty text.
      SetTextCore(Message.LParam ? String(reinterpret_cast<const char16_t*>(Message.LParam)) : String());
      Message.Result = 1;
      return;
    case WM_GETTEXT: {
      String t = GetText();
      auto* buffer = reinterpret_cast<char16_t*>(Message.LParam);
      if (!buffer || Message.WParam == 0) {
        Message.Result = 0;
        return;
      }
      // WParam is the buffer size including the closing zero: with 5, a seven-letter text is cut
      // to 4 characters plus the zero, and the result is 4.
      size_t n = std::min(t.size(), static_cast<size_t>(Message.WParam - 1));
      std::copy_n(t.begin(), n, buffer);
      buffer[n] = 0;
      Message.Result = static_cast<intptr_t>(n);
      return;
    }
    case WM_GETTEXTLENGTH: Message.Result = static_cast<intptr_t>(GetText().size()); return;
    case WM_NCPAINT:
      // In this message, WM_ERASEBKGND and WM_PAINT, WParam holds a pointer to a TCanvas, not a
      // device context handle. With a null pointer nothing is drawn.
      if (Message.WParam) PaintNonClient(*reinterpret_cast<TCanvas*>(Message.WParam));
      return;
    case WM_ERASEBKGND:
      if (auto* canvas = reinterpret_cast<TCanvas*>(Message.WParam)) {
        canvas->Brush = TBrush{Color(), TBrushStyle::bsSolid};
        canvas->FillRect(ClientRect());
        Message.Result = 1;
      }
      return;
    case WM_PAINT:
      if (Message.WParam) PaintWindow(*reinterpret_cast<TCanvas*>(Message.WParam));
      return;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the topmost window, whichever child has the focus.
      if (Message.WParam == VK_F4 && (Message.LParam & KF_ALTDOWN_LPARAM)) {
        TWinControl* top = this;
        while (top->Parent()) top = top->Parent();
        SendMessage(top->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (Message.WParam == VK_F10 && KeyDataToShiftState(Message.LParam) == ssShift) {
        // Shift+F10 on the press and the Apps key on its release ask for the same menu.
        SendKeyboardContextMenu(FHandle);
      }
      return;
    case WM_KEYUP:
      if (Message.WParam == VK_APPS) SendKeyboardContextMenu(FHandle);
      return;
    case WM_SYSCOMMAND:
      // The low four bits of the command are reserved for the system and must be masked: 0xF063
      // still counts as SC_CLOSE, 0xF060.
      if ((Message.WParam & 0xFFF0) == SC_CLOSE && SysMenuAllowsClose(FHandle)) SendMessage(FHandle, WM_CLOSE, 0, 0);
      return;
    // Closing removes the window but not the control object, which can get a new window later.
    case WM_CLOSE: DestroyHandle(); return;
    case WM_RBUTTONUP: {
      // The release comes in client coordinates, while WM_CONTEXTMENU carries screen coordinates.
      TPoint pt = ClientToScreen({LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)});
      SendMessage(FHandle, WM_CONTEXTMENU, FHandle, MakeLParam(static_cast<int16_t>(pt.X), static_cast<int16_t>(pt.Y)));
      return;
    }
    case WM_CONTEXTMENU:
      // Reached when the control has not dealt with the request: it climbs to the parent, with
      // WParam still naming the window where it began.
      if (Parent()) Message.Result = SendMessage(Parent()->Handle(), WM_CONTEXTMENU, Message.WParam, Message.LParam);
      return;
    // The parent has the first say, then the window class: its cursor over the client area.
    case WM_SETCURSOR:
      if (Parent() && SendMessage(Parent()->Handle(), WM_SETCURSOR, Message.WParam, Message.LParam)) {
        Message.Result = 1;
        return;
      }
      // Sets the class cursor over the client area only; on the borders the cursor is left as it
      // is.
      if (LoWordSigned(Message.LParam) == HTCLIENT) ::wz::SetCursor(ClassCursor());
      Message.Result = 0;
      return;
    case WM_HELP:
    case WM_MOUSEWHEEL:
      if (Parent()) Message.Result = SendMessage(Parent()->Handle(), Message.Msg, Message.WParam, Message.LParam);
      return;
    case WM_MOUSEACTIVATE:
      // A nonzero answer from the parent decides; with 0 or no parent the window is activated.
      if (Parent())
        if (intptr_t r = SendMessage(Parent()->Handle(), WM_MOUSEACTIVATE, Message.WParam, Message.LParam)) {
          Message.Result = r;
          return;
        }
      Message.Result = MA_ACTIVATE;
      return;
    default: TControl::DefaultHandler(Message);
  }
}

}  // namespace wz
