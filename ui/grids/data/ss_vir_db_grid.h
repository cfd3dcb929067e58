#pragma once
#include <memory>
#include <vector>

#include "platform/vcl/grids.h"
#include "ui/grids/data/db_grid_inplace_edit.h"
#include "ui/grids/data/indicator_images.h"
#include "ui/grids/data/ss_column.h"
#include "ui/grids/data/ss_grid_data_link.h"

namespace wz {

class TDataSource;

// Registers what form files keep of data grids and their columns (once; true).
bool DBGridPropertiesRegistered();

// A grid over the records of a dataset: a title row, an indicator column, one column per field
// (or per defined column), the dataset's records in the rows its link's buffer window holds, and
// editing in place. Its steps are virtual so that a descendant can replace them.
class TssCustomDBGrid : public TCustomGrid {
  WZ_CLASS(TssCustomDBGrid, TCustomGrid)
public:
  explicit TssCustomDBGrid(TComponent* AOwner);
  ~TssCustomDBGrid() override;

  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  TssGridDataLink& DataLink() const { return *FDataLink; }
  TssDBGridColumns& Columns() { return *FColumns; }
  TDBGridOptions Options() const { return FOptions; }
  virtual void SetOptions(TDBGridOptions Value);
  // The grid's own input-method settings, which a column without its own takes.
  TImeMode ImeMode() const { return FOriginalImeMode; }
  void SetImeMode(TImeMode Value);
  const String& ImeName() const { return FOriginalImeName; }
  void SetImeName(const String& Value) { FOriginalImeName = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  TFont& TitleFont() { return FTitleFont; }
  bool FixedCell3D() const { return FFixedCell3D; }
  void SetFixedCell3D(bool v);
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool v) { FDefaultDrawing = v; }
  TssBookmarkList& SelectedRows() { return *FBookmarks; }

  bool ValidFieldIndex(int FieldIndex) const;
  TField* Fields(int FieldIndex) const;
  int FieldCount() const { return FDataLink->FieldCount(); }
  TField* SelectedField() const;
  int SelectedIndex() const;
  void SetSelectedIndex(int Value);
  int TitleOffset() const { return FTitleOffset; }
  int IndicatorOffset() const { return FIndicatorOffset; }

  void DefaultDrawDataCell(const TRect& Rect, TField* Field, TGridDrawState State);
  void DefaultDrawColumnCell(const TRect& Rect, int DataCol, TssColumn* Column, TGridDrawState State);

  void WndProc(TMessage& Message) override;

  TNotifyEvent OnColEnter;
  TNotifyEvent OnColExit;
  TDrawDataCellEvent OnDrawDataCell;
  TDrawColumnCellEvent OnDrawColumnCell;
  TNotifyEvent OnEditButtonClick;
  TMovedEvent OnColumnMoved;
  TDBGridClickEvent OnCellClick;
  TDBGridClickEvent OnTitleClick;

protected:
  friend class TssGridDataLink;
  friend class TssDBGridColumns;
  friend class TssColumn;
  friend class TssBookmarkList;
  friend class TDBGridInplaceEdit;

  virtual void DefineFieldMap();
  virtual bool HighlightCell(int DataCol, int DataRow, const String& Value, TGridDrawState State);
  virtual void LayoutChanged();
  virtual void LinkActive(bool Value);
  virtual void Scroll(int Distance);
  virtual void SetColumnAttributes();
  virtual void WriteText(TCanvas& ACanvas, const TRect& ARect, int DX, int DY, const String& Text, TAlignment Alignment,
                         bool ARightToLeft);
  virtual void UpdateRowCount();
  virtual void DataChanged();
  virtual void UpdateScrollBar();
  virtual void InternalLayout();

