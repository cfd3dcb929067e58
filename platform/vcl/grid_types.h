#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/rtl/string.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

class TObject;

// The grid options as bits, in the platform's order.
using TGridOptions = uint16_t;
inline constexpr TGridOptions goFixedVertLine = 1 << 0;
inline constexpr TGridOptions goFixedHorzLine = 1 << 1;
inline constexpr TGridOptions goVertLine = 1 << 2;
inline constexpr TGridOptions goHorzLine = 1 << 3;
inline constexpr TGridOptions goRangeSelect = 1 << 4;
inline constexpr TGridOptions goDrawFocusSelected = 1 << 5;
inline constexpr TGridOptions goRowSizing = 1 << 6;
inline constexpr TGridOptions goColSizing = 1 << 7;
inline constexpr TGridOptions goRowMoving = 1 << 8;
inline constexpr TGridOptions goColMoving = 1 << 9;
inline constexpr TGridOptions goEditing = 1 << 10;
inline constexpr TGridOptions goTabs = 1 << 11;
inline constexpr TGridOptions goRowSelect = 1 << 12;
inline constexpr TGridOptions goAlwaysShowEditor = 1 << 13;
inline constexpr TGridOptions goThumbTracking = 1 << 14;

enum class TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

using TGridDrawState = uint8_t;
inline constexpr TGridDrawState gdSelected = 1 << 0;
inline constexpr TGridDrawState gdFocused = 1 << 1;
inline constexpr TGridDrawState gdFixed = 1 << 2;
inline constexpr TGridDrawState gdRowSelected = 1 << 3;
inline constexpr TGridDrawState gdHotTrack = 1 << 4;
inline constexpr TGridDrawState gdPressed = 1 << 5;

enum class TBorderStyle { bsNone, bsSingle };

// X is the column, Y the row.
struct TGridCoord {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  TGridCoord TopLeft() const { return {Left, Top}; }
  TGridCoord BottomRight() const { return {Right, Bottom}; }
  friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, String& Value)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const String& Value)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;

// The grid's messages.
inline const String SGridIndexOutOfRange = u"グリッドインデックス が範囲を超えています";
inline const String STooManyDeleted = u"削除する行または列が多すぎます";
inline const String SGridTooLarge = u"グリッドが大きすぎます";
inline const String SFixedColTooBig = u"固定列の数は列数より小さくなければなりません";
inline const String SFixedRowTooBig = u"固定行の数は行数より小さくなければなりません";
inline const String SGridCannotInsertDelete = u"グリッドの行を追加/削除することはできません";

// Raises EInvalidGridOperation with the message.
[[noreturn]] void InvalidGridOp(const String& Message);

// Column widths, row heights or tab stops: absent means every entry has its default; present,
// entry i belongs to column or row i. The size limit is that of the platform's integer arrays.
class TGridExtents {
public:
  static constexpr int TooLarge = 0x7FFFFFE;
  bool Present() const { return FValues.has_value(); }
  int Size() const { return FValues ? static_cast<int>(FValues->size()) : 0; }
  // The entry, or Default when absent or past the end.
  int Get(int Index, int Default) const {
    return FValues && Index >= 0 && Index < static_cast<int>(FValues->size()) ? (*FValues)[Index] : Default;
  }
  void Set(int Index, int Value) { (*FValues)[Index] = Value; }
  // Changes the size by Amount; the entries from Index to the new end take Default. A size of 0
  // makes the array absent.
  void Modify(int Index, int Amount, int Default);
  // Grows or shrinks at the end to NewSize.
  void Update(int NewSize, int Default) { Modify(Size(), NewSize - Size(), Default); }
  void Move(int FromIndex, int ToIndex);
  void Clear() { FValues.reset(); }
  friend bool operator==(const TGridExtents&, const TGridExtents&) = default;

private:
  std::optional<std::vector<int>> FValues;
};

// The smallest rectangle holding both cells.
TGridRect GridRect(TGridCoord A, TGridCoord B);
bool PointInGridRect(int Col, int Row, const TGridRect& Rect);
// The parts of the union of R1 and R2 that lie in only one of them (R1 and R2 themselves when
// they do not meet).
std::vector<TRect> XorRects(const TRect& R1, const TRect& R2);

}  // namespace wz
