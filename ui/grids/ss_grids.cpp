/*
 * Gives a grid its own colours, fonts, lines, alignments and input modes per column, row and cell.
 * They live in three stores that are read and written through a cursor, so nearly every accessor
 * first sets Col or Row, and a cursor set earlier may have moved after any other call. Colours and
 * fonts of a cell are looked up in the order cell, column, row, grid, and the setters store a
 * value equal to the inherited one as not set. Moving the current cell and changing focus go
 * through exit and enter events, where the exit can be vetoed and two flags keep an event from
 * being raised twice.
 */
#include "ui/grids/ss_grids.h"

#include <algorithm>

#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/ime.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"
#include "ui/controls/ss_ui_config.h"

namespace wz {

// --- Editor -----------------------------------------------------------------------------------

void TssInplaceEdit::WndProc(TMessage& Message) {
  TInplaceEditOf<TssCustomMaskEdit>::WndProc(Message);
  // The base handles the message first, so ReadOnly already has its new value when EditorColor
  // asks for it. An editor without a grid has no cell to take a colour from.
  if (Message.Msg == EM_SETREADONLY && Grid()) {
    // Switching read-only shows the cell's colour (or the focused colour) at once.
    auto* grid = static_cast<TssCustomGrid*>(Grid());
    SetColor(grid->EditorColor());
    grid->Invalidate();
  }
}

// The editor first gets the bounds of the whole cell and is then narrowed to the text strip.
// Redraw is settled before any of this, while Visible still tells whether the editor was showing.
void TssInplaceEdit::InternalMove(const TRect& Loc, bool Redraw) {
  if (Loc.IsEmpty()) {
    TGridEditor::Hide(Loc);
    return;
  }
  HandleNeeded();
  Redraw = Redraw || !TControl::Visible();
  TGridEditor::Invalidate();
  SetBounds(Loc.Left, Loc.Top, Loc.Width(), Loc.Height());
  TGridEditor::BoundsChanged();
  if (Redraw) TGridEditor::Invalidate();
  if (Grid()->Focused()) ::wz::SetFocus(Handle());
  // A strip along the bottom of the cell; a cell too low or too narrow keeps it hidden (it may
  // still have the focus and take keys).
  int h = std::abs(Font().Height());
  // With a font height of 13 and a cell from 30 to 54, the strip starts at 39 and is 15 high. A
  // cell from 30 to 44 would need it to start at 29, above the cell, so the editor is hidden.
  if (Loc.Bottom - h - 2 >= Loc.Top && Loc.Width() - 4 > 0) {
    SetBounds(Loc.Left + 2, Loc.Bottom - h - 2, Loc.Width() - 4, h + 2);
    SetVisible(true);
  } else
    SetVisible(false);
}

// --- Grid -------------------------------------------------------------------------------------

TssCustomGrid::TssCustomGrid(TComponent* AOwner)
    : TCustomGrid(AOwner), FssGridCellInfo(std::make_unique<TssGridCellInfo>(this)) {
  FOptions |= goCanReverse;
  // The stores are sized directly from the base grid's initial counts. SetColCount would not do
  // it, as it returns at once when the count stays the same.
  FssGridColInfo.SetCount(FColCount);
  FssGridRowInfo.SetCount(FRowCount);
}

TssCustomGrid::~TssCustomGrid() = default;

// A count below 1 becomes 1. The cell store is resized before the base grid changes its count, the
// column store afterwards from ColCount(), so it follows the count the base settled on.
void TssCustomGrid::SetColCount(int Value) {
  if (Value < 1) Value = 1;
  if (Value == ColCount()) return;
  FssGridCellInfo->SetColCount(Value);
  TCustomGrid::SetColCount(Value);
  FssGridColInfo.SetCount(ColCount());
}

void TssCustomGrid::SetRowCount(int Value) {
  if (Value < 1) Value = 1;
  if (Value == RowCount()) return;
  // Both stores are resized before the base grid takes the new count, so the attributes of added
  // rows can already be asked for while the base reacts to the change.
  FssGridRowInfo.SetCount(Value);
  FssGridCellInfo->SetRowCount(Value);
  TCustomGrid::SetRowCount(Value);
}

// SetColColor and SetRowColor store the fixed colour in single header cells. Those cells would
// keep the old colour, so they are changed along with it. This has to come before the base call,
// while FixedColor() still returns the old value to compare with.
void TssCustomGrid::SetFixedColor(TColor Value) {
  if (Value == FixedColor()) return;
  auto& cells = *FssGridCellInfo;
  for (int c = 0; c < cells.ColCount(); ++c)
    for (int r = 0; r < cells.RowCount(); ++r) {
      // Only cells outside both fixed areas are skipped. With one fixed row and column, (3,0) is
      // treated as a header cell and (3,2) is not, even if it happens to have the same colour.
      if (c >= FixedCols() && r >= FixedRows()) continue;
      cells.Col = c;
      cells.Row = r;
      if (cells.Color() == FixedColor()) cells.SetColor(Value);
    }
  TCustomGrid::SetFixedColor(Value);
}

// The first colour set wins: cell, then column, then row. Without any, a cell in a fixed column or
// row takes the fixed colour and the others the grid's colour.
TColor TssCustomGrid::GetCellColor(int ACol, int ARow) {
  FssGridCellInfo->Col = ACol;
  FssGridCellInfo->Row = ARow;
  if (TColor c = FssGridCellInfo->Color(); c != kColorNotSet) return c;
  FssGridColInfo.Col = ACol;
  if (TColor c = FssGridColInfo.Color(); c != kColorNotSet) return c;
  FssGridRowInfo.Row = ARow;
  if (TColor c = FssGridRowInfo.Color(); c != kColorNotSet) return c;
  return ACol < FixedCols() || ARow < FixedRows() ? FixedColor() : Color();
}

void TssCustomGrid::SetCellColor(int ACol, int ARow, TColor Value) {
  auto& cells = *FssGridCellInfo;
  cells.Col = ACol;
  cells.Row = ARow;
  cells.SetColor(Value);
  FssGridColInfo.Col = ACol;
  FssGridRowInfo.Row = ARow;
  // This repeats the lookup of GetCellColor without the cell itself, so a change of the order
  // there has to be made here as well. A cell given the colour of its red column is stored as not
  // set and follows the column when that turns blue.
  TColor inherited = FssGridColInfo.Color() != kColorNotSet     ? FssGridColInfo.Color()
                     : FssGridRowInfo.Color() != kColorNotSet   ? FssGridRowInfo.Color()
                     : ACol < FixedCols() || ARow < FixedRows() ? FixedColor()
                                                                : Color();
  if (Value == inherited) cells.SetColor(kColorNotSet);
  InvalidateGrid();
}

TColor TssCustomGrid::GetColColor(int Index) {
  FssGridColInfo.Col = Index;
  if (TColor c = FssGridColInfo.Color(); c != kColorNotSet) return c;
  return Index < FixedCols() ? FixedColor() : Color();
}

void TssCustomGrid::SetColColor(int Index, TColor Value) {
  FssGridColInfo.Col = Index;
  FssGridColInfo.SetColor(Value);
  // A fixed column is compared with the fixed colour, another one with the grid's colour, since
  // that is what each shows without a colour of its own.
  if (Index < FixedCols()) {
    if (Value == FixedColor()) FssGridColInfo.SetColor(kColorNotSet);
  } else if (Value == Color())
    FssGridColInfo.SetColor(kColorNotSet);
  else {
    // The header cells keep the fixed colour although the column colour now comes first.
    for (int r = 0; r < FixedRows(); ++r) {
      FssGridCellInfo->Col = Index;
      FssGridCellInfo->Row = r;
      FssGridRowInfo.Row = r;
      if (FssGridCellInfo->Color() == kColorNotSet && FssGridRowInfo.Color() == kColorNotSet)
        FssGridCellInfo->SetColor(FixedColor());
    }
  }
  InvalidateGrid();
}

TColor TssCustomGrid::GetRowColor(int Index) {
  FssGridRowInfo.Row = Index;
  if (TColor c = FssGridRowInfo.Color(); c != kColorNotSet) return c;
  return Index < FixedRows() ? FixedColor() : Color();
}

void TssCustomGrid::SetRowColor(int Index, TColor Value) {
  FssGridRowInfo.Row = Index;
  FssGridRowInfo.SetColor(Value);
  if (Index < FixedRows()) {
    if (Value == FixedColor()) FssGridRowInfo.SetColor(kColorNotSet);
  } else if (Value == Color())
    FssGridRowInfo.SetColor(kColorNotSet);
  else {
    // The same for the fixed cells of this row: the row colour is looked up before the fixed
    // colour, so without a stored colour they would take it. With one fixed column, colouring row
    // 3 stores the fixed colour in cell (0,3), unless that cell or its column already has a
    // colour.
    for (int c = 0; c < FixedCols(); ++c) {
      FssGridCellInfo->Col = c;
      FssGridCellInfo->Row = Index;
      FssGridColInfo.Col = c;
      if (FssGridCellInfo->Color() == kColorNotSet && FssGridColInfo.Color() == kColorNotSet)
        FssGridCellInfo->SetColor(FixedColor());
    }
  }
  InvalidateGrid();
}

// Follows the same order as GetCellColor. The result refers to the font found, not to a copy, so
// it should not be held across a call that changes fonts.
const TFont& TssCustomGrid::EffectiveCellFont(int ACol, int ARow) {
  FssGridCellInfo->Col = ACol;
  FssGridCellInfo->Row = ARow;
  if (const TFont* f = FssGridCellInfo->Font()) return *f;
  FssGridColInfo.Col = ACol;
  if (const TFont* f = FssGridColInfo.Font()) return *f;
  FssGridRowInfo.Row = ARow;
  if (const TFont* f = FssGridRowInfo.Font()) return *f;
  return Font();
}

const TFont& TssCustomGrid::EffectiveColFont(int ACol) {
  FssGridColInfo.Col = ACol;
  const TFont* f = FssGridColInfo.Font();
  return f ? *f : Font();
}

const TFont& TssCustomGrid::EffectiveRowFont(int ARow) {
  FssGridRowInfo.Row = ARow;
  const TFont* f = FssGridRowInfo.Font();
  return f ? *f : Font();
}

// An index past the last column is ignored. A font equal to the grid's is stored as null, so the
// column follows later changes of the grid font instead of freezing the present one.
void TssCustomGrid::SetColFont(int Index, const TFont& Value) {
  if (Index >= ColCount()) return;
  FssGridColInfo.Col = Index;
  FssGridColInfo.SetFont(SameGridFont(Value, Font()) ? nullptr : &Value);
  InvalidateGrid();
}

void TssCustomGrid::SetRowFont(int Index, const TFont& Value) {
  if (Index >= RowCount()) return;
  FssGridRowInfo.Row = Index;
  FssGridRowInfo.SetFont(SameGridFont(Value, Font()) ? nullptr : &Value);
  InvalidateGrid();
}

void TssCustomGrid::SetCellFont(int ACol, int ARow, const TFont& Value) {
  FssGridColInfo.Col = ACol;
  FssGridRowInfo.Row = ARow;
  // A cell is compared with what it would inherit, not simply with the grid font. Giving it the
  // grid font while its column has another one therefore stores a font of its own.
  const TFont* inherited = FssGridColInfo.Font()   ? FssGridColInfo.Font()
                           : FssGridRowInfo.Font() ? FssGridRowInfo.Font()
                                                   : &Font();
  FssGridCellInfo->Col = ACol;
  FssGridCellInfo->Row = ARow;
  FssGridCellInfo->SetFont(SameGridFont(Value, *inherited) ? nullptr : &Value);
  InvalidateGrid();
}

TFont& TssCustomGrid::ScratchFont(TFont& Scratch, const TFont& Value, std::function<void()> WriteBack) {
  // The old handler has to go before Assign. Otherwise loading the new font would itself count as
  // a change and be written to whatever column, row or cell the cursor points at.
  Scratch.OnChange = nullptr;
  Scratch.Assign(Value);
  Scratch.OnChange = std::move(WriteBack);
  return Scratch;
}

TFont& TssCustomGrid::ColFont(int Index) {
  // EffectiveColFont leaves the cursor on Index, and the write-back reads the cursor when the font
  // changes. ColFont(2).SetSize(12) thus ends in SetColFont(2, ...). All columns share one scratch
  // font, so change it before asking for another column.
  return ScratchFont(FColFont, EffectiveColFont(Index), [this] { SetColFont(FssGridColInfo.Col, FColFont); });
}

TFont& TssCustomGrid::RowFont(int Index) {
  return ScratchFont(FRowFont, EffectiveRowFont(Index), [this] { SetRowFont(FssGridRowInfo.Row, FRowFont); });
}

TFont& TssCustomGrid::CellFont(int ACol, int ARow) {
  // The write-back again relies on the cell cursor that EffectiveCellFont sets, and any access to
  // another cell in between would redirect it.
  return ScratchFont(FCellFont, EffectiveCellFont(ACol, ARow),
                     [this] { SetCellFont(FssGridCellInfo->Col, FssGridCellInfo->Row, FCellFont); });
}

bool TssCustomGrid::IsSetColFont(int iCol) {
  FssGridColInfo.Col = iCol;
  return FssGridColInfo.Font() != nullptr;
}

bool TssCustomGrid::IsSetRowFont(int iRow) {
  FssGridRowInfo.Row = iRow;
  return FssGridRowInfo.Font() != nullptr;
}

bool TssCustomGrid::IsSetCellFont(int iCol, int iRow) {
  FssGridCellInfo->Col = iCol;
  FssGridCellInfo->Row = iRow;
  return FssGridCellInfo->Font() != nullptr;
}

const TPen& TssCustomGrid::EffectiveColLine(int ACol) {
  FssGridColInfo.Col = ACol;
  const TPen* p = FssGridColInfo.Line();
  return p ? *p : DefLine();
}

const TPen& TssCustomGrid::EffectiveRowLine(int ARow) {
  FssGridRowInfo.Row = ARow;
  const TPen* p = FssGridRowInfo.Line();
  return p ? *p : DefLine();
}

// As with fonts, a pen equal to the default line is stored as null, so HasOwnLine answers false
// for it.
void TssCustomGrid::SetColLine(int Index, const TPen& Value) {
  if (Index >= ColCount()) return;
  FssGridColInfo.Col = Index;
  FssGridColInfo.SetLine(SameGridPen(Value, DefLine()) ? nullptr : &Value);
  InvalidateGrid();
}

void TssCustomGrid::SetRowLine(int Index, const TPen& Value) {
  if (Index >= RowCount()) return;
  FssGridRowInfo.Row = Index;
  FssGridRowInfo.SetLine(SameGridPen(Value, DefLine()) ? nullptr : &Value);
  InvalidateGrid();
}

TScratchPen& TssCustomGrid::ColLine(int Index) {
  return FColLine.Load(EffectiveColLine(Index), [this](const TPen& p) { SetColLine(FssGridColInfo.Col, p); });
}

TScratchPen& TssCustomGrid::RowLine(int Index) {
  return FRowLine.Load(EffectiveRowLine(Index), [this](const TPen& p) { SetRowLine(FssGridRowInfo.Row, p); });
}

// Finds the nearest earlier column or row that is not hidden by an extent of 0. For widths 64, 0,
// 0, 64 and index 3 the result is 0; -1 means there is none.
int TssCustomGrid::EarlierShown(bool IsColumn, int Index) {
  for (int i = Index - 1; i >= 0; --i)
    if ((IsColumn ? ColWidths(i) : RowHeights(i)) != 0) return i;
  return -1;
}

bool TssCustomGrid::HasOwnLine(bool IsColumn, int Index) {
  if (IsColumn) {
    FssGridColInfo.Col = Index;
    return FssGridColInfo.Line() != nullptr;
  }
  FssGridRowInfo.Row = Index;
  return FssGridRowInfo.Line() != nullptr;
}

// HasOwnLine leaves the cursor on Index, which is why the stored line can be read below without
// setting it again.
int TssCustomGrid::LineWidthOf(bool IsColumn, int Index) {
  if (!HasOwnLine(IsColumn, Index)) return GridLineWidth();
  return IsColumn ? FssGridColInfo.Line()->Width : FssGridRowInfo.Line()->Width;
}

TssCellLine* TssCustomGrid::CellOuterLineOf(int ACol, int ARow) {
  FssGridCellInfo->Col = ACol;
  FssGridCellInfo->Row = ARow;
  return FssGridCellInfo->CellOuterLine();
}

TssCellLine* TssCustomGrid::CellInnerLineOf(int ACol, int ARow) {
  FssGridCellInfo->Col = ACol;
  FssGridCellInfo->Row = ARow;
  return FssGridCellInfo->CellInnerLine();
}

void TssCustomGrid::SetCellOuterLine(int ACol, int ARow, const TssCellLine& Value) {
  if (ACol > ColCount() || ARow > RowCount()) return;
  if (Value.isLineSetting()) {
    FssGridCellInfo->Col = ACol;
    FssGridCellInfo->Row = ARow;
    FssGridCellInfo->SetCellOuterLine(&Value);
    InvalidateGrid();
  }
  // The flag records whether any cell has lines of its own. FocusCell and TopLeftChanged use it to
  // decide on a full repaint without searching the cells each time.
  FisCellLineSetting = CalcCellLineSetting();
}

void TssCustomGrid::SetCellInnerLine(int ACol, int ARow, const TssCellLine& Value) {
  if (ACol > ColCount() || ARow > RowCount()) return;
  if (Value.isLineSetting()) {
    FssGridCellInfo->Col = ACol;
    FssGridCellInfo->Row = ARow;
    FssGridCellInfo->SetCellInnerLine(&Value);
    InvalidateGrid();
  }
  FisCellLineSetting = CalcCellLineSetting();
}

// Gives out the cell's line with no side missing, so that a caller can change one side and keep
// the look of the others. A cell that has a line hands out that object itself; otherwise a new
// scratch line replaces the previous one, which ends references from earlier calls.
TssCellLine& TssCustomGrid::CellLineProp(int ACol, int ARow, bool Inner) {
  TssCellLine* line = Inner ? CellInnerLineOf(ACol, ARow) : CellOuterLineOf(ACol, ARow);
  auto& scratch = Inner ? FCellInnerLine : FCellOuterLine;
  if (line) {
    // The handler is off while the missing sides are filled in below, so that filling does not
    // count as a change.
    line->OnChange = nullptr;
  } else {
    scratch = std::make_unique<TssCellLine>(nullptr);
    line = scratch.get();
  }
  // The cursor moved while the neighbours were read: the write-back needs the cell again.
  TPen upper = EffectiveRowLine(std::max(0, ARow - 1)), bottom = EffectiveRowLine(ARow);
  // A cell's upper and left sides are the lines of the row above and the column before. In row 0
  // or column 0 there is none, so the index stays at 0.
  TPen left = EffectiveColLine(std::max(0, ACol - 1)), right = EffectiveColLine(ACol);
  if (!line->UpperLine()) line->SetUpperLine(&upper);
  if (!line->BottomLine()) line->SetBottomLine(&bottom);
  if (!line->LeftLine()) line->SetLeftLine(&left);
  if (!line->RightLine()) line->SetRightLine(&right);
  FssGridCellInfo->Col = ACol;
  FssGridCellInfo->Row = ARow;
  line->OnChange = [this, Inner](TObject* Sender) {
    auto* changed = static_cast<TssCellLine*>(Sender);
    // The sender may be the very object held in the store, so the setter is given a separate copy.
    TssCellLine copy(nullptr);
    copy.Assign(*changed);
    if (Inner)
      SetCellInnerLine(FssGridCellInfo->Col, FssGridCellInfo->Row, copy);
    else
      SetCellOuterLine(FssGridCellInfo->Col, FssGridCellInfo->Row, copy);
  };
  return *line;
}

bool TssCustomGrid::IsSetCellLine(int iCol, int iRow) {
  FssGridCellInfo->Col = iCol;
  FssGridCellInfo->Row = iRow;
  return FssGridCellInfo->isLineSetting();
}

// Stops at the first cell with a line, so only a grid without any is searched in full. The search
// moves the cell cursor; a caller that needs its cell there has to set it again.
bool TssCustomGrid::CalcCellLineSetting() {
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < ColCount(); ++c)
      if (IsSetCellLine(c, r)) return true;
  return false;
}

