#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/data/field.h"
#include "platform/rtl/string.h"
#include "platform/vcl/component.h"

namespace wz {

class TDataSource;

// The order matters: callers test "insert or a later state" with >= dsInsert.
enum TDataSetState {
  dsInactive,
  dsBrowse,
  dsEdit,
  dsInsert,
  dsSetKey,
  dsCalcFields,
  dsFilter,
  dsNewValue,
  dsOldValue,
  dsCurValue,
  dsBlockRead,
  dsInternalCalc,
  dsOpening
};

// What a dataset tells its data sources and links.
enum TDataEvent {
  deFieldChange,      // info: the TField*
  deRecordChange,     // info: the TField* or nullptr
  deDataSetChange,    // rows changed: post, cancel, delete, open, EnableControls
  deDataSetScroll,    // the cursor moved
  deLayoutChange,     // the fields changed
  deUpdateRecord,     // a post begins: controls write their pending edits
  deUpdateState,      // State changed
  deCheckBrowseMode,  // before a move: controls post their pending edits
  deFocusControl,     // info: the TField** to focus
};

using TBookmark = std::vector<uint8_t>;
using TDataSetNotifyEvent = std::function<void(class TDataSet* DataSet)>;

// The framework base of every dataset: its state, the data sources that watch it, and the window
// of record buffers that those sources' links look through. Every record is kept by the derived
// dataset; a buffer here is an index into its records, so the window costs nothing to move.
//
// The window holds BufferCount records (the most any link asks for) and always contains the
// cursor. Moving the cursor out of it slides it just far enough; First puts the window at the top,
// Last at the bottom, and a data change keeps the cursor on the same buffer row where it can.
class TDataSet : public TComponent {
  WZ_CLASS(TDataSet, TComponent)
public:
  explicit TDataSet(TComponent* AOwner = nullptr);
  ~TDataSet() override;

  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual bool Active() const = 0;
  virtual void SetActive(bool v) = 0;
  virtual TDataSetState State() const = 0;

  virtual void First() = 0;
  virtual void Last() = 0;
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // Moves the cursor; answers how far it went.
  virtual int MoveBy(int distance) = 0;
  virtual bool Bof() const = 0;
  virtual bool Eof() const = 0;
  // 1-based; -1 when the dataset cannot number its records (and while inserting).
  virtual int RecNo() const = 0;
  virtual void SetRecNo(int recNo) = 0;
  // -1 when the count is not known.
  virtual int RecordCount() const = 0;
  virtual bool IsEmpty() const = 0;
  // True when RecNo and RecordCount are exact, so a record can be reached by its number.
  virtual bool IsSequenced() const { return true; }
  // False for a dataset that can only move forward.
  virtual bool IsUnidirectional() const { return false; }

  virtual TBookmark GetBookmark() const = 0;
  virtual void GotoBookmark(const TBookmark& bookmark) = 0;
  void FreeBookmark(TBookmark& bookmark) { bookmark.clear(); }
  virtual bool BookmarkValid(const TBookmark& bookmark) const = 0;
  // <0, 0, >0 as a comes before, is, or comes after b in the dataset's order.
  virtual int CompareBookmarks(const TBookmark& a, const TBookmark& b) const = 0;

  virtual TFields& Fields() = 0;
  virtual int FieldCount() const = 0;
  virtual TField* FindField(const String& name) const = 0;
  virtual TField* FieldByName(const String& name) const = 0;

  virtual bool CanModify() const = 0;
  virtual void Edit() = 0;
  virtual void Append() = 0;
  virtual void Insert() = 0;
  virtual void Delete() = 0;
  virtual void Post() = 0;
  virtual void Cancel() = 0;
  // Posts a pending edit or insert.
  void CheckBrowseMode();
  // Tells the links to write their pending edits into the fields (the first step of a post).
  void UpdateRecord();

  bool Filtered() const { return FFiltered; }
  void SetFiltered(bool v) { FFiltered = v; }
  const String& Filter() const { return FFilter; }
  void SetFilter(const String& v) { FFilter = v; }
  // Handlers cannot be compared, so each assignment gets a new number: a watcher that remembers
  // the number sees whether the handler was replaced.
  const std::function<void(TDataSet*, bool& Accept)>& OnFilterRecord() const { return FOnFilterRecord; }
  void SetOnFilterRecord(std::function<void(TDataSet*, bool& Accept)> handler);
  unsigned FilterRecordVersion() const { return FFilterRecordVersion; }

