#pragma once
#include <functional>
#include <optional>

#include "platform/data/data_source.h"
#include "platform/rtl/scoped_value.h"
#include "ui/grids/data/ss_db_grid_stores.h"
#include "ui/grids/data/ss_vir_db_grid.h"
#include "ui/grids/scratch_pen.h"

namespace wz {

// The data grid that forms place. On a query that holds all its records it scrolls by record
// number: the vertical scroll bar spans every record, a thumb drag jumps to that record, and each
// record keeps a row entry of its own (the row line pens stay with their records). Besides, it
// scrolls by whole pages, turns the mouse wheel into scroll lines, and draws a pen of its own for
// any column's or record's line.
class TssDBGrid : public TssVirtualDBGrid {
  WZ_CLASS(TssDBGrid, TssVirtualDBGrid)
public:
  explicit TssDBGrid(TComponent* AOwner);
  ~TssDBGrid() override;

  bool SmoothScroll() const { return FSmoothScroll; }
  // Ignored while a dataset is linked and active.
  void SetSmoothScroll(bool Value);
  bool ScrollAllRow() const { return FScrollAllRow; }
  void SetScrollAllRow(bool Value) { FScrollAllRow = Value; }
  TColor FixedLineColor() const { return FFixedLineColor; }
  void SetFixedLineColor(TColor Value);
  bool UseFixedLineColor() const { return FUseFixedLineColor; }
  void SetUseFixedLineColor(bool Value);

  // A pen of its own for column `index`'s right-hand line (removed when Value is the canvas pen).
  void SetColLine(int index, const TPen& Value);
  // The column's pen, else the canvas pen, in the grid's scratch pen: a change made to it is
  // applied to the column through SetColLine at once.
  TScratchPen& GetColLineProp(int index);
  // A pen of its own for the bottom line of record-space row `index`.
  void SetRowLine(int index, const TPen& Value);
  TScratchPen& GetRowLineProp(int index);

  void SetOptions(TDBGridOptions Value) override;
  void WndProc(TMessage& Message) override;
  // The cell's rectangle less what its column's and row's pens take.
  TRect EditorRect(int ACol, int ARow) override;

  // The record-space index of the first data row shown, and the current record's number.
  int TopRowIndex() const { return FTopRow; }
  int RecordNumber() const { return FRecordNumber; }
  int RowInfoCount() const { return FssGridRowInfo.Count(); }
  int MaxRowLine() const { return FMaxRowLine; }
  int DefaultWidths(int Col) const { return FssGridColInfo.DefaultWidths(Col); }

protected:
  void Paint() override;
  TGridEditor* CreateEditor() override;
  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
  void LayoutChanged() override;
  void LinkActive(bool Value) override;
  void Scroll(int Distance) override;
  void WriteText(TCanvas& ACanvas, const TRect& ARect, int DX, int DY, const String& Text, TAlignment Alignment,
                 bool ARightToLeft) override;
  void DataChanged() override;
  void UpdateScrollBar() override;
  void InternalLayout() override;
  void ColWidthsChanged() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void VScroll(int Code, int TrackPos) override;
  IndicatorImages& Indicators() override { return FOwnIndicators; }

private:
  bool IsRecordMode() const { return FSmoothScroll; }
  void UpdateOffsets();
  // The dataset qualifies for record numbers (tested at link activation).
  bool Qualifies(TDataSet* ds);
  // The dataset can be counted and positioned by number; otherwise the grid leaves that mode.
  bool CanNumber(TDataSet* ds);
  void CountRecords(int Mode);
  void RecountFromCursor();
  void EnsureRowInfoCount();
  int CurrentRecordNumber();
  void GoToRecordNumber(int N);
  void PageScroll(bool Up);
  void TopRowFromRecordNumber();
  int MaxTopRow();
  // Row height of a record-space index.
  int RowHeightAt(int Index) const;
  bool UpdateRowHeightFromPens();
  // Runs the body with the data source's OnDataChange handler detached.
  template <class F>
  void WithoutDataChange(F body) {
    std::optional<ScopedValue<TDataChangeEvent>> detached;
    if (TDataSource* source = DataSource()) detached.emplace(source->OnDataChange, TDataChangeEvent{});
    body();
  }

  // Record-number painting.
  struct PaintColors {
    TColor Line, Cell, FixedLine, Fixed;
  };
  PaintColors Colors() const;
  void DrawLines(TCanvas& Canvas, const TGridDrawInfo& Info, bool DoHorz, bool DoVert, int FirstCol, int FirstRow,
                 const TRect& Bounds, TColor OnColor, TColor OffColor);
  void DrawAxis(TCanvas& Canvas, const TGridAxisDrawInfo& Axis, const TGridAxisDrawInfo& Other, bool Vertical,
                int First, const TRect& Bounds, TColor Color);
  void DrawCells(TCanvas& Canvas, const TGridDrawInfo& Info, int FirstCol, int FirstRow, int StartX, int StartY,
                 int StopX, int StopY, TColor Color, TGridDrawState State, uint32_t EdgeOuter, uint32_t EdgeInner);
  // The lines around the fixed cells again, in FixedLineColor (plain mode).
  void DrawFixedLines(TCanvas& Canvas);
  int ExtentAt(bool Vertical, int Index) const;

  TScratchPen FColLIne;  // handed out by GetColLineProp
  TScratchPen FRowLine;  // handed out by GetRowLineProp
  IndicatorImages FOwnIndicators{kOwnIndicatorNames};
  TssDBGridRowInfo FssGridRowInfo;
  TssDBGridColInfo FssGridColInfo;
  int FTopRow = 1;
  int FDefaultRowHeights = 0;
  int FMaxRowLine = 0;
  bool bIsActiveChanged = false;
  int FIndicatorOffset = 1;
  int FTitleOffset = 1;
  int FRecordNumber = 1;
  bool bIsColWidthsChanged = false;
  bool bIsSetRecordNumber = false;
  bool bFiltered = false;
  String sFilter;
  unsigned FilterRecord = 0;
  bool FSmoothScroll = true;
  bool FScrollAllRow = false;
  TColor FFixedLineColor = clBlack;
  bool FUseFixedLineColor = false;
};

}  // namespace wz
