/*
 * Turns a connection definition into a live driver session and keeps what depends on that session
 * in step with it. Most work goes through Session(), which opens on demand; Close lets the
 * attached queries drop their statements and forgets cached keys before the session ends. Named
 * connections also stand in the process-wide manager, which finds and closes them but does not own
 * them.
 */
#include "platform/data/connection.h"

#include <algorithm>

#include "platform/data/database_error.h"
#include "platform/data/database_path.h"
#include "platform/data/firebird_session.h"
#include "platform/data/mssql_connection_text.h"
#include "platform/data/odbc_connection_text.h"
#include "platform/data/odbc_driver.h"
#include "platform/data/query.h"
#include "platform/rtl/string_utils.h"

namespace wz {

String TFDConnectionDefParams::Values(const String& name) const {
  for (const String& line : FLines) {
    size_t eq = line.find(u'=');
    // Only the first '=' divides the line, so a value may contain more of them; a line without one
    // is skipped.
    if (eq != String::npos && SameText(line.substr(0, eq), name)) return line.substr(eq + 1);
  }
  return String();
}

void TFDConnectionDefParams::SetValues(const String& name, const String& value) {
  for (String& line : FLines) {
    size_t eq = line.find(u'=');
    if (eq != String::npos && SameText(line.substr(0, eq), name)) {
      // The name keeps its stored spelling and the line its place; later lines of the same name
      // stay hidden behind it.
      line = line.substr(0, eq + 1) + value;
      return;
    }
  }
  FLines.push_back(name + u"=" + value);
}

TFDConnection::TFDConnection() = default;

TFDConnection::~TFDConnection() {
  // Walks a copy, so a query may detach itself while it is told. The queries hear of the end
  // before the session goes.
  for (TFDQuery* q : std::vector<TFDQuery*>(FQueries)) q->ConnectionGone(this);
  Close();
  if (!FConnectionName.empty()) FDManager().Unregister(this);
}

void TFDConnection::SetConnectionName(const String& name) {
  // Leaving the list first keeps a renamed connection from standing in it twice; an empty name
  // leaves it unlisted.
  if (!FConnectionName.empty()) FDManager().Unregister(this);
  FConnectionName = name;
  if (!FConnectionName.empty()) FDManager().Register(this);
}

String TFDConnection::ConnectionString() const {
  if (FDriverName.empty() && FParams.Count() == 0) return String();
  String s = u"DriverID=" + FDriverName;
  for (int i = 0; i < FParams.Count(); ++i) s += u";" + FParams.Strings(i);
  return s;
}

void TFDConnection::Open() {
  // An open session stays as it is, so changed parameters take effect only after a Close.
  if (FSession) return;
  if (SameText(FDriverName, u"ODBC")) {
    FSession = std::make_unique<OdbcSession>(OdbcConnectionText(FParams));
    return;
  }
  if (SameText(FDriverName, u"MSSQL")) {
    FSession = std::make_unique<OdbcSession>(MssqlConnectionText(FParams));
    return;
  }
  if (!SameText(FDriverName, u"FB")) throw EDatabaseError(u"Driver '" + FDriverName + u"' is not available");
  String database = FParams.Values(u"Database");
  if (database.empty()) throw EDatabaseError(u"No database is given for the connection");
  bool create = SameText(FParams.Values(u"CreateDatabase"), u"Yes");
  FSession = std::make_unique<FbSession>(HostDatabasePath(database), create);
}

void TFDConnection::Close() {
  if (!FSession) return;
  // Statements belong to the session and must go before it does.
  for (TFDQuery* q : FQueries) q->ReleaseStatement();
  // The next session may be on another database, so its keys are asked afresh.
  FKeys.clear();
  FSession.reset();
}

void TFDConnection::SetConnected(bool value) {
  if (value)
    Open();
  else
    Close();
}

DbSession& TFDConnection::Session() {
  Open();
  return *FSession;
}

void TFDConnection::StartTransaction() { Session().StartTransaction(); }

void TFDConnection::Commit() {
  // Does not go through Session(), which would connect just to commit nothing.
  if (!FSession) throw EDatabaseError(u"No transaction is active");
  FSession->Commit();
}

void TFDConnection::Rollback() {
  if (!FSession) throw EDatabaseError(u"No transaction is active");
  FSession->Rollback();
}

bool TFDConnection::InTransaction() const { return FSession && FSession->InTransaction(); }

int64_t TFDConnection::ExecSQL(const String& sql, const std::vector<Variant>& values) {
  ParsedSql parsed = ParseSqlParams(sql);
  TFDParams params;
  params.Assign(parsed.Places);
  // Checked before Session() is called, so a wrong count raises without connecting. With ":A, :B,
  // :A" two values are expected, as the repeated name counts once.
  if (values.size() != static_cast<size_t>(params.Count()))
    throw EDatabaseError(u"The statement has a different number of parameters");
  for (int i = 0; i < params.Count(); ++i) params.Items(i).SetValue(values[i]);
  std::unique_ptr<DbStatement> stmt = Session().NewStatement(parsed.Text);
  std::vector<DbRow> rows;
  return stmt->Execute(params.Bind(), &rows);
}

const std::vector<String>& TFDConnection::PrimaryKey(const String& table) {
  auto it = FKeys.find(table);
  if (it != FKeys.end()) return it->second;
  // Fetched before the map is touched: a lookup that raises leaves no empty entry behind. The
  // returned reference holds until Close clears the map.
  std::vector<String> keys = Session().PrimaryKey(table);
  return FKeys[table] = std::move(keys);
}

void TFDConnection::Detach(TFDQuery* q) {
  FQueries.erase(std::remove(FQueries.begin(), FQueries.end(), q), FQueries.end());
}

TFDConnection* TFDManager::FindConnection(const String& name) const {
  for (TFDConnection* c : FConnections)
    if (SameText(c->ConnectionName(), name)) return c;
  return nullptr;
}

void TFDManager::Shutdown() {
  // Closed connections stay registered and can be opened again.
  for (TFDConnection* c : std::vector<TFDConnection*>(FConnections)) c->Close();
}

void TFDManager::Unregister(TFDConnection* c) {
  FConnections.erase(std::remove(FConnections.begin(), FConnections.end(), c), FConnections.end());
}

TFDManager& FDManager() {
  // Never destroyed: connections owned by other singletons may unregister during exit.
  static TFDManager* manager = new TFDManager;
  return *manager;
}

}  // namespace wz
