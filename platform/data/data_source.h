#pragma once
#include <functional>
#include <vector>

#include "platform/data/data_set.h"
#include "platform/vcl/component.h"

namespace wz {

class TDataLink;

using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

// Connects data-aware controls (through their links) to one dataset and passes its events on.
class TDataSource : public TComponent {
  WZ_CLASS(TDataSource, TComponent)
public:
  explicit TDataSource(TComponent* AOwner = nullptr);
  ~TDataSource() override;

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* ADataSet);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool v) { FAutoEdit = v; }
  // dsInactive without an active dataset or while disabled.
  TDataSetState State() const;
  // Puts the dataset into edit state when AutoEdit allows and it browses.
  void Edit();

  TDataChangeEvent OnDataChange;
  TNotifyEvent OnStateChange;
  TNotifyEvent OnUpdateData;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TDataSet;
  friend class TDataLink;
  void DataEvent(TDataEvent Event, intptr_t Info);
  void NotifyLinks(TDataEvent Event, intptr_t Info);
  void AddLink(TDataLink* Link);
  void RemoveLink(TDataLink* Link);
  void UpdateState();

  TDataSet* FDataSet = nullptr;
  std::vector<TDataLink*> FLinks;
  bool FEnabled = true;
  bool FAutoEdit = true;
  TDataSetState FState = dsInactive;
};

// A control's view of a data source: a window of BufferCount records starting where the control
// shows its first row, the record the control works on (ActiveRecord), and the dataset's events
// turned into calls of the overridable handlers.
class TDataLink : public TObject {
  WZ_CLASS(TDataLink, TObject)
public:
  TDataLink();
  ~TDataLink() override;
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* ADataSource);
  TDataSet* DataSet() const;
  // The source has an active dataset.
  bool Active() const { return FActive; }
  // The dataset is in edit or insert state.
  bool Editing() const { return FEditing; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v);

  int BufferCount() const { return FBufferCount; }
  void SetBufferCount(int v);
  // Records in this link's window.
  int RecordCount() const;
  // The buffer row of the current record; setting it makes the fields show that row's record
  // (for drawing) until it is set back.
  int ActiveRecord() const;
  void SetActiveRecord(int v);
  bool Bof() const;
  bool Eof() const;
  int MoveBy(int distance);

  // Puts the dataset into edit state through the source (AutoEdit); answers Editing.
  bool Edit();
  // Writes the control's pending edit (UpdateData), once even when called again meanwhile.
  void UpdateRecord();

protected:
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled(int /*Distance*/) { DataSetChanged(); }
  virtual void FocusControl(TField** /*Field*/) {}
  virtual void EditingChanged() {}
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField* /*Field*/) {}
  virtual void UpdateData() {}

private:
  friend class TDataSource;
  void DataEvent(TDataEvent Event, intptr_t Info);
  void UpdateState();
  void SetActive(bool v);
  void SetEditing(bool v);
  // Slides this link's window to follow the dataset's; answers how far it moved.
  int FitWindow();

  TDataSource* FDataSource = nullptr;
  int FFirstIndex = 0;  // record index at this link's first buffer row
  int FBufferCount = 1;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FUpdating = false;  // inside UpdateRecord
};

}  // namespace wz
