/*
 * Keeps the data sources of a dataset informed and slides the buffer window over its records. A
 * derived dataset changes its own data first and then calls CursorMoved, DataChanged or a sibling,
 * which refits the window before sending the event, so listeners see the new position. A separate
 * read index lets fields show another record without moving the cursor; moves and changes of state
 * or rows reset it.
 */
#include "platform/data/data_set.h"

#include <algorithm>
#include <mutex>

#include "platform/data/data_source.h"
#include "platform/vcl/properties.h"

namespace wz {

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() {
  // The derived dataset is gone already: the sources must not ask it anything.
  std::vector<TDataSource*> sources;
  sources.swap(FDataSources);
  for (TDataSource* s : sources) {
    // Unlinked before UpdateState, so the source finds no dataset to query.
    s->FDataSet = nullptr;
    s->UpdateState();
  }
}

void TDataSet::AddDataSource(TDataSource* Source) {
  FDataSources.push_back(Source);
  UpdateBufferCount();
}

void TDataSet::RemoveDataSource(TDataSource* Source) {
  std::erase(FDataSources, Source);
  UpdateBufferCount();
}

void TDataSet::CheckBrowseMode() {
  if (!Active()) return;
  // Goes first because a control may hand over its edits here; the state is read only afterwards,
  // so an edit begun by the event is posted too.
  DataEvent(deCheckBrowseMode);
  if (State() == dsEdit || State() == dsInsert) Post();
}

void TDataSet::UpdateRecord() { DataEvent(deUpdateRecord); }

void TDataSet::SetOnFilterRecord(std::function<void(TDataSet*, bool&)> handler) {
  FOnFilterRecord = std::move(handler);
  ++FFilterRecordVersion;
}

void TDataSet::DisableControls() {
  // Only the outermost call notes the state; nested ones would overwrite it with a later one.
  if (FDisableCount++ == 0) {
    FDisableState = State();
    FPendingChange = false;
  }
}

void TDataSet::EnableControls() {
  // A surplus call is ignored, and inner calls of a nested pair only count down.
  if (FDisableCount == 0 || --FDisableCount > 0) return;
  if (State() != FDisableState) DataEvent(deUpdateState);
  if (State() != dsInactive && FPendingChange) DataEvent(deDataSetChange);
  FPendingChange = false;
}

void TDataSet::DataEvent(TDataEvent Event, intptr_t Info) {
  if (FDisableCount > 0) {
    FPendingChange = true;
    return;
  }
  std::vector<TDataSource*> sources = FDataSources;  // a handler may unlink a source
  for (TDataSource* s : sources)
    if (std::find(FDataSources.begin(), FDataSources.end(), s) != FDataSources.end()) s->DataEvent(Event, Info);
}

int TDataSet::BufferRecordCount() const {
  if (!Active()) return 0;
  // With 5 records, the window starting at 3 and room for 10, the answer is 2.
  return std::clamp(BufferIndexCount() - FBufferFirst, 0, FBufferCount);
}

int TDataSet::ActiveRecord() const {
  // May lie outside the window, since SetReadRecord takes any record and does not slide it.
  if (FReadIndex >= 0) return FReadIndex - FBufferFirst;
  int cur = CursorIndex();
  return cur < 0 ? 0 : cur - FBufferFirst;
}

void TDataSet::SetActiveRecord(int bufferRow) {
  int index = FBufferFirst + bufferRow;
  // The cursor's own row is stored as -1, so reading follows the cursor again.
  FReadIndex = index == CursorIndex() ? -1 : index;
}

void TDataSet::UpdateBufferCount() {
  // At least one buffer remains even when no link is attached.
  int count = 1;
  for (TDataSource* s : FDataSources)
    for (TDataLink* l : s->FLinks) count = std::max(count, l->BufferCount());
  FBufferCount = count;
  FitWindow(WindowMove::Keep);
}

// Picks a wished start for the move, then corrects it. With 20 records, 5 buffers, start 0 and the
// cursor at 7, Follow wishes 0, the clamp to 3..7 gives 3, the cursor lands on row 4 and the
// answer is 3.
int TDataSet::FitWindow(WindowMove how) {
  int old = FBufferFirst;
  int cur = Active() ? CursorIndex() : -1;
  if (cur < 0) {
    FBufferFirst = FActiveRow = 0;
    return -old;
  }
  int first = FBufferFirst;
  switch (how) {
    // When the window shrinks from 10 to 5, a cursor on row 7 moves to row 4, the last one left.
    case WindowMove::Keep: first = cur - std::min(FActiveRow, FBufferCount - 1); break;
    case WindowMove::Top: first = cur; break;
    case WindowMove::Bottom: first = cur - FBufferCount + 1; break;
    case WindowMove::Center: first = cur - (FBufferCount - 1) / 2; break;
    case WindowMove::Follow: break;
  }
  // Top with 8 records, 5 buffers and the cursor at 6 wishes 6, but the next step pulls it back to
  // 3 to fill the window; the cursor stays inside.
  first = std::clamp(first, cur - FBufferCount + 1, cur);
  // No empty buffer rows at the bottom while records above are out of the window.
  first = std::max(0, std::min(first, BufferIndexCount() - FBufferCount));
  FBufferFirst = first;
  FActiveRow = cur - first;
  return first - old;
}

void TDataSet::DoBeforeScroll() {
  if (BeforeScroll) BeforeScroll(this);
}

void TDataSet::CursorMoved(TCursorMove how) {
  // An index set before the move would make the fields show a record other than the cursor's.
  FReadIndex = -1;
  switch (how) {
    case cmBy:
      FitWindow(WindowMove::Follow);
      DataEvent(deDataSetScroll);
      break;
    case cmFirst:
      FitWindow(WindowMove::Top);
      DataEvent(deDataSetChange);
      break;
    case cmLast:
      FitWindow(WindowMove::Bottom);
      DataEvent(deDataSetChange);
      break;
    case cmJump:
      FitWindow(WindowMove::Center);
      DataEvent(deDataSetChange);
      break;
  }
  // Called even while controls are disabled, as only DataEvent is held back.
  if (AfterScroll) AfterScroll(this);
}

void TDataSet::Opened() {
  FReadIndex = -1;
  FBufferFirst = FActiveRow = 0;
  FitWindow(WindowMove::Top);
  DataEvent(deUpdateState);
}

void TDataSet::Closed() {
  FReadIndex = -1;
  FBufferFirst = FActiveRow = 0;
  DataEvent(deUpdateState);
}

void TDataSet::StateChanged() {
  FReadIndex = -1;
  DataEvent(deUpdateState);
}

void TDataSet::DataChanged(bool toBottom) {
  FReadIndex = -1;
  FitWindow(toBottom ? WindowMove::Bottom : WindowMove::Keep);
  DataEvent(deDataSetChange);
}

void TDataSet::RecordChanged(TField* Field) { DataEvent(deRecordChange, reinterpret_cast<intptr_t>(Field)); }

void TDataSet::FieldChanged(TField* Field) { DataEvent(deFieldChange, reinterpret_cast<intptr_t>(Field)); }

namespace {

// Must keep the order of TFDFetchMode, because positions in this list are cast to that enum.
const std::vector<const char16_t*> kFetchModeNames = {u"fmManual", u"fmOnDemand", u"fmAll", u"fmExactRecsMax"};

void RegisterDataSetProperties() {
  TPropInfo mode;
  mode.Name = u"FetchOptions.Mode";
  mode.Set = [](TObject* o, const TPropValue& v, const std::any&) {
    static_cast<TFDDataSet*>(o)->FetchOptions().Mode = static_cast<TFDFetchMode>(EnumValue(kFetchModeNames, v.Text));
  };
  mode.Get = [](const TObject* o) {
    return TPropValue::OfIdent(EnumName(kFetchModeNames, static_cast<const TFDDataSet*>(o)->FetchOptions().Mode));
  };
  RegisterProperty(TFDDataSet::StaticClass(), std::move(mode));
}

}  // namespace

TFDDataSet::TFDDataSet(TComponent* AOwner) : TDataSet(AOwner) {
  // The property belongs to the class, so the first dataset built registers it for all later ones,
  // even when several threads build at once.
  static std::once_flag registered;
  std::call_once(registered, RegisterDataSetProperties);
}

}  // namespace wz
