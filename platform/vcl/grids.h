#pragma once
#include <memory>

#include "platform/vcl/grid_types.h"
#include "platform/vcl/win_control.h"

namespace wz {

class TCustomMaskEdit;
class TGridEditor;

// One axis of the grid's layout (columns across, rows down), in client pixels.
struct TGridAxisDrawInfo {
  int EffectiveLineWidth = 0;
  int FixedBoundary = 0;
  int GridBoundary = 0;
  int GridExtent = 0;
  int LastFullVisibleCell = 0;
  int FullVisBoundary = 0;
  int FixedCellCount = 0;
  int FirstGridCell = 0;
  int GridCellCount = 0;
  bool Columns = true;
};

struct TGridDrawInfo {
  TGridAxisDrawInfo Horz;
  TGridAxisDrawInfo Vert;
};

// The platform's grid: columns and rows of cells with fixed ones along the top and left, a current
// cell with an anchor for the selection, scrolling by cells with a scroll range of 0 to 127,
// sizing and moving of columns and rows with the mouse, and an in-place editor. Descendants draw
// the cells (DrawCell) and hold their contents.
class TCustomGrid : public TCustomControl {
  WZ_CLASS(TCustomGrid, TCustomControl)
public:
  explicit TCustomGrid(TComponent* AOwner);
  ~TCustomGrid() override;

  int ColCount() const { return FColCount; }
  virtual void SetColCount(int Value);
  int RowCount() const { return FRowCount; }
  virtual void SetRowCount(int Value);
  int FixedCols() const { return FFixedCols; }
  void SetFixedCols(int Value);
  int FixedRows() const { return FFixedRows; }
  void SetFixedRows(int Value);
  TColor FixedColor() const { return FFixedColor; }
  virtual void SetFixedColor(TColor Value);
  int DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(int Value);
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int Value);
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool Value);
  int GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int Value);
  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // Three-dimensional look: a sunken client edge for bsSingle (else a flat border) and raised
  // fixed cells in the grids that draw them.
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);

  int Col() const { return FCurrent.X; }
  void SetCol(int Value);
  int Row() const { return FCurrent.Y; }
  void SetRow(int Value);
  int LeftCol() const { return FTopLeft.X; }
  void SetLeftCol(int Value);
  int TopRow() const { return FTopLeft.Y; }
  void SetTopRow(int Value);
  TGridRect Selection() const { return GridRect(FCurrent, FAnchor); }
  void SetSelection(const TGridRect& Value);
  bool EditorMode() const { return FEditorMode; }
  void SetEditorMode(bool Value);
  int GridWidth();
  int GridHeight();
  int VisibleColCount();
  int VisibleRowCount();

  int ColWidths(int Index) const { return FColWidths.Get(Index, FDefaultColWidth); }
  void SetColWidths(int Index, int Value);
  int RowHeights(int Index) const { return FRowHeights.Get(Index, FDefaultRowHeight); }
  void SetRowHeights(int Index, int Value);
  bool TabStops(int Index) const { return FTabStops.Get(Index, 1) != 0; }
  void SetTabStops(int Index, bool Value);
  const TGridExtents& ColWidthsArray() const { return FColWidths; }
  const TGridExtents& RowHeightsArray() const { return FRowHeights; }

  // The pixel rectangle of a cell (empty when not visible), without its trailing line.
  virtual TRect CellRect(int ACol, int ARow);
  TGridCoord MouseCoord(int X, int Y);
  void MouseToCell(int X, int Y, int& ACol, int& ARow);
  // Sizing or moving a column or row with the mouse, or neither.
  TGridState GridState() const { return FGridState; }

  void CalcDrawInfo(TGridDrawInfo& DrawInfo);
  void CalcDrawInfoXY(TGridDrawInfo& DrawInfo, int UseWidth, int UseHeight);
  TGridCoord CalcCoordFromPoint(int X, int Y, const TGridDrawInfo& DrawInfo);
  TGridCoord CalcMaxTopLeft(TGridCoord Coord, const TGridDrawInfo& DrawInfo);
  TRect GridRectToScreenRect(const TGridRect& Rect, bool IncludeLine);
  TRect BoxRect(int ALeft, int ATop, int ARight, int ABottom);

  // The in-place editor, once made.
  TCustomMaskEdit* InplaceEditor() const;
  void ShowEditor();
  void HideEditor();
  void ShowEditorChar(char16_t Ch);
  void InvalidateEditor();

  void InvalidateGrid() { Invalidate(); }
  void InvalidateCell(int ACol, int ARow);
  void InvalidateGridRect(const TGridRect& Rect);

  void WndProc(TMessage& Message) override;

  std::function<void(TObject*, TShiftState, int, int)> OnMouseMove;
  std::function<void(TObject*, TShiftState, TPoint, bool&)> OnMouseWheelDown;
  std::function<void(TObject*, TShiftState, TPoint, bool&)> OnMouseWheelUp;

