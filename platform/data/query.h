#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/data/data_set.h"
#include "platform/data/driver.h"
#include "platform/data/field.h"
#include "platform/data/params.h"
#include "platform/rtl/string.h"

namespace wz {

class TFDConnection;

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;  // a set of TLocateOption bits

// A statement with its result. Every row is fetched on open. A live result of a single-table
// SELECT can be edited, appended to and deleted from; the changes are written back by primary key
// (by the old values of all columns when the table has none) as each row is posted.
class TFDQuery : public TFDRdbmsDataSet {
  WZ_CLASS(TFDQuery, TFDRdbmsDataSet)
public:
  TFDQuery();
  // A query that its owner (a form, say) frees.
  explicit TFDQuery(TComponent* AOwner);
  ~TFDQuery() override;

  // Connection: an object, or else a registered name resolved at first use.
  TFDConnection* Connection() const { return FConnection; }
  void SetConnection(TFDConnection* c);
  const String& ConnectionName() const { return FConnectionName; }
  void SetConnectionName(const String& name);

  const String& SQLText() const { return FSQL; }
  void SetSQLText(const String& sql);  // closes and unprepares; parameters are rebuilt
  TFDParams& Params() { return FParams; }
  TFDParam& ParamByName(const String& name) { return FParams.ParamByName(name); }
  TFDParam* FindParam(const String& name) { return FParams.FindParam(name); }

  bool RequestLive() const { return FRequestLive; }
  void SetRequestLive(bool v) { FRequestLive = v; }
  TFDFetchMode FetchMode() const { return FetchOptions().Mode; }
  void SetFetchMode(TFDFetchMode m) { FetchOptions().Mode = m; }  // rows are always fetched whole
  bool CachedUpdates() const { return FCachedUpdates; }
  void SetCachedUpdates(bool v) { FCachedUpdates = v; }
  int Tag() const { return FTag; }
  void SetTag(int v) { FTag = v; }

  void Prepare();
  void Unprepare();
  bool Prepared() const;
  void Open() override;
  void Close() override;
  bool Active() const override { return FState != dsInactive; }
  void SetActive(bool v) override;
  void ExecSQL();
  int RowsAffected() const { return FRowsAffected; }
  TDataSetState State() const override { return FState; }

  void First() override;
  void Last() override;
  int MoveBy(int distance) override;
  bool Bof() const override { return FBof; }
  bool Eof() const override { return FEof; }
  int RecNo() const override;
  void SetRecNo(int recNo) override;
  int RecordCount() const override { return static_cast<int>(FRows.size()); }
  bool IsEmpty() const override { return FRows.empty() && FState != dsInsert; }
  // KeyFields separated by ";"; one value per key field.
  bool Locate(const String& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options);
  bool Locate(const String& keyFields, const Variant& keyValue, TLocateOptions options);
  TBookmark GetBookmark() const override;
  void GotoBookmark(const TBookmark& bookmark) override;
  bool BookmarkValid(const TBookmark& bookmark) const override;
  int CompareBookmarks(const TBookmark& a, const TBookmark& b) const override;

  TFields& Fields() override { return FFields; }
  int FieldCount() const override { return FFields.Count(); }
  TField* FindField(const String& name) const override { return FFields.FindField(name); }
  TField* FieldByName(const String& name) const override;  // raises EDatabaseError when absent

  // Live, from one table, without cached updates.
  bool CanModify() const override;
  void Edit() override;
  void Append() override;
  void Insert() override;
  void Delete() override;
  void Post() override;
  void Cancel() override;

protected:
  int BufferIndexCount() const override;
  int CursorIndex() const override;

private:
  friend class TField;
  friend class TFDConnection;
  struct Row {
    int64_t Id = 0;
    DbRow Values;   // made from the driver's buffer at the first need (see RowValues)
    int Kept = -1;  // the row in FKept while its values are not made
  };

  TFDConnection& ResolveConnection();
  DbStatement& Statement();
  void ReleaseStatement() { FStmt.reset(); }
  void ConnectionGone(TFDConnection* c);
  void CheckActive() const;
  void CheckBrowse();  // posts a pending edit
  void CheckLive();
  const String& Table() const;
  void StartInsert(bool append);
  String KeyWhere(const DbRow& old, std::vector<Variant>& args) const;
  int64_t Write(const String& sql, const std::vector<Variant>& args);

  int RowIndex(const TBookmark& bookmark) const;  // -1 when not a row of this result
  // The value at a record index of the buffer window (the row being inserted included).
  const Variant& BufferValue(int record, int index) const;
  const Variant& CurrentValue(int index) const;
  // The values of row r, made from the driver's buffer the first time they are needed.
  const DbRow& RowValues(size_t r) const;
  // The driver's rows and the current row's place in them, while that row is read as it came
  // (browsing, its values not made); nullptr otherwise.
  const DbRowSet* KeptCurrent(int& row) const;
  void SetCurrentValue(int index, const Variant& v);

  TFDConnection* FConnection = nullptr;
  bool FConnectionFound = false;  // FConnection was found by name
  String FConnectionName;
  String FSQL;
  String FParsedSQL;
  TFDParams FParams;
  std::unique_ptr<DbStatement> FStmt;
  DbColumns FColumns;
  TFields FFields;
  mutable std::vector<Row> FRows;   // mutable: reading a kept row makes its values
  std::unique_ptr<DbRowSet> FKept;  // the rows as the driver fetched them, when it keeps them
  int64_t FNextId = 1;
  int FCurrent = -1;  // index into FRows
  bool FBof = true, FEof = true;
  TDataSetState FState = dsInactive;
  Row FBuffer;                  // the row being edited or inserted
  std::vector<bool> FModified;  // fields set since Edit/Insert began
  bool FAppending = false;
  String FTable;
  bool FRequestLive = false;
  bool FCachedUpdates = false;
  int FTag = 0;
  int FRowsAffected = 0;
};

}  // namespace wz
