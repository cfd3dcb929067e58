#pragma once
#include "platform/vcl/win_control.h"

namespace wz {

class TScrollingWinControl;

enum class TScrollBarKind { sbHorizontal, sbVertical };

// One of the window scroll bars a scrolling window manages: the extent it scrolls over (Range,
// in pixels), where the view is (Position), the line step (Increment), whether it may show and
// whether dragging the thumb scrolls at once (Tracking). The bar shows while the range exceeds
// the client area; a position change moves the window's children.
class TControlScrollBar {
public:
  TControlScrollBar(TScrollingWinControl& Control, TScrollBarKind Kind) : FControl(Control), FKind(Kind) {}

  TScrollBarKind Kind() const { return FKind; }
  int Range() const { return FRange; }
  void SetRange(int Value);
  int Position() const { return FPosition; }
  // Kept within 0 .. Range less the client size; the children move by the difference.
  void SetPosition(int Value);
  int Increment() const { return FIncrement; }
  void SetIncrement(int Value) { FIncrement = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool Tracking = false;
  // The bar shows now because this window put it up.
  bool IsScrollBarVisible() const { return FShown; }
  // The furthest position: the range beyond the client area, 0 while the bar is not up.
  int MaxPosition() const { return FCalcRange; }
  // A page step: nine tenths of the client size.
  int PageIncrement() const;

private:
  friend class TScrollingWinControl;
  int Bar() const { return FKind == TScrollBarKind::sbVertical ? SB_VERT : SB_HORZ; }
  // Puts the bar up (with the client size as page) or takes it down, then keeps the position.
  void Apply(bool Needed, int ClientSize);
  // WM_HSCROLL / WM_VSCROLL of the window's own bar.
  void ScrollMessage(int Code, int ThumbPos);

  TScrollingWinControl& FControl;
  TScrollBarKind FKind;
  int FRange = 0;
  int FPosition = 0;
  int FIncrement = 8;
  int FCalcRange = 0;
  bool FVisible = true;
  bool FShown = false;
};

// A window whose children may lie beyond its client area: with AutoScroll the ranges follow the
// children's extent, the bars show while it exceeds the client area, the bars, the wheel and a
// control taking the focus scroll the view.
class TScrollingWinControl : public TWinControl {
  WZ_CLASS(TScrollingWinControl, TWinControl)
public:
  explicit TScrollingWinControl(TComponent* AOwner);
  ~TScrollingWinControl() override;

  bool AutoScroll() const { return FAutoScroll; }
  // Off: both ranges 0, so the bars go and the view returns to the origin.
  void SetAutoScroll(bool Value);
  TControlScrollBar& HorzScrollBar() { return FHorzScrollBar; }
  TControlScrollBar& VertScrollBar() { return FVertScrollBar; }
  const TControlScrollBar& HorzScrollBar() const { return FHorzScrollBar; }
  const TControlScrollBar& VertScrollBar() const { return FVertScrollBar; }
  // Scrolls so that the whole control lies in the client area (its top left when it is larger).
  void ScrollInView(TControl* AControl);

  void WndProc(TMessage& Message) override;
  void Loaded() override;
  void ChangeScale(int M, int D) override;

protected:
  friend class TControlScrollBar;
  // The ranges from the children's extent; nothing unless AutoScroll.
  void CalcAutoRange();
  // Shows or hides the bars for the ranges and the client size; only with a window.
  void UpdateScrollBars();
  void AdjustClientRect(TRect& Rect) override;
  void ChildLayoutChanged(TControl* Child) override;
  void CreateWnd() override;
  void BoundsChanged() override;

private:
  // The ranges and the bars again, for a new window, size or form file.
  void Rescroll();

  bool FAutoScroll = true;
  TControlScrollBar FHorzScrollBar{*this, TScrollBarKind::sbHorizontal};
  TControlScrollBar FVertScrollBar{*this, TScrollBarKind::sbVertical};
  int FScrolling = 0;  // children moved by the view: their extent stays
  bool FUpdatingScrollBars = false;
  bool FUpdateAgain = false;  // asked for while the bars were being set
};

}  // namespace wz