protected:
  friend class TGridEditor;

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) = 0;

  // Editing.
  virtual TGridEditor* CreateEditor();
  virtual bool CanEditShow();
  virtual bool CanEditAcceptKey(char16_t Key);
  virtual bool CanGridAcceptKey(uint16_t Key, TShiftState Shift);
  virtual bool CanEditModify();
  virtual String GetEditText(int ACol, int ARow);
  virtual void SetEditText(int ACol, int ARow, const String& Value);
  virtual String GetEditMask(int ACol, int ARow);
  virtual int GetEditLimit();
  // Where the editor goes for the current cell.
  virtual TRect EditorRect(int ACol, int ARow) { return CellRect(ACol, ARow); }
  // Called before the editor is placed over the current cell.
  virtual void EditorUpdated() {}
  void UpdateEdit();
  void HideEdit();
  void UpdateText();
  bool IsActiveControl();

  // Selection and position.
  virtual bool SelectCell(int ACol, int ARow);
  virtual void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show);
  void MoveAnchor(TGridCoord NewAnchor);
  virtual void FocusCell(int ACol, int ARow, bool MoveAnchor);
  void ClampInView(TGridCoord Coord);
  void MoveTopLeft(int ALeft, int ATop);
  void TopLeftMoved(TGridCoord OldTopLeft);
  void SelectionMoved(const TGridRect& OldSel);
  virtual void TopLeftChanged();
  virtual void TimedScroll(int Direction);

  // Structure.
  void ChangeSize(int NewColCount, int NewRowCount);
  virtual void SizeChanged(int OldColCount, int OldRowCount);
  virtual void ColumnMoved(int FromIndex, int ToIndex);
  virtual void RowMoved(int FromIndex, int ToIndex);
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();
  void MoveColumn(int FromIndex, int ToIndex);
  void MoveRow(int FromIndex, int ToIndex);
  // Inserts (Amount > 0) or removes columns or rows at Index.
  void AdjustSize(int Index, int Amount, bool Rows);
  // The width a cell's trailing line takes when deciding whether the cell is fully visible.
  virtual int TrailingLineWidth(const TGridAxisDrawInfo& Axis, int Index);
  int AxisExtent(const TGridAxisDrawInfo& Axis, int Index) const {
    return Axis.Columns ? ColWidths(Index) : RowHeights(Index);
  }

  // Scrolling.
  void UpdateScrollRange();
  void UpdateScrollPos();
  void ModifyScrollBar(int ScrollBar, int ScrollCode, int Pos);

  // Input.
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  // The mouse drags the selection over another cell.
  virtual void SelectingOver(TGridCoord Cell);
  // After a left click has been handled, before OnMouseDown.
  virtual void LeftClickHandled() {}
  // The new size of a column or row sized with the mouse.
  virtual int LimitSizing(bool Columns, int NewSize) {
    (void)Columns;
    return NewSize;
  }
  void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                       TGridDrawInfo& DrawInfo);
  bool WMSetCursor(TMessage& Message);
  // The sizing line or move marker while the mouse sizes or moves, over the painted cells.
  void PaintDragMarks(TCanvas& Canvas, const TGridDrawInfo& DrawInfo);
  void DoEnter() override;
  void DoExit() override;

  TGridCoord FAnchor;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  bool FCanEditModify = false;
  int FColCount = 5;
  TGridExtents FColWidths;
  TGridExtents FTabStops;
  TGridCoord FCurrent;
  int FDefaultColWidth = 64;
  int FDefaultRowHeight = 24;
  int FFixedCols = 1;
  int FFixedRows = 1;
  TColor FFixedColor = clBtnFace;
  int FGridLineWidth = 1;
  TGridOptions FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  int FRowCount = 5;
  TGridExtents FRowHeights;
  TScrollStyle FScrollBars = TScrollStyle::ssBoth;
  TGridCoord FTopLeft;
  int FSizingIndex = 0;
  int FSizingPos = 0;
  int FSizingOfs = 0;
  int FMoveIndex = 0;
  int FMovePos = 0;
  TPoint FHitTest;
  TGridEditor* FInplaceEdit = nullptr;  // a component the grid owns
  int FInplaceCol = -1;
  int FInplaceRow = -1;
  bool FDefaultDrawing = true;
  bool FCtl3D = true;
  bool FEditorMode = false;
  int FColOffset = 0;
  TGridState FGridState = TGridState::gsNormal;
  bool VirtualView = false;

