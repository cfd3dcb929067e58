/*
 * Keeps a grid's text and objects in a sparse list of sparse row lists, so cells never written
 * take no storage, and offers the same cells as string lists along a row or a column. Those views
 * hold no text: they turn their index into a cell and call the grid's accessors. Writes through
 * either route end in UpdateCell, which repaints at once or, while a view is in an update, leaves
 * the repaint to its outermost EndUpdate. Per-line fonts and alignments live in the cell's record,
 * reached through one shared attribute object that must be pointed at a line before each use.
 */
#include "platform/rtl/scoped_value.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/gdi.h"
#include "ui/grids/sparse_lists.h"
#include "ui/grids/ss_grid_zoom.h"
#include "ui/grids/ss_grids.h"

namespace wz {

namespace {
// Line breaks of any kind as CR LF.
String AdjustLineBreaks(const String& S) {
  // "a\rb\nc\r\nd" comes out with three CR LF pairs. LF followed by CR counts as two breaks.
  String out;
  for (size_t i = 0; i < S.size(); ++i) {
    if (S[i] == u'\r' || S[i] == u'\n') {
      out += u"\r\n";
      // Skips the LF of a CR LF pair, which would otherwise add a second break.
      if (S[i] == u'\r' && i + 1 < S.size() && S[i + 1] == u'\n') ++i;
    } else
      out += S[i];
  }
  return out;
}
}  // namespace

TssStringGrid::TssStringGrid(TComponent* AOwner) : TssDrawGrid(AOwner) {
  (void)StringGridZoomRegistered();
  // Quanta follow the counts at construction: 512 columns still take the small one, 513 the large.
  auto quantum = [](bool large) { return large ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall; };
  FCols = std::make_unique<TSparseList>(quantum(ColCount() > 512));
  FRows = std::make_unique<TSparseList>(quantum(RowCount() > 256));
  FData = std::make_unique<TSparseList>(quantum(RowCount() > 256));
}

TssStringGrid::~TssStringGrid() {
  // The lists store plain void pointers, so the grid itself must delete the rows and views, each
  // cast back to the type it was created as.
  FData->ForAll([](int, void* row) {
    delete static_cast<TStringSparseList*>(row);
    return 0;
  });
  for (TSparseList* views : {FRows.get(), FCols.get()})
    views->ForAll([](int, void* view) {
      delete static_cast<TssStringGridStrings*>(view);
      return 0;
    });
}

TStringSparseList* TssStringGrid::RowList(int ARow) const { return static_cast<TStringSparseList*>(FData->Get(ARow)); }

TStringSparseList& TssStringGrid::EnsureRowList(int ARow) {
  // A row list is made on the first write to its row. It stays in a unique_ptr until Put has
  // stored the pointer, so a Put that throws leaks nothing.
  TStringSparseList* row = RowList(ARow);
  if (!row) {
    auto made = std::make_unique<TStringSparseList>(ColCount() > 512 ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall);
    FData->Put(ARow, made.get());
    row = made.release();
  }
  return *row;
}

String TssStringGrid::Cells(int ACol, int ARow) const {
  // Reading a row that was never written gives an empty string and does not create the row.
  TStringSparseList* row = RowList(ARow);
  return row ? row->Get(ACol) : String();
}

void TssStringGrid::SetCells(int ACol, int ARow, const String& Value) {
  EnsureRowList(ARow).Put(ACol, Value);
  // The results are dropped on purpose: the calls create the column and row views if they don't
  // exist yet.
  Cols(ACol);
  Rows(ARow);
  UpdateCell(ACol, ARow);
}

TObject* TssStringGrid::Objects(int ACol, int ARow) const {
  TStringSparseList* row = RowList(ARow);
  return row ? row->GetObject(ACol) : nullptr;
}

void TssStringGrid::SetObjects(int ACol, int ARow, TObject* Value) {
  EnsureRowList(ARow).PutObject(ACol, Value);
  Cols(ACol);
  Rows(ARow);
  UpdateCell(ACol, ARow);
}

TssStringGridStrings& TssStringGrid::View(TSparseList& Views, int Index, int ViewIndex) {
  // Views are made on first request and then kept, so a returned reference stays good for later
  // calls. Index is the place in the list; ViewIndex is the signed number the view decodes in
  // CellOf.
  auto* view = static_cast<TssStringGridStrings*>(Views.Get(Index));
  if (!view) {
    auto made = std::make_unique<TssStringGridStrings>(this, ViewIndex);
    Views.Put(Index, made.get());
    view = made.release();
  }
  return *view;
}

// Row views are numbered from 1 up and column views from -1 down: row 2 becomes 3, column 2
// becomes ~2 = -3. That leaves 0 free to mean a view of nothing.
TssStringGridStrings& TssStringGrid::Rows(int Index) { return View(*FRows, Index, Index + 1); }

TssStringGridStrings& TssStringGrid::Cols(int Index) { return View(*FCols, Index, ~Index); }

void TssStringGrid::UpdateCell(int ACol, int ARow) {
  // Inside an update the repaint is only noted. FCellsSet then tells the last line below whether
  // this change was painted directly or belongs to a batch.
  if (FUpdating) {
    FNeedsUpdating = true;
    FCellsSet = false;
  } else {
    Invalidate();
    FCellsSet = true;
  }
  // FEditUpdate is above 0 while SetEditText stores what the editor holds. Reloading the editor
  // then would disturb the text being typed.
  if (ACol == Col() && ARow == Row() && FEditUpdate == 0) InvalidateEditor();
  if (!FCellsSet) HideEditor();  // a batch change through a view closes the editor
}

void TssStringGrid::SetUpdateState(bool Updating) {
  FUpdating = Updating;
  // The whole grid is repainted once, and just when some cell changed during the update.
  if (!Updating && FNeedsUpdating) {
    InvalidateGrid();
    FNeedsUpdating = false;
  }
}

int TssStringGridStrings::Count() const {
  // A row view has one string per column, a column view one per row.
  if (FIndex == 0) return 0;
  return FIndex > 0 ? FGrid->ColCount() : FGrid->RowCount();
}

std::pair<int, int> TssStringGridStrings::CellOf(int Index) const {
  // Undoes the numbering of Rows and Cols: view 3 with Index 5 is column 5, row 2; view -3 with
  // Index 5 is column ~(-3) = 2, row 5.
  return FIndex > 0 ? std::make_pair(Index, FIndex - 1) : std::make_pair(~FIndex, Index);
}

String TssStringGridStrings::Get(int Index) const {
  if (FIndex == 0) return String();
  auto [c, r] = CellOf(Index);
  return FGrid->Cells(c, r);
}

void TssStringGridStrings::Put(int Index, const String& S) {
  auto [c, r] = CellOf(Index);
  FGrid->SetCells(c, r, S);
}

TObject* TssStringGridStrings::GetObject(int Index) const {
  if (FIndex == 0) return nullptr;
  auto [c, r] = CellOf(Index);
  return FGrid->Objects(c, r);
}

void TssStringGridStrings::PutObject(int Index, TObject* AObject) {
  auto [c, r] = CellOf(Index);
  FGrid->SetObjects(c, r, AObject);
}

int TssStringGridStrings::Add(const String& S) {
  // Adding fills the first cell with empty text instead of growing the list; -1 means none was
  // free. Only the text is tested, so a cell that holds just an object counts as free.
  for (int i = 0; i < Count(); ++i)
    if (Get(i).empty()) {
      Put(i, S);
      return i;
    }
  return -1;
}

void TssStringGridStrings::Clear() {
  // Empties the cells but leaves the count as it is. Each step is a full grid write, so wrap the
  // call in BeginUpdate and EndUpdate to get a single repaint.
  for (int i = Count() - 1; i >= 0; --i) {
    PutObject(i, nullptr);
    Put(i, String());
  }
}

// The length of a view is the grid's column or row count, so strings can be replaced but not
// inserted or removed.
void TssStringGridStrings::Insert(int, const String&) { InvalidGridOp(SGridCannotInsertDelete); }
void TssStringGridStrings::Delete(int) { InvalidGridOp(SGridCannotInsertDelete); }

void TssStringGridStrings::BeginUpdate() {
  // Calls nest per view: only the outermost pair reaches the grid, and an EndUpdate without a
  // BeginUpdate does nothing.
  if (FUpdateCount++ == 0) FGrid->SetUpdateState(true);
}

void TssStringGridStrings::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) FGrid->SetUpdateState(false);
}