TAlignment TssCustomGrid::ColAlignment(int Index) {
  FssGridColInfo.Col = Index;
  return FssGridColInfo.Alignment();
}

void TssCustomGrid::SetColAlignment(int Index, TAlignment Value) {
  FssGridColInfo.Col = Index;
  FssGridColInfo.SetAlignment(Value);
  InvalidateGrid();
}

TAlignment TssCustomGrid::FixedColAlignment(int Index) {
  FssGridColInfo.Col = Index;
  return FssGridColInfo.FixedAlignment();
}

void TssCustomGrid::SetFixedColAlignment(int Index, TAlignment Value) {
  FssGridColInfo.Col = Index;
  FssGridColInfo.SetFixedAlignment(Value);
  InvalidateGrid();
}

TImeMode TssCustomGrid::ColImeMode(int Index) {
  FssGridColInfo.Col = Index;
  return FssGridColInfo.ImeMode();
}

// Nothing is drawn differently, so there is no repaint. The mode takes effect when SelectCell or
// DoEnter next passes it to the window.
void TssCustomGrid::SetColImeMode(int Index, TImeMode Value) {
  FssGridColInfo.Col = Index;
  FssGridColInfo.SetImeMode(Value);
}

TRect TssCustomGrid::LineBoxRect(int ALeft, int ATop, int ARight, int ABottom) {
  TRect r = BoxRect(ALeft, ATop, ARight, ABottom);
  if (r.IsEmpty()) return r;
  int glw = GridLineWidth();
  if (HasOwnLine(true, ARight)) {
    int pw = LineWidthOf(true, ARight);
    if (pw >= glw)
      r.Right = ALeft == ARight ? r.Right + glw - pw : r.Left + ColWidths(ARight) + glw - pw;
    else
      r.Right += glw - pw;
  }
  if (HasOwnLine(false, ABottom)) {
    int pw = LineWidthOf(false, ABottom);
    if (pw >= glw)
      r.Bottom = ATop == ABottom ? r.Bottom + glw - pw : r.Top + RowHeights(ABottom) + glw - pw;
    else
      r.Bottom -= glw - pw;
  }
  return r;
}

