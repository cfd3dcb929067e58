/*
 * Connects the data grid to its dataset: it maps data columns to fields, hands dataset events to
 * the grid and keeps the selected rows as bookmarks. The grid's layout builds the map with
 * AddMapping or DefaultFields, and Fields checks each lookup against the dataset again. Modified
 * marks typed text as pending, and UpdateData writes it to the field. The bookmark list stays
 * sorted by the dataset's own comparison, which the binary search in Find needs, so a bookmark may
 * be inserted only at the index Find gave.
 */
#include "ui/grids/data/ss_grid_data_link.h"

#include <algorithm>

#include "platform/data/database_error.h"
#include "platform/rtl/scoped_value.h"
#include "ui/grids/data/ss_vir_db_grid.h"

namespace wz {

bool TssGridDataLink::AddMapping(const String& FieldName) {
  TField* field = Active() ? DataSet()->FindField(FieldName) : nullptr;
  // A missing field still takes a place, as -1; leaving it out would shift the columns after it
  // onto the wrong fields.
  FFieldMap.push_back(field ? field->Index() : -1);
  return field != nullptr;
}

void TssGridDataLink::ClearMapping() { FFieldMap.clear(); }

void TssGridDataLink::DefaultFields() {
  ClearMapping();
  if (!Active()) return;
  TFields& fields = DataSet()->Fields();
  for (int i = 0; i < fields.Count(); ++i)
    if (fields[i]->Visible()) FFieldMap.push_back(i);
}

TField* TssGridDataLink::Fields(int DataCol) const {
  if (!Active() || DataCol < 0 || DataCol >= FieldCount() || FFieldMap[DataCol] < 0) return nullptr;
  TFields& fields = DataSet()->Fields();
  return FFieldMap[DataCol] < fields.Count() ? fields[FFieldMap[DataCol]] : nullptr;
}

void TssGridDataLink::Reset() {
  if (FModified) RecordChanged(nullptr);
  FModified = false;
}

void TssGridDataLink::ActiveChanged() {
  if (Active() && DataSet()->IsUnidirectional())
    throw EDatabaseError(u"指定の操作は単方向データセットでは許されません");
  FGrid.LinkActive(Active());
  FModified = false;
}

void TssGridDataLink::DataSetChanged() {
  FGrid.DataChanged();
  FModified = false;
}

void TssGridDataLink::DataSetScrolled(int Distance) { FGrid.Scroll(Distance); }

// Setting the caller's pointer to null reports that this grid took the focus request; without a
// matching visible column it stays as it was.
void TssGridDataLink::FocusControl(TField** Field) {
  if (!Field || !*Field) return;
  for (int i = 0; i < FGrid.VisibleColumnCount(); ++i)
    if (FGrid.VisibleColumn(i)->Field() == *Field) {
      FGrid.SetSelectedIndex(i);
      if (FGrid.CanFocus()) FGrid.SetFocus();
      *Field = nullptr;
      return;
    }
}

void TssGridDataLink::EditingChanged() { FGrid.EditingChanged(); }

void TssGridDataLink::LayoutChanged() {
  ScopedValue fromDataset(FGrid.FLayoutFromDataset, true, false);
  FGrid.LayoutChanged();
}

void TssGridDataLink::RecordChanged(TField* Field) {
  // A change to another field while the editor holds text posts the text first.
  if (Field && FModified && !FInUpdateData && Field != FGrid.SelectedField()) UpdateData();
  FGrid.RecordChanged(Field);
  FModified = false;
}

void TssGridDataLink::UpdateData() {
  if (!FModified || FInUpdateData) return;
  // Writing the field's text can come back as RecordChanged, and the flag keeps that from starting
  // a second write. If the write throws, FModified stays set and the text remains pending.
  ScopedValue updating(FInUpdateData, true);
  // Written even when the text is back to the field's: the user typed it.
  FGrid.UpdateData();
  FModified = false;
}

void TssBookmarkList::LinkActive(bool Value) {
  if (!Value && FLinkActive) Clear();
  FLinkActive = Value;
}

TDataSet* TssBookmarkList::DataSet() const { return FGrid.DataLink().DataSet(); }

void TssBookmarkList::Clear() {
  if (FList.empty()) return;
  FList.clear();
  FGrid.Invalidate();
}

bool TssBookmarkList::Find(const TBookmark& Item, int& Index) const {
  TDataSet* ds = DataSet();
  int lo = 0, hi = Count() - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = ds->CompareBookmarks(FList[mid], Item);
    if (c == 0) {
      Index = mid;
      return true;
    }
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  // On a miss this is the place to insert: looking for 4 among 1, 3, 5 tries 3, then 5, and ends
  // with index 2.
  Index = lo;
  return false;
}

int TssBookmarkList::IndexOf(const TBookmark& Item) const {
  int index = -1;
  return Find(Item, index) ? index : -1;
}

bool TssBookmarkList::Refresh() {
  TDataSet* ds = DataSet();
  size_t before = FList.size();
  std::erase_if(FList, [ds](const TBookmark& b) { return !ds->BookmarkValid(b); });
  if (FList.size() != before) FGrid.Invalidate();
  return FList.size() != before;
}

bool TssBookmarkList::CurrentRowSelected() const {
  if (FList.empty() || !FGrid.DataLink().Active()) return false;
  int index = 0;
  return Find(DataSet()->GetBookmark(), index);
}

void TssBookmarkList::SetCurrentRowSelected(bool Value) {
  if (!FGrid.DataLink().Active()) return;
  TBookmark current = DataSet()->GetBookmark();
  if (current.empty()) return;
  int index = 0;
  bool found = Find(current, index);
  if (found == Value) return;
  if (Value)
    FList.insert(FList.begin() + index, current);
  else
    FList.erase(FList.begin() + index);
  FGrid.Invalidate();
}

void TssBookmarkList::Delete() {
  TDataSet* ds = DataSet();
  ds->DisableControls();
  struct Enable {
    TDataSet* ds;
    ~Enable() { ds->EnableControls(); }
  } enable{ds};
  // Each bookmark leaves the list only after its record is deleted, so when a delete throws, that
  // bookmark and the ones before it remain selected.
  while (!FList.empty()) {
    if (ds->BookmarkValid(FList.back())) {
      ds->GotoBookmark(FList.back());
      ds->Delete();
    }
    FList.pop_back();
  }
}

}  // namespace wz
