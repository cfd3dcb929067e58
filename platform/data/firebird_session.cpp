/*
 * Puts the embedded engine behind the neutral session and statement interfaces, mostly by passing
 * calls on. A session owns one FbAttachment, and every statement made here works on it, so each
 * runs in the attachment's open transaction when there is one. Procedure calls and key lookup use
 * a statement that lives for the one call.
 */
#include "platform/data/firebird_session.h"

#include "platform/data/firebird_driver.h"

namespace wz {

namespace {

// The engine's statement seen through the neutral interface; the neutral column list is made
// once per preparation, not per run.
class FbSessionStatement : public DbStatement {
public:
  FbSessionStatement(FbAttachment& att, const String& sql) : FStmt(att, ToUtf8(sql)) {}

  bool Alive() const override { return FStmt.Alive(); }
  void Prepare() override { FStmt.Prepare(); }
  bool Prepared() const override { return FStmt.Prepared(); }
  // Rebuilds the neutral list only when the engine's list is another object than last time.
  // FEngineColumns holds a share of the compared list, so its address cannot be reused by a new
  // one.
  DbColumns Columns(bool) override {
    auto engine = FStmt.ColumnsPtr();
    if (engine != FEngineColumns || !FColumns) {
      auto cols = std::make_shared<std::vector<DbColumn>>();
      cols->reserve(engine->size());
      for (const FbColumn& c : *engine) cols->push_back(DbColumn{c.Name, c.Relation, c.Field, c.FieldType, c.Size});
      FEngineColumns = engine;
      FColumns = std::move(cols);
    }
    return FColumns;
  }
  int64_t Execute(const std::vector<Variant>& params, std::vector<DbRow>* rows, bool mustReturnRows) override {
    return FStmt.Execute(params, rows, mustReturnRows);
  }
  std::unique_ptr<DbRowSet> Fetch(const std::vector<Variant>& params) override { return FStmt.Fetch(params); }

private:
  FbStatement FStmt;
  std::shared_ptr<const std::vector<FbColumn>> FEngineColumns;
  DbColumns FColumns;
};

}  // namespace

FbSession::FbSession(const std::string& pathUtf8, bool create)
    : FAttachment(std::make_unique<FbAttachment>(pathUtf8, create)) {}

FbSession::~FbSession() = default;

void FbSession::StartTransaction() { FAttachment->StartTransaction(); }
void FbSession::Commit() { FAttachment->Commit(); }
void FbSession::Rollback() { FAttachment->Rollback(); }
bool FbSession::InTransaction() const { return FAttachment->InTransaction(); }

std::unique_ptr<DbStatement> FbSession::NewStatement(const String& sql) {
  return std::make_unique<FbSessionStatement>(*FAttachment, sql);
}

// Inputs become positional marks in list order: two inputs around an output give "EXECUTE
// PROCEDURE P(?, ?)". Without inputs no brackets are written.
void FbSession::ExecProc(const String&, const String& name, std::vector<DbProcParam>& params) {
  String sql = u"EXECUTE PROCEDURE " + name;
  std::vector<Variant> in;
  for (const DbProcParam& p : params)
    if (p.Direction == ptInput || p.Direction == ptInputOutput || p.Direction == ptUnknown) {
      sql += in.empty() ? u"(?" : u", ?";
      in.push_back(p.Value);
    }
  if (!in.empty()) sql += u")";
  FbStatement stmt(*FAttachment, ToUtf8(sql));
  std::vector<FbRow> rows;
  stmt.Execute(in, &rows);
  size_t column = 0;
  // Outputs take the first row's cells in turn, the column advancing only for parameters that
  // receive one. A missing row or cell gives NULL.
  for (DbProcParam& p : params)
    if (p.Direction == ptOutput || p.Direction == ptInputOutput || p.Direction == ptResult)
      p.Value = !rows.empty() && column < rows.front().size() ? rows.front()[column++] : Variant();
}

std::vector<String> FbSession::PrimaryKey(const String& table) {
  FbStatement stmt(*FAttachment,
                   "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
                   "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                   "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                   "ORDER BY S.RDB$FIELD_POSITION");
  std::vector<FbRow> rows;
  stmt.Execute({Variant(table)}, &rows);
  std::vector<String> keys;
  for (const FbRow& r : rows) {
    // The system tables pad names with blanks, which would defeat comparison with a plain column
    // name.
    String name = r[0].AsString();
    while (!name.empty() && name.back() == u' ') name.pop_back();
    keys.push_back(name);
  }
  return keys;
}

}  // namespace wz