void TssStringGrid::SetMultiLineEnabled(bool Value) {
  FMLAEnabled = Value;
  Refresh();
}

namespace {

// Every line of a text, each piece before a CR LF (and a last non-empty piece).
std::vector<String> LinesOf(const String& Text) {
  // "a\n\nb" gives "a", "" and "b"; "a\n" gives just "a"; an empty text gives no lines at all.
  String text = AdjustLineBreaks(Text);
  std::vector<String> lines;
  size_t start = 0;
  for (size_t p; (p = text.find(u"\r\n", start)) != String::npos; start = p + 2)
    lines.push_back(text.substr(start, p - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

TCellLines& TssStringGrid::MultiItems(int ACol, int ARow) {
  // The lines are loaded into one object shared by the whole grid, so finish with the result
  // before asking for another cell.
  FMLAData.Col = ACol;
  FMLAData.Row = ARow;
  return FLineItems.Load(LinesOf(Cells(ACol, ARow)));
}

void TssStringGrid::SetMultiItems(int ACol, int ARow, const std::vector<String>& Lines) {
  MultiItems(ACol, ARow).Assign(Lines);
}

TssMultiLineAttribute& TssStringGrid::MultiLine(int ACol, int ARow, int ALineIndex) {
  // Returns the same object each time, now aimed at this line. A reference kept from an earlier
  // call follows along, so two lines can't be handled side by side.
  FMLAData.Col = ACol;
  FMLAData.Row = ARow;
  FMLAData.LineIndex = ALineIndex;
  return FMLAData;
}

TssGridLineAttrRec* TssMultiLineAttribute::Find() {
  // Aims the grid's cell info at this cell and leaves it there, which Make relies on. The pointer
  // leads into the cell's own attribute list, so don't keep it across a Make that may append.
  FGrid->CellInfo().Col = Col;
  FGrid->CellInfo().Row = Row;
  auto& attrs = FGrid->CellInfo().Record().LineAttributes;
  auto it = std::find_if(attrs.begin(), attrs.end(), [&](const auto& a) { return a.LineIndex == LineIndex; });
  return it == attrs.end() ? nullptr : &*it;
}

TssGridLineAttrRec& TssMultiLineAttribute::Make() {
  // Find has already selected the cell, so Record() below is the right one. Looking first also
  // keeps one entry per LineIndex, which lets searches stop at the first match.
  if (TssGridLineAttrRec* rec = Find()) return *rec;
  TssGridLineAttrRec rec;
  rec.LineIndex = LineIndex;
  return FGrid->CellInfo().Record().LineAttributes.emplace_back(std::move(rec));
}

bool TssMultiLineAttribute::DefaultAlignment() {
  TssGridLineAttrRec* rec = Find();
  return rec ? rec->DefaultAlignment : true;
}

void TssMultiLineAttribute::SetDefaultAlignment(bool Value) {
  // Going back to the default never creates an entry. The stored alignment survives, so switching
  // the default off again brings it back.
  if (!Value)
    Make().DefaultAlignment = false;
  else if (TssGridLineAttrRec* rec = Find())
    rec->DefaultAlignment = true;
  FGrid->UpdateCell(Col, Row);
}

TAlignment TssMultiLineAttribute::Alignment() {
  // Without an entry this reports left, even if the line is drawn with the column's alignment.
  // Check DefaultAlignment first to know which applies.
  TssGridLineAttrRec* rec = Find();
  return rec ? rec->Alignment : TAlignment::taLeftJustify;
}

void TssMultiLineAttribute::SetAlignment(TAlignment Value) {
  TssGridLineAttrRec& rec = Make();
  rec.Alignment = Value;
  rec.DefaultAlignment = false;
  FGrid->UpdateCell(Col, Row);
}

bool TssMultiLineAttribute::DefaultFont() {
  TssGridLineAttrRec* rec = Find();
  return rec ? rec->DefaultFont : true;
}

void TssMultiLineAttribute::SetDefaultFont(bool Value) {
  // Unlike the alignment, a stored font is dropped on return to the default. Setting false alone
  // changes nothing on screen, since drawing also needs a stored font.
  if (!Value)
    Make().DefaultFont = false;
  else if (TssGridLineAttrRec* rec = Find()) {
    rec->DefaultFont = true;
    rec->Font.reset();
  }
  FGrid->UpdateCell(Col, Row);
}

TFont& TssMultiLineAttribute::Font() {
  // Without a font of its own, the line gets a scratch copy of the cell's font. Its handler is
  // muted during Assign, so merely reading creates no entry; afterwards the first change made to
  // the copy stores it through SetFont. Make that change before the next MultiLine call, because
  // SetFont writes to whichever line is selected then.
  if (TssGridLineAttrRec* rec = Find(); rec && rec->Font) return *rec->Font;
  FFont.OnChange = nullptr;
  FFont.Assign(FGrid->EffectiveCellFont(Col, Row));
  FFont.OnChange = [this] { SetFont(FFont); };
  return FFont;
}

void TssMultiLineAttribute::SetFont(const TFont& Value) {
  TFont copy = Value;  // the value may be this object's own scratch font
  TssGridLineAttrRec& rec = Make();
  rec.Font = copy;
  // The stored font must not carry the scratch font's handler, or changing it would call SetFont
  // for whatever line is selected at that time.
  rec.Font->OnChange = nullptr;
  rec.DefaultFont = false;
  FGrid->UpdateCell(Col, Row);
}

int TssStringGrid::TextLeft(TCanvas& Canvas, const TRect& R, const String& Text, TAlignment Alignment) {
  // In a cell from 0 to 100, a text 40 wide starts at 57 when right-aligned, at 30 when centred
  // and at 3 otherwise. A centred text of 120 starts at -10 and is clipped at both sides.
  switch (Alignment) {
    case TAlignment::taRightJustify: return R.Right - Canvas.TextWidth(Text) - 3;
    case TAlignment::taCenter: return R.Left + (R.Right - R.Left - Canvas.TextWidth(Text)) / 2;
    default: return R.Left + 3;  // no need to measure
  }
}

void TssStringGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  if (DefaultDrawing()) {
    TCanvas& canvas = Canvas();
    TAlignment alignment = ARow < FixedRows() ? FixedColAlignment(ACol) : ColAlignment(ACol);
    String text = Cells(ACol, ARow);
    // A text with a line break goes to the multi-line branch even while FMLAEnabled is off. With
    // it on, a single line is drawn there too and so starts at the top.
    if (!FMLAEnabled && AdjustLineBreaks(text).find(u"\r\n") == String::npos) {
      // One line sits at the bottom of the cell.
      // The text's height is the font's, whatever the text: no need to lay it out.
      int top = ARect.Bottom - canvas.TextMetrics().tmHeight - 2;
      ExtTextOut(canvas.Handle(), TextLeft(canvas, ARect, text, alignment), top, ETO_CLIPPED | ETO_OPAQUE, &ARect,
                 text);
    } else {
      int top = ARect.Top + 3;
      std::vector<String> lines = LinesOf(Cells(ACol, ARow));
      CellInfo().Col = ACol;
      CellInfo().Row = ARow;
      const auto* attrs = &CellInfo().Record().LineAttributes;
      for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        // The font is put back after each line, so one line's own font never reaches the next line
        // or the next cell.
        TFont saved = canvas.Font;
        TAlignment a = alignment;
        for (const auto& rec : *attrs)
          if (rec.LineIndex == i) {
            if (!rec.DefaultFont && rec.Font) canvas.Font = *rec.Font;
            if (!rec.DefaultAlignment) a = rec.Alignment;
            break;
          }
        // No ETO_OPAQUE here: the rectangle is the whole cell, and filling it for each line would
        // wipe out the lines above.
        ExtTextOut(canvas.Handle(), TextLeft(canvas, ARect, lines[i], a), top, ETO_CLIPPED, &ARect, lines[i]);
        top += canvas.TextMetrics().tmHeight;  // the height of "a" is the font's
        canvas.Font = saved;
      }
    }
  }
  // Runs last, and also when DefaultDrawing is off.
  TssDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

String TssStringGrid::GetEditText(int ACol, int ARow) {
  String value = Cells(ACol, ARow);
  // The handler may change what the editor shows; the cell keeps its text.
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
  return value;
}

void TssStringGrid::SetEditText(int ACol, int ARow, const String& Value) {
  ++FEditUpdate;
  // Lowers the count on every way out, including a throw from a handler, so later cell writes
  // refresh the editor again.
  struct Lower {
    int& n;
    ~Lower() { --n; }
  } lower{FEditUpdate};
  // Unchanged text is not written, which spares a repaint and the creation of an empty row.
  if (Value != Cells(ACol, ARow)) SetCells(ACol, ARow, Value);
  TssDrawGrid::SetEditText(ACol, ARow, Value);
}

template <class Handler, class Inherited>
void TssStringGrid::WithoutHandlerOnFixedCell(Handler& Event, TssDisableFixedCellEvent Kind, Inherited&& Call) {
  // Uses the stored hit point rather than arguments, because a double click brings no coordinates.
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord c = CalcCoordFromPoint(FHitTest.X, FHitTest.Y, info);
  // A point outside the cells has a negative coordinate and doesn't count as fixed. With one fixed
  // row and one fixed column, (0,5) and (3,0) are fixed, (1,1) is not.
  bool fixed = c.X >= 0 && c.Y >= 0 && (c.X < FixedCols() || c.Y < FixedRows());
  if (!Event || !(DisableFixedCellEvent & Kind) || !fixed) {
    Call();
    return;
  }
  // Just the event is silenced: the inherited handling still runs, and the handler returns when
  // the scope ends, even after an exception.
  ScopedValue without(Event, Handler{});
  Call();
}

void TssStringGrid::DblClick() {
  WithoutHandlerOnFixedCell(OnDblClick, dfeDblClick, [&] { TssDrawGrid::DblClick(); });
}

void TssStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  WithoutHandlerOnFixedCell(OnMouseDown, dfeMouse, [&] { TssDrawGrid::MouseDown(Button, Shift, X, Y); });
}

void TssStringGrid::MouseMove(TShiftState Shift, int X, int Y) {
  WithoutHandlerOnFixedCell(OnMouseMove, dfeMouse, [&] { TssDrawGrid::MouseMove(Shift, X, Y); });
}

void TssStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  WithoutHandlerOnFixedCell(OnMouseUp, dfeMouse, [&] { TssDrawGrid::MouseUp(Button, Shift, X, Y); });
}

void TssStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
  // A column has no list of its own, so its entry is moved inside each stored row. The views stay
  // put, since they address positions and read through the grid.
  FData->ForAll([FromIndex, ToIndex](int, void* row) {
    static_cast<TStringSparseList*>(row)->Move(FromIndex, ToIndex);
    return 0;
  });
  Invalidate();
  TssDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TssStringGrid::RowMoved(int FromIndex, int ToIndex) {
  // Moves whole row lists, so no cell text is touched.
  FData->Move(FromIndex, ToIndex);
  Invalidate();
  TssDrawGrid::RowMoved(FromIndex, ToIndex);
}

}  // namespace wz
