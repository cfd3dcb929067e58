/*
 * Shows a window of dataset records as grid rows: a row number is the record's place in the data
 * link's buffer plus the title row. Layout requests pass through LayoutChanged, BeginLayout and
 * EndLayout to InternalLayout, which rebuilds columns, field map, sizes and row count. Dataset
 * events arrive as LinkActive, DataChanged, Scroll and RecordChanged, and bring the current cell,
 * scroll bar and editor back in line. To change rows, keys, mouse and scroll bar move the dataset,
 * and UpdateActive then makes the grid follow. Typed text waits in FEditText until UpdateData
 * writes it to the field.
 */
#include "ui/grids/data/ss_vir_db_grid.h"

#include <algorithm>

#include "platform/data/data_source.h"
#include "platform/data/database_error.h"
#include "platform/rtl/scoped_value.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/message_dialogs.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/scroll_bars.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/win/os_profile.h"
#include "ui/controls/ss_custom_edit.h"

namespace wz {

namespace {

constexpr int kIndicatorWidth = 11;

// Option bits of the platform grid that follow the data grid's options.
TGridOptions GridOptionsFor(TDBGridOptions o) {
  TGridOptions g = 0;
  if (o & dgColLines) g |= goFixedVertLine | goVertLine;
  if (o & dgRowLines) g |= goFixedHorzLine | goHorzLine;
  if (o & dgColumnResize) g |= goColSizing | goColMoving;
  if (o & dgTabs) g |= goTabs;
  // Selecting whole rows excludes editing a cell, so both editor bits are left out even when the
  // caller passes them.
  if (o & dgRowSelect)
    g |= goRowSelect;
  else {
    if (o & dgEditing) g |= goEditing;
    if (o & dgAlwaysShowEditor) g |= goAlwaysShowEditor;
  }
  return g;
}

constexpr int kLangChinese = 0x04, kLangJapanese = 0x11, kLangKorean = 0x12;

// The low ten bits of a Windows language identifier are the primary language; the rest tells the
// regional variant. For example 0x0411 & 0x3FF gives 0x11, Japanese.
int PrimaryLanguage() { return OsProfile::Get().SystemLanguage & 0x3FF; }

bool KoreanSystem() { return PrimaryLanguage() == kLangKorean; }

bool FarEastSystem() {
  int lang = PrimaryLanguage();
  return lang == kLangChinese || lang == kLangJapanese || lang == kLangKorean;
}

// Runs the body with the counter raised, however it ends.
struct CountGuard {
  uint8_t& count;
  explicit CountGuard(uint8_t& c) : count(c) { ++count; }
  ~CountGuard() { --count; }
};

}  // namespace


namespace {


}  // namespace

TssCustomDBGrid::TssCustomDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner),
      FDataLink(std::make_unique<TssGridDataLink>(*this)),
      FColumns(std::make_unique<TssDBGridColumns>(this)),
      FBookmarks(std::make_unique<TssBookmarkList>(*this)) {
  // The base grid must not paint cells itself, because DrawCell does it all. The grid's own
  // DefaultDrawing property is kept apart in FDefaultDrawing.
  TCustomGrid::SetDefaultDrawing(false);
  if (KoreanSystem()) FOptions |= dgAlwaysShowEditor;
  TCustomGrid::SetOptions(GridOptionsFor(FOptions));
  SetScrollBars(TScrollStyle::ssHorizontal);
  SetColCount(2);
  SetRowCount(2);
  SetColor(clWindow);
  SetParentColor(false);
  FTitleFont.Assign(Font());
  // Attached only after the font was copied, so the copying itself asks for no layout.
  FTitleFont.OnChange = [this] { LayoutChanged(); };
  HideEditor();
  DBGridPropertiesRegistered();
}

// InternalLayout does nothing while the form is being read, so the layout those property changes
// needed is made up for here, once.
void TssCustomDBGrid::Loaded() {
  TCustomGrid::Loaded();
  LayoutChanged();
}

void TssCustomDBGrid::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomGrid::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  // Several columns may share one menu, so the search goes on after a hit; a column left out would
  // keep a pointer to a freed menu.
  for (int i = 0; i < FColumns->Count(); ++i)
    if (FColumns->Items(i)->PopupMenu() == AComponent) FColumns->Items(i)->SetPopupMenu(nullptr);
}

TssCustomDBGrid::~TssCustomDBGrid() {
  SetComponentState(csDestroying, true);  // unlinking lays out nothing any more
  FDataLink->SetDataSource(nullptr);
  // The editor goes while the columns it reads still exist.
  if (TGridEditor* edit = FInplaceEdit) {
    // Cleared before the delete, so anything that runs while the editor goes down finds no editor
    // instead of a half-destroyed one.
    FInplaceEdit = nullptr;
    delete edit;
  }
}

void TssCustomDBGrid::CreateWnd() {
  {
    // LayoutChanged returns at once while this lock is held. The inner block releases it before
    // the row count is worked out below.
    CountGuard update(FUpdateLock);
    TCustomGrid::CreateWnd();
  }
  // A dataset opened before the window: only now is it known how many rows fit.
  UpdateRowCount();
  UpdateActive();
  UpdateScrollBar();
}