// The active colour is used only for an editor that can be typed into, and only while the editor
// or the grid is the form's active control. Otherwise the editor blends in with the current cell.
TColor TssCustomGrid::EditorColor() {
  TCustomMaskEdit* edit = InplaceEditor();
  if (edit && !edit->ReadOnly()) {
    TCustomForm* form = GetParentForm(this);
    if (form && (form->ActiveControl() == edit || form->ActiveControl() == this))
      return TssUIConfig::GetInstance().ActiveEditBackColor();
  }
  return GetCellColor(Col(), Row());
}

TColor TssCustomGrid::EditorFillColor() {
  constexpr int kColorWindow = 5;  // the colour a style gives edits
  TCustomMaskEdit* edit = InplaceEditor();
  if (TStyleManager::IsCustomStyleActive() && edit && edit->ReadOnly() && (edit->StyleElements() & seClient))
    return static_cast<TColor>(TStyleManager::GetSystemColor(kColorWindow));
  return EditorColor();
}

// Needs an existing editor, which TopLeftChanged checks before calling. Colour and font are those
// of the current cell, so this has to run after Col and Row have changed.
void TssCustomGrid::EditorUpdated() {
  TCustomMaskEdit& edit = FInplaceEdit->Edit();
  edit.SetColor(EditorColor());
  edit.Font().Assign(EffectiveCellFont(Col(), Row()));
  Invalidate();  // the cell under the editor is filled with the editor's colour
}

