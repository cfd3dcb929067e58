/*
 * Runs a scrollable grid of cells: its layout, selection, scrolling, in-place editing and mouse
 * drags. CalcDrawInfo measures both axes from the first scrollable cell, and hit testing,
 * scrolling and painting all work from that result. FCurrent and FAnchor are the two corners of
 * the selection, and FTopLeft is the first scrollable cell shown. Changes of these go through
 * MoveCurrent, MoveAnchor and MoveTopLeft, which repaint and keep scroll bars and editor in step.
 * FGridState, set by MouseDown, decides what mouse moves, timer ticks and MouseUp mean until the
 * button is released.
 */
#include "platform/vcl/grids.h"

#include <algorithm>

#include "platform/rtl/scoped_value.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/cursors.h"
#include "platform/vcl/form.h"
#include "platform/vcl/inplace_edit.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"

namespace wz {

namespace {
// The scroll bars' range: the position is a fraction of the scrollable cells.
constexpr int kScrollRange = 127;
// MouseDown starts this timer for selecting and moving drags and MouseUp stops it; WndProc leaves
// timers with another id to the base class.
constexpr uintptr_t kScrollTimer = 1;
constexpr uint32_t kScrollInterval = 60;

// Keeps a position on the same cell after a move. Moving 2 to 5 turns 2 into 5, 3 into 2 and 5
// into 4, while 1 and 6 stay. A position of -1, meaning no cell, is below the range and stays too.
void MoveAdjust(int& CellPos, int FromIndex, int ToIndex) {
  if (CellPos == FromIndex) {
    CellPos = ToIndex;
    return;
  }
  int lo = std::min(FromIndex, ToIndex), hi = std::max(FromIndex, ToIndex);
  if (CellPos >= lo && CellPos <= hi) CellPos += FromIndex > ToIndex ? 1 : -1;
}
}  // namespace

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = csCaptureMouse | csOpaque | csDoubleClicks | csClickEvents;
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
  SetBounds(Left(), Top(), FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
  Initialize();
}

TCustomGrid::~TCustomGrid() {
  // The member is cleared before the deletion, so a message that arrives while the editor is being
  // destroyed finds no editor instead of a dying one.
  if (FInplaceEdit) {
    TGridEditor* edit = FInplaceEdit;
    FInplaceEdit = nullptr;
    delete edit;
  }
}

// Puts scroll origin and selection on the first scrollable cell. With row selection the anchor
// goes to the last column while the current cell stays at the first scrollable one, so the two
// corners span the row; MoveCurrent keeps the same arrangement.
void TCustomGrid::Initialize() {
  FTopLeft = {FFixedCols, FFixedRows};
  FCurrent = FTopLeft;
  FAnchor = FCurrent;
  if (FOptions & goRowSelect) FAnchor.X = FColCount - 1;
}

void TCustomGrid::CreateWnd() {
  TCustomControl::CreateWnd();
  // UpdateScrollRange does nothing without a window, so counts and sizes set earlier reach the
  // scroll bars only here.
  UpdateScrollRange();
}

// Bars and border are window styles fixed at creation, which is why SetScrollBars, SetBorderStyle
// and SetCtl3D recreate the window.
void TCustomGrid::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_TABSTOP;
  if (FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth) Params.Style |= WS_VSCROLL;
  if (FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth) Params.Style |= WS_HSCROLL;
  if (FBorderStyle == TBorderStyle::bsSingle) {
    if (FCtl3D)
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

void TCustomGrid::SetCtl3D(bool Value) {
  if (Value == FCtl3D) return;
  FCtl3D = Value;
  if (HandleAllocated()) RecreateWnd();
  Invalidate();
}

// --- Properties -------------------------------------------------------------------------------

void TCustomGrid::SetColCount(int Value) {
  if (FColCount == Value) return;
  if (Value < 1) Value = 1;
  // The fixed columns shrink first, so that there is still at least one scrollable column: with 2
  // fixed columns, a count of 2 first reduces them to 1. This also sends the selection back to the
  // first scrollable cell.
  if (Value <= FFixedCols) SetFixedCols(Value - 1);
  ChangeSize(Value, FRowCount);
  // The anchor marks the right end of the selected row, so it has to follow the new last column.
  if (FOptions & goRowSelect) {
    FAnchor.X = FColCount - 1;
    Invalidate();
  }
}

void TCustomGrid::SetRowCount(int Value) {
  if (FRowCount == Value) return;
  if (Value < 1) Value = 1;
  if (Value <= FFixedRows) SetFixedRows(Value - 1);
  ChangeSize(FColCount, Value);
}

void TCustomGrid::SetFixedCols(int Value) {
  if (FFixedCols == Value) return;
  if (Value < 0) InvalidGridOp(SGridIndexOutOfRange);
  // One column must remain scrollable, since the current cell and the scroll origin live outside
  // the fixed part.
  if (Value >= FColCount) InvalidGridOp(SFixedColTooBig);
  FFixedCols = Value;
  // The old scroll origin and selection may now lie inside the fixed columns, so both start again.
  Initialize();
  InvalidateGrid();
}

void TCustomGrid::SetFixedRows(int Value) {
  if (FFixedRows == Value) return;
  if (Value < 0) InvalidGridOp(SGridIndexOutOfRange);
  if (Value >= FRowCount) InvalidGridOp(SFixedRowTooBig);
  FFixedRows = Value;
  Initialize();
  InvalidateGrid();
}

void TCustomGrid::SetFixedColor(TColor Value) {
  if (FFixedColor == Value) return;
  FFixedColor = Value;
  InvalidateGrid();
}

// There is no early return for an equal value, because the call also discards all individual
// widths.
void TCustomGrid::SetDefaultColWidth(int Value) {
  FColWidths.Clear();
  FDefaultColWidth = Value;
  ColWidthsChanged();
  InvalidateGrid();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
  FRowHeights.Clear();
  FDefaultRowHeight = Value;
  RowHeightsChanged();
  InvalidateGrid();
}

void TCustomGrid::SetDefaultDrawing(bool Value) {
  if (FDefaultDrawing == Value) return;
  FDefaultDrawing = Value;
  Invalidate();
}

void TCustomGrid::SetGridLineWidth(int Value) {
  if (FGridLineWidth == Value) return;
  FGridLineWidth = Value;
  InvalidateGrid();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (FOptions == Value) return;
  // A selected row has no single cell to edit, so a permanently shown editor is ruled out before
  // the options are stored.
  if (Value & goRowSelect) Value &= ~goAlwaysShowEditor;
  FOptions = Value;
  if (!FEditorMode) {
    if (Value & goAlwaysShowEditor)
      ShowEditor();
    else
      HideEditor();
  }
  // Moving to the same cell stretches the selection over the row at once. Show is false, so the
  // grid does not scroll merely because an option changed.
  if (Value & goRowSelect) MoveCurrent(Col(), Row(), true, false);
  InvalidateGrid();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  // The stored state of a bar that goes away is cleared before the window is built again.
  if (!(Value == TScrollStyle::ssHorizontal || Value == TScrollStyle::ssBoth)) ScrollBar(SB_HORZ) = {};
  if (!(Value == TScrollStyle::ssVertical || Value == TScrollStyle::ssBoth)) ScrollBar(SB_VERT) = {};
  RecreateWnd();
  UpdateScrollRange();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TCustomGrid::SetCol(int Value) {
  // FocusCell brings with it the scrolling, the editor's move and a Click, just as moving by
  // keyboard does.
  if (Value != Col()) FocusCell(Value, Row(), true);
}

void TCustomGrid::SetRow(int Value) {
  if (Value != Row()) FocusCell(Col(), Value, true);
}

void TCustomGrid::SetLeftCol(int Value) {
  if (FTopLeft.X != Value) MoveTopLeft(Value, TopRow());
}

void TCustomGrid::SetTopRow(int Value) {
  if (FTopLeft.Y != Value) MoveTopLeft(LeftCol(), Value);
}

// Sets both corners directly: SelectCell is not asked and the corners are not checked against the
// counts. Only the scroll position is limited.
void TCustomGrid::SetSelection(const TGridRect& Value) {
  TGridRect oldSel = Selection();
  FAnchor = Value.TopLeft();
  FCurrent = Value.BottomRight();
  // Row selection keeps the current cell at the left end and the anchor at the right, so the two
  // columns change places.
  if (FOptions & goRowSelect) std::swap(FAnchor.X, FCurrent.X);
  SelectionMoved(oldSel);
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord maxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
  TGridCoord topLeft = FTopLeft;
  // Scrolls only when part of the selection is out of sight. The start of the selection becomes
  // the first column, but no further than the point where the last column just fits, so no empty
  // room opens on the right.
  if (Value.Left < LeftCol() || Value.Right > info.Horz.LastFullVisibleCell)
    topLeft.X = std::clamp(Value.Left, FFixedCols, std::max(FFixedCols, maxTopLeft.X));
  if (Value.Top < TopRow() || Value.Bottom > info.Vert.LastFullVisibleCell)
    topLeft.Y = std::clamp(Value.Top, FFixedRows, std::max(FFixedRows, maxTopLeft.Y));
  MoveTopLeft(topLeft.X, topLeft.Y);
}

void TCustomGrid::SetEditorMode(bool Value) {
  if (!Value)
    HideEditor();
  else {
    ShowEditor();
    // ShowEditor makes no editor when CanEditShow refuses, for example while there is no window,
    // so the pointer is tested.
    if (FInplaceEdit) FInplaceEdit->Deselect();
  }
}

// GridBoundary is cut at the client edge, so for a grid wider than its window this answers the
// client width.
int TCustomGrid::GridWidth() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return info.Horz.GridBoundary;
}

int TCustomGrid::GridHeight() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return info.Vert.GridBoundary;
}

// Counts the scrollable columns shown in full. The first one counts even when it does not fit,
// because the layout starts LastFullVisibleCell there.
int TCustomGrid::VisibleColCount() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return info.Horz.LastFullVisibleCell - LeftCol() + 1;
}