private:
  void Initialize();
  void ResizeCol(int Index, int OldSize, int NewSize);
  void ResizeRow(int Index, int OldSize, int NewSize);
  void ModifyPixelScrollBar(int Code, int Pos);
  void MoveAndScroll(int Mouse, int CellHit, TGridDrawInfo& DrawInfo, TGridAxisDrawInfo& Axis, int ScrollBar);
  int LinePos(const TGridAxisDrawInfo& Axis, int Line);
  bool CalcAxisRect(const TGridAxisDrawInfo& Axis, int GridRectMin, int GridRectMax, int& ScreenMin, int& ScreenMax,
                    bool IncludeLine);
  void DrawLines(TCanvas& Canvas, const TGridDrawInfo& DrawInfo, bool DoHorz, bool DoVert, int ACol, int ARow,
                 const TRect& Bounds, TColor OnColor, TColor OffColor);
  void DrawCells(TCanvas& Canvas, const TGridDrawInfo& DrawInfo, int ACol, int ARow, int StartX, int StartY, int StopX,
                 int StopY, TColor AColor, TGridDrawState IncludeState);
  bool FUpdatingScrollRange = false;
};

// The events of a grid whose cells the application draws, on either grid base.
template <class GridBase>
class TDrawGridOf : public GridBase {
public:
  using GridBase::GridBase;
  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TGetEditEvent OnGetEditMask;
  TGetEditEvent OnGetEditText;
  TSetEditEvent OnSetEditText;
  TMovedEvent OnColumnMoved;
  TMovedEvent OnRowMoved;
  TNotifyEvent OnTopLeftChanged;

protected:
  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override {
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
  }
  String GetEditMask(int ACol, int ARow) override { return Asked(OnGetEditMask, ACol, ARow); }
  String GetEditText(int ACol, int ARow) override { return Asked(OnGetEditText, ACol, ARow); }
  void SetEditText(int ACol, int ARow, const String& Value) override {
    if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
  }
  bool SelectCell(int ACol, int ARow) override {
    bool result = GridBase::SelectCell(ACol, ARow);
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, result);
    return result;
  }
  void ColumnMoved(int FromIndex, int ToIndex) override {
    GridBase::ColumnMoved(FromIndex, ToIndex);
    if (OnColumnMoved) OnColumnMoved(this, FromIndex, ToIndex);
  }
  void RowMoved(int FromIndex, int ToIndex) override {
    GridBase::RowMoved(FromIndex, ToIndex);
    if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
  }
  void TopLeftChanged() override {
    GridBase::TopLeftChanged();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
  }

private:
  String Asked(const TGetEditEvent& Event, int ACol, int ARow) {
    String value;
    if (Event) Event(this, ACol, ARow, value);
    return value;
  }
};

// A grid whose cells the application draws (OnDrawCell).
class TDrawGrid : public TDrawGridOf<TCustomGrid> {
  WZ_CLASS(TDrawGrid, TCustomGrid)
public:
  using TDrawGridOf<TCustomGrid>::TDrawGridOf;
};

}  // namespace wz