TGridEditor* TssCustomGrid::CreateEditor() { return new TssInplaceEdit(this); }

bool TssCustomGrid::SelectCell(int ACol, int) {
  // The input mode is switched only for a window that exists already; asking for Handle() earlier
  // would create it. The answer is true in any case, so no cell is refused here.
  if (HandleAllocated() && !(ComponentState() & csLoading)) SetWindowImeMode(Handle(), ColImeMode(ACol));
  return true;
}

void TssCustomGrid::DoExitCell(int ACol, int ARow) {
  if (OnExitCell) {
    // Permission is granted anew before each event, so a veto lasts only until the next attempt.
    // Without a handler the flag keeps its value.
    FIsCanExit = true;
    OnExitCell(this, ACol, ARow, FIsCanExit);
  }
}

void TssCustomGrid::DoEnterCell(int ACol, int ARow) {
  if (OnEnterCell) OnEnterCell(this, ACol, ARow);
  // Once a cell has been entered, the pending first entry is over, whether it came from the
  // keyboard or a click.
  bFirstMouseDown = false;
  bFirstGridEnter = false;
}

void TssCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
  // With row selection the whole row counts as the current cell: going from (1,3) to (2,3) raises
  // no event, going on to (2,4) raises both. The exit is also left out while bFirstGridEnter is
  // set, because DoExit already reported it when the focus left.
  bool sameRowSelect = (Options() & goRowSelect) && ARow == Row();
  if (!sameRowSelect && TGridCoord{ACol, ARow} != FCurrent && !bFirstGridEnter) {
    DoExitCell(Col(), Row());
    if (!FIsCanExit) return;
  }
  // Compared afterwards with where the base grid really ended up, so a move it did not carry out
  // raises no enter event.
  TGridCoord before = FCurrent;
  TCustomGrid::MoveCurrent(ACol, ARow, MoveAnchor, Show);
  bool moved = Options() & goRowSelect ? FCurrent.Y != before.Y : FCurrent != before;
  if (moved) DoEnterCell(Col(), Row());
}

void TssCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor) {
  MoveCurrent(ACol, ARow, MoveAnchor, true);
  UpdateEdit();
  // A full repaint is needed only when both kinds of grid lines are off and some cell has lines of
  // its own.
  if (!(Options() & (goVertLine | goHorzLine)) && FisCellLineSetting) Refresh();
  Click();
}

void TssCustomGrid::TopLeftChanged() {
  if (FisCellLineSetting) Refresh();
  if (FEditorMode && FInplaceEdit) {
    // The font has to be set before the editor is placed, since InternalMove works out the height
    // of the text strip from it.
    EditorUpdated();
    FInplaceEdit->UpdateLoc(LineCellRect(Col(), Row()));
  }
}

void TssCustomGrid::ColumnMoved(int FromIndex, int ToIndex) {
  // Column and cell attributes are stored by index, so both stores have to be reordered for them
  // to travel with the moved column.
  FssGridColInfo.Move(FromIndex, ToIndex);
  FssGridCellInfo->MoveCol(FromIndex, ToIndex);
}

void TssCustomGrid::RowMoved(int FromIndex, int ToIndex) { FssGridCellInfo->MoveRow(FromIndex, ToIndex); }

void TssCustomGrid::DoEnter() {
  if (!FIsCanExit) return;  // the focus came back after a vetoed exit
  TCustomGrid::DoEnter();
  if (HandleAllocated()) SetWindowImeMode(Handle(), ColImeMode(Col()));
  // When a mouse click brings the focus, the enter event waits until the click has been handled.
  // Otherwise it would be raised for the old cell first and then for the clicked one.
  if (!bFirstMouseDown) {
    DoEnterCell(Col(), Row());
    if (Options() & goAlwaysShowEditor) FEditorMode = true;
  }
}

