/*
 * Scrolls a data grid by record number over the whole dataset instead of over the few buffered
 * records. While FSmoothScroll is on, three values are kept in step: FRecordNumber (the current
 * record, from 1), FTopRow (the row of the first shown record, counted over all records) and the
 * count of FssGridRowInfo (records plus title row). LinkActive sets them up, DataChanged and
 * Scroll follow the dataset, and UpdateScrollBar shows them. VScroll, GoToRecordNumber and
 * PageScroll turn user input into dataset moves. When the dataset can't be numbered the flag goes
 * off and scrolling is left to TssVirtualDBGrid.
 */
#include "ui/grids/data/ss_db_grid.h"

#include <cstdlib>

#include "platform/data/data_source.h"
#include "platform/rtl/scoped_value.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/scroll_bars.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/virtual_keys.h"

namespace wz {

namespace {

// The editor of the record-number grid sits on the bottom of its cell, where the text is drawn.
class TssDBGridInplaceEdit : public TDBGridInplaceEdit {
  WZ_CLASS(TssDBGridInplaceEdit, TDBGridInplaceEdit)
public:
  using TDBGridInplaceEdit::TDBGridInplaceEdit;

protected:
  void InternalMove(const TRect& Loc, bool Redraw) override {
    // An empty rectangle is passed on untouched, as the sums below would give it a height.
    if (Loc.IsEmpty()) return TDBGridInplaceEdit::InternalMove(Loc, Redraw);
    // A font height may be negative, hence the absolute value. Height -13 gives 15, so in a cell
    // ending at 40 the editor starts at 25.
    int h = std::abs(Font().Height()) + 2;
    TDBGridInplaceEdit::InternalMove(TRect{Loc.Left, Loc.Bottom - h, Loc.Right - 1, Loc.Bottom}, Redraw);
  }
  // Enter, and Ctrl+Enter on an ellipsis (which clicks the button and types nothing), spread the
  // editor over the whole cell.
  void KeyDown(uint16_t& Key, TShiftState Shift) override {
    if (Key == VK_RETURN)
      if (auto* grid = dynamic_cast<TssDBGrid*>(Grid()))
        TDBGridInplaceEdit::InternalMove(grid->EditorRect(grid->Col(), grid->Row()), false);
    TDBGridInplaceEdit::KeyDown(Key, Shift);
  }
};

// Takes the dataset's scroll handlers away until Restore or the end of the scope, so that the
// moves meanwhile raise no scroll events.
class ScrollEventsMuted {
public:
  explicit ScrollEventsMuted(TDataSet& DataSet) : FDataSet(DataSet) {
    // The members start empty, so the swap both saves the handlers and leaves the dataset without
    // any.
    std::swap(FBefore, FDataSet.BeforeScroll);
    std::swap(FAfter, FDataSet.AfterScroll);
  }
  ~ScrollEventsMuted() { Restore(); }
  ScrollEventsMuted(const ScrollEventsMuted&) = delete;
  ScrollEventsMuted& operator=(const ScrollEventsMuted&) = delete;
  void Restore() {
    // A second swap would take the handlers away again, so an early Restore and the destructor's
    // call have to count as one.
    if (FRestored) return;
    std::swap(FBefore, FDataSet.BeforeScroll);
    std::swap(FAfter, FDataSet.AfterScroll);
    FRestored = true;
  }

private:
  TDataSet& FDataSet;
  TDataSetNotifyEvent FBefore, FAfter;
  bool FRestored = false;
};

// Runs once while the program's statics are initialised. The lambdas go through the public
// setters, so a value set by property name meets the same conditions as a direct call.
const bool kRegistered = [] {
  DBGridPropertiesRegistered();
  TPropRegistrar<TssDBGrid> p;
  p.Bool(
      u"SmoothScroll", [](TssDBGrid* g, bool v) { g->SetSmoothScroll(v); },
      [](const TssDBGrid* g) { return g->SmoothScroll(); });
  p.Bool(
      u"ScrollAllRow", [](TssDBGrid* g, bool v) { g->SetScrollAllRow(v); },
      [](const TssDBGrid* g) { return g->ScrollAllRow(); });
  p.Color(
      u"FixedLineColor", [](TssDBGrid* g, TColor v) { g->SetFixedLineColor(v); },
      [](const TssDBGrid* g) { return g->FixedLineColor(); });
  p.Bool(
      u"UseFixedLineColor", [](TssDBGrid* g, bool v) { g->SetUseFixedLineColor(v); },
      [](const TssDBGrid* g) { return g->UseFixedLineColor(); });
  p.Defaults({{u"SmoothScroll", PropBool(true)},
              {u"ScrollAllRow", PropBool(false)},
              {u"FixedLineColor", TPropValue::OfIdent(u"clBlack")},
              {u"UseFixedLineColor", PropBool(false)}});
  RegisterClass(TssDBGrid::StaticClass(), [](TComponent* o) { return new TssDBGrid(o); });
  return true;
}();

}  // namespace

TssDBGrid::TssDBGrid(TComponent* AOwner) : TssVirtualDBGrid(AOwner) {
  (void)kRegistered;
  FssGridColInfo.SetCount(ColCount());
  FssGridRowInfo.SetCount(RowCount());
}

TssDBGrid::~TssDBGrid() = default;

void TssDBGrid::SetSmoothScroll(bool Value) {
  // Ignored while the link is active: LinkActive alone prepares row counts, top row and record
  // number for the mode.
  if (DataLink().Active()) return;
  FSmoothScroll = Value;
}

void TssDBGrid::SetFixedLineColor(TColor Value) {
  if (Value == FFixedLineColor) return;
  FFixedLineColor = Value;
  if (FUseFixedLineColor) Invalidate();
}

void TssDBGrid::SetUseFixedLineColor(bool Value) {
  if (Value == FUseFixedLineColor) return;
  FUseFixedLineColor = Value;
  Invalidate();
}

void TssDBGrid::UpdateOffsets() {
  // The title takes 0 or 1 row, and this offset enters each conversion between a record number and
  // a row index.
  FTitleOffset = Options() & dgTitles ? 1 : 0;
  FIndicatorOffset = Options() & dgIndicator ? 1 : 0;
}

bool TssDBGrid::Qualifies(TDataSet* ds) {
  // A sequenced dataset switches the mode on whatever was set before; the tests below can only
  // switch it off. A table or query whose fetch mode isn't fmAll, or has no such property, fails,
  // as does a dataset giving -1 for its record number.
  if (ds->IsSequenced()) FSmoothScroll = true;
  String name = ds->ClassName();
  bool table = SameIdent(name, u"TFDTable"), query = SameIdent(name, u"TFDQuery");
  if (!table && !query && !SameIdent(name, u"TFDMemTable")) FSmoothScroll = false;
  if (table || query) {
    std::optional<TPropValue> mode = GetPropValue(ds, u"FetchOptions.Mode");
    if (!mode || !SameIdent(mode->Text, u"fmAll")) FSmoothScroll = false;
  }
  if (ds->RecNo() == -1) FSmoothScroll = false;
  return FSmoothScroll;
}

bool TssDBGrid::CanNumber(TDataSet* ds) {
  if (ds && ds->InheritsFromName(u"TFDDataSet") && ds->RecNo() != -1) return true;
  // Asking has a side effect: a dataset without usable numbers turns the mode off for the grid,
  // not only for this call.
  FSmoothScroll = false;
  return false;
}

// Mode 0 counts the rows, 1 takes the current number, 2 does both.
void TssDBGrid::CountRecords(int Mode) {
  TDataSet* ds = DataLink().DataSet();
  if (!CanNumber(ds)) return;
  ds->DisableControls();
  struct Back {
    TDataSet* ds;
    TBookmark mark;
    // Runs on an exception too. The cursor goes back before the controls are enabled, so they
    // don't see the walk to the end.
    ~Back() {
      if (!mark.empty()) ds->GotoBookmark(mark);
      ds->EnableControls();
    }
  } back{ds, ds->GetBookmark()};
  if (Mode != 0) FRecordNumber = ds->RecNo();
  if (Mode != 1) {
    ds->First();
    // Going to the last record makes the dataset reach its end, after which RecordCount is asked
    // again.
    ds->Last();
    FssGridRowInfo.SetCount(ds->RecordCount() + FTitleOffset);
  }
}

void TssDBGrid::RecountFromCursor() {
  TDataSet* ds = DataLink().DataSet();
  if (!CanNumber(ds)) return;
  if (ds->IsSequenced()) {
    FRecordNumber = ds->RecNo();
    if (ds->RecordCount() == -1)
      CountRecords(0);
    else
      FssGridRowInfo.SetCount(ds->RecordCount() + FTitleOffset);
  } else if (ds->RecordCount() == -1) {
    CountRecords(2);
  } else {
    CountRecords(1);
    FssGridRowInfo.SetCount(ds->RecordCount() + FTitleOffset);
  }
  // There is a row info for at least each row the grid has, even if the dataset holds fewer
  // records.
  if (FssGridRowInfo.Count() < RowCount()) FssGridRowInfo.SetCount(RowCount());
}

void TssDBGrid::EnsureRowInfoCount() {
  TDataSet* ds = DataLink().DataSet();
  if (!ds || !ds->InheritsFromName(u"TFDDataSet")) return;
  // An unknown count is taken as 0, so RowCount decides; the list only grows here. 100 records
  // with titles need 101.
  int n = ds->RecordCount() == -1 ? 0 : ds->RecordCount() + FTitleOffset;
  n = std::max(n, RowCount());
  if (FssGridRowInfo.Count() < n) FssGridRowInfo.SetCount(n);
}

int TssDBGrid::CurrentRecordNumber() {
  TDataSet* ds = DataLink().DataSet();
  if (!ds || !ds->Active()) return -1;
  if (!CanNumber(ds)) return -1;
  // An empty sequenced dataset may give 0, which is raised to 1. Other datasets rely on
  // FRecordNumber being kept up to date.
  return ds->IsSequenced() ? std::max(ds->RecNo(), 1) : FRecordNumber;
}

void TssDBGrid::TopRowFromRecordNumber() {
  // Record 25 in buffer row 4 gives 25 - 4 = 21 with titles, where row 0 is the title, and 20
  // without. The link's active record has to be final before this is called.
  FTopRow = CurrentRecordNumber() - DataLink().ActiveRecord() - (1 - FTitleOffset);
}

// The grid holds heights only for its own RowCount rows; records beyond them count with the
// default height.
int TssDBGrid::RowHeightAt(int Index) const { return Index < RowCount() ? RowHeights(Index) : DefaultRowHeight(); }

// Adds up rows from the last one upwards until the next doesn't fit. With 101 rows of 20 + 1
// pixels and 210 available, rows 100 down to 91 fit and the result is 91. If all fit, it is the
// first data row.
int TssDBGrid::MaxTopRow() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  int avail = ClientHeight() - info.Vert.FixedBoundary;
  int line = info.Vert.EffectiveLineWidth;
  int i = FssGridRowInfo.Count() - 1, used = 0;
  while (i >= FTitleOffset) {
    int h = RowHeightAt(i) + line;
    if (used + h > avail) break;
    used += h;
    --i;
  }
  return std::max(FTitleOffset, i + 1);
}