void TssCustomDBGrid::SetDataSource(TDataSource* Value) {
  if (Value == FDataLink->DataSource()) return;
  // The bookmarks belong to the old dataset and mean nothing in the next one, so they go while the
  // old one is still linked.
  FBookmarks->Clear();
  FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TssCustomDBGrid::SetOptions(TDBGridOptions Value) {
  // Done before the comparison: asking a row-selecting grid for editing changes nothing and
  // returns on the next line.
  if (Value & dgRowSelect) Value &= ~(dgEditing | dgAlwaysShowEditor);
  if (Value == FOptions) return;
  TDBGridOptions changed = Value ^ FOptions;
  if ((FOptions & dgMultiSelect) && !(Value & dgMultiSelect)) FBookmarks->Clear();
  FOptions = Value;
  TCustomGrid::SetOptions(GridOptionsFor(Value));
  // Column resizing, tabs, delete confirmation, cancel on exit and multiple selection change
  // neither sizes nor offsets, so they need no new layout.
  if (changed & (dgEditing | dgAlwaysShowEditor | dgTitles | dgIndicator | dgColLines | dgRowLines | dgRowSelect |
                 dgAlwaysShowSelection))
    LayoutChanged();
}

void TssCustomDBGrid::SetFixedCell3D(bool v) {
  if (v == FFixedCell3D) return;
  FFixedCell3D = v;
  Invalidate();
}

bool TssCustomDBGrid::ValidFieldIndex(int FieldIndex) const { return FDataLink->Fields(FieldIndex) != nullptr; }

TField* TssCustomDBGrid::Fields(int FieldIndex) const { return FDataLink->Fields(FieldIndex); }

TField* TssCustomDBGrid::SelectedField() const {
  int index = SelectedIndex();
  return index >= 0 && index < VisibleColumnCount() ? FVisibleColumns[index]->Field() : nullptr;
}

int TssCustomDBGrid::SelectedIndex() const { return RawToDataColumn(Col()); }

void TssCustomDBGrid::SetSelectedIndex(int Value) { MoveCol(DataToRawColumn(Value), 0); }

TssColumn* TssCustomDBGrid::VisibleColumn(int DataCol) const {
  return DataCol >= 0 && DataCol < VisibleColumnCount() ? FVisibleColumns[DataCol] : nullptr;
}

// Calls may nest. Only the outermost one locks the columns, and the matching EndLayout releases
// them.
void TssCustomDBGrid::BeginLayout() {
  BeginUpdate();
  if (FLayoutLock == 0) FColumns->BeginUpdate();
  ++FLayoutLock;
}

// Only the outermost call lays out: after two BeginLayout calls the first EndLayout just lowers
// the lock from 2 to 1, and the second does the work. The local guard undoes the locks even when
// the layout throws. A call without a matching BeginLayout is ignored.
void TssCustomDBGrid::EndLayout() {
  if (FLayoutLock == 0) return;
  struct Unlock {
    TssCustomDBGrid& g;
    ~Unlock() {
      if (g.FLayoutLock == 1) g.FColumns->EndUpdate();  // still locked: no second layout
      --g.FLayoutLock;
      g.EndUpdate();
    }
  } unlock{*this};
  if (FLayoutLock == 1) InternalLayout();
}

void TssCustomDBGrid::LayoutChanged() {
  if (FUpdateLock != 0 || FLayoutLock != 0) return;
  BeginLayout();
  EndLayout();
}

// Customized columns are mapped by field name, hidden ones included, so the map follows the order
// of the collection and not that of FVisibleColumns. Default columns take the dataset's visible
// fields.
void TssCustomDBGrid::DefineFieldMap() {
  if (FColumns->State() == TDBGridColumnsState::csCustomized) {
    FDataLink->ClearMapping();
    for (int i = 0; i < FColumns->Count(); ++i) FDataLink->AddMapping(FColumns->Items(i)->FieldName());
  } else {
    FDataLink->DefaultFields();
  }
}

// The order matters: the columns are brought up to date before the field map is made from them,
// both offsets are set before the counts that use them, and widths come last, when every visible
// column has its place in the grid.
void TssCustomDBGrid::InternalLayout() {
  if (IsLoading() || IsDestroying()) return;
  if (FColumns->State() == TDBGridColumnsState::csDefault) {
    FColumns->SyncDefaultColumns();
  } else {
    // The dataset may have rebuilt its fields since the last layout, so remembered field pointers
    // are dropped and looked up again.
    for (int i = 0; i < FColumns->Count(); ++i) FColumns->Items(i)->ClearFieldCache();
  }
  FIndicatorOffset = FOptions & dgIndicator ? 1 : 0;
  DefineFieldMap();
  FVisibleColumns.clear();
  for (int i = 0; i < FColumns->Count(); ++i)
    if (FColumns->Items(i)->Visible()) FVisibleColumns.push_back(FColumns->Items(i));
  // A grid keeps one scrolling column, empty when nothing is to show.
  int cols = std::max(VisibleColumnCount(), 1) + FIndicatorOffset;
  // Changing the fixed columns moves the current cell home: only when their number changes.
  SetColCount(cols);
  // The column count is already set, so a scrolling column remains beside the fixed one: with the
  // indicator and no visible column the count is 1 + 1 = 2.
  SetFixedCols(FIndicatorOffset);
  FTitleOffset = FOptions & dgTitles ? 1 : 0;
  UpdateRowCount();

  TCanvas& canvas = Canvas();
  canvas.Font.Assign(Font());
  // The sample has a tall letter and one that reaches below the line. The 3 extra pixels leave
  // room for the text's offset in the cell: a text height of 13 gives 16, or 17 with a row line
  // one pixel wide.
  int rowHeight = canvas.TextHeight(u"Wg") + 3;
  if (FOptions & dgRowLines) rowHeight += GridLineWidth();
  SetDefaultRowHeight(rowHeight);
  if (FTitleOffset > 0) {
    int titleHeight = 0;
    // Columns may have title fonts of their own, so the tallest one decides the height of the
    // title row.
    for (TssColumn* c : FVisibleColumns) {
      canvas.Font.Assign(c->Title().Font());
      titleHeight = std::max(titleHeight, canvas.TextHeight(u"Wg") + 4);
    }
    // Without a visible column nothing was measured, and the grid's own title font gives the
    // height.
    if (titleHeight == 0) {
      canvas.Font.Assign(FTitleFont);
      titleHeight = canvas.TextHeight(u"Wg") + 4;
    }
    SetRowHeights(0, titleHeight);
  }
  SetColumnAttributes();
  UpdateActive();
  Invalidate();
}

// Called under the layout lock, so ColWidthsChanged does not write these widths back into the
// columns.
void TssCustomDBGrid::SetColumnAttributes() {
  for (int i = 0; i < VisibleColumnCount(); ++i) {
    TssColumn* c = FVisibleColumns[i];
    SetColWidths(i + FIndicatorOffset, c->Width());
    // Tab and the arrow keys pass over a column that is read-only, has no field or belongs to a
    // closed dataset.
    SetTabStops(i + FIndicatorOffset, !c->ReadOnly() && FDataLink->Active() && c->Field());
  }
  if (FIndicatorOffset > 0) {
    SetColWidths(0, kIndicatorWidth);
    SetTabStops(0, false);
  }
}

// Fits the buffer of the data link to the window and the rows to the buffer. With 20 rows fitting
// and a title, 100 records give 21 rows, while 5 records give 6. A closed or empty dataset, or a
// grid without a window, leaves one blank row below the title.
void TssCustomDBGrid::UpdateRowCount() {
  int oldRows = RowCount();
  // There must be more rows than fixed ones before the fixed rows are set.
  if (RowCount() <= FTitleOffset) SetRowCount(FTitleOffset + 1);
  SetFixedRows(FTitleOffset);
  if (FDataLink->Active() && FDataLink->RecordCount() > 0 && HandleAllocated()) {
    // With many rows the platform grid tells how many fit the window.
    SetRowCount(1000);
    FDataLink->SetBufferCount(VisibleRowCount());
    SetRowCount(std::max(FDataLink->RecordCount(), 1) + FTitleOffset);
    if (FOptions & dgRowSelect) SetTopRow(FixedRows());
    UpdateActive();
  } else {
    SetRowCount(FTitleOffset + 1);
  }
  // Compared with the count on entry, so the passing 1000 rows cause no repaint when the count
  // ends where it began.
  if (RowCount() != oldRows) Invalidate();
}

// Moves the current cell to the dataset's active record without moving the dataset. The column
// stays: active record 4 below a title row becomes row 5.
void TssCustomDBGrid::UpdateActive() {
  if (!FDataLink->Active() || !HandleAllocated()) return;
  int row = FDataLink->ActiveRecord() + FTitleOffset;
  // The row count may lag behind the dataset; such a row is left until UpdateRowCount has run.
  if (row >= RowCount()) return;
  if (Row() != row) {
    // The editor still shows the old row's text, so it is closed before the move, unless it is to
    // stay visible at all times.
    if (!(FOptions & dgAlwaysShowEditor)) HideEditor();
    MoveCurrent(Col(), row, false, false);
    InvalidateEditor();
  }
}

// On closing, the editor is hidden before the layout drops the fields it shows. On opening it
// appears only after the layout, when columns and fields are in place.
void TssCustomDBGrid::LinkActive(bool Value) {
  if (!Value) HideEditor();
  FBookmarks->LinkActive(Value);
  LayoutChanged();
  UpdateScrollBar();
  if (Value && (FOptions & dgAlwaysShowEditor)) ShowEditor();
}

void TssCustomDBGrid::DataChanged() {
  if (!HandleAllocated()) return;
  // The row count comes first, because UpdateActive ignores a record that lies beyond the rows.
  UpdateRowCount();
  UpdateScrollBar();
  UpdateActive();
  InvalidateEditor();
  Invalidate();
}

void TssCustomDBGrid::Scroll(int Distance) {
  if (!HandleAllocated()) return;
  // Only a record beyond the rows shown calls for a recount: with 6 rows, one of them the title,
  // that starts at active record 5.
  if (FDataLink->ActiveRecord() >= RowCount() - FTitleOffset) UpdateRowCount();
  UpdateScrollBar();
  UpdateActive();
  if (Distance != 0) {
    // Closed on the old record and opened again where it is to stay, so the editor takes up the
    // text of the new one.
    HideEditor();
    if (EditorMode() || (FOptions & dgAlwaysShowEditor)) ShowEditor();
  }
  Invalidate();  // the layer repaints whole windows; nothing is gained by moving pixels
}

// Shows the place in the dataset, not in the buffer. A sequenced dataset gives real record
// numbers; any other gets a bar with five positions that tells only start, middle and end.
void TssCustomDBGrid::UpdateScrollBar() {
  if (!FDataLink->Active() || !HandleAllocated()) return;
  TDataSet* ds = FDataLink->DataSet();
  TScrollInfo old;
  old.fMask = SIF_ALL;
  GetScrollInfo(Handle(), SB_VERT, old);
  TScrollInfo info;
  info.fMask = SIF_ALL;
  if (ds->IsSequenced()) {
    info.nMin = 1;
    info.nPage = static_cast<uint32_t>(FDataLink->BufferCount());
    // Windows lets the thumb go no further than nMax - nPage + 1. With a page of 20 and 100
    // records nMax is 119, so the last position is 100, the number of the last record.
    info.nMax = static_cast<int>(info.nPage) + ds->RecordCount() - 1;
    // A record being inserted has no number yet, so the thumb stays where it was.
    info.nPos = ds->State() >= dsInsert ? old.nPos : ds->RecNo();
  } else {
    info.nMin = 0;
    info.nPage = 0;
    info.nMax = 4;
    info.nPos = ds->Bof() ? 0 : ds->Eof() ? 4 : 2;
  }
  // Unchanged values are not set again, which spares the bar a repaint on each dataset event.
  if (info.nMin != old.nMin || info.nMax != old.nMax || info.nPage != old.nPage || info.nPos != old.nPos)
    SetScrollInfo(Handle(), SB_VERT, info, true);
}

void TssCustomDBGrid::EditingChanged() {
  // The indicator's picture depends on the dataset's state, so only that cell is repainted;
  // FSelRow is the row where DrawCell last drew it as active.
  if (FOptions & dgIndicator) InvalidateCell(0, FSelRow);
}

void TssCustomDBGrid::RecordChanged(TField* Field) {
  if (!HandleAllocated()) return;
  Invalidate();
  TField* selected = SelectedField();
  // A Korean input method still composing keeps its text until Escape gave the field's back.
  bool refresh = !KoreanSystem() || FIsESCKey;
  // A null Field stands for the whole record. The editor is reloaded only when the field's text
  // differs from what it holds, so a field that merely took over the typed text does not disturb
  // the caret.
  if (refresh && (Field == nullptr || selected == Field) && selected && selected->Text() != FEditText) {
    InvalidateEditor();
    if (TGridEditor* e = FInplaceEdit) e->Deselect();
  }
}

void TssCustomDBGrid::UpdateData() {
  UpdateText();  // the editor's text as it stands now
  if (TField* field = SelectedField()) field->SetText(FEditText);
}

// Expects the data link to stand on the record of the row being drawn, as DrawCell arranges: the
// bookmark test looks at the dataset's current record and not at the row passed in.
bool TssCustomDBGrid::HighlightCell(int /*DataCol*/, int /*DataRow*/, const String& /*Value*/, TGridDrawState State) {
  bool result = false;
  if ((FOptions & dgMultiSelect) && FDataLink->Active()) result = FBookmarks->CurrentRowSelected();
  if (!result)
    result = (State & gdSelected) && ((FOptions & dgAlwaysShowSelection) || Focused()) &&
             (FUpdateLock == 0 || (FOptions & dgRowSelect));
  return result;
}

// DX counts only for left alignment. In a cell from 100 to 200 a text 30 wide starts at 200 - 30 -
// 3 = 167 when right-aligned and at 100 + 50 - 15 = 135 when centred.
void TssCustomDBGrid::WriteText(TCanvas& ACanvas, const TRect& ARect, int DX, int DY, const String& Text,
                                TAlignment Alignment, bool /*ARightToLeft*/) {
  // Every colour shows exactly on the layer's images, so the text always goes straight on.
  // Measuring lays the text out once more: only an alignment that needs the width does it.
  int left = ARect.Left + DX;
  if (Alignment == TAlignment::taRightJustify)
    left = ARect.Right - ACanvas.TextWidth(Text) - 3;
  else if (Alignment == TAlignment::taCenter)
    left = ARect.Left + (ARect.Right - ARect.Left) / 2 - ACanvas.TextWidth(Text) / 2;
  ACanvas.TextRect(ARect, left, ARect.Top + DY, Text);
}

void TssCustomDBGrid::DrawFixedEdges(TCanvas& ACanvas, TRect Rect) {
  TRect r = Rect;
  DrawEdge(ACanvas.Handle(), r, BDR_RAISEDINNER, BF_BOTTOM | BF_RIGHT);
  r = Rect;
  DrawEdge(ACanvas.Handle(), r, BDR_RAISEDINNER, BF_TOP | BF_LEFT);
}

// Paints one of four kinds of cell: the indicator, a column title, a data cell, or the blank area
// where no column is visible. Rows other than the current one are read by moving the link's active
// record for a moment, which has to be undone before the dataset is used again.
void TssCustomDBGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  TCanvas& canvas = Canvas();
  TRect rect = ARect;
  if (IsLoading()) {
    canvas.Brush.Color = Color();
    canvas.FillRect(rect);
    return;
  }
  bool bothLines = (FOptions & dgColLines) && (FOptions & dgRowLines);
  int dataRow = ARow - FTitleOffset;
  int dataCol = ACol - FIndicatorOffset;
  int frameOffs = 2;
  if (AState & gdFixed) {
    if (bothLines) {
      // Leaves a one-pixel frame for the raised edges; the rectangle is widened again at the end,
      // where they are drawn.
      rect.Inflate(-1, -1);
      frameOffs = 1;
    }
  }
  if ((AState & gdFixed) && dataCol < 0) {
    canvas.Brush.Color = FixedColor();
    canvas.FillRect(!FFixedCell3D && bothLines ? ARect : rect);
    if (FDataLink->Active() && dataRow >= 0) {
      int old = FDataLink->ActiveRecord();
      bool multiSelected = false;
      if (FOptions & dgMultiSelect) {
        // CurrentRowSelected knows only the current record, so the link visits the drawn row and
        // goes straight back.
        FDataLink->SetActiveRecord(dataRow);
        multiSelected = FBookmarks->CurrentRowSelected();
        FDataLink->SetActiveRecord(old);
      }
      bool active = dataRow == old;
      if (active || multiSelected) {
        TIndicator which = TIndicator::Current;
        switch (FDataLink->DataSet()->State()) {
          case dsEdit: which = active ? TIndicator::Editing : TIndicator::Selected; break;
          case dsInsert: which = active ? TIndicator::Inserting : TIndicator::Selected; break;
          case dsBrowse:
            which = multiSelected ? (active ? TIndicator::CurrentSelected : TIndicator::Selected) : TIndicator::Current;
            break;
          default: break;
        }
        if (!active && FDataLink->DataSet()->State() == dsBrowse && !multiSelected) which = TIndicator::Current;
        IndicatorImages& images = Indicators();
        images.Draw(canvas, rect.Right - images.Width() - frameOffs, (rect.Top + rect.Bottom - images.Height()) / 2,
                    which, FixedColor());
        // Remembered for EditingChanged, which repaints this cell.
        if (active) FSelRow = ARow;
      }
    }
  } else {
    TssColumn* column = VisibleColumn(dataCol);
    if (!column) {
      canvas.Brush.Color = Color();
      canvas.FillRect(ARect);
      return;
    }
    if (!(AState & gdFixed)) {
      canvas.Font.Assign(column->Font());
      canvas.Brush.Color = column->Color();
    }
    // The title gets the full rectangle because it does its own insetting. It also clears gdFixed
    // in AState, so the edges are not drawn a second time at the end of this method.
    if (dataRow < 0) {
      DrawTitleCell(dataCol, ARect, AState);
    } else if (FDataLink->Active()) {
      int old = FDataLink->ActiveRecord();
      FDataLink->SetActiveRecord(dataRow);
      // The field's text comes from the active record's buffer. The guard puts the old record back
      // even if a drawing handler throws.
      struct Restore {
        TssGridDataLink& link;
        int row;
        ~Restore() { link.SetActiveRecord(row); }
      } restore{*FDataLink, old};
      TField* field = column->Field();
      String value = field ? field->DisplayText() : String();
      bool highlight = HighlightCell(dataCol, dataRow, value, AState);
      // Set before the text and the handlers, so custom drawing starts with the same colours; the
      // grey of a disabled grid then overrides the highlight's text colour.
      if (highlight) {
        canvas.Brush.Color = clHighlight;
        canvas.Font.SetColor(clHighlightText);
      }
      if (!Enabled()) canvas.Font.SetColor(clGrayText);
      // The text comes first and the events after it, so a handler can draw over what the grid
      // drew. OnDrawDataCell is raised only for default columns, OnDrawColumnCell for both kinds.
      if (FDefaultDrawing) WriteText(canvas, rect, 2, 2, value, column->Alignment(), false);
      if (FColumns->State() == TDBGridColumnsState::csDefault) DrawDataCell(rect, field, AState);
      DrawColumnCell(rect, dataCol, column, AState);
      // Drawn last, because Windows inverts the pixels for a focus rectangle and later drawing
      // would spoil it. With row selection no single cell is marked.
      if (FDefaultDrawing && (AState & gdSelected) && (Focused() || (FOptions & dgAlwaysShowSelection)) &&
          !(FOptions & dgRowSelect) && FUpdateLock == 0 && IsActiveControl())
        DrawFocusRect(canvas.Handle(), rect);
    } else {
      canvas.FillRect(rect);
    }
  }
  if ((AState & gdFixed) && bothLines) {
    rect.Inflate(1, 1);
    if (FFixedCell3D) DrawFixedEdges(canvas, rect);
  }
}