  TDataSetNotifyEvent BeforeScroll;
  TDataSetNotifyEvent AfterScroll;

  // While disabled (counted), no events reach the data sources; the last EnableControls tells them
  // of a state change and then of a data change when anything happened meanwhile.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  // Sends the event to every data source (nothing while controls are disabled).
  void DataEvent(TDataEvent Event, intptr_t Info = 0);

  // The buffer window: its first record (0-based index over the dataset's records, the row being
  // inserted included), its size, and the buffer row of the cursor.
  int BufferFirst() const { return FBufferFirst; }
  int BufferCount() const { return FBufferCount; }
  // Records in the window (fewer than BufferCount near the end of a short dataset).
  int BufferRecordCount() const;
  int ActiveRecord() const;
  // Fields read the record at this buffer row until it is set back (the links' ActiveRecord).
  void SetActiveRecord(int bufferRow);
  // Fields read record Index (0-based over the records the window sees; -1 the cursor's) until it
  // is set back, without the cursor moving or the data sources being told.
  int ReadableRecordCount() const { return Active() ? BufferIndexCount() : 0; }
  int ReadRecord() const { return FReadIndex; }
  void SetReadRecord(int Index) { FReadIndex = Index == CursorIndex() ? -1 : Index; }

protected:
  // The derived dataset's records as the window sees them: how many there are (with the row being
  // inserted) and the index of the cursor's (-1 when there is none).
  virtual int BufferIndexCount() const = 0;
  virtual int CursorIndex() const = 0;
  // The record the fields show: -1 is the cursor's; else an index as for CursorIndex.
  int ReadIndex() const { return FReadIndex; }

  // To be called by the derived dataset after it did what the name says.
  enum TCursorMove {
    cmBy,     // a relative move: the window follows the cursor
    cmFirst,  // the window goes to the top
    cmLast,   // the window goes to the bottom
    cmJump    // to a record found elsewhere: the window centres it
  };
  void DoBeforeScroll();  // before the cursor moves
  void CursorMoved(TCursorMove how);
  void Opened();
  void Closed();
  void StateChanged();
  // Records were added, removed or changed; the cursor keeps its buffer row (or, for a record
  // appended at the end, goes to the bottom one).
  void DataChanged(bool toBottom = false);
  void RecordChanged(TField* Field);
  void FieldChanged(TField* Field);

private:
  friend class TDataSource;
  friend class TDataLink;
  void AddDataSource(TDataSource* Source);
  void RemoveDataSource(TDataSource* Source);
  // Recomputes BufferCount from the links and slides the window to hold the cursor.
  void UpdateBufferCount();
  enum class WindowMove { Keep, Follow, Top, Bottom, Center };
  // Slides the window to contain the cursor and to be as full as the records allow; answers the
  // distance it moved.
  int FitWindow(WindowMove how);

  std::vector<TDataSource*> FDataSources;
  int FBufferFirst = 0;
  int FBufferCount = 1;
  int FActiveRow = 0;   // buffer row of the cursor after the last fit
  int FReadIndex = -1;  // record the fields show instead of the cursor's
  int FDisableCount = 0;
  TDataSetState FDisableState = dsInactive;
  bool FPendingChange = false;  // an event was held back while controls were disabled
  bool FFiltered = false;
  String FFilter;
  std::function<void(TDataSet*, bool&)> FOnFilterRecord;
  unsigned FFilterRecordVersion = 0;
};

enum TFDFetchMode { fmManual, fmOnDemand, fmAll, fmExactRecsMax };

struct TFDFetchOptions {
  TFDFetchMode Mode = fmAll;
};

// The data-access layer's datasets.
class TFDDataSet : public TDataSet {
  WZ_CLASS(TFDDataSet, TDataSet)
public:
  explicit TFDDataSet(TComponent* AOwner = nullptr);
  TFDFetchOptions& FetchOptions() { return FFetchOptions; }
  const TFDFetchOptions& FetchOptions() const { return FFetchOptions; }

private:
  TFDFetchOptions FFetchOptions;
};

// Datasets on a database connection.
class TFDRdbmsDataSet : public TFDDataSet {
  WZ_CLASS(TFDRdbmsDataSet, TFDDataSet)
public:
  using TFDDataSet::TFDDataSet;
};

}  // namespace wz