void TssDBGrid::LinkActive(bool Value) {
  TDataSet* ds = DataLink().DataSet();
  // Comes first because the flag it settles decides which way the rest of the activation goes.
  if (Value && ds && ds->Active()) Qualifies(ds);
  if (!FSmoothScroll) {
    TssVirtualDBGrid::LinkActive(Value);
    UpdateRowCount();
    return;
  }
  {
    // While this is set LayoutChanged leaves out UpdateRowHeightFromPens, which is called below
    // once the counts are known.
    ScopedValue changing(bIsActiveChanged, true, false);
    TssVirtualDBGrid::LinkActive(Value);
  }
  TCanvas& canvas = Canvas();
  canvas.Font.Assign(Font());
  // "Wg" has both a tall letter and a descender. A text height of 13 gives 17 with row lines.
  FDefaultRowHeights = canvas.TextHeight(u"Wg") + 3 + (Options() & dgRowLines ? 1 : 0);
  UpdateOffsets();
  FRecordNumber = 1;
  FTopRow = FTitleOffset;
  if (!ds || !ds->Active()) return;
  // At the first record the number 1 set above holds, and a sequenced dataset is asked for its
  // own; only a cursor elsewhere needs the full recount.
  if (ds->Bof() || ds->IsSequenced()) {
    if (ds->RecordCount() == -1)
      CountRecords(0);
    else
      FssGridRowInfo.SetCount(ds->RecordCount() + FTitleOffset);
    if (FssGridRowInfo.Count() < RowCount()) FssGridRowInfo.SetCount(RowCount());
  } else {
    RecountFromCursor();
  }
  FssGridColInfo.SetCount(ColCount());
  WithoutDataChange([this] {
    bool customized = Columns().State() == TDBGridColumnsState::csCustomized;
    for (int i = 0; i < ColCount(); ++i) {
      TssDBGridColInfo::Rec* rec = FssGridColInfo.At(i);
      const TPen* pen = FssGridColInfo.Line(i);
      if (!customized) {
        // DefaultWidths is the width without the extra thickness of the column's line. A pen of 3
        // turns a generated column of 80 into 82; a customized one of 82 already includes it, so
        // 80 is noted and 82 stays.
        rec->DefaultWidths = ColWidths(i);
        if (pen) SetColWidths(i, rec->DefaultWidths + pen->Width - 1);
      } else if (pen) {
        rec->DefaultWidths = ColWidths(i) - pen->Width + 1;
        SetColWidths(i, rec->DefaultWidths + pen->Width - 1);
      } else {
        rec->DefaultWidths = ColWidths(i);
      }
    }
  });
  // DataChanged compares with these to tell a return to the first record from a new filter, which
  // needs a recount.
  bFiltered = ds->Filtered();
  sFilter = ds->Filter();
  FilterRecord = ds->FilterRecordVersion();
  UpdateRowHeightFromPens();
  UpdateRowCount();
  UpdateScrollBar();
  TopRowFromRecordNumber();
}