int TCustomGrid::VisibleRowCount() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return info.Vert.LastFullVisibleCell - TopRow() + 1;
}

void TCustomGrid::SetColWidths(int Index, int Value) {
  // The first individual width creates entries for all columns; until then only the default is
  // stored.
  if (!FColWidths.Present()) FColWidths.Update(FColCount, FDefaultColWidth);
  if (Index < 0 || Index >= FColCount) InvalidGridOp(SGridIndexOutOfRange);
  if (Value == FColWidths.Get(Index, FDefaultColWidth)) return;
  // The hook gets the old and the new width before the new one is stored.
  ResizeCol(Index, FColWidths.Get(Index, FDefaultColWidth), Value);
  FColWidths.Set(Index, Value);
  ColWidthsChanged();
}

void TCustomGrid::SetRowHeights(int Index, int Value) {
  if (!FRowHeights.Present()) FRowHeights.Update(FRowCount, FDefaultRowHeight);
  if (Index < 0 || Index >= FRowCount) InvalidGridOp(SGridIndexOutOfRange);
  if (Value == FRowHeights.Get(Index, FDefaultRowHeight)) return;
  ResizeRow(Index, FRowHeights.Get(Index, FDefaultRowHeight), Value);
  FRowHeights.Set(Index, Value);
  RowHeightsChanged();
}

void TCustomGrid::SetTabStops(int Index, bool Value) {
  // Stops are kept as 1 and 0 in the same kind of array as the widths, and columns without an
  // entry count as stops.
  if (!FTabStops.Present()) FTabStops.Update(FColCount, 1);
  if (Index < 0 || Index >= FColCount) InvalidGridOp(SGridIndexOutOfRange);
  FTabStops.Set(Index, Value ? 1 : 0);
}

void TCustomGrid::ResizeCol(int, int, int) { InvalidateGrid(); }
void TCustomGrid::ResizeRow(int, int, int) { InvalidateGrid(); }

// New widths change how many columns fit and where the editor's cell lies, so the bars and the
// editor are both brought up to date.
void TCustomGrid::ColWidthsChanged() {
  UpdateScrollRange();
  UpdateEdit();
}

void TCustomGrid::RowHeightsChanged() {
  UpdateScrollRange();
  UpdateEdit();
}

// --- Layout ---------------------------------------------------------------------------------

int TCustomGrid::TrailingLineWidth(const TGridAxisDrawInfo& Axis, int) { return Axis.EffectiveLineWidth; }

void TCustomGrid::CalcDrawInfo(TGridDrawInfo& DrawInfo) { CalcDrawInfoXY(DrawInfo, ClientWidth(), ClientHeight()); }

// Lays out both axes in two steps: first the fixed cells, then the scrollable ones until the
// extent is used up. For 1 fixed column, widths of 64, lines of 1 and 200 pixels, FixedBoundary is
// 65. Columns 1 and 2 end at 130 and 195, and column 3 would end at 260. So LastFullVisibleCell is
// 2, FullVisBoundary is 195 and GridBoundary is 200.
void TCustomGrid::CalcDrawInfoXY(TGridDrawInfo& DrawInfo, int UseWidth, int UseHeight) {
  auto fixed = [&](TGridAxisDrawInfo& a, bool columns, int fixedCount, int first, int count, bool lines) {
    a = {};
    a.Columns = columns;
    a.EffectiveLineWidth = lines ? FGridLineWidth : 0;
    for (int i = 0; i < fixedCount; ++i) {
      int e = AxisExtent(a, i);
      // A cell of no extent is hidden, and its line is dropped with it. The other walks along an
      // axis must count in the same way, or hits and rectangles would drift from what is painted.
      if (e != 0) a.FixedBoundary += e + a.EffectiveLineWidth;
    }
    a.FixedCellCount = fixedCount;
    a.FirstGridCell = first;
    a.GridCellCount = count;
  };
  // Either kind of line reserves the width on the whole axis, so fixed and scrollable cells stay
  // aligned even when only one kind is visible.
  fixed(DrawInfo.Horz, true, FFixedCols, LeftCol(), FColCount, FOptions & (goFixedVertLine | goVertLine));
  fixed(DrawInfo.Vert, false, FFixedRows, TopRow(), FRowCount, FOptions & (goFixedHorzLine | goHorzLine));
  auto axis = [&](TGridAxisDrawInfo& a, int extent) {
    a.GridExtent = extent;
    a.GridBoundary = a.FixedBoundary;
    a.FullVisBoundary = a.FixedBoundary;
    a.LastFullVisibleCell = a.FirstGridCell;
    for (int i = a.FirstGridCell; i < a.GridCellCount; ++i) {
      int e = AxisExtent(a, i);
      if (e != 0) a.GridBoundary += e + a.EffectiveLineWidth;
      // The line behind the cell is left out of the test: a cell counts as full when only its line
      // falls outside.
      if (a.GridBoundary - TrailingLineWidth(a, i) > a.GridExtent) {
        a.GridBoundary = a.GridExtent;
        break;
      }
      a.LastFullVisibleCell = i;
      a.FullVisBoundary = a.GridBoundary;
      if (a.GridBoundary > a.GridExtent) {
        // Only its line is cut off: the cell still counts as shown in full.
        a.GridBoundary = a.GridExtent;
        break;
      }
    }
  };
  axis(DrawInfo.Horz, UseWidth);
  axis(DrawInfo.Vert, UseHeight);
}

// Finds the cell on each axis by adding up extents until the point is passed; an axis answers -1
// behind its last cell. A point on a line belongs to the cell before it: with a width of 64 and a
// line of 1, pixel 64 is still column 0.
TGridCoord TCustomGrid::CalcCoordFromPoint(int X, int Y, const TGridDrawInfo& DrawInfo) {
  auto calc = [&](const TGridAxisDrawInfo& a, int n) {
    int start, stop, line;
    if (n < a.FixedBoundary) {
      start = 0;
      stop = a.FixedCellCount - 1;
      line = 0;
    } else {
      start = a.FirstGridCell;
      stop = a.GridCellCount - 1;
      line = a.FixedBoundary;
    }
    for (int i = start; i <= stop; ++i) {
      int e = AxisExtent(a, i);
      if (e != 0) line += e + a.EffectiveLineWidth;
      if (n < line) return i;
    }
    return -1;
  };
  // FColOffset is the sideways pixel scroll. It applies to the scrollable part only, so points
  // over the fixed columns are taken as they are.
  return {calc(DrawInfo.Horz, X + (X >= DrawInfo.Horz.FixedBoundary ? FColOffset : 0)), calc(DrawInfo.Vert, Y)};
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord c = CalcCoordFromPoint(X, Y, info);
  // A miss on one axis makes the whole answer a miss, so callers never get half a cell.
  if (c.X < 0 || c.Y < 0) c = {-1, -1};
  return c;
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) {
  TGridCoord c = MouseCoord(X, Y);
  ACol = c.X;
  ARow = c.Y;
}

