/*
 * Holds the attributes of a grid's columns, rows and cells in vectors and reads or writes the
 * record at a cursor the caller sets first. Fonts, pens and cell borders come in as pointers,
 * where null means not set, and are copied. The column alignments raise an error for a cursor
 * outside the list, while the font and line setters ignore it. Moving a column, or a row of cells,
 * carries whole records along and leaves the cursor where it is.
 */
#include "ui/grids/ss_grid_attributes.h"

#include <algorithm>

#include "ui/grids/sparse_lists.h"

namespace wz {

namespace {

template <class T>
void Store(std::optional<T>& Slot, const T* Value) {
  if (Value)
    Slot = *Value;
  else
    Slot.reset();
}

// To is the final place, counted after the removal: in A B C D, 0 to 2 gives B C A D. The item is
// moved because cell records hold unique pointers and cannot be copied.
template <class List>
void MoveItem(List& L, int From, int To) {
  int n = static_cast<int>(L.size());
  if (From == To || From < 0 || To < 0 || From >= n || To >= n) return;
  auto item = std::move(L[From]);
  L.erase(L.begin() + From);
  L.insert(L.begin() + To, std::move(item));
}
}  // namespace

bool SameGridFont(const TFont& A, const TFont& B) {
  return A.Style() == B.Style() && A.Charset() == B.Charset() && A.Color() == B.Color() && A.Height() == B.Height() &&
         A.Name() == B.Name() && A.Pitch() == B.Pitch();
}

bool SameGridPen(const TPen& A, const TPen& B) {
  return A.Style == B.Style && A.Width == B.Width && A.Color == B.Color && A.Mode == B.Mode;
}

// Shrinking drops the records at the end; a cursor left beyond it is invalid until set again.
void TssGridColInfo::SetCount(int Value) { FList.resize(std::max(0, Value)); }

void TssGridColInfo::Check() const {
  if (!Valid()) ListIndexError(Col);
}

TAlignment TssGridColInfo::Alignment() const {
  Check();
  return FList[Col].Alignment;
}

void TssGridColInfo::SetAlignment(TAlignment Value) {
  Check();
  FList[Col].Alignment = Value;
}

TAlignment TssGridColInfo::FixedAlignment() const {
  Check();
  return FList[Col].FixedAlignment;
}

void TssGridColInfo::SetFixedAlignment(TAlignment Value) {
  Check();
  FList[Col].FixedAlignment = Value;
}

void TssGridColInfo::SetFont(const TFont* Value) {
  if (Valid()) Store(FList[Col].Font, Value);
}

void TssGridColInfo::SetLine(const TPen* Value) {
  if (Valid()) Store(FList[Col].Line, Value);
}

void TssGridColInfo::Move(int FromCol, int ToCol) { MoveItem(FList, FromCol, ToCol); }

void TssGridRowInfo::SetFont(const TFont* Value) {
  if (Valid()) Store(FList[Row].Font, Value);
}

void TssGridRowInfo::SetLine(const TPen* Value) {
  if (Valid()) Store(FList[Row].Line, Value);
}

void TssCellLine::SetLine(Side S, const TPen* Value) {
  Store(FSides[S], Value);
  if (OnChange && !(ComponentState() & csLoading)) OnChange(this);
}

void TssCellLine::Assign(const TssCellLine& Source) {
  // Sides absent in Source are cleared here too; OnChange stays as it was.
  for (int s = 0; s < 4; ++s) FSides[s] = Source.FSides[s];
}

bool TssCellLine::isLineSetting() const {
  return std::any_of(std::begin(FSides), std::end(FSides), [](const auto& s) { return s.has_value(); });
}

TssGridCellInfo::TssGridCellInfo(TssCustomGrid* AOwner) : FOwner(AOwner) {
  // Columns come first: rows live inside them, so a row count set on an empty list would be lost.
  SetColCount(5);
  SetRowCount(5);
}

void TssGridCellInfo::SetColCount(int Value) {
  // Read before resizing, because new columns must be as long as the others: Valid checks Row
  // against the first column only.
  int rows = RowCount();
  FList.resize(std::max(0, Value));
  for (auto& column : FList) column.resize(rows);
}

void TssGridCellInfo::SetRowCount(int Value) {
  for (auto& column : FList) column.resize(std::max(0, Value));
}

void TssGridCellInfo::SetFont(const TFont* Value) {
  if (Valid()) Store(At().Font, Value);
}

void TssGridCellInfo::SetLine(std::unique_ptr<TssCellLine> Rec::*Member, const TssCellLine* Value) {
  if (!Valid()) return;
  auto& slot = At().*Member;
  if (!Value) {
    slot.reset();
    return;
  }
  // No component owner, as the slot owns the object. An existing one is refilled in place, so
  // pointers to it stay good.
  if (!slot) slot = std::make_unique<TssCellLine>(nullptr);
  slot->Assign(*Value);
}

bool TssGridCellInfo::isLineSetting() const {
  if (!Valid()) return false;
  if (At().CellInnerLine) return At().CellInnerLine->isLineSetting();
  return At().CellOuterLine && At().CellOuterLine->isLineSetting();
}

void TssGridCellInfo::MoveCol(int FromCol, int ToCol) { MoveItem(FList, FromCol, ToCol); }

void TssGridCellInfo::MoveRow(int FromRow, int ToRow) {
  for (auto& column : FList) MoveItem(column, FromRow, ToRow);
}

// The reference holds only until rows or columns are resized or moved.
TssGridCellInfo::Rec& TssGridCellInfo::Record() {
  if (!Valid()) ListIndexError(Row);
  return At();
}

}  // namespace wz