void TssCustomDBGrid::DrawTitleCell(int DataCol, TRect ARect, TGridDrawState& AState) {
  TCanvas& canvas = Canvas();
  TssColumn* column = VisibleColumn(DataCol);
  bool bothLines = (FOptions & dgColLines) && (FOptions & dgRowLines);
  canvas.Font.Assign(column->Title().Font());
  canvas.Brush.Color = column->Title().Color();
  TRect textRect = ARect;
  if (bothLines) textRect.Inflate(-1, -1);
  if (!FFixedCell3D && bothLines) canvas.FillRect(ARect);
  WriteText(canvas, textRect, bothLines ? 1 : 2, bothLines ? 1 : 2, column->Title().Caption(),
            column->Title().Alignment(), false);
  AState &= ~gdFixed;  // the caller's edges are drawn here
  if (bothLines && FFixedCell3D) DrawFixedEdges(canvas, ARect);
}

void TssCustomDBGrid::DrawDataCell(const TRect& Rect, TField* Field, TGridDrawState State) {
  if (OnDrawDataCell) OnDrawDataCell(this, Rect, Field, State);
}

void TssCustomDBGrid::DrawColumnCell(const TRect& Rect, int DataCol, TssColumn* Column, TGridDrawState State) {
  if (OnDrawColumnCell) OnDrawColumnCell(this, Rect, DataCol, Column, State);
}