// Finds the first cell to show so that Coord is the last one shown in full, by walking back from
// it until the room is used up. With 5 columns of 64, lines of 1, 65 fixed pixels and an extent of
// 200, the walk from column 4 goes 201, 136, 71, 6; 6 is below 65, so the answer is 3.
TGridCoord TCustomGrid::CalcMaxTopLeft(TGridCoord Coord, const TGridDrawInfo& DrawInfo) {
  auto calc = [&](const TGridAxisDrawInfo& a, int start) {
    int result = start;
    int line = a.GridExtent + TrailingLineWidth(a, start);
    for (int i = start; i >= a.FixedCellCount; --i) {
      int e = AxisExtent(a, i);
      if (e <= 0) continue;
      line -= e + a.EffectiveLineWidth;
      if (line < a.FixedBoundary) {
        // When Coord itself is hidden and nothing has fitted yet, the nearest cell before it that
        // has an extent is taken.
        if (result == start && AxisExtent(a, start) <= 0) result = i;
        break;
      }
      result = i;
    }
    return result;
  };
  return {calc(DrawInfo.Horz, Coord.X), calc(DrawInfo.Vert, Coord.Y)};
}

// Gives the pixel where a cell starts, walking from 0 for fixed cells and from the first shown
// cell otherwise. 0 also stands for a cell that is scrolled away or starts beyond the extent, and
// CalcAxisRect relies on that double meaning.
int TCustomGrid::LinePos(const TGridAxisDrawInfo& a, int Line) {
  int result = 0, start;
  if (Line < a.FixedCellCount)
    start = 0;
  else {
    if (Line >= a.FirstGridCell) result = a.FixedBoundary;
    start = a.FirstGridCell;
  }
  for (int i = start; i < Line; ++i) {
    int e = AxisExtent(a, i);
    if (e != 0) result += e + a.EffectiveLineWidth;
    if (result > a.GridExtent) return 0;
  }
  return result;
}

bool TCustomGrid::CalcAxisRect(const TGridAxisDrawInfo& a, int GridRectMin, int GridRectMax, int& ScreenMin,
                               int& ScreenMax, bool IncludeLine) {
  // A start hidden behind the fixed cells is moved to the first shown cell; when the end is hidden
  // there too, nothing is visible.
  if (GridRectMin >= a.FixedCellCount && GridRectMin < a.FirstGridCell) {
    if (GridRectMax < a.FirstGridCell) return false;
    GridRectMin = a.FirstGridCell;
  }
  // The end is cut to the last full cell, plus the partly visible one after it if that cell has a
  // position on screen.
  if (GridRectMax > a.LastFullVisibleCell) {
    GridRectMax = a.LastFullVisibleCell;
    if (GridRectMax < a.GridCellCount - 1) ++GridRectMax;
    if (LinePos(a, GridRectMax) == 0) --GridRectMax;
  }
  ScreenMin = LinePos(a, GridRectMin);
  ScreenMax = LinePos(a, GridRectMax);
  // 0 means that the end cell is cell 0 or has no position, so the end is measured from the start
  // cell instead.
  if (ScreenMax == 0)
    ScreenMax = ScreenMin + AxisExtent(a, GridRectMin);
  else
    ScreenMax += AxisExtent(a, GridRectMax);
  if (ScreenMax > a.GridExtent) ScreenMax = a.GridExtent;
  if (IncludeLine) ScreenMax += a.EffectiveLineWidth;
  return true;
}

TRect TCustomGrid::GridRectToScreenRect(const TGridRect& Rect, bool IncludeLine) {
  TRect r;
  if (Rect.Left > Rect.Right || Rect.Top > Rect.Bottom) return r;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // One cell past the last full one may be partly visible, but anything further is off screen and
  // gives an empty rectangle.
  if (Rect.Left > info.Horz.LastFullVisibleCell + 1 || Rect.Top > info.Vert.LastFullVisibleCell + 1) return r;
  if (!CalcAxisRect(info.Horz, Rect.Left, Rect.Right, r.Left, r.Right, IncludeLine) ||
      !CalcAxisRect(info.Vert, Rect.Top, Rect.Bottom, r.Top, r.Bottom, IncludeLine))
    return TRect{};
  // The right edge moves with the pixel scroll; the left edge does so only if it lies in the
  // scrollable part as well.
  if (FColOffset && Rect.Right >= FFixedCols) {
    if (Rect.Left >= FFixedCols) r.Left -= FColOffset;
    r.Right -= FColOffset;
  }
  return r;
}

TRect TCustomGrid::BoxRect(int ALeft, int ATop, int ARight, int ABottom) {
  return GridRectToScreenRect(GridRect({ALeft, ATop}, {ARight, ABottom}), false);
}

TRect TCustomGrid::CellRect(int ACol, int ARow) { return BoxRect(ACol, ARow, ACol, ARow); }

void TCustomGrid::InvalidateCell(int, int) { Invalidate(); }
void TCustomGrid::InvalidateGridRect(const TGridRect&) { Invalidate(); }

// --- Selection and position -------------------------------------------------------------------

bool TCustomGrid::SelectCell(int, int) { return true; }

// Moves the current cell after the range check, which throws, and after SelectCell, which may
// refuse without a word. With MoveAnchor false and goRangeSelect on, the anchor stays and the
// selection is stretched.
void TCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
  if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount) InvalidGridOp(SGridIndexOutOfRange);
  if (!SelectCell(ACol, ARow)) return;
  TGridRect oldSel = Selection();
  TGridCoord oldCurrent = FCurrent;
  FCurrent = {ACol, ARow};
  // FCurrent has already changed, yet the edited text still reaches the old cell, because
  // UpdateText writes to FInplaceCol and FInplaceRow. With goAlwaysShowEditor the editor stays
  // until UpdateEdit moves it.
  if (!(FOptions & goAlwaysShowEditor)) HideEditor();
  if (MoveAnchor || !(FOptions & goRangeSelect)) {
    FAnchor = FCurrent;
    if (FOptions & goRowSelect) FAnchor.X = FColCount - 1;
  }
  if (FOptions & goRowSelect) FCurrent.X = FFixedCols;
  // In row selection the current column is only a marker, so LeftCol is passed instead and the
  // grid scrolls vertically only.
  if (Show) ClampInView(FOptions & goRowSelect ? TGridCoord{LeftCol(), FCurrent.Y} : FCurrent);
  SelectionMoved(oldSel);
  InvalidateCell(oldCurrent.X, oldCurrent.Y);
  InvalidateCell(FCurrent.X, FCurrent.Y);
}

// Stretches the selection when ranges are allowed and editing is off. In the other modes it falls
// back to an ordinary move, where both corners go to the new cell. The stretching path does not
// ask SelectCell.
void TCustomGrid::MoveAnchor(TGridCoord NewAnchor) {
  if ((FOptions & (goRangeSelect | goEditing)) == goRangeSelect) {
    TGridRect oldSel = Selection();
    FAnchor = NewAnchor;
    if (FOptions & goRowSelect) FAnchor.X = FColCount - 1;
    ClampInView(NewAnchor);
    SelectionMoved(oldSel);
  } else
    MoveCurrent(NewAnchor.X, NewAnchor.Y, true, true);
}

// The editor is updated after the move, so that it opens on the new cell, and before Click, so
// that handlers find it in place.
void TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor) {
  MoveCurrent(ACol, ARow, MoveAnchor, true);
  UpdateEdit();
  Click();
}

void TCustomGrid::SelectionMoved(const TGridRect& OldSel) {
  if (!HandleAllocated()) return;
  (void)OldSel;
  Invalidate();  // our windows paint whole, so the difference is the whole grid
}

// Scrolls as little as needed to show Coord in full. A cell before the first shown one becomes the
// first; a cell behind the last full one becomes the last, with the start taken from
// CalcMaxTopLeft. An axis that already shows it is left alone.
void TCustomGrid::ClampInView(TGridCoord Coord) {
  if (!HandleAllocated()) return;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  if (Coord.X > info.Horz.LastFullVisibleCell || Coord.Y > info.Vert.LastFullVisibleCell || Coord.X < LeftCol() ||
      Coord.Y < TopRow()) {
    TGridCoord oldTopLeft = FTopLeft;
    TGridCoord maxTopLeft = CalcMaxTopLeft(Coord, info);
    if (Coord.X < LeftCol())
      FTopLeft.X = Coord.X;
    else if (Coord.X > info.Horz.LastFullVisibleCell)
      FTopLeft.X = maxTopLeft.X;
    if (Coord.Y < TopRow())
      FTopLeft.Y = Coord.Y;
    else if (Coord.Y > info.Vert.LastFullVisibleCell)
      FTopLeft.Y = maxTopLeft.Y;
    TopLeftMoved(oldTopLeft);
  }
}