void TssDBGrid::DataChanged() {
  TDataSet* ds = DataLink().DataSet();
  // GoToRecordNumber and ColWidthsChanged raise data changes of their own; recounting during those
  // would overwrite the numbers they are working with.
  if (!FSmoothScroll || bIsSetRecordNumber || bIsColWidthsChanged) return TssVirtualDBGrid::DataChanged();
  if (!HandleAllocated() || !ds || !ds->Active()) return;
  UpdateRowCount();
  UpdateActive();
  InvalidateEditor();
  auto refresh = [this] {
    UpdateScrollBar();
    Invalidate();
  };
  if (ds->Bof() && ds->Filtered() == bFiltered && ds->Filter() == sFilter &&
      ds->FilterRecordVersion() == FilterRecord) {
    FRecordNumber = 1;
    FTopRow = FTitleOffset;
    EnsureRowInfoCount();
    refresh();
  } else if (ds->Eof()) {
    FTopRow = MaxTopRow();
    // Here the number comes from the top row, the reverse of TopRowFromRecordNumber: top row 91
    // and active record 9 give record 100 with titles.
    FRecordNumber = DataLink().ActiveRecord() + FTopRow + (1 - FTitleOffset);
    EnsureRowInfoCount();
    refresh();
  } else if (ds->State() == dsInsert) {
    // The record being inserted needs a row but has no number yet, so number, top row and scroll
    // bar stay.
    FssGridRowInfo.SetCount(FssGridRowInfo.Count() + 1);
  } else {
    RecountFromCursor();
    TopRowFromRecordNumber();
    refresh();
    bFiltered = ds->Filtered();
    sFilter = ds->Filter();
    FilterRecord = ds->FilterRecordVersion();
  }
}