// Aligns by the field, while DefaultDrawColumnCell follows the column's own alignment; without a
// field both write an empty text.
void TssCustomDBGrid::DefaultDrawDataCell(const TRect& Rect, TField* Field, TGridDrawState) {
  TAlignment alignment = Field ? Field->Alignment() : TAlignment::taLeftJustify;
  WriteText(Canvas(), Rect, 2, 2, Field ? Field->DisplayText() : String(), alignment, false);
}

void TssCustomDBGrid::DefaultDrawColumnCell(const TRect& Rect, int, TssColumn* Column, TGridDrawState) {
  TField* field = Column->Field();
  WriteText(Canvas(), Rect, 2, 2, field ? field->DisplayText() : String(), Column->Alignment(), false);
}

TGridEditor* TssCustomDBGrid::CreateEditor() { return new TDBGridInplaceEdit(this); }

// No editor appears in the middle of a layout, when cells and columns do not match yet.
bool TssCustomDBGrid::CanEditShow() { return FLayoutLock == 0 && TCustomGrid::CanEditShow(); }

// More than a question: success puts the dataset into edit mode and marks the text as pending. The
// tests that change nothing come first, so a read-only column or field never starts an edit.
bool TssCustomDBGrid::CanEditModify() {
  if (FReadOnly || !FDataLink->Active() || FDataLink->ReadOnly()) return false;
  TssColumn* column = VisibleColumn(SelectedIndex());
  if (!column || column->ReadOnly()) return false;
  TField* field = column->Field();
  if (!field || !field->CanModify()) return false;
  TFieldType t = field->DataType();
  if (t == ftBlob || t == ftBytes || t == ftVarBytes) return false;  // no text form
  FDataLink->Edit();
  // Asking to edit need not succeed, so the resulting state decides.
  if (!FDataLink->Editing()) return false;
  FDataLink->Modified();
  return true;
}

