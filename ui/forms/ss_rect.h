#pragma once
#include "platform/rtl/object.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

class TControl;

// A rectangle object, as picture buttons keep their caption and focus rectangles: with an owner
// and doRefresh set, each setter repaints the owner (not while it loads).
class TssRect : public TObject {
  WZ_CLASS(TssRect, TObject)
public:
  TssRect(int ALeft, int ATop, int ARight, int ABottom);
  explicit TssRect(const TRect& ARect);
  explicit TssRect(TControl* AOwner);

  int Left() const { return Frect.Left; }
  int Top() const { return Frect.Top; }
  int Right() const { return Frect.Right; }
  int Bottom() const { return Frect.Bottom; }
  void SetLeft(int v);
  void SetTop(int v);
  void SetRight(int v);
  void SetBottom(int v);
  int Width() const { return Frect.Width(); }
  void SetWidth(int v) { SetRight(Frect.Left + v); }
  int Height() const { return Frect.Height(); }
  void SetHeight(int v) { SetBottom(Frect.Top + v); }
  const TRect& Rect() const { return Frect; }
  // Copies the four values without a repaint.
  void SetRect(const TRect& r) { Frect = r; }
  bool doRefresh() const { return FdoRefresh; }
  void SetDoRefresh(bool v) { FdoRefresh = v; }

  // Through the setters, in the order Top, Left, Bottom, Right.
  void SetSize(int ALeft, int ATop, int ARight, int ABottom);
  void SetSize(const TRect& r) { SetSize(r.Left, r.Top, r.Right, r.Bottom); }
  // From another TssRect only; anything else is ignored.
  void Assign(const TObject* Source);
  // Right and Bottom grow.
  void Grow(int AWidth, int AHeight);
  // All four move.
  void Shift(int ARight, int ADown);
  // Shifts so that Left and Top become the values.
  void Move(int NewLeft, int NewTop);

private:
  void Changed();
  TControl* FOwner = nullptr;  // not owned; may be nullptr
  TRect Frect;
  bool FdoRefresh = false;
};

}  // namespace wz