void TssDBGrid::Scroll(int Distance) {
  TDataSet* ds = DataLink().DataSet();
  if (FSmoothScroll && ds) {
    // At either end the top row is set outright, as Distance may then differ from how far the
    // window moved. Elsewhere a Distance of 3 takes top row 21 to 24, and active record 4 makes
    // the number 28 with titles.
    int maxTop = MaxTopRow();
    if (ds->Bof())
      FTopRow = FTitleOffset;
    else if (ds->Eof())
      FTopRow = maxTop;
    else
      FTopRow += Distance;
    FRecordNumber = DataLink().ActiveRecord() + FTopRow + (1 - FTitleOffset);
  }
  TssVirtualDBGrid::Scroll(Distance);
}

void TssDBGrid::UpdateScrollBar() {
  if (!FSmoothScroll) return TssVirtualDBGrid::UpdateScrollBar();
  if (!DataLink().Active() || !HandleAllocated()) return;
  TDataSet* ds = DataLink().DataSet();
  TScrollInfo old;
  old.fMask = SIF_ALL;
  GetScrollInfo(Handle(), SB_VERT, old);
  int visible = VisibleRowCount();
  TScrollInfo info = old;
  info.fMask = SIF_ALL;
  info.nMin = 1;
  info.nPage = static_cast<uint32_t>(visible);
  // Windows lets the thumb go no further than nMax - nPage + 1. For 100 records with titles and 10
  // visible, nMax is 101 + 10 - 1 - 1 = 109, so the last position is 100, the last record's
  // number.
  info.nMax = FssGridRowInfo.Count() + visible - FTitleOffset - 1;
  // The states before dsInsert include browsing and editing; during an insert the thumb keeps its
  // position.
  if (ds->State() < dsInsert) {
    if (ds->Eof())
      info.nPos = FssGridRowInfo.Count() - FTitleOffset;
    else if (ds->Bof())
      info.nPos = 1;
    else
      info.nPos = CurrentRecordNumber();
  }
  if (info.nMin != old.nMin || info.nMax != old.nMax || info.nPage != old.nPage || info.nPos != old.nPos)
    SetScrollInfo(Handle(), SB_VERT, info, true);
}