// The text is also kept in FEditText, where RecordChanged compares it with the field. It is
// emptied first, so a cell without a column or field does not keep the previous cell's text.
String TssCustomDBGrid::GetEditText(int ACol, int) {
  FEditText.clear();
  if (FDataLink->Active())
    if (TssColumn* c = VisibleColumn(RawToDataColumn(ACol)))
      if (TField* f = c->Field()) FEditText = f->Text();
  return FEditText;
}

void TssCustomDBGrid::SetEditText(int, int, const String& Value) { FEditText = Value; }

// Ctrl+Delete needs a record that may be changed, and Insert needs editing allowed; other keys
// pass as long as the dataset is open.
bool TssCustomDBGrid::CanGridAcceptKey(uint16_t Key, TShiftState Shift) {
  if (!FDataLink->Active()) return false;
  TDataSet* ds = FDataLink->DataSet();
  if (Key == VK_DELETE && (Shift & ssCtrl)) return !FReadOnly && !ds->IsEmpty() && ds->CanModify();
  if (Key == VK_INSERT) return (FOptions & dgEditing) && !FReadOnly && ds->CanModify();
  return true;
}

void TssCustomDBGrid::ColumnMoved(int FromIndex, int ToIndex) {
  // The collection counts data columns, without the indicator, while the handler below receives
  // the grid's raw column numbers.
  FColumns->Move(RawToDataColumn(FromIndex), RawToDataColumn(ToIndex));
  if (OnColumnMoved) OnColumnMoved(this, FromIndex, ToIndex);
}

