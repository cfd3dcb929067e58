/*
 * Holds the grid's size arrays and its rectangle helpers. An absent array means that every entry
 * has its default, so Modify creates the array on first growth and drops it at size 0. Cell
 * rectangles include their right and bottom cells, while the pixel rectangles in XorRects end
 * before them.
 */
#include "platform/vcl/grid_types.h"

#include <algorithm>

#include "wzeinfo/errors.h"

namespace wz {

void InvalidGridOp(const String& Message) { throw EInvalidGridOperation(Message); }

void TGridExtents::Modify(int Index, int Amount, int Default) {
  if (Amount == 0) return;
  int oldSize = Size();
  if (Index < 0 || Index > oldSize) InvalidGridOp(SGridIndexOutOfRange);
  int64_t newSize = int64_t{oldSize} + Amount;
  if (newSize < 0) InvalidGridOp(STooManyDeleted);
  if (newSize >= TooLarge) InvalidGridOp(SGridTooLarge);
  if (newSize == 0) {
    FValues.reset();
    return;
  }
  if (!FValues) FValues.emplace();
  FValues->resize(static_cast<size_t>(newSize));
  // Entries from Index on are overwritten, not shifted; a caller that inserts in the middle must
  // move the old values itself, as AdjustSize does.
  if (Index < newSize) std::fill(FValues->begin() + Index, FValues->end(), Default);
}

void TGridExtents::Move(int FromIndex, int ToIndex) {
  if (!FValues || FromIndex == ToIndex) return;
  auto& v = *FValues;
  int n = static_cast<int>(v.size());
  if (FromIndex < 0 || FromIndex >= n || ToIndex < 0 || ToIndex >= n) return;
  int value = v[FromIndex];
  // Entries between the two places close the gap by one: {10, 20, 30, 40} with Move(0, 2) becomes
  // {20, 30, 10, 40}.
  if (FromIndex < ToIndex)
    std::move(v.begin() + FromIndex + 1, v.begin() + ToIndex + 1, v.begin() + FromIndex);
  else
    std::move_backward(v.begin() + ToIndex, v.begin() + FromIndex, v.begin() + FromIndex + 1);
  v[ToIndex] = value;
}

TGridRect GridRect(TGridCoord A, TGridCoord B) {
  return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

bool PointInGridRect(int Col, int Row, const TGridRect& Rect) {
  return Col >= Rect.Left && Col <= Rect.Right && Row >= Rect.Top && Row <= Rect.Bottom;
}

// For columns 0 to 10 and 5 to 15 of equal height, the bands above and below are empty and the
// result is 0 to 5 and 10 to 15.
std::vector<TRect> XorRects(const TRect& R1, const TRect& R2) {
  TRect inter = R1.Intersect(R2);
  if (inter.IsEmpty()) return {R1, R2};
  TRect all{std::min(R1.Left, R2.Left), std::min(R1.Top, R2.Top), std::max(R1.Right, R2.Right),
            std::max(R1.Bottom, R2.Bottom)};
  // Bands above, below, left and right of the common part, each kept where it lies in one of the two.
  std::vector<TRect> out;
  auto add = [&](TRect band) {
    for (const TRect& r : {R1, R2}) {
      TRect part = band.Intersect(r);
      if (!part.IsEmpty()) out.push_back(part);
    }
  };
  add({all.Left, all.Top, all.Right, inter.Top});
  add({all.Left, inter.Bottom, all.Right, all.Bottom});
  add({all.Left, inter.Top, inter.Left, inter.Bottom});
  add({inter.Right, inter.Top, all.Right, inter.Bottom});
  return out;
}

}  // namespace wz