void TssDBGrid::VScroll(int Code, int TrackPos) {
  if (!FSmoothScroll) return TssVirtualDBGrid::VScroll(Code, TrackPos);
  TssGridDataLink& link = DataLink();
  TDataSet* ds = link.DataSet();
  int visible = VisibleRowCount();
  switch (Code) {
    // Without FScrollAllRow the cursor jumps just past the window's edge, which scrolls by one
    // row. With 10 buffered records and active record 4, up moves by -5 and down by 6.
    case SB_LINEUP: link.MoveBy(FScrollAllRow ? -1 : -link.ActiveRecord() - 1); break;
    case SB_LINEDOWN: link.MoveBy(FScrollAllRow ? 1 : link.RecordCount() - link.ActiveRecord()); break;
    case SB_PAGEUP:
      if (FScrollAllRow)
        PageScroll(true);
      else
        link.MoveBy(-visible);
      break;
    case SB_PAGEDOWN:
      if (FScrollAllRow)
        PageScroll(false);
      else
        link.MoveBy(visible);
      break;
    case SB_THUMBPOSITION:
      if (TrackPos <= 1) {
        ds->First();
      } else if (TrackPos < FssGridRowInfo.Count() - FTitleOffset) {
        GoToRecordNumber(TrackPos);
        // The sequenced path of GoToRecordNumber returns without setting the top row, so it is
        // worked out here.
        TopRowFromRecordNumber();
      } else {
        ds->Last();
      }
      break;
    case SB_TOP: ds->First(); break;
    case SB_BOTTOM: ds->Last(); break;
    default: break;  // the move happens when the thumb is let go
  }
}