// Takes widths changed in the grid over into the columns. The layout lock turns the many SetWidth
// calls into one layout at the end, and widths set by that layout find the lock held and go to the
// base method, so the two do not chase each other.
void TssCustomDBGrid::ColWidthsChanged() {
  if ((FDataLink->Active() || FColumns->State() == TDBGridColumnsState::csCustomized) && FUpdateLock == 0 &&
      FLayoutLock == 0) {
    BeginLayout();
    struct End {
      TssCustomDBGrid& g;
      ~End() { g.EndLayout(); }
    } end{*this};
    for (int i = FIndicatorOffset; i < ColCount(); ++i)
      if (TssColumn* c = VisibleColumn(i - FIndicatorOffset)) c->SetWidth(ColWidths(i));
  } else {
    TCustomGrid::ColWidthsChanged();
  }
}

void TssCustomDBGrid::TopLeftChanged() { TCustomGrid::TopLeftChanged(); }

// A button style set on the column wins. With cbsAuto a lookup field gives a data list, but only
// where it can be changed; any other field gives a pick list if the column has one.
TEditStyle TssCustomDBGrid::GetEditStyle(int ACol, int) {
  TssColumn* column = VisibleColumn(RawToDataColumn(ACol));
  if (!column) return TEditStyle::esSimple;
  switch (column->ButtonStyle()) {
    case TColumnButtonStyle::cbsEllipsis: return TEditStyle::esEllipsis;
    case TColumnButtonStyle::cbsNone: return TEditStyle::esSimple;
    case TColumnButtonStyle::cbsAuto: break;
  }
  TField* field = column->Field();
  if (field && field->FieldKind() == TFieldKind::fkLookup)
    return !column->ReadOnly() && field->CanModify() ? TEditStyle::esDataList : TEditStyle::esSimple;
  return column->HasPickList() ? TEditStyle::esPickList : TEditStyle::esSimple;
}

void TssCustomDBGrid::EditButtonClick() {
  if (OnEditButtonClick) OnEditButtonClick(this);
}

void TssCustomDBGrid::DoContextPopup(TPoint MousePos, bool& Handled) {
  TCustomGrid::DoContextPopup(MousePos, Handled);
  if (Handled) return;
  // Windows reports a menu key as position -1, -1. The menu then opens below the current cell
  // instead of at the mouse.
  bool keyboard = MousePos.X == -1 && MousePos.Y == -1;
  TGridCoord cell = keyboard ? TGridCoord{Col(), Row()} : MouseCoord(MousePos.X, MousePos.Y);
  // Title cells, and points outside the cells, have no column menu.
  TssColumn* column = cell.Y >= FTitleOffset ? VisibleColumn(RawToDataColumn(cell.X)) : nullptr;
  TPopupMenu* menu = column ? column->PopupMenu() : nullptr;
  if (!menu || !menu->AutoPopup) return;
  TPoint at = ClientToScreen(keyboard ? TPoint{CellRect(cell.X, cell.Y).Left, CellRect(cell.X, cell.Y).Bottom} : MousePos);
  menu->PopupComponent = this;
  menu->Popup(at.X, at.Y);
  Handled = true;
}

void TssCustomDBGrid::CellClick(TssColumn* Column) {
  if (OnCellClick) OnCellClick(Column);
}

void TssCustomDBGrid::TitleClick(TssColumn* Column) {
  if (OnTitleClick) OnTitleClick(Column);
}

void TssCustomDBGrid::SetImeMode(TImeMode Value) {
  FOriginalImeMode = Value;
  UpdateIme();
}

// A column's input mode counts only when it was assigned; otherwise the grid's own mode applies,
// so leaving such a column brings the grid's mode back.
void TssCustomDBGrid::UpdateIme() {
  if (!FarEastSystem() || !HandleAllocated() || IsLoading()) return;
  TssColumn* column = VisibleColumn(SelectedIndex());
  bool own = column && (column->AssignedValues() & cvImeMode);
  SetWindowImeMode(Handle(), own ? column->ImeMode() : FOriginalImeMode);
}

void TssCustomDBGrid::DoEnter() {
  TCustomGrid::DoEnter();
  UpdateIme();
}

void TssCustomDBGrid::ColEnter() {
  UpdateIme();
  if (OnColEnter) OnColEnter(this);
}

void TssCustomDBGrid::ColExit() {
  if (OnColExit) OnColExit(this);
}

// Moves to a raw column, skipping columns without a tab stop in the given direction; a direction
// of 0 takes the column as it is. With the indicator and raw columns 1 to 4, where 2 is read-only,
// a step right from 1 lands on 3. The first and last columns end the search even if they have no
// tab stop.
void TssCustomDBGrid::MoveCol(int RawCol, int Direction) {
  RawCol = std::clamp(RawCol, static_cast<int>(FIndicatorOffset), ColCount() - 1);
  if (Direction != 0)
    while (RawCol > FIndicatorOffset && RawCol < ColCount() - 1 && !TabStops(RawCol)) RawCol += Direction;
  if (RawCol == Col()) return;
  // The pending text is written while the old column is still current, since UpdateData writes to
  // the selected field. A handler of OnColExit that moves the column itself gets no second exit
  // event.
  if (!FInColExit) {
    ScopedValue exiting(FInColExit, true);
    FDataLink->UpdateRecord();
    ColExit();
  }
  MoveCurrent(RawCol, Row(), true, true);
  ColEnter();
}

void TssCustomDBGrid::DeleteRecords() {
  TDataSet* ds = FDataLink->DataSet();
  if (FReadOnly || ds->IsEmpty() || !ds->CanModify()) return;
  if (FOptions & dgConfirmDelete) {
    String text =
        FBookmarks->Count() > 1 ? u"選択されたレコードをすべて削除してよいですか？" : u"レコードを削除しますか？";
    // Only a pressed OK deletes: an application that ends while asking loses no records.
    if (MessageDlg(text, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}) != mrOk) return;
  }
  // Selected rows take precedence over the current record, which is deleted only when nothing is
  // selected.
  if (FBookmarks->Count() > 0)
    FBookmarks->Delete();
  else
    ds->Delete();
}

void TssCustomDBGrid::ClearSelection() {
  if (!(FOptions & dgMultiSelect)) return;
  FBookmarks->Clear();
  FSelecting = false;
}

