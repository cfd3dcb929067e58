/*
 * Runs a SQL statement on a connection, holds its whole result as rows and moves a cursor over
 * them. Setting the text splits out the parameters, Statement makes or reuses the driver's
 * statement, and Open fetches. Values may stay in the driver's buffer until RowValues copies them.
 * Edits and inserts collect in one buffer row with a flag per field set; Post and Delete write to
 * the database first and change the row list afterwards. Navigation, bookmarks and field reads all
 * depend on FState, FCurrent and the two end flags agreeing.
 */
#include "platform/data/query.h"

#include <algorithm>
#include <cstring>

#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/rtl/string_utils.h"

namespace wz {

namespace {

String Quoted(const String& name) {
  String s = u"\"";
  for (Char c : name) {
    if (c == u'"') s.push_back(u'"');
    s.push_back(c);
  }
  return s + u"\"";
}

bool IsBlobType(TFieldType t) { return t == ftBlob || t == ftMemo || t == ftWideMemo; }

// Null matches only null, whatever the options. If either side is text, both are compared as text,
// and only there do the options apply. A partial key must be a prefix: with both options set, the
// key "to" finds "Tokyo".
bool Matches(const Variant& value, const Variant& key, TLocateOptions options) {
  if (key.IsNull() || value.IsNull()) return key.IsNull() && value.IsNull();
  if (value.Type() == TVarType::String || key.Type() == TVarType::String) {
    String a = value.AsString(), b = key.AsString();
    if (options & loCaseInsensitive) {
      a = LowerCase(a);
      b = LowerCase(b);
    }
    if (options & loPartialKey) return a.compare(0, b.size(), b) == 0;
    return a == b;
  }
  switch (value.Type()) {
    case TVarType::Integer:
    case TVarType::Boolean:
      // The integer is widened to the key's type instead of the key being narrowed: AsInt64 would
      // round a key of 5.4 to 5 and match a stored 5.
      return key.Type() == TVarType::Currency ? Currency(value.AsInt64()) == key.AsCurrency()
             : key.Type() == TVarType::Float  ? static_cast<double>(value.AsInt64()) == key.AsFloat()
                                              : value.AsInt64() == key.AsInt64();
    case TVarType::Currency: return value.AsCurrency() == key.AsCurrency();
    default: return value.AsFloat() == key.AsFloat();
  }
}

}  // namespace

TFDQuery::TFDQuery() = default;

TFDQuery::TFDQuery(TComponent* AOwner) : TFDRdbmsDataSet(AOwner) {}

TFDQuery::~TFDQuery() {
  FStmt.reset();
  if (FConnection) FConnection->Detach(this);
}

void TFDQuery::SetConnection(TFDConnection* c) {
  if (c == FConnection) return;
  Close();
  FStmt.reset();
  if (FConnection) FConnection->Detach(this);
  FConnection = c;
  FConnectionFound = false;
  if (FConnection) FConnection->Attach(this);
}

// Only a connection that was found by name is dropped, so that the next use looks up the new name.
// One given as an object stays and takes precedence in ResolveConnection.
void TFDQuery::SetConnectionName(const String& name) {
  Close();
  FStmt.reset();
  if (FConnection && FConnectionFound) {
    FConnection->Detach(this);
    FConnection = nullptr;
  }
  FConnectionName = name;
}

void TFDQuery::ConnectionGone(TFDConnection* c) {
  if (c != FConnection) return;
  FStmt.reset();
  FConnection = nullptr;
  FConnectionFound = false;
}

TFDConnection& TFDQuery::ResolveConnection() {
  if (FConnection) return *FConnection;
  if (FConnectionName.empty()) throw EDatabaseError(u"The query has no connection");
  TFDConnection* c = FDManager().FindConnection(FConnectionName);
  if (!c) throw EDatabaseError(u"Connection '" + FConnectionName + u"' is not defined");
  return *c;
}

// Setting the same text again changes nothing: an open result, the statement and the parameter
// values all survive.
void TFDQuery::SetSQLText(const String& sql) {
  if (sql == FSQL && !FSQL.empty()) return;
  Close();
  FStmt.reset();
  FSQL = sql;
  ParsedSql parsed = ParseSqlParams(sql);
  FParsedSQL = std::move(parsed.Text);
  FParams.Assign(parsed.Places);
}

// Gives the statement for the current text, made on demand; one that is no longer alive is
// replaced. A connection found by name is remembered and attached to when the statement is made,
// so later calls use the pointer without a lookup.
DbStatement& TFDQuery::Statement() {
  TFDConnection& c = ResolveConnection();
  DbSession& session = c.Session();
  if (FStmt && !FStmt->Alive()) FStmt.reset();
  if (!FStmt) {
    if (FSQL.empty()) throw EDatabaseError(u"The query has no SQL text");
    FStmt = session.NewStatement(FParsedSQL);
    if (!FConnection) {  // a registered connection found by name; forget the statement on close
      FConnection = &c;
      FConnectionFound = true;
      c.Attach(this);
    }
  }
  return *FStmt;
}

void TFDQuery::Prepare() {
  try {
    Statement().Prepare();
  } catch (...) {
    FStmt.reset();
    throw;
  }
}

void TFDQuery::Unprepare() {
  Close();
  FStmt.reset();
}

bool TFDQuery::Prepared() const { return FStmt && FStmt->Alive() && FStmt->Prepared(); }

void TFDQuery::SetActive(bool v) {
  if (v)
    Open();
  else
    Close();
}

// Does nothing when already open, so new parameter values take effect only after Close. FState
// changes after the fetch, so a statement that raises leaves the query closed.
void TFDQuery::Open() {
  if (Active()) return;
  DbStatement& stmt = Statement();
  std::vector<DbRow> rows;
  std::unique_ptr<DbRowSet> kept = stmt.Fetch(FParams.Bind());
  if (!kept) stmt.Execute(FParams.Bind(), &rows, true);
  FColumns = stmt.Columns(FRequestLive);
  FTable.clear();
  // FTable is set only if all columns name the same relation. A column without one, or columns
  // from two tables, leave it empty, and CheckLive then refuses changes.
  bool single = !FColumns->empty();
  for (const DbColumn& c : *FColumns)
    if (c.Relation.empty() || c.Relation != FColumns->front().Relation) single = false;
  if (single) FTable = FColumns->front().Relation;
  FFields.Clear();
  for (size_t i = 0; i < FColumns->size(); ++i) {
    const DbColumn& c = (*FColumns)[i];
    FFields.Add(std::make_unique<TField>(*this, static_cast<int>(i), c.Name, c.FieldType, c.Size, c.Field));
  }
  FRows.clear();
  FKept = std::move(kept);
  // Kept rows store only their index in FKept. Ids go on rising from one open to the next, so a
  // bookmark from an earlier result matches no row of this one.
  if (FKept) {
    FRows.reserve(FKept->Count());
    for (int i = 0; i < FKept->Count(); ++i) FRows.push_back(Row{FNextId++, DbRow(), i});
  } else {
    FRows.reserve(rows.size());
    for (DbRow& r : rows) FRows.push_back(Row{FNextId++, std::move(r)});
  }
  FState = dsBrowse;
  FCurrent = FRows.empty() ? -1 : 0;
  FBof = true;
  FEof = FRows.empty();
  FRowsAffected = 0;
  Opened();
}

// A pending edit or insert is dropped without being written. The open state is noted before FState
// changes, so that Closed is called only when a result was really open.
void TFDQuery::Close() {
  bool wasActive = Active();
  FState = dsInactive;
  FRows.clear();
  FKept.reset();
  FFields.Clear();
  FColumns.reset();
  FCurrent = -1;
  FBof = FEof = true;
  if (wasActive) Closed();
}

void TFDQuery::ExecSQL() {
  if (Active()) Close();
  DbStatement& stmt = Statement();
  std::vector<DbRow> rows;
  FRowsAffected = static_cast<int>(stmt.Execute(FParams.Bind(), &rows));
}

void TFDQuery::CheckActive() const {
  if (!Active()) throw EDatabaseError(u"Cannot perform this operation on a closed dataset");
}

void TFDQuery::CheckBrowse() {
  CheckActive();
  CheckBrowseMode();
}

void TFDQuery::First() {
  CheckBrowse();
  DoBeforeScroll();
  FCurrent = FRows.empty() ? -1 : 0;
  FBof = true;
  FEof = FRows.empty();
  CursorMoved(cmFirst);
}

void TFDQuery::Last() {
  CheckBrowse();
  DoBeforeScroll();
  FCurrent = static_cast<int>(FRows.size()) - 1;
  FBof = FRows.empty();
  FEof = true;
  CursorMoved(cmLast);
}

// Returns the signed number of rows really moved. The end flags report an attempt to pass the end,
// not arrival at it: with 10 rows and FCurrent at 7, MoveBy(2) lands on 9 with FEof false, and a
// further MoveBy(1) moves 0 and sets FEof. A loop that runs until Eof therefore still handles the
// last row.
int TFDQuery::MoveBy(int distance) {
  CheckBrowse();
  if (distance == 0 || FRows.empty()) {
    if (distance > 0) FEof = true;
    if (distance < 0) FBof = true;
    return 0;
  }
  bool scrolls = distance > 0 ? !FEof : !FBof;  // no scroll events at the end already reached
  if (scrolls) DoBeforeScroll();
  int last = static_cast<int>(FRows.size()) - 1;
  int target = std::clamp(FCurrent + distance, 0, last);
  int moved = target - FCurrent;
  FCurrent = target;
  if (distance > 0) {
    FBof = false;
    FEof = moved < distance;
  } else {
    FEof = false;
    FBof = moved > distance;
  }
  if (scrolls) CursorMoved(cmBy);
  return moved;
}

int TFDQuery::RecNo() const {
  if (!Active() || FRows.empty() || FState == dsInsert) return FState == dsInsert ? -1 : 0;
  return FCurrent + 1;
}

void TFDQuery::SetRecNo(int recNo) {
  CheckBrowse();
  if (recNo < 1 || recNo > RecordCount()) return;
  DoBeforeScroll();
  FCurrent = recNo - 1;
  FBof = FEof = false;
  CursorMoved(cmJump);
}

bool TFDQuery::Locate(const String& keyFields, const Variant& keyValue, TLocateOptions options) {
  return Locate(keyFields, std::vector<Variant>{keyValue}, options);
}

// Searches from the first row, wherever the cursor is, and takes the first match. When nothing
// matches the cursor stays where it was.
bool TFDQuery::Locate(const String& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options) {
  CheckBrowse();
  std::vector<int> idx;
  size_t start = 0;
  while (start <= keyFields.size()) {
    size_t end = keyFields.find(u';', start);
    if (end == String::npos) end = keyFields.size();
    String name = keyFields.substr(start, end - start);
    while (!name.empty() && name.front() == u' ') name.erase(0, 1);
    while (!name.empty() && name.back() == u' ') name.pop_back();
    if (!name.empty()) {
      TField* field = FieldByName(name);
      if (field->FieldKind() != TFieldKind::fkData)
        throw EDatabaseError(u"Field '" + name + u"' is no column to locate by");
      idx.push_back(field->Index());
    }
    start = end + 1;
  }
  if (idx.size() != keyValues.size()) throw EDatabaseError(u"Locate needs one value per key field");
  for (size_t r = 0; r < FRows.size(); ++r) {
    bool all = true;
    for (size_t k = 0; k < idx.size() && all; ++k) all = Matches(RowValues(r)[idx[k]], keyValues[k], options);
    if (all) {
      DoBeforeScroll();
      FCurrent = static_cast<int>(r);
      FBof = FEof = false;
      CursorMoved(cmJump);
      return true;
    }
  }
  return false;
}

TBookmark TFDQuery::GetBookmark() const {
  if (!Active()) return {};
  // The record the fields show: a control drawing another row of its window asks for that one.
  int row = FCurrent;
  if (ReadIndex() >= 0) {
    row = ReadIndex();
    // The row being inserted has no id yet, so it gets no bookmark. It takes a place in the window
    // but not in FRows, so the index of a row after it is lowered by one.
    if (FState == dsInsert && row == CursorIndex()) return {};
    if (FState == dsInsert && row > CursorIndex()) --row;
  }
  if (row < 0 || row >= static_cast<int>(FRows.size())) return {};
  // The bookmark holds the row's id, not its position, so it still finds the row after others are
  // inserted or deleted.
  TBookmark b(sizeof(int64_t));
  std::memcpy(b.data(), &FRows[row].Id, sizeof(int64_t));
  return b;
}

void TFDQuery::GotoBookmark(const TBookmark& bookmark) {
  CheckBrowse();
  int r = RowIndex(bookmark);
  if (r < 0) throw EDatabaseError(u"Bookmark not found");
  DoBeforeScroll();
  FCurrent = r;
  FBof = FEof = false;
  CursorMoved(cmJump);
}

TField* TFDQuery::FieldByName(const String& name) const {
  if (TField* f = FFields.FindField(name)) return f;
  throw EDatabaseError(u"Field '" + name + u"' not found");
}

const Variant& TFDQuery::CurrentValue(int index) const {
  static const Variant kNull;
  if (ReadIndex() >= 0) return BufferValue(ReadIndex(), index);
  if (FState == dsEdit || FState == dsInsert) return FBuffer.Values[index];
  if (FCurrent < 0) return kNull;
  return RowValues(FCurrent)[index];
}

// Copies the values out of the driver's buffer once. Setting Kept to -1 marks this as done;
// without it a second call would append the values again.
const DbRow& TFDQuery::RowValues(size_t r) const {
  Row& row = FRows[r];
  if (row.Kept >= 0) {
    row.Values.reserve(FColumns->size());
    for (size_t i = 0; i < FColumns->size(); ++i) row.Values.push_back(FKept->Value(row.Kept, static_cast<int>(i)));
    row.Kept = -1;
  }
  return row.Values;
}

const DbRowSet* TFDQuery::KeptCurrent(int& row) const {
  if (ReadIndex() >= 0 || FState != dsBrowse || FCurrent < 0 || FRows[FCurrent].Kept < 0) return nullptr;
  row = FRows[FCurrent].Kept;
  return FKept.get();
}

void TFDQuery::SetCurrentValue(int index, const Variant& v) {
  if (FState != dsEdit && FState != dsInsert) throw EDatabaseError(u"Dataset not in edit or insert mode");
  FBuffer.Values[index] = v;
  FModified[index] = true;
  FieldChanged(FFields.Fields(index));
}

void TFDQuery::CheckLive() {
  CheckActive();
  if (!FRequestLive) throw EDatabaseError(u"Cannot modify a read-only dataset");
  if (FTable.empty()) throw EDatabaseError(u"Cannot modify a result that does not come from one table");
  if (FCachedUpdates) throw EDatabaseError(u"Cached updates are not supported");
}

const String& TFDQuery::Table() const { return FTable; }

// The buffer is a copy, so the old values stay in FRows, where Post compares against them and
// KeyWhere matches by them.
void TFDQuery::Edit() {
  if (FState == dsEdit || FState == dsInsert) return;
  CheckLive();
  if (FCurrent < 0) return StartInsert(true);  // an empty result edits a new row
  FBuffer = Row{FRows[FCurrent].Id, RowValues(FCurrent)};
  FModified.assign(FColumns->size(), false);
  FState = dsEdit;
  StateChanged();
  RecordChanged(nullptr);
}

void TFDQuery::Append() { StartInsert(true); }
void TFDQuery::Insert() { StartInsert(false); }

// CheckBrowse runs first because a pending edit still needs the buffer that is refilled here. An
// empty result always appends, having no row to insert before.
void TFDQuery::StartInsert(bool append) {
  CheckBrowse();
  CheckLive();
  FBuffer = Row{0, DbRow(FColumns->size())};
  FModified.assign(FColumns->size(), false);
  FAppending = append || FRows.empty();
  FState = dsInsert;
  StateChanged();
  DataChanged(FAppending);
}

void TFDQuery::Cancel() {
  if (FState != dsEdit && FState != dsInsert) return;
  FState = dsBrowse;
  StateChanged();
  DataChanged();
}

// Builds the condition that finds the row and adds its values behind those already in args.
// Placeholders are matched by position, so the caller must have added its SET values before.
String TFDQuery::KeyWhere(const DbRow& old, std::vector<Variant>& args) const {
  TFDConnection* c = FConnection;
  std::vector<int> cols;
  // The key is usable only if the result holds all its columns. Part of a key could match several
  // rows, so one missing column empties the list and the old values are used instead.
  for (const String& key : c->PrimaryKey(FTable)) {
    int found = -1;
    for (size_t i = 0; i < FColumns->size(); ++i)
      if ((*FColumns)[i].Field == key) found = static_cast<int>(i);
    if (found < 0) {
      cols.clear();
      break;
    }
    cols.push_back(found);
  }
  bool byKey = !cols.empty();
  if (!byKey)  // no usable key: match the row by all its old values
    for (size_t i = 0; i < FColumns->size(); ++i)
      if (!IsBlobType((*FColumns)[i].FieldType)) cols.push_back(static_cast<int>(i));
  String where;
  for (int i : cols) {
    if (!where.empty()) where += u" AND ";
    // In SQL a comparison with NULL by = is never true, so a null needs IS NULL and adds no
    // argument.
    if (old[i].IsNull()) {
      where += Quoted((*FColumns)[i].Field) + u" IS NULL";
    } else {
      where += Quoted((*FColumns)[i].Field) + u" = ?";
      args.push_back(old[i]);
    }
  }
  // Identical rows of a table without a key: touch only one of them.
  return byKey ? where : where + c->Session().SingleRowSuffix();
}

int64_t TFDQuery::Write(const String& sql, const std::vector<Variant>& args) {
  return ResolveConnection().Session().NewStatement(sql)->Execute(args, nullptr);
}

// FRows and FState change only after the write, so if the statement raises, the query is still in
// edit or insert mode with its buffer intact.
void TFDQuery::Post() {
  if (FState == dsEdit || FState == dsInsert) UpdateRecord();
  if (FState == dsEdit) {
    std::vector<Variant> args;
    String set;
    for (size_t i = 0; i < FColumns->size(); ++i) {
      // A field set to the value it already had is left out, and if no field remains no UPDATE is
      // run.
      if (!FModified[i] || FBuffer.Values[i] == RowValues(FCurrent)[i]) continue;
      if (!set.empty()) set += u", ";
      set += Quoted((*FColumns)[i].Field) + u" = ?";
      args.push_back(FBuffer.Values[i]);
    }
    if (!set.empty()) {
      String where = KeyWhere(RowValues(FCurrent), args);
      if (Write(u"UPDATE " + Quoted(FTable) + u" SET " + set + u" WHERE " + where, args) == 0)
        throw EDatabaseError(u"The row to update was not found in " + FTable);
    }
    FRows[FCurrent].Values = std::move(FBuffer.Values);
    FState = dsBrowse;
    StateChanged();
    DataChanged();
  } else if (FState == dsInsert) {
    std::vector<Variant> args;
    String cols, marks;
    for (size_t i = 0; i < FColumns->size(); ++i) {
      if (!FModified[i]) continue;
      if (!cols.empty()) {
        cols += u", ";
        marks += u", ";
      }
      cols += Quoted((*FColumns)[i].Field);
      marks += u"?";
      args.push_back(FBuffer.Values[i]);
    }
    String sql = cols.empty() ? u"INSERT INTO " + Quoted(FTable) + u" DEFAULT VALUES"
                              : u"INSERT INTO " + Quoted(FTable) + u" (" + cols + u") VALUES (" + marks + u")";
    Write(sql, args);
    Row row{FNextId++, std::move(FBuffer.Values)};
    if (FAppending || FCurrent < 0) {
      FRows.push_back(std::move(row));
      FCurrent = static_cast<int>(FRows.size()) - 1;
    } else {
      // The new row goes in front of the current one, which moves down a place, so the unchanged
      // FCurrent now points at the new row.
      FRows.insert(FRows.begin() + FCurrent, std::move(row));
    }
    FState = dsBrowse;
    FBof = FEof = false;
    StateChanged();
    DataChanged();
  }
}

// During an insert there is no stored row yet, so the insert is cancelled instead. A pending edit
// is discarded, and the row leaves FRows only once the DELETE has found it.
void TFDQuery::Delete() {
  CheckLive();
  if (FState == dsInsert) return Cancel();
  FState = dsBrowse;
  if (FCurrent < 0) throw EDatabaseError(u"Cannot perform this operation on an empty dataset");
  std::vector<Variant> args;
  String where = KeyWhere(RowValues(FCurrent), args);
  if (Write(u"DELETE FROM " + Quoted(FTable) + u" WHERE " + where, args) == 0)
    throw EDatabaseError(u"The row to delete was not found in " + FTable);
  FRows.erase(FRows.begin() + FCurrent);
  // Deleting the last of 3 rows takes FCurrent from 2 to 1; deleting the only row makes it -1,
  // which means no current row.
  if (FCurrent >= static_cast<int>(FRows.size())) FCurrent = static_cast<int>(FRows.size()) - 1;
  FBof = FCurrent <= 0;
  FEof = FRows.empty();
  StateChanged();
  DataChanged();
}

}  // namespace wz