void TssDBGrid::GoToRecordNumber(int N) {
  TDataSet* ds = DataLink().DataSet();
  if (!ds || !ds->Active() || !CanNumber(ds)) return;
  if (ds->IsSequenced()) {
    // Such a dataset goes to a number directly; the rest is for those that can only move relative
    // to the cursor.
    ds->SetRecNo(N);
    return;
  }
  TssGridDataLink& link = DataLink();
  // The aim is to show N in row h, the middle of the window. V = 10 gives h = 4 and L = 9, leaving
  // L - h = 5 rows below it.
  int V = VisibleRowCount(), h = (V - 1) / 2, L = V - 1;
  int count = FssGridRowInfo.Count() - FTitleOffset;
  int old = FRecordNumber, A = link.ActiveRecord();
  FRecordNumber = N;
  // Only the last move raises the dataset's scroll events.
  ScrollEventsMuted muted(*ds);
  auto restore = [&] { muted.Restore(); };
  // Makes DataChanged pass straight to the base class, so FRecordNumber isn't recounted halfway.
  bIsSetRecordNumber = true;
  ds->DisableControls();
  // A failing move leaves the dataset's handlers and controls as they were.
  struct End {
    TssDBGrid& g;
    TDataSet* ds;
    std::function<void()> restore;
    bool armed = true;
    ~End() {
      if (!armed) return;
      restore();
      ds->EnableControls();
      g.bIsSetRecordNumber = false;
      // The number follows the cursor wherever the failed move left it.
      g.FRecordNumber = ds->RecNo();
      g.TopRowFromRecordNumber();
    }
  } end{*this, ds, restore};
  auto relative = [&] {
    if (old < N) {
      // Overshooting brings N to the middle: from record 40 in row 2 to N = 60, a move of 25 puts
      // 65 in the bottom row and one of -5 leaves 60 in row 4.
      if (h <= A || h - A < N - old) {
        ds->MoveBy(N - old + (L - h));
        restore();
        ds->MoveBy(-(L - h));
      } else if (h - A > N - old) {
        // N is too near for that, so the cursor first goes above the window: from 40 in row 0 to N
        // = 42, a move of -2 puts 38 on top and one of 4 brings 42 to row 4.
        ds->MoveBy(N - old - h);
        restore();
        ds->MoveBy(h);
      } else {
        restore();
        ds->MoveBy(N - old);
      }
    } else if (old > N) {
      // The mirror image for going up: N - h is brought to the top row, then the cursor goes h
      // down.
      if (h >= A || A - h < old - N) {
        ds->MoveBy(-(old - N + h));
        restore();
        ds->MoveBy(h);
      } else if (A - h > old - N) {
        ds->MoveBy((N - old) + (L - h));
        restore();
        ds->MoveBy(-(L - h));
      } else {
        restore();
        ds->MoveBy(N - old);
      }
    } else {
      restore();
    }
  };
  if (N <= count / 2) {
    // Starts from the first record if that is nearer than the current one, or if N lies so near
    // the start that it can't be in the middle.
    if (std::abs(N - old) > N - 1 || N <= h + 1) {
      ds->First();
      if (N - 1 < h) {
        restore();
        ds->MoveBy(N - 1);
      } else {
        // N = 30 with V = 10 moves by 34 to record 35 in the bottom row, then by -5 to 30 in row
        // 4.
        ds->MoveBy(V + N - h - 2);
        restore();
        ds->MoveBy(h + 1 - V);
      }
    } else {
      relative();
    }
  } else if (std::abs(N - old) > count - N || N >= count - (L - h)) {
    ds->Last();
    // Fewer than L - h records follow N, so the last window already shows it and one move is
    // enough.
    if (L - h > count - N) {
      restore();
      ds->MoveBy(N - count);
    } else {
      // With 1000 records and N = 970 this moves by -34 to 966 in the top row, then by 4.
      ds->MoveBy(-(count - N + h));
      restore();
      ds->MoveBy(h);
    }
  } else {
    relative();
  }
  // Disarmed first, so the clean-up for a failed move doesn't run on the normal way out.
  end.armed = false;
  restore();
  ds->EnableControls();
  FTopRow = FRecordNumber - link.ActiveRecord() - (1 - FTitleOffset);
  // Cleared only after EnableControls, so a data change raised by that doesn't start a recount
  // either.
  bIsSetRecordNumber = false;
}