// Moves one record up or down and, with Shift in a multi-select grid, grows or shrinks the
// selection. The first such step fixes the anchor; FSelecting keeps it until the selection is
// cleared or the mouse chooses a row.
void TssCustomDBGrid::StepRecord(int Direction, bool Select) {
  TDataSet* ds = FDataLink->DataSet();
  bool extend = Select && (FOptions & dgMultiSelect);
  if (!extend) {
    ClearSelection();
  } else if (!FSelecting) {
    FSelectionAnchor = ds->GetBookmark();
    FBookmarks->SetCurrentRowSelected(true);
    FSelecting = true;
  }
  // An inserted record nobody typed into goes again instead.
  if (ds->State() == dsInsert && !FDataLink->IsModified() && (Direction > 0 || ds->Eof())) {
    // Cancelling already leaves the inserted record, so no further step is made.
    ds->Cancel();
    return;
  }
  if (extend) {
    // The selection runs from the anchor to the cursor: a step back towards the anchor leaves
    // the row behind unselected.
    int side = ds->CompareBookmarks(ds->GetBookmark(), FSelectionAnchor);
    // With the anchor on record 5 and the cursor on 7, a step up unselects 7 and then lands on 6,
    // which stays selected. On the anchor itself side is 0 and nothing is unselected.
    if (side != 0 && (side > 0) != (Direction > 0)) FBookmarks->SetCurrentRowSelected(false);
  }
  ds->MoveBy(Direction);
  if (extend) FBookmarks->SetCurrentRowSelected(true);
  // Eof is set only when the step found no further record, so stepping down from the last one
  // starts a new record where editing is allowed.
  if (Direction > 0 && ds->Eof() && ds->CanModify() && !FReadOnly && (FOptions & dgEditing)) ds->Append();
}

// Key is passed by reference, and 0 means handled: the user's handler can set it to stop the grid,
// and the grid sets it after acting on a key. Keys that CanGridAcceptKey refuses are left
// unhandled.
void TssCustomDBGrid::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
  if (Key == 0 || !FDataLink->Active() || !CanGridAcceptKey(Key, Shift)) {
    if (Key != 0 && !FDataLink->Active()) TCustomGrid::KeyDown(Key, Shift);
    return;
  }
  TDataSet* ds = FDataLink->DataSet();
  BeginUpdate();
  struct End {
    TssCustomDBGrid& g;
    ~End() { g.EndUpdate(); }
  } end{*this};
  bool ctrl = Shift & ssCtrl;
  int visible = std::max(1, VisibleRowCount());
  auto clearSelection = [&] { ClearSelection(); };
  if (ctrl) {
    switch (Key) {
      case VK_UP:
      // To the top row of the window: from active record 3 this moves back by 3.
      case VK_PRIOR: FDataLink->MoveBy(-FDataLink->ActiveRecord()); break;
      case VK_DOWN:
      // To the bottom row: with a buffer of 20 and active record 3 it moves on by 20 - 3 - 1 = 16,
      // to record 19 of the buffer.
      case VK_NEXT: FDataLink->MoveBy(FDataLink->BufferCount() - FDataLink->ActiveRecord() - 1); break;
      // Starts at the edge and searches inwards, so a first column without a tab stop gives way to
      // the next one that has it; Ctrl+Right mirrors this.
      case VK_LEFT: MoveCol(FIndicatorOffset, 1); break;
      case VK_RIGHT: MoveCol(ColCount() - 1, -1); break;
      case VK_HOME: ds->First(); break;
      case VK_END: ds->Last(); break;
      case VK_DELETE: DeleteRecords(); break;
      default: return;
    }
    Key = 0;
    return;
  }
  switch (Key) {
    case VK_UP: StepRecord(-1, Shift & ssShift); break;
    case VK_DOWN: StepRecord(1, Shift & ssShift); break;
    case VK_PRIOR:
      clearSelection();
      FDataLink->MoveBy(-visible);
      break;
    case VK_NEXT:
      clearSelection();
      FDataLink->MoveBy(visible);
      break;
    case VK_LEFT:
      if (FOptions & dgRowSelect)
        ds->Prior();
      else
        MoveCol(Col() - 1, -1);
      break;
    case VK_RIGHT:
      if (FOptions & dgRowSelect)
        ds->Next();
      else
        MoveCol(Col() + 1, 1);
      break;
    case VK_HOME:
      // With one column or whole rows there is no column to go to, so Home and End move through
      // the records instead.
      if (VisibleColumnCount() == 1 || (FOptions & dgRowSelect))
        ds->First();
      else
        MoveCol(FIndicatorOffset, 1);
      break;
    case VK_END:
      if (VisibleColumnCount() == 1 || (FOptions & dgRowSelect))
        ds->Last();
      else
        MoveCol(ColCount() - 1, -1);
      break;
    case VK_TAB:
      if (Shift & ssAlt) return;
      if (Shift & ssShift) {
        // Past the first column the cursor wraps to the end of the previous record, as the
        // branches below wrap to the start of the next one.
        if (Col() > FIndicatorOffset)
          MoveCol(Col() - 1, -1);
        else if (!ds->Bof()) {
          ds->Prior();
          MoveCol(ColCount() - 1, -1);
        }
      } else if (Col() < ColCount() - 1) {
        MoveCol(Col() + 1, 1);
      } else {
        ds->Next();
        // On the last record Next only sets Eof, and the cursor stays in its column.
        if (!ds->Eof()) MoveCol(FIndicatorOffset, 1);
      }
      break;
    case VK_INSERT:
      if ((FOptions & dgEditing) && !FReadOnly && ds->CanModify()) ds->Insert();
      break;
    case VK_ESCAPE:
      // Set before the reset, because RecordChanged lets the editor take the field's text back on
      // a Korean system only while this flag is up.
      if (KoreanSystem()) FIsESCKey = true;
      // The typed text is dropped before the record's changes are cancelled, so it is no longer
      // pending by then.
      FDataLink->Reset();
      ds->Cancel();
      clearSelection();
      if (!(FOptions & dgAlwaysShowEditor)) HideEditor();
      break;
    case VK_F2: ShowEditor(); break;
    default: TCustomGrid::KeyDown(Key, Shift); return;
  }
  Key = 0;
}

