/*
 * Carries state and events from a dataset through a source to its links, and registers the source
 * class with its properties. A source caches the dataset's state in FState, and UpdateState tells
 * the links only when that value changes, so a disabled source looks the same to them as a closed
 * dataset. Other events pass through DataEvent to the links first and then to the source's own
 * handlers. Each link derives its active and editing flags from the source and keeps a window of
 * rows inside the dataset's buffer, which FitWindow realigns before the change handlers run.
 */
#include "platform/data/data_source.h"

#include <algorithm>

#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"
#include "platform/rtl/scoped_value.h"

namespace wz {

namespace {

const bool kRegistered = [] {
  RegisterStandardClasses();
  TPropRegistrar<TDataSource> p;
  // A component that is not a dataset becomes null in the cast, which disconnects the source.
  p.Component(
      u"DataSet", [](TDataSource* s, TComponent* c) { s->SetDataSet(dynamic_cast<TDataSet*>(c)); },
      [](const TDataSource* s) { return s->DataSet(); });
  p.Bool(
      u"Enabled", [](TDataSource* s, bool v) { s->SetEnabled(v); }, [](const TDataSource* s) { return s->Enabled(); });
  p.Bool(
      u"AutoEdit", [](TDataSource* s, bool v) { s->SetAutoEdit(v); },
      [](const TDataSource* s) { return s->AutoEdit(); });
  p.Defaults({{u"Enabled", PropBool(true)}, {u"AutoEdit", PropBool(true)}});
  p.Event(u"OnDataChange", &TDataSource::OnDataChange);
  p.Event(u"OnStateChange", &TDataSource::OnStateChange);
  p.Event(u"OnUpdateData", &TDataSource::OnUpdateData);
  RegisterClass(TDataSource::StaticClass(), [](TComponent* o) { return new TDataSource(o); });
  return true;
}();

}  // namespace

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) { (void)kRegistered; }

TDataSource::~TDataSource() {
  // Disconnecting comes first, while the links are still listed, so they hear of the change to
  // inactive. Clearing their back pointers afterwards keeps a link that outlives the source from
  // calling RemoveLink on freed memory.
  SetDataSet(nullptr);
  std::vector<TDataLink*> links;
  links.swap(FLinks);
  for (TDataLink* l : links) l->FDataSource = nullptr;
}

void TDataSource::SetDataSet(TDataSet* ADataSet) {
  if (ADataSet == FDataSet) return;
  if (FDataSet) FDataSet->RemoveDataSource(this);
  FDataSet = ADataSet;
  if (FDataSet) {
    FDataSet->AddDataSource(this);
    FreeNotification(FDataSet);
  }
  UpdateState();
}

void TDataSource::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  UpdateState();
}

TDataSetState TDataSource::State() const { return FState; }

void TDataSource::Edit() {
  // FDataSet needs no null check, because FState is dsBrowse only while a dataset is set.
  if (FAutoEdit && FState == dsBrowse) FDataSet->Edit();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FDataSet) SetDataSet(nullptr);
}

void TDataSource::AddLink(TDataLink* Link) {
  FLinks.push_back(Link);
  if (FDataSet) FDataSet->UpdateBufferCount();
}

void TDataSource::RemoveLink(TDataLink* Link) {
  std::erase(FLinks, Link);
  if (FDataSet) FDataSet->UpdateBufferCount();
}

void TDataSource::UpdateState() {
  TDataSetState state = FDataSet && FEnabled ? FDataSet->State() : dsInactive;
  if (state == FState) return;
  // Taken before FState is overwritten; as the states differ here, an inactive old state means the
  // source has just become active, and OnDataChange then fires once with no field.
  bool opened = FState == dsInactive;
  FState = state;
  NotifyLinks(deUpdateState, 0);
  if (OnStateChange) OnStateChange(this);
  if (opened && OnDataChange) OnDataChange(this, nullptr);
}

void TDataSource::NotifyLinks(TDataEvent Event, intptr_t Info) {
  // The copy keeps the iteration valid, and the search in FLinks skips links removed by an earlier
  // handler.
  std::vector<TDataLink*> links = FLinks;  // a handler may unlink
  for (TDataLink* l : links)
    if (std::find(FLinks.begin(), FLinks.end(), l) != FLinks.end()) l->DataEvent(Event, Info);
}

void TDataSource::DataEvent(TDataEvent Event, intptr_t Info) {
  if (Event == deUpdateState) return UpdateState();
  if (FState == dsInactive) return;
  NotifyLinks(Event, Info);
  switch (Event) {
    case deFieldChange:
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
      // Info is read as a field pointer for deFieldChange alone; the other events report null.
      if (OnDataChange) OnDataChange(this, Event == deFieldChange ? reinterpret_cast<TField*>(Info) : nullptr);
      break;
    case deUpdateRecord:
      if (OnUpdateData) OnUpdateData(this);
      break;
    default: break;
  }
}

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() {
  if (FDataSource) FDataSource->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* ADataSource) {
  if (ADataSource == FDataSource) return;
  if (FDataSource) FDataSource->RemoveLink(this);
  FDataSource = ADataSource;
  if (FDataSource) FDataSource->AddLink(this);
  UpdateState();
}

TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

void TDataLink::SetReadOnly(bool v) {
  if (v == FReadOnly) return;
  FReadOnly = v;
  UpdateState();
}

void TDataLink::SetBufferCount(int v) {
  v = std::max(1, v);
  if (v == FBufferCount) return;
  FBufferCount = v;
  // The dataset is told first because FitWindow reads its buffer bounds.
  if (TDataSet* ds = DataSet()) ds->UpdateBufferCount();
  if (FActive) FitWindow();
}

int TDataLink::RecordCount() const {
  if (!FActive) return 0;
  // With 12 records buffered, a first index of 10 and room for 5 rows, the link has 2 records.
  return std::clamp(DataSet()->BufferIndexCount() - FFirstIndex, 0, FBufferCount);
}

int TDataLink::ActiveRecord() const {
  if (!FActive) return 0;
  TDataSet* ds = DataSet();
  // Converts between the dataset's row numbering and this link's: dataset row 5 with FBufferFirst
  // 10 and FFirstIndex 12 is link row 3, and SetActiveRecord turns 3 back into 5.
  return ds->ActiveRecord() + ds->FBufferFirst - FFirstIndex;
}

void TDataLink::SetActiveRecord(int v) {
  if (!FActive) return;
  TDataSet* ds = DataSet();
  ds->SetActiveRecord(v + FFirstIndex - ds->FBufferFirst);
}

bool TDataLink::Bof() const { return FActive && DataSet()->Bof(); }
bool TDataLink::Eof() const { return FActive && DataSet()->Eof(); }

int TDataLink::MoveBy(int distance) { return FActive ? DataSet()->MoveBy(distance) : 0; }

bool TDataLink::Edit() {
  if (!FReadOnly && FDataSource) FDataSource->Edit();
  // FEditing changes only through UpdateState, so the answer is true only if the edit state has
  // reached this link.
  return FEditing;
}

void TDataLink::UpdateRecord() {
  // While this is set, DataEvent drops field and record changes, so the control's own write does
  // not reload it halfway.
  ScopedValue updating(FUpdating, true, false);
  UpdateData();
}

int TDataLink::FitWindow() {
  TDataSet* ds = DataSet();
  int old = FFirstIndex;
  int cur = ds && ds->Active() ? ds->CursorIndex() : -1;
  if (cur < 0) {
    FFirstIndex = 0;
    return -old;
  }
  // Inside the dataset's window, holding the cursor, moved as little as that allows.
  int first = std::clamp(FFirstIndex, cur - FBufferCount + 1, cur);
  // For a first index of 0, 5 rows and the cursor at 12, first is 8; a dataset window of 10
  // records from 5 allows 5 to 10, so 8 stands. The max keeps hi from falling below lo, which
  // std::clamp requires, when the dataset buffers fewer records than this link shows.
  int lo = ds->FBufferFirst, hi = std::max(lo, ds->FBufferFirst + ds->FBufferCount - FBufferCount);
  FFirstIndex = std::clamp(first, lo, hi);
  return FFirstIndex - old;
}

void TDataLink::DataEvent(TDataEvent Event, intptr_t Info) {
  switch (Event) {
    case deUpdateState: UpdateState(); break;
    case deFieldChange:
    case deRecordChange:
      if (FActive && !FUpdating) RecordChanged(reinterpret_cast<TField*>(Info));
      break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange: {
      if (!FActive) break;
      int distance = FitWindow();
      if (Event == deDataSetScroll)
        DataSetScrolled(distance);
      else if (Event == deLayoutChange)
        LayoutChanged();
      else
        DataSetChanged();
      break;
    }
    case deUpdateRecord:
      if (FActive) UpdateRecord();
      break;
    case deCheckBrowseMode:
      if (FActive) CheckBrowseMode();
      break;
    case deFocusControl:
      if (FActive) FocusControl(reinterpret_cast<TField**>(Info));
      break;
  }
}

void TDataLink::UpdateState() {
  TDataSetState state = FDataSource ? FDataSource->State() : dsInactive;
  // Activity is settled before editing, so on closing, ActiveChanged runs while FEditing still has
  // its old value.
  SetActive(state != dsInactive);
  SetEditing((state == dsEdit || state == dsInsert || state == dsSetKey) && !FReadOnly);
}

void TDataLink::SetActive(bool v) {
  if (v == FActive) return;
  FActive = v;
  if (v) {
    FFirstIndex = DataSet()->FBufferFirst;
    FitWindow();
  } else {
    FFirstIndex = 0;
  }
  // Called last, so the handler already sees the fitted window, or a first index of 0 after
  // closing.
  ActiveChanged();
}

void TDataLink::SetEditing(bool v) {
  if (v == FEditing) return;
  FEditing = v;
  EditingChanged();
}

}  // namespace wz