void TssDBGrid::PageScroll(bool Up) {
  TssGridDataLink& link = DataLink();
  TDataSet* ds = link.DataSet();
  BeginUpdate();
  struct End {
    TssDBGrid& g;
    ~End() { g.EndUpdate(); }
  } end{*this};
  int A = link.ActiveRecord(), V = VisibleRowCount();
  // Pages overlap by one record. With V = 10 and record 25 in row 4 the window shows 21 to 30: up
  // moves by -13 to 12, giving 12 to 21, and down by 14 to 39, giving 30 to 39. At either end of
  // the dataset the cursor stays on the first or last record.
  link.MoveBy(Up ? 1 - A - V : 2 * V - A - 2);
  // The cursor goes back to its screen row within the buffer window the move left, as setting
  // the link's active record does: quietly, the page's move having raised the scroll events.
  if (!ds->Bof() && !ds->Eof()) {
    ScrollEventsMuted muted(*ds);
    link.MoveBy(A - link.ActiveRecord());
  }
}

void TssDBGrid::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (FScrollAllRow && (Key == VK_PRIOR || Key == VK_NEXT) && !(Shift & ssCtrl)) {
    // The base class isn't reached for these keys, so the event is raised here; a handler that
    // sets Key to 0 stops the paging.
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    if (Key == 0 || !DataLink().Active() || !CanGridAcceptKey(Key, Shift)) return;
    if (Options() & dgMultiSelect) SelectedRows().Clear();
    PageScroll(Key == VK_PRIOR);
    Key = 0;
    return;
  }
  TssVirtualDBGrid::KeyDown(Key, Shift);
}

void TssDBGrid::MouseMove(TShiftState Shift, int X, int Y) {
  // While a column is sized and at most one is visible, the drag is held inside the window: in a
  // client width of 300, X stops at 299.
  if (FGridState == TGridState::gsColSizing && VisibleColumnCount() <= 1 && X >= ClientWidth()) X = ClientWidth() - 1;
  TssVirtualDBGrid::MouseMove(Shift, X, Y);
}

bool TssDBGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool handled = true;
  if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
  // Sent as a message so that, with smooth scrolling, the wheel passes the same focus checks in
  // WndProc as the scroll bar.
  if (DataLink().Active()) Perform(WM_VSCROLL, SB_LINEDOWN);
  return handled;
}

bool TssDBGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool handled = true;
  if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
  if (DataLink().Active()) Perform(WM_VSCROLL, SB_LINEUP);
  return handled;
}

void TssDBGrid::LayoutChanged() {
  TDataSet* ds = DataLink().DataSet();
  if (!ds || !ds->Active()) {
    UpdateOffsets();
    FTopRow = FTitleOffset;
  }
  TssVirtualDBGrid::LayoutChanged();
  // Left out during LinkActive, which calls it itself after counting the rows.
  if (!bIsActiveChanged && FSmoothScroll) UpdateRowHeightFromPens();
}