// Applies the position as given. KeyDown, SetSelection and ModifyScrollBar limit their values
// before they call it.
void TCustomGrid::MoveTopLeft(int ALeft, int ATop) {
  if (ALeft == FTopLeft.X && ATop == FTopLeft.Y) return;
  TGridCoord oldTopLeft = FTopLeft;
  FTopLeft = {ALeft, ATop};
  TopLeftMoved(oldTopLeft);
}

void TCustomGrid::TopLeftMoved(TGridCoord) {
  UpdateScrollPos();
  Invalidate();
  TopLeftChanged();
}

void TCustomGrid::TopLeftChanged() {
  // The editor is a child window and does not scroll with the painted cells, so it has to be
  // placed again.
  if (FEditorMode && FInplaceEdit) FInplaceEdit->UpdateLoc(EditorRect(Col(), Row()));
}

// --- Structure --------------------------------------------------------------------------------

void TCustomGrid::ChangeSize(int NewColCount, int NewRowCount) {
  // The old counts serve both the rollback below and SizeChanged.
  int oldColCount = FColCount, oldRowCount = FRowCount;
  FColCount = NewColCount;
  FRowCount = NewRowCount;
  if (FFixedCols > NewColCount) FFixedCols = NewColCount - 1;
  if (FFixedRows > NewRowCount) FFixedRows = NewRowCount - 1;
  // Brings everything that depends on the counts in line with them. It is a lambda because the
  // rollback runs the same steps again with the old counts.
  auto doChange = [&] {
    if (FColWidths.Present()) FColWidths.Update(FColCount, FDefaultColWidth);
    if (FTabStops.Present()) FTabStops.Update(FColCount, 1);
    if (FRowHeights.Present()) FRowHeights.Update(FRowCount, FDefaultRowHeight);
    // A current cell beyond the new end goes to the last row or column. With 10 rows cut to 4, row
    // 7 becomes row 3.
    TGridCoord coord = FCurrent;
    if (Row() >= FRowCount) coord.Y = FRowCount - 1;
    if (Col() >= FColCount) coord.X = FColCount - 1;
    if (FCurrent != coord) MoveCurrent(coord.X, coord.Y, true, true);
    if (FAnchor != coord && (FAnchor.X >= FColCount || FAnchor.Y >= FRowCount)) MoveAnchor(coord);
    InvalidateGrid();
    UpdateScrollRange();
    SizeChanged(oldColCount, oldRowCount);
  };
  try {
    doChange();
  } catch (...) {
    // If a step throws, for instance in an override, the counts go back first and the steps then
    // resize the arrays to match them, before the error is passed on.
    FColCount = oldColCount;
    FRowCount = oldRowCount;
    doChange();
    InvalidateGrid();
    throw;
  }
}

void TCustomGrid::SizeChanged(int, int) {}
void TCustomGrid::ColumnMoved(int, int) {}
void TCustomGrid::RowMoved(int, int) {}

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
  if (FromIndex == ToIndex) return;
  if (FColWidths.Present()) {
    FColWidths.Move(FromIndex, ToIndex);
    FTabStops.Move(FromIndex, ToIndex);
  }
  // Selection and editor follow their cells. Adjusting FInplaceCol matters for the text:
  // UpdateText would otherwise store it in whichever column has taken the old place.
  MoveAdjust(FCurrent.X, FromIndex, ToIndex);
  MoveAdjust(FAnchor.X, FromIndex, ToIndex);
  MoveAdjust(FInplaceCol, FromIndex, ToIndex);
  Invalidate();
  // The hook runs once widths and positions are already in the new order.
  ColumnMoved(FromIndex, ToIndex);
  if (FColWidths.Present()) ColWidthsChanged();
  UpdateEdit();
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex) {
  if (FromIndex == ToIndex) return;
  // Move ignores an absent array, so no test is needed here.
  FRowHeights.Move(FromIndex, ToIndex);
  MoveAdjust(FCurrent.Y, FromIndex, ToIndex);
  MoveAdjust(FAnchor.Y, FromIndex, ToIndex);
  MoveAdjust(FInplaceRow, FromIndex, ToIndex);
  Invalidate();
  RowMoved(FromIndex, ToIndex);
  if (FRowHeights.Present()) RowHeightsChanged();
  UpdateEdit();
}

// Inserts Amount rows or columns at Index, or deletes -Amount of them from Index on when it is
// negative. It changes the count directly instead of going through ChangeSize, because the entries
// after Index must shift and not just be cut or added at the end.
void TCustomGrid::AdjustSize(int Index, int Amount, bool Rows) {
  int& count = Rows ? FRowCount : FColCount;
  // Deleting 3 of 10 rows from row 8 on would reach row 11, so it is refused before anything has
  // changed.
  if (Amount < 0 && Index - Amount > count) InvalidGridOp(STooManyDeleted);
  int oldCols = FColCount, oldRows = FRowCount;
  TGridExtents& extents = Rows ? FRowHeights : FColWidths;
  int def = Rows ? FDefaultRowHeight : FDefaultColWidth;
  if (extents.Present()) {
    // Shift the entries after Index, then let the new ones take the default.
    std::vector<int> values;
    for (int i = 0; i < extents.Size(); ++i) values.push_back(extents.Get(i, def));
    // Inserting 2 at index 1 turns 50, 60, 70 into 50, default, default, 60, 70.
    if (Amount > 0)
      values.insert(values.begin() + std::min<size_t>(Index, values.size()), Amount, def);
    else
      values.erase(values.begin() + Index, values.begin() + Index - Amount);
    extents.Clear();
    extents.Update(static_cast<int>(values.size()), def);
    for (size_t i = 0; i < values.size(); ++i) extents.Set(static_cast<int>(i), values[i]);
  }
  count += Amount;
  int& current = Rows ? FCurrent.Y : FCurrent.X;
  // A current cell at or after Index moves with its contents: 2 rows inserted at 3 take row 5 to
  // row 7. If 3 rows are deleted from row 4 on, row 5 would land on 2 and is held at 4.
  if (current >= Index) current = std::clamp(current + Amount, Index, count - 1);
  Invalidate();
  UpdateScrollRange();
  SizeChanged(oldCols, oldRows);
}

// --- Scrolling --------------------------------------------------------------------------------

void TCustomGrid::UpdateScrollPos() {
  // Sets the thumbs from FTopLeft. The positions are fractions of kScrollRange, except for a grid
  // of one column, which scrolls by pixels and uses FColOffset itself.
  if (!HandleAllocated() || FScrollBars == TScrollStyle::ssNone) return;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord maxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
  auto setScroll = [&](int bar, int value) {
    if (GetScrollPos(Handle(), bar) != value) SetScrollPos(Handle(), bar, value, true);
  };
  // Being 25 cells along a range of 50 gives 25 * 127 / 50, rounded to 64. A range of 0 means that
  // all fits and gives 0 without a division.
  auto scaled = [](int value, int range) { return range > 0 ? MulDiv(value, kScrollRange, range) : 0; };
  if (FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth) {
    if (FColCount == 1) {
      // The window has grown past the column's right edge, so the offset is pulled back.
      // ModifyPixelScrollBar then calls this method again with the new offset, which no longer
      // meets the condition.
      if (FColOffset > 0 && ClientWidth() > ColWidths(0) - FColOffset)
        ModifyScrollBar(SB_HORZ, SB_THUMBPOSITION, ColWidths(0) - ClientWidth());
      else
        setScroll(SB_HORZ, FColOffset);
    } else
      setScroll(SB_HORZ, scaled(FTopLeft.X - FFixedCols, maxTopLeft.X - FFixedCols));
  }
  if (FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth)
    setScroll(SB_VERT, scaled(FTopLeft.Y - FFixedRows, maxTopLeft.Y - FFixedRows));
}

