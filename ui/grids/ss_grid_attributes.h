#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/vcl/component.h"
#include "platform/vcl/graphics_objects.h"
#include "platform/vcl/ime.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

class TssCustomGrid;

// A colour not set falls through to the next level.
inline constexpr TColor kColorNotSet = -1;

// One column's attributes. The store is addressed through its cursor (Col): set it, then read or
// write the properties of the record at it.
class TssGridColInfo {
public:
  int Col = 0;
  int Count() const { return static_cast<int>(FList.size()); }
  void SetCount(int Value);
  // No guard: a cursor outside the list raises EListError.
  TAlignment Alignment() const;
  void SetAlignment(TAlignment Value);
  TAlignment FixedAlignment() const;
  void SetFixedAlignment(TAlignment Value);
  TImeMode ImeMode() const { return Valid() ? FList[Col].ImeMode : TImeMode::imDontCare; }
  void SetImeMode(TImeMode Value) {
    if (Valid()) FList[Col].ImeMode = Value;
  }
  TColor Color() const { return Valid() ? FList[Col].Color : kColorNotSet; }
  void SetColor(TColor Value) {
    if (Valid()) FList[Col].Color = Value;
  }
  const TFont* Font() const { return Valid() && FList[Col].Font ? &*FList[Col].Font : nullptr; }
  void SetFont(const TFont* Value);
  const TPen* Line() const { return Valid() && FList[Col].Line ? &*FList[Col].Line : nullptr; }
  void SetLine(const TPen* Value);
  void Move(int FromCol, int ToCol);

private:
  struct Rec {
    TAlignment Alignment = TAlignment::taLeftJustify;
    TAlignment FixedAlignment = TAlignment::taLeftJustify;
    TImeMode ImeMode = TImeMode::imDontCare;
    TColor Color = kColorNotSet;
    std::optional<TFont> Font;
    std::optional<TPen> Line;
  };
  bool Valid() const { return Col >= 0 && Col < Count(); }
  void Check() const;
  std::vector<Rec> FList;
};

// One row's attributes, addressed through the cursor Row. Rows keep their attributes by position:
// moving a row moves only its cells' records.
class TssGridRowInfo {
public:
  int Row = 0;
  int Count() const { return static_cast<int>(FList.size()); }
  void SetCount(int Value) { FList.resize(std::max(0, Value)); }
  TColor Color() const { return Valid() ? FList[Row].Color : kColorNotSet; }
  void SetColor(TColor Value) {
    if (Valid()) FList[Row].Color = Value;
  }
  const TFont* Font() const { return Valid() && FList[Row].Font ? &*FList[Row].Font : nullptr; }
  void SetFont(const TFont* Value);
  const TPen* Line() const { return Valid() && FList[Row].Line ? &*FList[Row].Line : nullptr; }
  void SetLine(const TPen* Value);

private:
  struct Rec {
    TColor Color = kColorNotSet;
    std::optional<TFont> Font;
    std::optional<TPen> Line;
  };
  bool Valid() const { return Row >= 0 && Row < Count(); }
  std::vector<Rec> FList;
};

// The four border lines of one cell; a side not set is absent.
class TssCellLine : public TComponent {
  WZ_CLASS(TssCellLine, TComponent)
public:
  enum Side { UpperSide, BottomSide, LeftSide, RightSide };
  explicit TssCellLine(TComponent* AOwner) : TComponent(AOwner) {}
  const TPen* Line(Side S) const { return FSides[S] ? &*FSides[S] : nullptr; }
  // Absent removes the side; a change tells OnChange unless loading.
  void SetLine(Side S, const TPen* Value);
  const TPen* UpperLine() const { return Line(UpperSide); }
  const TPen* BottomLine() const { return Line(BottomSide); }
  const TPen* LeftLine() const { return Line(LeftSide); }
  const TPen* RightLine() const { return Line(RightSide); }
  void SetUpperLine(const TPen* v) { SetLine(UpperSide, v); }
  void SetBottomLine(const TPen* v) { SetLine(BottomSide, v); }
  void SetLeftLine(const TPen* v) { SetLine(LeftSide, v); }
  void SetRightLine(const TPen* v) { SetLine(RightSide, v); }
  // Copies all four sides without telling.
  void Assign(const TssCellLine& Source);
  bool isLineSetting() const;
  TNotifyEvent OnChange;

private:
  std::optional<TPen> FSides[4];
};

// Per-line alignment and font of a multi-line cell.
struct TssGridLineAttrRec {
  int LineIndex = 0;
  bool DefaultAlignment = true;
  TAlignment Alignment = TAlignment::taLeftJustify;
  bool DefaultFont = true;
  std::optional<TFont> Font;
};

// The cells' attributes: one list per column, one record per row, addressed through the cursor
// (Col, Row). Reads outside give "not set" and writes outside are ignored.
class TssGridCellInfo {
public:
  struct Rec {
    TColor Color = kColorNotSet;
    std::optional<TFont> Font;
    std::vector<TssGridLineAttrRec> LineAttributes;
    std::unique_ptr<TssCellLine> CellOuterLine;
    std::unique_ptr<TssCellLine> CellInnerLine;
  };
  explicit TssGridCellInfo(TssCustomGrid* AOwner);
  int Col = 0;
  int Row = 0;
  int ColCount() const { return static_cast<int>(FList.size()); }
  void SetColCount(int Value);
  int RowCount() const { return FList.empty() ? 0 : static_cast<int>(FList[0].size()); }
  void SetRowCount(int Value);
  TColor Color() const { return Valid() ? At().Color : kColorNotSet; }
  void SetColor(TColor Value) {
    if (Valid()) At().Color = Value;
  }
  const TFont* Font() const { return Valid() && At().Font ? &*At().Font : nullptr; }
  void SetFont(const TFont* Value);
  TssCellLine* CellOuterLine() const { return Valid() ? At().CellOuterLine.get() : nullptr; }
  void SetCellOuterLine(const TssCellLine* Value) { SetLine(&Rec::CellOuterLine, Value); }
  TssCellLine* CellInnerLine() const { return Valid() ? At().CellInnerLine.get() : nullptr; }
  void SetCellInnerLine(const TssCellLine* Value) { SetLine(&Rec::CellInnerLine, Value); }
  bool isLineSetting() const;
  void MoveCol(int FromCol, int ToCol);
  void MoveRow(int FromRow, int ToRow);
  // The record at the cursor, for the multi-line attributes; raises EListError outside.
  Rec& Record();

private:
  bool Valid() const { return Col >= 0 && Col < ColCount() && Row >= 0 && Row < RowCount(); }
  Rec& At() const { return const_cast<Rec&>(FList[Col][Row]); }
  void SetLine(std::unique_ptr<TssCellLine> Rec::*Member, const TssCellLine* Value);
  TssCustomGrid* FOwner;
  std::vector<std::vector<Rec>> FList;
};

// Fonts compare by style, charset, colour, height, name and pitch; pens by style, width, colour
// and mode.
bool SameGridFont(const TFont& A, const TFont& B);
bool SameGridPen(const TPen& A, const TPen& B);

}  // namespace wz
