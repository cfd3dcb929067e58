#pragma once
#include <vector>

#include "platform/data/data_source.h"

namespace wz {

class TssCustomDBGrid;

// The data grid's link: which dataset field each data column shows, and the dataset's events
// handed to the grid.
class TssGridDataLink : public TDataLink {
  WZ_CLASS(TssGridDataLink, TDataLink)
public:
  explicit TssGridDataLink(TssCustomDBGrid& Grid) : FGrid(Grid) {}

  // Maps the next data column to the field; false when the dataset has no such field.
  bool AddMapping(const String& FieldName);
  void ClearMapping();
  // One data column per visible field of the dataset.
  void DefaultFields();
  // The field of a data column, or nullptr.
  TField* Fields(int DataCol) const;
  int FieldCount() const { return static_cast<int>(FFieldMap.size()); }
  // The grid's editor changed the current field's text: it is written at the next post.
  void Modified() { FModified = true; }
  bool IsModified() const { return FModified; }
  // Drops a pending change.
  void Reset();
  virtual bool IsAggRow(int /*Value*/) { return false; }

protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void DataSetScrolled(int Distance) override;
  void FocusControl(TField** Field) override;
  void EditingChanged() override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void UpdateData() override;

private:
  TssCustomDBGrid& FGrid;
  std::vector<int> FFieldMap;  // dataset field index per data column, -1 for none
  bool FModified = false;
  bool FInUpdateData = false;
};

// The selected rows of a multi-select grid, as bookmarks in dataset order.
class TssBookmarkList {
public:
  explicit TssBookmarkList(TssCustomDBGrid& Grid) : FGrid(Grid) {}
  void Clear();
  // Deletes every selected record from the dataset.
  void Delete();
  bool Find(const TBookmark& Item, int& Index) const;
  int IndexOf(const TBookmark& Item) const;
  // Drops bookmarks that no longer name a record.
  bool Refresh();
  const TBookmark& Items(int Index) const { return FList.at(Index); }
  int Count() const { return static_cast<int>(FList.size()); }
  bool CurrentRowSelected() const;
  void SetCurrentRowSelected(bool Value);
  void LinkActive(bool Value);

private:
  TDataSet* DataSet() const;
  TssCustomDBGrid& FGrid;
  std::vector<TBookmark> FList;
  bool FLinkActive = false;
};

}  // namespace wz
