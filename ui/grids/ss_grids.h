#pragma once
#include <map>

#include "platform/vcl/grids.h"
#include "platform/vcl/inplace_edit.h"
#include "ui/controls/ss_custom_edit.h"
#include "ui/grids/sparse_lists.h"
#include "ui/grids/cell_lines.h"
#include "ui/grids/scratch_pen.h"
#include "ui/grids/ss_grid_attributes.h"

namespace wz {

// Selected cells are shown in reverse colours only with this option.
inline constexpr TGridOptions goCanReverse = 1 << 15;

using TssOnExitCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanExit)>;
using TssOnEnterCellEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;

class TssCustomGrid;

// The in-house grid's editor: a strip along the bottom of the cell, 2 pixels in from each side,
// high enough for the font; coloured with the focused-edit colour while the grid is active.
class TssInplaceEdit : public TInplaceEditOf<TssCustomMaskEdit> {
  WZ_CLASS(TssInplaceEdit, TssCustomMaskEdit)
public:
  using TInplaceEditOf<TssCustomMaskEdit>::TInplaceEditOf;
  void WndProc(TMessage& Message) override;

protected:
  void InternalMove(const TRect& Loc, bool Redraw) override;
};

// The in-house grid: the platform grid with colours, fonts and lines per column, row and cell,
// line widths of their own in the layout, enter-cell and exit-cell events with a veto, the
// input-method mode per column and the editor strip.
class TssCustomGrid : public TCustomGrid {
  WZ_CLASS(TssCustomGrid, TCustomGrid)
public:
  explicit TssCustomGrid(TComponent* AOwner);
  ~TssCustomGrid() override;

  void SetColCount(int Value) override;
  void SetRowCount(int Value) override;
  void SetFixedColor(TColor Value) override;

  // Effective colours: cell, then column, then row, then the fixed colour or the grid's colour.
  TColor GetCellColor(int ACol, int ARow);
  void SetCellColor(int ACol, int ARow, TColor Value);
  TColor GetColColor(int Index);
  void SetColColor(int Index, TColor Value);
  TColor GetRowColor(int Index);
  void SetRowColor(int Index, TColor Value);
  const TFont& EffectiveCellFont(int ACol, int ARow);
  const TFont& EffectiveColFont(int ACol);
  const TFont& EffectiveRowFont(int ARow);
  void SetCellFont(int ACol, int ARow, const TFont& Value);
  // Copies of the effective fonts: a change made to the copy is written back to the column, row or
  // cell the store's cursor was last set to.
  TFont& CellFont(int ACol, int ARow);
  TFont& ColFont(int Index);
  TFont& RowFont(int Index);
  void SetColFont(int Index, const TFont& Value);
  void SetRowFont(int Index, const TFont& Value);
  bool IsSetColFont(int iCol);
  bool IsSetRowFont(int iRow);
  bool IsSetCellFont(int iCol, int iRow);
  // The canvas pen stands for every column and row line that has none of its own.
  const TPen& DefLine() { return Canvas().Pen; }
  const TPen& EffectiveColLine(int ACol);
  const TPen& EffectiveRowLine(int ARow);
  void SetColLine(int Index, const TPen& Value);
  void SetRowLine(int Index, const TPen& Value);
  // The effective line in the grid's scratch pen: a change made to it is written back at once
  // to the column (row) the store's cursor was last set to.
  TScratchPen& ColLine(int Index);
  TScratchPen& RowLine(int Index);
  // The own line's width, else GridLineWidth.
  int LineWidthOf(bool IsColumn, int Index);
  bool HasOwnLine(bool IsColumn, int Index);
  // An own line of width 0 (an index below 0 has none).
  bool ZeroWidthLine(bool IsColumn, int Index) {
    return Index >= 0 && HasOwnLine(IsColumn, Index) && LineWidthOf(IsColumn, Index) == 0;
  }
  // The nearest earlier column (row) that is not 0 wide (high), or -1.
  int EarlierShown(bool IsColumn, int Index);
  TssCellLine* CellOuterLineOf(int ACol, int ARow);
  TssCellLine* CellInnerLineOf(int ACol, int ARow);
  // The cell's lines with the sides it does not set filled from the lines they border on (a
  // scratch line for a cell without any); a change to a side is stored for the cell.
  TssCellLine& CellOuterLine(int ACol, int ARow) { return CellLineProp(ACol, ARow, false); }
  TssCellLine& CellInnerLine(int ACol, int ARow) { return CellLineProp(ACol, ARow, true); }
  void SetCellOuterLine(int ACol, int ARow, const TssCellLine& Value);
  void SetCellInnerLine(int ACol, int ARow, const TssCellLine& Value);
  bool IsSetCellLine(int iCol, int iRow);
  virtual bool CalcCellLineSetting();

  TAlignment ColAlignment(int Index);
  void SetColAlignment(int Index, TAlignment Value);
  TAlignment FixedColAlignment(int Index);
  void SetFixedColAlignment(int Index, TAlignment Value);
  TImeMode ColImeMode(int Index);
  void SetColImeMode(int Index, TImeMode Value);