void TCustomGrid::UpdateScrollRange() {
  // Showing or hiding a bar resizes the client area, and the WM_SIZE that follows leads back here.
  // The flag ends that recursion.
  if (FScrollBars == TScrollStyle::ssNone || !HandleAllocated() || FUpdatingScrollRange) return;
  ScopedValue updating(FUpdatingScrollRange, true);
  TGridCoord oldTopLeft = FTopLeft;
  bool horz = FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth;
  bool vert = FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth;
  // The ranges decide which bars show, and the bars take room from the client area: settle twice.
  for (int pass = 0; pass < 2; ++pass) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    TGridCoord maxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
    if (horz) {
      if (FColCount == 1)
        SetScrollRange(Handle(), SB_HORZ, 0, std::max(0, ColWidths(0) - ClientWidth()), true);
      else {
        SetScrollRange(Handle(), SB_HORZ, 0, FFixedCols < maxTopLeft.X ? kScrollRange : 0, true);
        // Pulls the first column back when more now fits, so that no empty room stays behind the
        // last column; it does not go below the fixed columns.
        if (oldTopLeft.X > maxTopLeft.X) FTopLeft.X = std::max(maxTopLeft.X, FFixedCols);
      }
    }
    if (vert) {
      SetScrollRange(Handle(), SB_VERT, 0, FFixedRows < maxTopLeft.Y ? kScrollRange : 0, true);
      if (oldTopLeft.Y > maxTopLeft.Y) FTopLeft.Y = std::max(maxTopLeft.Y, FFixedRows);
    }
  }
  if (FColCount == 1) FColOffset = std::clamp(FColOffset, 0, std::max(0, ColWidths(0) - ClientWidth()));
  UpdateScrollPos();
  // The position was changed directly in the loop, so repaint and editor are told once, after both
  // passes.
  if (FTopLeft != oldTopLeft) TopLeftMoved(oldTopLeft);
}

// Scrolls a single column sideways by pixels: a line is the width of one digit, a page the visible
// width. A grid with one column has no cell steps to scroll by.
void TCustomGrid::ModifyPixelScrollBar(int Code, int Pos) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  int newOffset = FColOffset;
  int colWidth = ColWidths(info.Horz.FirstGridCell);
  int gridSpace = ClientWidth() - info.Horz.FixedBoundary;
  switch (Code) {
    case SB_LINEUP: newOffset -= Canvas().TextWidth(u"0"); break;
    case SB_LINEDOWN: newOffset += Canvas().TextWidth(u"0"); break;
    case SB_PAGEUP: newOffset -= gridSpace; break;
    case SB_PAGEDOWN: newOffset += gridSpace; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      if ((FOptions & goThumbTracking) || Code == SB_THUMBPOSITION) newOffset = Pos;
      break;
    case SB_TOP: newOffset = 0; break;
    case SB_BOTTOM: newOffset = colWidth - gridSpace; break;
    default: break;
  }
  // The outer max wins when the column is narrower than the window, which leaves the offset at 0.
  newOffset = std::max(0, std::min(newOffset, colWidth - gridSpace));
  if (newOffset != FColOffset) {
    FColOffset = newOffset;
    Invalidate();
    UpdateScrollPos();
  }
}

// Turns a scroll code into a new first cell between the fixed cells and the last useful position.
// Using a bar also takes the focus, as a click on a cell does.
void TCustomGrid::ModifyScrollBar(int ScrollBar, int ScrollCode, int Pos) {
  if (Visible() && CanFocus() && TabStop() && !Focused()) ::wz::SetFocus(Handle());
  TGridDrawInfo info;
  CalcDrawInfo(info);
  if (ScrollBar == SB_HORZ && FColCount == 1) {
    ModifyPixelScrollBar(ScrollCode, Pos);
    return;
  }
  TGridCoord maxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
  bool horz = ScrollBar == SB_HORZ;
  int lo = horz ? FFixedCols : FFixedRows, hi = horz ? maxTopLeft.X : maxTopLeft.Y;
  int current = horz ? FTopLeft.X : FTopLeft.Y;
  // Paging up makes the present first cell the last one. If rows 20 to 29 are shown,
  // CalcMaxTopLeft for row 20 gives 11, a step of 9. At least one cell is moved, even when a cell
  // fills the window.
  auto pageUp = [&] {
    TGridCoord m = CalcMaxTopLeft(FTopLeft, info);
    return std::max(1, horz ? FTopLeft.X - m.X : FTopLeft.Y - m.Y);
  };
  // The mirror case: the last full cell becomes the first, so rows 20 to 29 are followed by a page
  // that starts at 29.
  auto pageDown = [&] {
    return std::max(1, horz ? info.Horz.LastFullVisibleCell - FTopLeft.X : info.Vert.LastFullVisibleCell - FTopLeft.Y);
  };
  auto step = [&](int value) {
    switch (ScrollCode) {
      case SB_LINEUP: return value - 1;
      case SB_LINEDOWN: return value + 1;
      case SB_PAGEUP: return value - pageUp();
      case SB_PAGEDOWN: return value + pageDown();
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK:
        // While the thumb is dragged the grid follows only with goThumbTracking; otherwise it
        // waits for the release. Position 64 between cells 1 and 51 gives 1 + 64 * 50 / 127 = 26.
        // The 64-bit product cannot overflow for large grids.
        if ((FOptions & goThumbTracking) || ScrollCode == SB_THUMBPOSITION)
          return lo + static_cast<int>(int64_t{Pos} * (hi - lo) / kScrollRange);
        return value;
      case SB_BOTTOM: return hi;
      case SB_TOP: return lo;
      default: return value;
    }
  };
  int value = current, previous;
  // Cells of no width or height are stepped over.
  do {
    // Remembering the last value ends the loop for codes that do not step, such as a thumb
    // position on a hidden cell.
    previous = value;
    value = step(value);
  } while (!(value <= lo || value >= hi || (horz ? ColWidths(value) : RowHeights(value)) > 0 || previous == value));
  value = std::max(lo, std::min(hi, value));
  if (value != current) MoveTopLeft(horz ? value : FTopLeft.X, horz ? FTopLeft.Y : value);
}

// --- Editing ----------------------------------------------------------------------------------

TGridEditor* TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

TCustomMaskEdit* TCustomGrid::InplaceEditor() const { return FInplaceEdit ? &FInplaceEdit->Edit() : nullptr; }

// With a form, its active control decides. Without one, the walk goes from the focused window up
// through its parents, so the grid also counts as active while its editor has the focus.
bool TCustomGrid::IsActiveControl() {
  if (TCustomForm* form = GetParentForm(this)) return form->ActiveControl() == this;
  for (HWND h = GetFocus(); h && IsWindow(h); h = GetParent(h))
    if (HandleAllocated() && h == Handle()) return true;
  return false;
}

// The editor needs goEditing without goRowSelect, the editor mode and a window. Unless it is
// always shown, the grid must also be the active control.
bool TCustomGrid::CanEditShow() {
  return (FOptions & (goRowSelect | goEditing)) == goEditing && FEditorMode && HandleAllocated() &&
         ((FOptions & goAlwaysShowEditor) || IsActiveControl());
}

bool TCustomGrid::CanEditAcceptKey(char16_t) { return true; }
bool TCustomGrid::CanGridAcceptKey(uint16_t, TShiftState) { return true; }
bool TCustomGrid::CanEditModify() { return FCanEditModify; }
// The base grid stores no text: reading gives an empty string and writing does nothing until a
// descendant overrides both.
String TCustomGrid::GetEditText(int, int) { return String(); }
void TCustomGrid::SetEditText(int, int, const String&) {}
String TCustomGrid::GetEditMask(int, int) { return String(); }
int TCustomGrid::GetEditLimit() { return 0; }

// Creates the editor on first need and ties it to the current cell. When it is already tied to
// that cell it is only placed again, so text and caret are left alone.
void TCustomGrid::UpdateEdit() {
  if (!CanEditShow()) return;
  auto updateEditor = [&] {
    FInplaceCol = Col();
    FInplaceRow = Row();
    FInplaceEdit->UpdateContents();
    // A MaxLength of -1 marks a cell whose text may not be changed, and CanEditModify answers from
    // this flag.
    FCanEditModify = FInplaceEdit->Edit().MaxLength() != -1;
    FInplaceEdit->Edit().SelectAll();
  };
  if (!FInplaceEdit) {
    FInplaceEdit = CreateEditor();
    FInplaceEdit->SetGrid(this);
    FInplaceEdit->Edit().SetParent(this);
    updateEditor();
  } else if (Col() != FInplaceCol || Row() != FInplaceRow) {
    // HideEdit comes first because it stores the text in the old cell, which updateEditor is about
    // to forget.
    HideEdit();
    updateEditor();
  }
  // Asked again, since SetEditText, reached through HideEdit, is open to overrides that can end
  // the editing.
  if (CanEditShow()) {
    EditorUpdated();
    FInplaceEdit->Move(EditorRect(Col(), Row()));
  }
}

