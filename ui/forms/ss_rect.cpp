/*
 * Holds a rectangle whose edges change through setters that each end in Changed, where the repaint
 * of the owner is decided. The compound operations go through these setters, so with repainting
 * on, one Shift or Move refreshes the owner four times and one Grow twice.
 */
#include "ui/forms/ss_rect.h"

#include "platform/vcl/control.h"

namespace wz {

TssRect::TssRect(int ALeft, int ATop, int ARight, int ABottom) : Frect{ALeft, ATop, ARight, ABottom} {}

TssRect::TssRect(const TRect& ARect) : Frect(ARect) {}

TssRect::TssRect(TControl* AOwner) : FOwner(AOwner) {}

void TssRect::Changed() {
  if (FOwner && !FOwner->IsLoading() && FdoRefresh) FOwner->Refresh();
}

void TssRect::SetLeft(int v) {
  Frect.Left = v;
  Changed();
}

void TssRect::SetTop(int v) {
  Frect.Top = v;
  Changed();
}

void TssRect::SetRight(int v) {
  Frect.Right = v;
  Changed();
}

void TssRect::SetBottom(int v) {
  Frect.Bottom = v;
  Changed();
}

void TssRect::SetSize(int ALeft, int ATop, int ARight, int ABottom) {
  SetTop(ATop);
  SetLeft(ALeft);
  SetBottom(ABottom);
  SetRight(ARight);
}

void TssRect::Assign(const TObject* Source) {
  if (auto* other = dynamic_cast<const TssRect*>(Source)) SetSize(other->Frect);
}

void TssRect::Grow(int AWidth, int AHeight) {
  SetRight(Frect.Right + AWidth);
  SetBottom(Frect.Bottom + AHeight);
}

void TssRect::Shift(int ARight, int ADown) {
  SetSize(Frect.Left + ARight, Frect.Top + ADown, Frect.Right + ARight, Frect.Bottom + ADown);
}

// Moving a rectangle from 10, 20 to 15, 18 shifts it by 5 and -2, so its width and height stay.
void TssRect::Move(int NewLeft, int NewTop) { Shift(NewLeft - Frect.Left, NewTop - Frect.Top); }

}  // namespace wz