void TssCustomDBGrid::KeyPress(char16_t& Key) {
  // The next typed character ends the effect of Escape, and typed text is left alone again.
  FIsESCKey = false;
  if (Key == u'\r' && !(FOptions & dgAlwaysShowEditor) && FDataLink->Active()) FDataLink->UpdateRecord();
  TCustomGrid::KeyPress(Key);
}

void TssCustomDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FAcquireFocus && !Focused() && CanFocus()) {
    SetFocus();
    // Another control may refuse to give up the focus; the click then does nothing here.
    if (!Focused()) return;
  }
  if ((Shift & ssDouble) && Button == TMouseButton::mbLeft) {
    DblClick();
    return;
  }
  TGridCoord cell = MouseCoord(X, Y);
  bool onTitle = cell.Y >= 0 && cell.Y < FTitleOffset;
  TGridState sizing = TGridState::gsNormal;
  {
    TGridDrawInfo info;
    int index = 0, pos = 0, ofs = 0;
    CalcSizingState(X, Y, sizing, index, pos, ofs, info);
  }
  // Dragging a column border or a title belongs to the base grid, as do clicks outside the cells
  // or on a closed dataset. The pending text is written first.
  if (sizing != TGridState::gsNormal || (onTitle && (FOptions & dgColumnResize)) || !FDataLink->Active() ||
      cell.X < 0 || cell.Y < 0) {
    if (FDataLink->Active()) FDataLink->UpdateRecord();
    TCustomGrid::MouseDown(Button, Shift, X, Y);
    return;
  }
  // Without column moving a press on a title has no effect; MouseUp raises the click.
  if (onTitle) return;
  BeginUpdate();
  struct End {
    TssCustomDBGrid& g;
    ~End() { g.EndUpdate(); }
  } end{*this};
  // Found out before anything moves: a second click on the current cell opens the editor, a first
  // one only selects the cell.
  bool sameCell = cell.X == Col() && cell.Y == Row();
  FDataLink->UpdateRecord();
  HideEditor();
  // The pending text was written above, so it goes to the record being left. A click on row 7 from
  // row 4 moves on by 3 records.
  if (cell.Y != Row()) FDataLink->MoveBy(cell.Y - Row());
  if (cell.X >= FIndicatorOffset) MoveCol(cell.X, 0);
  if (FOptions & dgMultiSelect) {
    // The next step with Shift takes a new anchor at the clicked row.
    FSelecting = false;
    if (Shift & ssCtrl) {
      FBookmarks->SetCurrentRowSelected(!FBookmarks->CurrentRowSelected());
    } else {
      FBookmarks->Clear();
      FBookmarks->SetCurrentRowSelected(true);
    }
  }
  if (Button == TMouseButton::mbLeft && (sameCell || (FOptions & dgAlwaysShowEditor)))
    ShowEditor();
  else
    InvalidateEditor();
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TssCustomDBGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Read before the base method, which ends the dragging; otherwise letting go of a column border
  // would count as a click on a title.
  bool sized = FGridState == TGridState::gsColSizing || FGridState == TGridState::gsRowSizing;
  TCustomGrid::MouseUp(Button, Shift, X, Y);
  if (sized || Button != TMouseButton::mbLeft) return;
  // A click inside the open editor is not a click on the cell behind it.
  if (FInplaceEdit && FInplaceEdit->Visible() && FInplaceEdit->Edit().BoundsRect().Contains({X, Y})) return;
  TGridCoord cell = MouseCoord(X, Y);
  if (cell.X < FIndicatorOffset || cell.Y < 0) return;
  TssColumn* column = VisibleColumn(cell.X - FIndicatorOffset);
  if (!column) return;
  if (cell.Y < FTitleOffset)
    TitleClick(column);
  else if (TssColumn* selected = VisibleColumn(SelectedIndex()))
    CellClick(selected);
}

void TssCustomDBGrid::VScroll(int Code, int TrackPos) {
  TDataSet* ds = FDataLink->DataSet();
  switch (Code) {
    // One record above the first visible one, so the rows shift by one whatever row is current:
    // from active record 3 it moves by -4. SB_LINEDOWN does the same below the last row, with 20
    // records moving by 17.
    case SB_LINEUP: FDataLink->MoveBy(-FDataLink->ActiveRecord() - 1); break;
    case SB_LINEDOWN: FDataLink->MoveBy(FDataLink->RecordCount() - FDataLink->ActiveRecord()); break;
    case SB_PAGEUP: FDataLink->MoveBy(-VisibleRowCount()); break;
    case SB_PAGEDOWN: FDataLink->MoveBy(VisibleRowCount()); break;
    case SB_THUMBPOSITION:
      if (ds->IsSequenced()) {
        // The thumb's position is a record number here, and both ends go through First and Last.
        if (TrackPos <= 1)
          ds->First();
        else if (TrackPos >= ds->RecordCount())
          ds->Last();
        else
          ds->SetRecNo(TrackPos);
      } else {
        // The five positions of UpdateScrollBar: the ends go to the first and last record, 1 and 3
        // move by a page, and 2 leaves the dataset where it is.
        switch (TrackPos) {
          case 0: ds->First(); break;
          case 1: FDataLink->MoveBy(-VisibleRowCount()); break;
          case 3: FDataLink->MoveBy(VisibleRowCount()); break;
          case 4: ds->Last(); break;
          default: break;
        }
      }
      break;
    case SB_TOP: ds->First(); break;
    case SB_BOTTOM: ds->Last(); break;
    default: break;
  }
}

void TssCustomDBGrid::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_VSCROLL:
      if (FDataLink->Active()) {
        if (!Focused() && CanFocus()) SetFocus();
        TScrollInfo info;
        info.fMask = SIF_ALL;
        // The message itself carries only 16 bits of the position, so the full one is fetched from
        // the bar for large datasets.
        GetScrollInfo(Handle(), SB_VERT, info);
        VScroll(static_cast<int>(Message.WParam & 0xFFFF), info.nTrackPos);
      }
      return;
    case WM_SIZE:
      TCustomGrid::WndProc(Message);
      // After the base method has taken the new size, the number of fitting rows may differ, and
      // with it the buffer and the scroll bar's page.
      UpdateRowCount();
      UpdateScrollBar();
      return;
    default: TCustomGrid::WndProc(Message);
  }
}

}  // namespace wz