void TCustomGrid::HideEdit() {
  if (!FInplaceEdit) return;
  // A destructor does the hiding so that the editor also goes away when UpdateText throws. The
  // cell is set to -1 before Hide, so a change or focus message sent meanwhile writes no text.
  struct Detach {
    TCustomGrid* grid;
    ~Detach() {
      grid->FInplaceCol = -1;
      grid->FInplaceRow = -1;
      grid->FInplaceEdit->Hide(grid->EditorRect(grid->Col(), grid->Row()));
    }
  } detach{this};
  UpdateText();
}

void TCustomGrid::UpdateText() {
  if (FInplaceCol != -1 && FInplaceRow != -1) SetEditText(FInplaceCol, FInplaceRow, FInplaceEdit->Edit().Text());
}

void TCustomGrid::ShowEditor() {
  // The mode must be set first, because UpdateEdit returns at once when CanEditShow finds it off.
  FEditorMode = true;
  UpdateEdit();
}

void TCustomGrid::HideEditor() {
  FEditorMode = false;
  HideEdit();
}

void TCustomGrid::ShowEditorChar(char16_t Ch) {
  ShowEditor();
  // Posted messages come before the keyboard's, so the character arrives ahead of keys typed after it.
  if (FInplaceEdit) TWindowManager::Instance().PostFront(FInplaceEdit->Edit().Handle(), TMessage{WM_CHAR, Ch, 0, 0});
}

// Forgets the edited cell without storing its text. UpdateEdit then sees a different cell,
// HideEdit has nothing to write because of the -1, and the contents are loaded afresh.
void TCustomGrid::InvalidateEditor() {
  FInplaceCol = -1;
  FInplaceRow = -1;
  UpdateEdit();
}

// --- Input ------------------------------------------------------------------------------------

void TCustomGrid::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // A refused key becomes 0, which matches no case below, so neither position changes.
  if (!CanGridAcceptKey(Key, Shift)) Key = 0;
  TGridCoord newCurrent = FCurrent, newTopLeft = FTopLeft;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // One less than the number of cells shown, so a page keeps one cell of the old view.
  int pageWidth = std::max(1, info.Horz.LastFullVisibleCell - LeftCol());
  int pageHeight = std::max(1, info.Vert.LastFullVisibleCell - TopRow());
  bool rowSelect = FOptions & goRowSelect;
  if (Shift & ssCtrl) {
    switch (Key) {
      // Ctrl with up or down scrolls the view and leaves the current cell where it is, even out of
      // sight.
      case VK_UP: --newTopLeft.Y; break;
      case VK_DOWN: ++newTopLeft.Y; break;
      case VK_LEFT:
        if (!rowSelect) {
          newCurrent.X -= pageWidth;
          newTopLeft.X -= pageWidth;
        }
        break;
      case VK_RIGHT:
        if (!rowSelect) {
          newCurrent.X += pageWidth;
          newTopLeft.X += pageWidth;
        }
        break;
      case VK_PRIOR: newCurrent.Y = TopRow(); break;
      case VK_NEXT: newCurrent.Y = info.Vert.LastFullVisibleCell; break;
      case VK_HOME: newCurrent = {FFixedCols, FFixedRows}; break;
      case VK_END: newCurrent = {FColCount - 1, FRowCount - 1}; break;
      default: break;
    }
  } else {
    switch (Key) {
      case VK_UP: --newCurrent.Y; break;
      case VK_DOWN: ++newCurrent.Y; break;
      case VK_LEFT:
        // Columns mean nothing in a selected row, so left and right step through the rows as well.
        if (rowSelect)
          --newCurrent.Y;
        else
          --newCurrent.X;
        break;
      case VK_RIGHT:
        if (rowSelect)
          ++newCurrent.Y;
        else
          ++newCurrent.X;
        break;
      case VK_NEXT:
        newCurrent.Y += pageHeight;
        newTopLeft.Y += pageHeight;
        break;
      case VK_PRIOR:
        newCurrent.Y -= pageHeight;
        newTopLeft.Y -= pageHeight;
        break;
      case VK_HOME:
        if (rowSelect)
          newCurrent.Y = FFixedRows;
        else
          newCurrent.X = FFixedCols;
        break;
      case VK_END:
        if (rowSelect)
          newCurrent.Y = FRowCount - 1;
        else
          newCurrent.X = FColCount - 1;
        break;
      case VK_TAB:
        if (!(Shift & ssAlt)) {
          // Steps across the row and on to the next, wrapping from the last cell to the first.
          // Columns without a tab stop are passed over, and coming back to the starting column
          // ends the loop when no column has one.
          do {
            if (Shift & ssShift) {
              if (--newCurrent.X < FFixedCols) {
                newCurrent.X = FColCount - 1;
                if (--newCurrent.Y < FFixedRows) newCurrent.Y = FRowCount - 1;
              }
              Shift = 0;
            } else if (++newCurrent.X >= FColCount) {
              newCurrent.X = FFixedCols;
              if (++newCurrent.Y >= FRowCount) newCurrent.Y = FFixedRows;
            }
          } while (!TabStops(newCurrent.X) && newCurrent.X != FCurrent.X);
        }
        break;
      case VK_F2: SetEditorMode(true); break;
      default: break;
    }
  }
  TGridCoord maxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
  auto restrict = [](TGridCoord& c, int minX, int minY, int maxX, int maxY) {
    c.X = std::max(minX, std::min(c.X, maxX));
    c.Y = std::max(minY, std::min(c.Y, maxY));
  };
  // The maximum is raised to the fixed count first, so the limits stay in order when everything
  // fits.
  restrict(newTopLeft, FFixedCols, FFixedRows, std::max(FFixedCols, maxTopLeft.X), std::max(FFixedRows, maxTopLeft.Y));
  // Scrolling comes before the move, so the check in ClampInView sees the new view and adds to it
  // only if the cell is still hidden.
  if (newTopLeft != FTopLeft) MoveTopLeft(newTopLeft.X, newTopLeft.Y);
  restrict(newCurrent, FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1);
  // Shift keeps the anchor in place, which extends the selection where goRangeSelect allows it.
  if (newCurrent != FCurrent) FocusCell(newCurrent.X, newCurrent.Y, !(Shift & ssShift));
}

void TCustomGrid::KeyPress(char16_t& Key) {
  TCustomControl::KeyPress(Key);
  // Enter opens and closes the editor and is used up here. With an editor that is always shown
  // there is nothing to toggle, so the key passes.
  if (!(FOptions & goAlwaysShowEditor) && Key == u'\r') {
    if (FEditorMode)
      HideEditor();
    else
      ShowEditor();
    Key = 0;
  }
}