void TssCustomGrid::DoExit() {
  DoExitCell(Col(), Row());
  if (FIsCanExit) {
    // Marks the exit as reported, so the first move after the focus returns does not report it
    // again. After a veto the base is not told of the exit and the focus is taken back.
    bFirstGridEnter = true;
    bFirstMouseDown = false;
    TCustomGrid::DoExit();
  } else
    ::wz::SetFocus(Handle());
}

void TssCustomGrid::SelectingOver(TGridCoord Cell) {
  // The anchor stays where it is, so dragging extends the selection while the current cell still
  // passes through the exit and enter events.
  if (Cell != FCurrent) MoveCurrent(Cell.X, Cell.Y, false, true);
}

void TssCustomGrid::LeftClickHandled() {
  // The flag is still set only when no enter event has come yet, as after a click on the cell that
  // was already current. A click that moved the current cell cleared it in DoEnterCell.
  if (bFirstGridEnter) DoEnterCell(Col(), Row());
  if (Options() & goAlwaysShowEditor) ShowEditor();
}

int TssCustomGrid::LimitSizing(bool Columns, int NewSize) {
  int fixed = 0;
  // Each fixed column or row counts with one pixel of line. At a client width of 300 with one
  // fixed column of 64, the limit is 300 - 65 - 1 = 234, so a requested 500 becomes 234.
  for (int i = 0; i < (Columns ? FixedCols() : FixedRows()); ++i) fixed += (Columns ? ColWidths(i) : RowHeights(i)) + 1;
  int limit = (Columns ? ClientWidth() : ClientHeight()) - fixed - 1;
  return std::min(NewSize, limit);
}

