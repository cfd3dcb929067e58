#include "platform/vcl/scrolling_win_control.h"

#include <algorithm>

#include "platform/vcl/system_metrics.h"

namespace wz {

void TControlScrollBar::SetRange(int Value) {
  Value = std::max(Value, 0);
  if (Value == FRange) return;
  FRange = Value;
  FControl.UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  FControl.UpdateScrollBars();
}

void TControlScrollBar::SetPosition(int Value) {
  // A form file gives the position its children were stored at: they are there already.
  if (FControl.IsLoading()) {
    FPosition = Value;
    return;
  }
  Value = std::clamp(Value, 0, FCalcRange);
  if (Value != FPosition) {
    int delta = FPosition - Value;
    FPosition = Value;
    ++FControl.FScrolling;
    if (FKind == TScrollBarKind::sbHorizontal)
      FControl.ScrollBy(delta, 0);
    else
      FControl.ScrollBy(0, delta);
    --FControl.FScrolling;
  }
  if (FShown && FControl.HandleAllocated() && GetScrollPos(FControl.Handle(), Bar()) != FPosition)
    SetScrollPos(FControl.Handle(), Bar(), FPosition, true);
}

int TControlScrollBar::PageIncrement() const {
  int client = FKind == TScrollBarKind::sbHorizontal ? FControl.ClientWidth() : FControl.ClientHeight();
  return std::max(client * 9 / 10, 1);
}

void TControlScrollBar::Apply(bool Needed, int ClientSize) {
  FCalcRange = Needed ? FRange - ClientSize : 0;
  if (FControl.HandleAllocated() && (Needed || FShown)) {
    // Windows' page form: the thumb covers the client size of the range 0 .. Range - 1.
    TScrollInfo info{SIF_RANGE | SIF_PAGE | SIF_POS,
                     0,
                     Needed ? FRange - 1 : 0,
                     Needed ? static_cast<uint32_t>(ClientSize) : 0u,
                     std::clamp(FPosition, 0, FCalcRange),
                     0};
    SetScrollInfo(FControl.Handle(), Bar(), info, true);
  }
  FShown = Needed;
  SetPosition(FPosition);
}

void TControlScrollBar::ScrollMessage(int Code, int ThumbPos) {
  switch (Code) {
    case SB_LINEUP: SetPosition(FPosition - FIncrement); break;
    case SB_LINEDOWN: SetPosition(FPosition + FIncrement); break;
    case SB_PAGEUP: SetPosition(FPosition - PageIncrement()); break;
    case SB_PAGEDOWN: SetPosition(FPosition + PageIncrement()); break;
    case SB_THUMBTRACK:
      if (!Tracking) break;
      [[fallthrough]];
    case SB_THUMBPOSITION: {
      // The message carries 16 bits of the position; the bar keeps all of it.
      TScrollInfo info{SIF_TRACKPOS};
      if (GetScrollInfo(FControl.Handle(), Bar(), info)) ThumbPos = info.nTrackPos;
      SetPosition(ThumbPos);
      break;
    }
    case SB_TOP: SetPosition(0); break;
    case SB_BOTTOM: SetPosition(FCalcRange); break;
    default: break;
  }
}

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner) : TWinControl(AOwner) {}

TScrollingWinControl::~TScrollingWinControl() { SetComponentState(csDestroying, true); }

void TScrollingWinControl::SetAutoScroll(bool Value) {
  if (Value == FAutoScroll) return;
  FAutoScroll = Value;
  if (Value) {
    CalcAutoRange();
    return;
  }
  FHorzScrollBar.FRange = 0;
  FVertScrollBar.FRange = 0;
  UpdateScrollBars();
  // Without a window there are no bars, but the view still goes back to the origin.
  FHorzScrollBar.FCalcRange = FVertScrollBar.FCalcRange = 0;
  FHorzScrollBar.SetPosition(0);
  FVertScrollBar.SetPosition(0);
}

// A child counts with its far edge where it keeps its distance to the near side: not when it is
// stretched or pinned to the far side, nor when aligned to the far side, whose width (height)
// only adds to the extent.
void TScrollingWinControl::CalcAutoRange() {
  if (!FAutoScroll || FScrolling || IsLoading() || IsDestroying()) return;
  int horz = 0, right = 0, vert = 0, bottom = 0;
  int hpos = FHorzScrollBar.FPosition, vpos = FVertScrollBar.FPosition;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    TAlign a = c->Align();
    TAnchors k = c->Anchors();
    if (a == TAlign::alLeft || (a == TAlign::alNone && (k & (akLeft | akRight)) == akLeft))
      horz = std::max(horz, hpos + c->Left() + c->Width());
    else if (a == TAlign::alRight)
      right += c->Width();
    if (a == TAlign::alTop || (a == TAlign::alNone && (k & (akTop | akBottom)) == akTop))
      vert = std::max(vert, vpos + c->Top() + c->Height());
    else if (a == TAlign::alBottom)
      bottom += c->Height();
  }
  FHorzScrollBar.FRange = horz + right;
  FVertScrollBar.FRange = vert + bottom;
  UpdateScrollBars();
}