  // The cell rectangle corrected for the own lines of its right column and bottom row.
  TRect LineBoxRect(int ALeft, int ATop, int ARight, int ABottom);
  TRect LineCellRect(int ACol, int ARow) { return LineBoxRect(ACol, ARow, ACol, ARow); }

  TColor EditorColor();
  // What the cell under the editor is filled with: a read-only editor styled by a custom style
  // takes the style's edit colour, any other the editor's colour.
  TColor EditorFillColor();

  void ChangeScale(int M, int D) override;
  void WndProc(TMessage& Message) override;
  // Column widths, row heights and the attributes in form files, while FSaveCellExtents holds.
  void DefineProperties(TPropertyWriter& Writer) const override;
  bool ReadProperty(const String& Name, const TPropValue& Value) override;
  bool FSaveCellExtents = true;

  TssOnExitCellEvent OnExitCell;
  TssOnEnterCellEvent OnEnterCell;

  TssGridColInfo& ColInfo() { return FssGridColInfo; }
  TssGridRowInfo& RowInfo() { return FssGridRowInfo; }
  TssGridCellInfo& CellInfo() { return *FssGridCellInfo; }

protected:
  TGridEditor* CreateEditor() override;
  bool SelectCell(int ACol, int ARow) override;
  void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) override;
  void FocusCell(int ACol, int ARow, bool MoveAnchor) override;
  void TopLeftChanged() override;
  void ColumnMoved(int FromIndex, int ToIndex) override;
  void RowMoved(int FromIndex, int ToIndex) override;
  int TrailingLineWidth(const TGridAxisDrawInfo& Axis, int Index) override { return LineWidthOf(Axis.Columns, Index); }
  TRect EditorRect(int ACol, int ARow) override { return LineCellRect(ACol, ARow); }
  void EditorUpdated() override;
  void DoEnter() override;
  void DoExit() override;
  void SelectingOver(TGridCoord Cell) override;
  void LeftClickHandled() override;
  int LimitSizing(bool Columns, int NewSize) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void Paint() override;
  virtual void DoEnterCell(int ACol, int ARow);
  virtual void DoExitCell(int ACol, int ARow);

  TssGridColInfo FssGridColInfo;
  TssGridRowInfo FssGridRowInfo;
  std::unique_ptr<TssGridCellInfo> FssGridCellInfo;
  bool FIsCanExit = true;
  bool bFirstGridEnter = true;
  bool bFirstMouseDown = false;
  bool FisCellLineSetting = false;
  TColor FInternalColor = clWindow;

private:
  void DrawOwnLines(TCanvas& Canvas, const TGridDrawInfo& Info, bool DoHorz, bool DoVert, int ACol, int ARow,
                    const TRect& Bounds, TColor OnColor, TColor OffColor);
  void DrawSsCells(TCanvas& Canvas, const TGridDrawInfo& Info, int ACol, int ARow, int StartX, int StartY, int StopX,
                   int StopY, TGridDrawState IncludeState);
  // Outer lines by the border table (only right and bottom around the editor), then inner lines.
  void DrawCellLines(TCanvas& Canvas, int ACol, int ARow, const TRect& Cell, bool Editing);
  void CorrectForOwnLines(TRect& D, int ACol, int ARow, bool FixedColBand, bool FixedRowBand, int EV, int EH);
  bool WheelStep(bool Down);
  TssCellLine& CellLineProp(int ACol, int ARow, bool Inner);
  std::unique_ptr<TssCellLine> FCellOuterLine, FCellInnerLine;
  TFont& ScratchFont(TFont& Scratch, const TFont& Value, std::function<void()> WriteBack);
  TFont FColFont, FRowFont, FCellFont;
  TScratchPen FColLine, FRowLine;
};

// The owner-drawn in-house grid.
class TssDrawGrid : public TDrawGridOf<TssCustomGrid> {
  WZ_CLASS(TssDrawGrid, TssCustomGrid)
public:
  using TDrawGridOf<TssCustomGrid>::TDrawGridOf;
  TRect CellRect(int ACol, int ARow) override { return LineCellRect(ACol, ARow); }
};

// Events a string grid keeps from its fixed cells.
using TssDisableFixedCellEvent = uint8_t;
inline constexpr TssDisableFixedCellEvent dfeDblClick = 1 << 0;
inline constexpr TssDisableFixedCellEvent dfeMouse = 1 << 1;

class TssStringGrid;