// With a vertical scroll bar the view scrolls by one line and the current cell stays. Without one
// the current row moves, stopping at the last row and the first one that is not fixed. At either
// end the wheel still counts as handled.
bool TssCustomGrid::WheelStep(bool Down) {
  if (ScrollBar(SB_VERT).Visible)
    ModifyScrollBar(SB_VERT, Down ? SB_LINEDOWN : SB_LINEUP, 0);
  else if (Down && Row() < RowCount() - 1)
    SetRow(Row() + 1);
  else if (!Down && Row() > FixedRows())
    SetRow(Row() - 1);
  return true;
}

bool TssCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  // The step is taken only when the base reports the wheel as not handled; otherwise one notch
  // would act twice.
  return TCustomGrid::DoMouseWheelDown(Shift, MousePos) || WheelStep(true);
}

bool TssCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return TCustomGrid::DoMouseWheelUp(Shift, MousePos) || WheelStep(false);
}

void TssCustomGrid::ChangeScale(int M, int D) {
  TCustomGrid::ChangeScale(M, D);
  if (M == D) return;
  // Fonts held in the stores are not the grid's own font, so they are scaled here. MulDiv rounds
  // to the nearest number: a height of -11 at 120 to 96 becomes -14. Entries without a font keep
  // inheriting the grid's.
  auto scale = [&](const TFont* f, auto&& store) {
    if (!f) return;
    TFont copy = *f;
    copy.SetHeight(MulDiv(copy.Height(), M, D));
    store(&copy);
  };
  for (int r = 0; r < FssGridRowInfo.Count(); ++r) {
    FssGridRowInfo.Row = r;
    scale(FssGridRowInfo.Font(), [&](const TFont* f) { FssGridRowInfo.SetFont(f); });
  }
  for (int c = 0; c < FssGridColInfo.Count(); ++c) {
    FssGridColInfo.Col = c;
    scale(FssGridColInfo.Font(), [&](const TFont* f) { FssGridColInfo.SetFont(f); });
    for (int r = 0; r < FssGridCellInfo->RowCount(); ++r) {
      FssGridCellInfo->Col = c;
      FssGridCellInfo->Row = r;
      scale(FssGridCellInfo->Font(), [&](const TFont* f) { FssGridCellInfo->SetFont(f); });
    }
  }
}

void TssCustomGrid::WndProc(TMessage& Message) {
  // The flag has to be set before the base handles the click, because that can bring the focus and
  // with it DoEnter, which reads the flag.
  if (Message.Msg == WM_LBUTTONDOWN && bFirstGridEnter) bFirstMouseDown = true;
  TCustomGrid::WndProc(Message);
}

}  // namespace wz