void TScrollingWinControl::UpdateScrollBars() {
  if (!HandleAllocated() || IsDestroying()) return;
  if (FUpdatingScrollBars) {
    FUpdateAgain = true;
    return;
  }
  FUpdatingScrollBars = true;
  // Bars coming or going move anchored children, whose new extent asks again; a few rounds
  // settle it.
  for (int round = 0; round < 3; ++round) {
    FUpdateAgain = false;
    int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    int width = ClientWidth() + (FVertScrollBar.FShown ? cx : 0);
    int height = ClientHeight() + (FHorzScrollBar.FShown ? cy : 0);
    const TControlScrollBar& h = FHorzScrollBar;
    const TControlScrollBar& v = FVertScrollBar;
    bool needH = h.FVisible && h.FRange > width;
    bool needV = v.FVisible && v.FRange > height;
    // One bar takes room from the other's page.
    if (needV && !needH) needH = h.FVisible && h.FRange > width - cx;
    if (needH && !needV) needV = v.FVisible && v.FRange > height - cy;
    FHorzScrollBar.Apply(needH, width - (needV ? cx : 0));
    FVertScrollBar.Apply(needV, height - (needH ? cy : 0));
    if (!FUpdateAgain) break;
  }
  FUpdatingScrollBars = false;
}

void TScrollingWinControl::ScrollInView(TControl* AControl) {
  if (!AControl || !AControl->Parent() || !ContainsControl(AControl)) return;
  TPoint origin = ScreenToClient(AControl->Parent()->ClientToScreen({AControl->Left(), AControl->Top()}));
  TRect r = Bounds(origin.X, origin.Y, AControl->Width(), AControl->Height());
  auto scroll = [](TControlScrollBar& bar, int start, int end, int client) {
    if (start < 0)
      bar.SetPosition(bar.Position() + start);
    else if (end > client)
      bar.SetPosition(bar.Position() + std::min(end - client, start));
  };
  scroll(FHorzScrollBar, r.Left, r.Right, ClientWidth());
  scroll(FVertScrollBar, r.Top, r.Bottom, ClientHeight());
}

// The aligned children share the scrolled extent, not only the visible part.
void TScrollingWinControl::AdjustClientRect(TRect& Rect) {
  Rect = Bounds(-FHorzScrollBar.FPosition, -FVertScrollBar.FPosition, std::max(FHorzScrollBar.FRange, Rect.Width()),
                std::max(FVertScrollBar.FRange, Rect.Height()));
}

void TScrollingWinControl::ChildLayoutChanged(TControl*) { CalcAutoRange(); }

void TScrollingWinControl::Rescroll() {
  if (FAutoScroll)
    CalcAutoRange();
  else
    UpdateScrollBars();
}

void TScrollingWinControl::CreateWnd() {
  TWinControl::CreateWnd();
  Rescroll();
}

void TScrollingWinControl::BoundsChanged() {
  TWinControl::BoundsChanged();
  Rescroll();
}

void TScrollingWinControl::Loaded() {
  TWinControl::Loaded();
  Rescroll();
}

void TScrollingWinControl::ChangeScale(int M, int D) {
  if (M != D) {
    // The children scale with their offsets, so the view keeps its place among them.
    for (TControlScrollBar* bar : {&FHorzScrollBar, &FVertScrollBar}) {
      if (!FAutoScroll) bar->FRange = MulDiv(bar->FRange, M, D);
      bar->FPosition = MulDiv(bar->FPosition, M, D);
      bar->FCalcRange = MulDiv(bar->FCalcRange, M, D);
    }
  }
  TWinControl::ChangeScale(M, D);
}

void TScrollingWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL: {
      // Requests of the window's own bar while this window has put it up; a scroll bar control's
      // (LParam) and bars someone else manages go their way.
      TControlScrollBar& bar = Message.Msg == WM_HSCROLL ? FHorzScrollBar : FVertScrollBar;
      if (Message.LParam == 0 && bar.FShown) {
        bar.ScrollMessage(static_cast<int>(Message.WParam & 0xFFFF), static_cast<int>((Message.WParam >> 16) & 0xFFFF));
        Message.Result = 0;
        return;
      }
      break;
    }
    case WM_MOUSEWHEEL: {
      // A notch is a line step; with Shift the view moves sideways.
      TControlScrollBar& bar = (Message.WParam & MK_SHIFT) ? FHorzScrollBar : FVertScrollBar;
      if (bar.FShown) {
        int delta = HiWordSigned(static_cast<intptr_t>(Message.WParam));
        int notches = delta / WHEEL_DELTA;
        if (notches == 0 && delta != 0) notches = delta > 0 ? 1 : -1;
        bar.SetPosition(bar.FPosition - notches * bar.FIncrement);
        Message.Result = 1;
        return;
      }
      break;
    }
    default: break;
  }
  TWinControl::WndProc(Message);
}

}  // namespace wz