// Tells whether a point is on a line that can be dragged, and which cell it sizes. MouseDown
// starts the drag from the answer, while WMSetCursor uses it only to choose the cursor.
void TCustomGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                                  TGridDrawInfo& DrawInfo) {
  State = TGridState::gsNormal;
  Index = -1;
  auto axisState = [&](const TGridAxisDrawInfo& a, int pos, TGridState newState) {
    int line = a.FixedBoundary, range = a.EffectiveLineWidth, back = 0;
    // Thin lines get a wider zone to be easy to grab: a line of 1 pixel at 129 gives a back of 3,
    // so pixels 126 to 133 count.
    if (range < 7) {
      range = 7;
      back = (range - a.EffectiveLineWidth) >> 1;
    }
    for (int i = a.FirstGridCell; i < a.GridCellCount; ++i) {
      line += AxisExtent(a, i);
      if (line > a.GridBoundary) break;
      if (pos >= line - back && pos <= line - back + range) {
        State = newState;
        SizingPos = line;
        // The distance from pointer to line is kept and added again in MouseMove, so the line does
        // not jump when the drag begins.
        SizingOfs = line - pos;
        Index = i;
        return;
      }
      line += a.EffectiveLineWidth;
    }
    // The cell cut off by the window has its own line out of reach, so the window edge serves as
    // the handle for it.
    if (a.GridBoundary == a.GridExtent && pos >= a.GridExtent - back && pos <= a.GridExtent) {
      State = newState;
      SizingPos = a.GridExtent;
      SizingOfs = a.GridExtent - pos;
      Index = a.LastFullVisibleCell + 1;
    }
  };
  if (!(FOptions & (goColSizing | goRowSizing))) return;
  DrawInfo.Vert.GridExtent = ClientHeight();
  DrawInfo.Horz.GridExtent = ClientWidth();
  // Columns are sized only within the fixed rows, and rows only within the fixed columns;
  // elsewhere a press selects cells.
  if (X > DrawInfo.Horz.FixedBoundary && (FOptions & goColSizing)) {
    if (Y >= DrawInfo.Vert.FixedBoundary) return;
    axisState(DrawInfo.Horz, X, TGridState::gsColSizing);
  } else if (Y > DrawInfo.Vert.FixedBoundary && (FOptions & goRowSizing)) {
    if (X >= DrawInfo.Horz.FixedBoundary) return;
    axisState(DrawInfo.Vert, Y, TGridState::gsRowSizing);
  }
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The edited text is stored before the press can change the current cell.
  HideEdit();
  if (CanFocus() || !GetParentForm(this)) {
    if (!Focused()) ::wz::SetFocus(Handle());
    // The focus may have been refused, for example when the control being left takes it back. The
    // press is then dropped, so no drag starts in an inactive grid.
    if (!IsActiveControl()) {
      ReleaseCapture();
      return;
    }
  }
  if (Button == TMouseButton::mbLeft && (Shift & ssDouble))
    DblClick();
  else if (Button == TMouseButton::mbLeft) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    CalcSizingState(X, Y, FGridState, FSizingIndex, FSizingPos, FSizingOfs, info);
    // Sizing is tested before the cells, because its zone overlaps the cells on both sides of the
    // line.
    if (FGridState != TGridState::gsNormal) {
      SetCapture(Handle());
      Invalidate();
      return;
    }
    TGridCoord hit = CalcCoordFromPoint(X, Y, info);
    if (hit.X >= FFixedCols && hit.Y >= FFixedRows) {
      if (FOptions & goEditing) {
        // A press on the current cell opens the editor; on another cell it only moves there, and
        // the editor follows if the mode is already on.
        if (hit == FCurrent)
          ShowEditor();
        else {
          MoveCurrent(hit.X, hit.Y, true, true);
          UpdateEdit();
        }
        Click();
      } else {
        FGridState = TGridState::gsSelecting;
        // The timer keeps the selection scrolling while the pointer rests outside the cells and
        // sends no moves.
        SetTimer(Handle(), kScrollTimer, kScrollInterval);
        if (Shift & ssShift)
          MoveAnchor(hit);
        else
          MoveCurrent(hit.X, hit.Y, true, true);
      }
    } else if ((FOptions & goRowMoving) && hit.X >= 0 && hit.X < FFixedCols && hit.Y >= FFixedRows) {
      // Start and target begin equal, and MouseUp takes that as no move.
      FMoveIndex = FMovePos = hit.Y;
      FGridState = TGridState::gsRowMoving;
      SetTimer(Handle(), kScrollTimer, kScrollInterval);
      Invalidate();
    } else if ((FOptions & goColMoving) && hit.Y >= 0 && hit.Y < FFixedRows && hit.X >= FFixedCols) {
      FMoveIndex = FMovePos = hit.X;
      FGridState = TGridState::gsColMoving;
      SetTimer(Handle(), kScrollTimer, kScrollInterval);
      Invalidate();
    }
    if (FGridState != TGridState::gsNormal) SetCapture(Handle());
    // The captured pointer asks no cursor until it is released: the drag cursor shows now.
    if (FGridState == TGridState::gsColMoving || FGridState == TGridState::gsRowMoving)
      ::wz::SetCursor(CursorHandle(crDrag));
    LeftClickHandled();
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

// Over a sizing zone the split cursor, while moving the drag cursor; else the control's.
bool TCustomGrid::WMSetCursor(TMessage& Message) {
  // False leaves the message to the base class. The test on the window keeps the editor's own
  // cursor, since child windows pass this message up to their parent.
  if (LoWordSigned(Message.LParam) != HTCLIENT || static_cast<HWND>(Message.WParam) != Handle()) return false;
  if (TPoint p; GetCursorPos(p)) FHitTest = ScreenToClient(p);
  TGridState state = FGridState;
  // A running drag keeps its cursor wherever the pointer is; only an idle grid looks at the point.
  if (state == TGridState::gsNormal) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    int index = 0, pos = 0, ofs = 0;
    CalcSizingState(FHitTest.X, FHitTest.Y, state, index, pos, ofs, info);
  }
  TCursor cursor = crDefault;
  switch (state) {
    case TGridState::gsRowSizing: cursor = crVSplit; break;
    case TGridState::gsColSizing: cursor = crHSplit; break;
    case TGridState::gsColMoving:
    case TGridState::gsRowMoving: cursor = crDrag; break;
    default: return false;
  }
  ::wz::SetCursor(CursorHandle(cursor));
  Message.Result = 1;
  return true;
}

void TCustomGrid::SelectingOver(TGridCoord Cell) {
  if (Cell != FAnchor) MoveAnchor(Cell);
}