void TssDBGrid::SetOptions(TDBGridOptions Value) {
  int oldTitle = FTitleOffset;
  TssVirtualDBGrid::SetOptions(Value);
  UpdateOffsets();
  TDataSet* ds = DataLink().DataSet();
  // Showing or hiding the titles shifts the row index of each record by one, while its number
  // stays.
  if (FTitleOffset != oldTitle && ds && ds->Active()) TopRowFromRecordNumber();
}

void TssDBGrid::InternalLayout() {
  TssVirtualDBGrid::InternalLayout();
  // Replaces the estimate made in LinkActive by the height the layout arrived at.
  FDefaultRowHeights = DefaultRowHeight();
}

void TssDBGrid::ColWidthsChanged() {
  if (!FSmoothScroll) return TssVirtualDBGrid::ColWidthsChanged();
  ScopedValue changing(bIsColWidthsChanged, true, false);
  TssVirtualDBGrid::ColWidthsChanged();
  FssGridColInfo.SetCount(std::max(FssGridColInfo.Count(), ColCount()));
  // Names the base class's offset, as this class has an FIndicatorOffset of its own. The loop
  // skips the indicator column.
  for (int i = TssCustomDBGrid::FIndicatorOffset; i < ColCount(); ++i) {
    const TPen* pen = FssGridColInfo.Line(i);
    // Takes the line's extra thickness off again, as LinkActive does: 82 with a pen of 3 is noted
    // as 80.
    FssGridColInfo.At(i)->DefaultWidths = ColWidths(i) - (pen ? pen->Width - 1 : 0);
  }
}

void TssDBGrid::WndProc(TMessage& Message) {
  if (Message.Msg == WM_VSCROLL && FSmoothScroll) {
    if (!Focused() && CanFocus()) SetFocus();
    // If the grid could take the focus but didn't get it, the scroll is dropped.
    if (CanFocus() && !Focused()) return;
    if (!DataLink().Active()) return;
    TScrollInfo info;
    info.fMask = SIF_ALL;
    // The message has only 16 bits for the thumb's position; nTrackPos holds the full number for
    // datasets beyond 65535 records.
    GetScrollInfo(Handle(), SB_VERT, info);
    VScroll(static_cast<int>(Message.WParam & 0xFFFF), info.nTrackPos);
    return;
  }
  TssVirtualDBGrid::WndProc(Message);
}

TGridEditor* TssDBGrid::CreateEditor() {
  if (!FSmoothScroll) return TssVirtualDBGrid::CreateEditor();
  return new TssDBGridInplaceEdit(this);
}

TRect TssDBGrid::EditorRect(int ACol, int ARow) {
  TRect r = CellRect(ACol, ARow);
  if (!FSmoothScroll || r.IsEmpty()) return r;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  if (const TPen* pen = FssGridColInfo.Line(ACol)) {
    // A line thicker than the grid's own takes its space from the cell: W = 1 and w = 3 move the
    // right edge in by 2. For a cell cut off by the window the edge is worked out from the full
    // column width instead.
    int W = info.Horz.EffectiveLineWidth, w = pen->Width;
    if (r.Right - r.Left < ColWidths(ACol) && w >= W)
      r.Right = r.Left + ColWidths(ACol) + W - w;
    else
      r.Right += W - w;
  }
  // Row infos are numbered over all records, so the screen row is shifted by the top row: with
  // titles, screen row 1 and top row 21 give 21.
  if (const TPen* pen = FssGridRowInfo.Line(ARow + FTopRow - FTitleOffset)) {
    int W = info.Vert.EffectiveLineWidth, w = pen->Width;
    if (r.Bottom - r.Top < RowHeights(ARow) && w >= W)
      r.Bottom = r.Top + RowHeights(ARow) + W - w;
    else
      r.Bottom += W - w;
  }
  return r;
}

}  // namespace wz