// The per-line attributes of one line of a multi-line cell, through a cursor (Col, Row, LineIndex)
// that the grid sets; a line without a record of its own follows the column.
class TssMultiLineAttribute {
public:
  explicit TssMultiLineAttribute(TssStringGrid* AOwner) : FGrid(AOwner) {}
  int Col = 0;
  int Row = 0;
  int LineIndex = 0;
  bool DefaultAlignment();
  void SetDefaultAlignment(bool Value);
  TAlignment Alignment();
  void SetAlignment(TAlignment Value);
  bool DefaultFont();
  void SetDefaultFont(bool Value);
  // The line's font, or a copy of the cell's that writes a change back as the line's own.
  TFont& Font();
  void SetFont(const TFont& Value);

private:
  TssGridLineAttrRec* Find();
  TssGridLineAttrRec& Make();
  TssStringGrid* FGrid;
  TFont FFont;
};

// A view of one row or column of a string grid as a list of strings and objects. The grid's cells
// can be changed through it, not its shape.
class TssStringGridStrings {
public:
  // Index + 1 for row Index, the complement of Index for column Index.
  TssStringGridStrings(TssStringGrid* Grid, int Index) : FGrid(Grid), FIndex(Index) {}
  int Count() const;
  String Get(int Index) const;
  void Put(int Index, const String& S);
  TObject* GetObject(int Index) const;
  void PutObject(int Index, TObject* AObject);
  // Writes into the first empty string; -1 when none is empty.
  int Add(const String& S);
  void Clear();
  // Raise EInvalidGridOperation: a view cannot add or remove cells.
  void Insert(int Index, const String& S);
  void Delete(int Index);
  // Changes inside are painted once at the end, and close the editor.
  void BeginUpdate();
  void EndUpdate();

private:
  // The cell of item Index.
  std::pair<int, int> CellOf(int Index) const;
  TssStringGrid* FGrid;
  int FIndex;
  int FUpdateCount = 0;
};

// The text grid: a string per cell, drawn at the bottom of the cell by the column's alignment, or
// from the top line by line when the text has line breaks (or MultiLineEnabled holds).
class TssStringGrid : public TssDrawGrid {
  WZ_CLASS(TssStringGrid, TssDrawGrid)
public:
  explicit TssStringGrid(TComponent* AOwner);
  ~TssStringGrid() override;
  String Cells(int ACol, int ARow) const;
  void SetCells(int ACol, int ARow, const String& Value);
  TObject* Objects(int ACol, int ARow) const;
  void SetObjects(int ACol, int ARow, TObject* Value);
  TssStringGridStrings& Rows(int Index);
  TssStringGridStrings& Cols(int Index);
  // A view is changing cells in a batch (its BeginUpdate / EndUpdate).
  void SetUpdateState(bool Updating);
  bool MultiLineEnabled() const { return FMLAEnabled; }
  void SetMultiLineEnabled(bool Value);
  // The lines of the cell's text (each piece before a CR LF, and a last non-empty piece) in the
  // grid's one line list: a change to it writes the text of the cell last addressed, each line
  // followed by CR LF.
  TCellLines& MultiItems(int ACol, int ARow);
  void SetMultiItems(int ACol, int ARow, const std::vector<String>& Lines);
  // One shared cursor object: set its properties at once.
  TssMultiLineAttribute& MultiLine(int ACol, int ARow, int ALineIndex);
  TssDisableFixedCellEvent DisableFixedCellEvent = 0;
  // Paint the whole client area through one bitmap. Every paint of the window layer already goes
  // into the window's image first, so this is kept for the form files and callers only.
  bool DoubleBufferAllDraw() const { return FDoubleBufferAllDraw; }
  void SetDoubleBufferAllDraw(bool Value) { FDoubleBufferAllDraw = Value; }

protected:
  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
  String GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const String& Value) override;
  void ColumnMoved(int FromIndex, int ToIndex) override;
  void RowMoved(int FromIndex, int ToIndex) override;
  void DblClick() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  // The grid still reacts (sizing, moving, selection), only the handler does not hear of it.
  template <class Handler, class Inherited>
  void WithoutHandlerOnFixedCell(Handler& Event, TssDisableFixedCellEvent Kind, Inherited&& Call);
  void UpdateCell(int ACol, int ARow);
  int TextLeft(TCanvas& Canvas, const TRect& R, const String& Text, TAlignment Alignment);
  TStringSparseList* RowList(int ARow) const;
  TStringSparseList& EnsureRowList(int ARow);
  TssStringGridStrings& View(TSparseList& Views, int Index, int ViewIndex);
  // One string list per row that holds anything; cell (c, r) is item c of row r's list. The
  // lists and the row and column views are owned here.
  std::unique_ptr<TSparseList> FData;
  std::unique_ptr<TSparseList> FRows, FCols;
  bool FUpdating = false;
  bool FNeedsUpdating = false;
  bool FCellsSet = false;
  TssMultiLineAttribute FMLAData{this};
  TCellLines FLineItems{[this](const std::vector<String>& Lines) {
    String text;
    for (const String& line : Lines) text += line + u"\r\n";
    SetCells(FMLAData.Col, FMLAData.Row, text);
  }};
  friend class TssMultiLineAttribute;
  int FEditUpdate = 0;
  bool FMLAEnabled = false;
  bool FDoubleBufferAllDraw = false;
};

}  // namespace wz