  void EditingChanged();
  void RecordChanged(TField* Field);
  void UpdateData();
  void UpdateActive();
  void BeginLayout();
  void EndLayout();
  void BeginUpdate() { ++FUpdateLock; }
  void EndUpdate() { --FUpdateLock; }
  int RawToDataColumn(int ACol) const { return ACol - FIndicatorOffset; }
  int DataToRawColumn(int ACol) const { return ACol + FIndicatorOffset; }
  TssColumn* VisibleColumn(int DataCol) const;
  int VisibleColumnCount() const { return static_cast<int>(FVisibleColumns.size()); }
  // Moves the current column, firing the column exit and enter events.
  void MoveCol(int RawCol, int Direction);

  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
  virtual void DrawDataCell(const TRect& Rect, TField* Field, TGridDrawState State);
  virtual void DrawColumnCell(const TRect& Rect, int DataCol, TssColumn* Column, TGridDrawState State);
  // A fixed cell's raised edges, when drawn three-dimensional.
  void DrawFixedEdges(TCanvas& ACanvas, TRect Rect);
  virtual IndicatorImages& Indicators() { return FIndicators; }

  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreateWnd() override;
  TGridEditor* CreateEditor() override;
  bool CanEditShow() override;
  bool CanEditModify() override;
  String GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const String& Value) override;
  bool CanGridAcceptKey(uint16_t Key, TShiftState Shift) override;
  void ColumnMoved(int FromIndex, int ToIndex) override;
  void ColWidthsChanged() override;
  void TopLeftChanged() override;
  // What the editor of the cell offers: an ellipsis for a column of that button style, the
  // lookup list for an editable lookup field, the pick list for a column that has one.
  virtual TEditStyle GetEditStyle(int ACol, int ARow);
  // The editor's ellipsis button was clicked (OnEditButtonClick).
  virtual void EditButtonClick();
  // A right click on a data cell shows the column's own menu, when it has one.
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  virtual void CellClick(TssColumn* Column);
  virtual void TitleClick(TssColumn* Column);
  virtual void ColEnter();
  // The current column's input-method mode (else the grid's own) on the grid's window, on
  // Far-East systems.
  void UpdateIme();
  void DoEnter() override;
  virtual void ColExit();

  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // The dataset-moving part of the scroll-bar messages.
  virtual void VScroll(int Code, int TrackPos);

  IndicatorImages FIndicators{kBaseIndicatorNames};
  TFont FTitleFont;
  bool FReadOnly = false;
  String FOriginalImeName;
  TImeMode FOriginalImeMode = TImeMode::imDontCare;
  bool FIsESCKey = false;  // Korean systems: Escape was the last key
  bool FLayoutFromDataset = false;
  TDBGridOptions FOptions = kDefaultDBGridOptions;
  uint8_t FTitleOffset = 1;
  uint8_t FIndicatorOffset = 1;
  uint8_t FUpdateLock = 0;
  uint8_t FLayoutLock = 0;
  bool FInColExit = false;
  bool FDefaultDrawing = true;
  int FSelRow = 0;
  std::unique_ptr<TssGridDataLink> FDataLink;
  String FEditText;
  std::unique_ptr<TssDBGridColumns> FColumns;
  std::vector<TssColumn*> FVisibleColumns;
  std::unique_ptr<TssBookmarkList> FBookmarks;
  bool FFixedCell3D = true;
  bool FUpdateFields = true;
  bool FAcquireFocus = true;
  TBookmark FSelectionAnchor;  // where a Shift selection began
  bool FSelecting = false;     // a Shift selection is under way

private:
  void DrawTitleCell(int DataCol, TRect ARect, TGridDrawState& AState);
  void DeleteRecords();
  // Ends a Shift selection and unselects every row (multi-select grids).
  void ClearSelection();
  // Up (-1) or Down (1) by one record, extending a multi-select grid's selection when Select.
  void StepRecord(int Direction, bool Select);
};

// The data grid with its properties published.
class TssVirtualDBGrid : public TssCustomDBGrid {
  WZ_CLASS(TssVirtualDBGrid, TssCustomDBGrid)
public:
  using TssCustomDBGrid::TssCustomDBGrid;
};

}  // namespace wz