// Moves the insertion mark to the cell under the pointer and scrolls one cell when the pointer is
// past either end. The timer repeats MouseMove with the last point, so holding still keeps it
// scrolling.
void TCustomGrid::MoveAndScroll(int Mouse, int CellHit, TGridDrawInfo& DrawInfo, TGridAxisDrawInfo& Axis,
                                int ScrollBar) {
  if (CellHit != FMovePos && !(CellHit == FMoveIndex && FMovePos == FMoveIndex)) {
    FMovePos = CellHit;
    Invalidate();
  }
  (void)DrawInfo;
  if (Mouse >= Axis.FullVisBoundary && Axis.LastFullVisibleCell < Axis.GridCellCount - 1 &&
      CellHit > Axis.LastFullVisibleCell) {
    ModifyScrollBar(ScrollBar, SB_LINEDOWN, 0);
    FMovePos = std::min(CellHit, Axis.GridCellCount - 1);
  } else if (Mouse < Axis.FixedBoundary && Axis.FirstGridCell > Axis.FixedCellCount) {
    ModifyScrollBar(ScrollBar, SB_LINEUP, 0);
  }
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  switch (FGridState) {
    case TGridState::gsSelecting:
    case TGridState::gsColMoving:
    case TGridState::gsRowMoving: {
      TGridCoord hit = CalcCoordFromPoint(X, Y, info);
      // A column is moved along the fixed rows, a row along the fixed columns.
      bool colsOk = hit.X >= FFixedCols || FGridState == TGridState::gsRowMoving;
      bool rowsOk = hit.Y >= FFixedRows || FGridState == TGridState::gsColMoving;
      // One cell past the last full one may be partly visible and is a valid target; points behind
      // the grid gave -1 and are ignored.
      if (colsOk && rowsOk && hit.X >= 0 && hit.Y >= 0 && hit.X <= info.Horz.LastFullVisibleCell + 1 &&
          hit.Y <= info.Vert.LastFullVisibleCell + 1) {
        if (FGridState == TGridState::gsSelecting)
          SelectingOver(hit);
        else if (FGridState == TGridState::gsColMoving)
          MoveAndScroll(X, hit.X, info, info.Horz, SB_HORZ);
        else
          MoveAndScroll(Y, hit.Y, info, info.Vert, SB_VERT);
      }
      break;
    }
    case TGridState::gsRowSizing:
    case TGridState::gsColSizing:
      FSizingPos = (FGridState == TGridState::gsRowSizing ? Y : X) + FSizingOfs;
      Invalidate();
      break;
    default: break;
  }
  // WndProc handles WM_MOUSEMOVE without the base class, so the event is raised here.
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A guard resets the state and the capture even when a resize, a move or a handler throws. The
  // dragged flag is read at the start, as the state is already normal when the destructor runs.
  struct Normal {
    TCustomGrid* grid;
    bool dragged;
    ~Normal() {
      grid->FGridState = TGridState::gsNormal;
      if (GetCapture() == grid->Handle()) ReleaseCapture();
      // The sizing or drag cursor gives way to the one the point asks for now.
      if (dragged) grid->Perform(CM_CURSORCHANGED);
    }
  } normal{this, FGridState != TGridState::gsNormal};
  TGridDrawInfo info;
  // The new size is the distance from the start of the sized cell to the mark. With 65 fixed
  // pixels, first column 1 and widths of 64 with lines of 1, column 2 starts at 130, so a mark at
  // 210 makes it 80 wide.
  auto resizeLine = [&](const TGridAxisDrawInfo& a) {
    int result = a.FixedBoundary;
    for (int i = a.FirstGridCell; i < FSizingIndex; ++i) result += AxisExtent(a, i) + a.EffectiveLineWidth;
    return FSizingPos - result;
  };
  switch (FGridState) {
    case TGridState::gsSelecting:
      // A last move takes the selection to the point of release before the editor and Click act on
      // it.
      MouseMove(Shift, X, Y);
      KillTimer(Handle(), kScrollTimer);
      UpdateEdit();
      Click();
      break;
    case TGridState::gsRowSizing:
    case TGridState::gsColSizing: {
      CalcDrawInfo(info);
      bool cols = FGridState == TGridState::gsColSizing;
      int newSize = resizeLine(cols ? info.Horz : info.Vert);
      Invalidate();
      // A mark dragged to the cell's start or before it leaves the size as it was, so a drag
      // cannot hide a cell.
      if (newSize > 1) {
        newSize = LimitSizing(cols, newSize);
        if (cols)
          SetColWidths(FSizingIndex, newSize);
        else
          SetRowHeights(FSizingIndex, newSize);
      }
      break;
    }
    case TGridState::gsColMoving:
    case TGridState::gsRowMoving:
      KillTimer(Handle(), kScrollTimer);
      Invalidate();
      if (FMoveIndex != FMovePos) {
        if (FGridState == TGridState::gsColMoving)
          MoveColumn(FMoveIndex, FMovePos);
        else
          MoveRow(FMoveIndex, FMovePos);
      }
      UpdateEdit();
      break;
    default: UpdateEdit(); break;
  }
  // Already normal before the base class runs, so mouse-up handlers do not see a drag in progress.
  FGridState = TGridState::gsNormal;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomGrid::TimedScroll(int Direction) {
  // Direction bits: 1 left, 2 right, 4 up, 8 down.
  TGridCoord newAnchor = FAnchor;
  if (FOptions & goRangeSelect && !(FOptions & goEditing)) newAnchor = FCurrent;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord maxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
  (void)maxTopLeft;
  // Each tick moves one cell in each direction asked for and stops at the fixed cells and the last
  // cell. A pointer beyond a corner sets two bits and moves diagonally.
  if ((Direction & 1) && newAnchor.X > FFixedCols) --newAnchor.X;
  if ((Direction & 2) && newAnchor.X < FColCount - 1) ++newAnchor.X;
  if ((Direction & 4) && newAnchor.Y > FFixedRows) --newAnchor.Y;
  if ((Direction & 8) && newAnchor.Y < FRowCount - 1) ++newAnchor.Y;
  if (FOptions & goRangeSelect && !(FOptions & goEditing)) {
    if (newAnchor != FCurrent) MoveCurrent(newAnchor.X, newAnchor.Y, false, true);
  } else if (newAnchor != FAnchor)
    MoveAnchor(newAnchor);
}

// The wheel only raises the event; the grid does no scrolling of its own here, and the answer
// stays false without a handler.
bool TCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
  return handled;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
  return handled;
}

void TCustomGrid::DoEnter() { TCustomControl::DoEnter(); }
void TCustomGrid::DoExit() {
  TCustomControl::DoExit();
  // Leaving the grid ends the editing, and HideEditor stores the text on the way.
  if (FOptions & goEditing) HideEditor();
}

// --- Messages ---------------------------------------------------------------------------------

void TCustomGrid::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS;
      // In row selection only the arrows are claimed, so Tab still moves to the next control.
      if (FOptions & goRowSelect) return;
      if (FOptions & goTabs) Message.Result |= DLGC_WANTTAB;
      if (FOptions & goEditing) Message.Result |= DLGC_WANTCHARS;
      return;
    // Enter is claimed while editing is allowed, so it reaches KeyPress and toggles the editor.
    case CM_WANTSPECIALKEY: Message.Result = (FOptions & goEditing) && Message.WParam == VK_RETURN ? 1 : 0; return;
    case WM_CHAR:
      // Typing on a cell starts the editing: Backspace (8) or a character from 0x20 to 0xFF opens
      // the editor and is then handed to it.
      if ((FOptions & goEditing) && (Message.WParam == 0x08 || (Message.WParam >= 0x20 && Message.WParam <= 0xFF))) {
        ShowEditorChar(static_cast<char16_t>(Message.WParam));
        return;
      }
      break;
    case WM_MOUSEMOVE:
      FHitTest = {LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
      MouseMove(KeyboardStateToShiftState(), FHitTest.X, FHitTest.Y);
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      // The last point the mouse was seen at, as the hit test keeps it.
      FHitTest = {LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
      TCustomControl::WndProc(Message);
      // Done after the base class has run MouseDown, because that may just have created the
      // editor.
      if (Message.Msg == WM_LBUTTONDOWN && FInplaceEdit) FInplaceEdit->FClickTime = GetTickCount();
      return;
    case WM_MOUSEWHEEL: {
      int delta = HiWordSigned(static_cast<intptr_t>(Message.WParam));
      TPoint p{LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
      Message.Result =
          delta < 0 ? DoMouseWheelDown(KeyboardStateToShiftState(), p) : DoMouseWheelUp(KeyboardStateToShiftState(), p);
      return;
    }
    case WM_SETCURSOR:
      if (WMSetCursor(Message)) return;
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      ModifyScrollBar(Message.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT, static_cast<int>(Message.WParam & 0xFFFF),
                      static_cast<int>((Message.WParam >> 16) & 0xFFFF));
      return;
    case WM_SIZE:
      TCustomControl::WndProc(Message);
      // The base class handles the new size first, then the ranges are worked out for it.
      UpdateScrollRange();
      return;
    case WM_TIMER: {
      if (Message.WParam != kScrollTimer) break;
      TPoint p = FHitTest;  // where the last mouse message put the pointer
      TGridDrawInfo info;
      CalcDrawInfo(info);
      int direction = 0;
      // An edge counts as passed over the fixed cells or behind the last full cell, so resting on
      // a partly visible cell scrolls too.
      if (p.X < info.Horz.FixedBoundary) direction |= 1;
      if (p.X > info.Horz.FullVisBoundary) direction |= 2;
      if (p.Y < info.Vert.FixedBoundary) direction |= 4;
      if (p.Y > info.Vert.FullVisBoundary) direction |= 8;
      if (FGridState == TGridState::gsSelecting) {
        if (direction) TimedScroll(direction);
      } else if (FGridState == TGridState::gsColMoving || FGridState == TGridState::gsRowMoving) {
        MouseMove(0, p.X, p.Y);
      }
      return;
    }
    case WM_SETFOCUS:
      TCustomControl::WndProc(Message);
      // WParam names the window that loses the focus. When it is the grid's own editor, the grid
      // was active all along and nothing has to be shown anew.
      if (!FInplaceEdit || Message.WParam != FInplaceEdit->Edit().Handle()) {
        Invalidate();
        UpdateEdit();
      }
      return;
    case WM_KILLFOCUS:
      TCustomControl::WndProc(Message);
      Invalidate();
      // Here WParam is the window that gets the focus. The editor must stay when it is the one, or
      // it would close the moment it is entered.
      if (!FInplaceEdit || Message.WParam != FInplaceEdit->Edit().Handle()) HideEdit();
      return;
    case WM_COMMAND:
      // The editor reports each change to its parent, and the text is stored in the cell at once,
      // not only when the editor closes.
      if (FInplaceEdit && static_cast<HWND>(Message.LParam) == FInplaceEdit->Edit().Handle() &&
          HiWordSigned(static_cast<intptr_t>(Message.WParam)) == static_cast<int16_t>(EN_CHANGE))
        UpdateText();
      break;
    case CM_FONTCHANGED:
      if (FInplaceEdit) FInplaceEdit->Edit().Font().Assign(Font());
      break;
    case CM_CANCELMODE:
      if (FInplaceEdit) FInplaceEdit->Edit().Perform(CM_CANCELMODE);
      break;
    default: break;
  }
  TCustomControl::WndProc(Message);
}

}  // namespace wz
