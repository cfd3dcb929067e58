#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/data/params.h"
#include "platform/data/variant.h"
#include "platform/rtl/string.h"

namespace wz {

class DbSession;
class TFDQuery;
class TFDStoredProc;

// The "Name=Value" lines of a connection definition.
class TFDConnectionDefParams {
public:
  void Clear() { FLines.clear(); }
  void Add(const String& line) { FLines.push_back(line); }
  int Count() const { return static_cast<int>(FLines.size()); }
  const String& Strings(int index) const { return FLines.at(index); }
  String Values(const String& name) const;  // first line of that name (case-insensitive)
  void SetValues(const String& name, const String& value);

private:
  std::vector<String> FLines;
};

// One database connection: driver "FB" is a database file of the embedded engine, driver "ODBC"
// a data source reached through the ODBC driver manager, driver "MSSQL" a SQL Server through
// FreeTDS's ODBC driver. A connection with a name is registered
// with the connection manager for as long as it exists. Statements commit on their own unless a
// transaction is open.
class TFDConnection {
public:
  TFDConnection();
  ~TFDConnection();
  TFDConnection(const TFDConnection&) = delete;
  TFDConnection& operator=(const TFDConnection&) = delete;

  const String& ConnectionName() const { return FConnectionName; }
  void SetConnectionName(const String& name);
  const String& DriverName() const { return FDriverName; }
  void SetDriverName(const String& name) { FDriverName = name; }
  TFDConnectionDefParams& Params() { return FParams; }
  // "DriverID=FB;Database=...;..." of the definition; empty without a driver or parameters.
  String ConnectionString() const;

  // Parameter "CreateDatabase=Yes" makes Open create the file (it must not exist yet).
  void Open();
  void Close();  // never raises; a transaction still open is rolled back
  bool Connected() const { return FSession != nullptr; }
  void SetConnected(bool value);

  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const;

  // Runs one statement; values bind to its ":name" parameters in order of first appearance.
  int64_t ExecSQL(const String& sql, const std::vector<Variant>& values = {});

  // The driver's session, connecting first when needed.
  DbSession& Session();
  // Primary key columns of a table, asked once per connection.
  const std::vector<String>& PrimaryKey(const String& table);

private:
  friend class TFDQuery;
  friend class TFDStoredProc;
  void Attach(TFDQuery* q) { FQueries.push_back(q); }
  void Detach(TFDQuery* q);

  String FConnectionName;
  String FDriverName;
  TFDConnectionDefParams FParams;
  std::unique_ptr<DbSession> FSession;
  std::vector<TFDQuery*> FQueries;
  std::map<String, std::vector<String>> FKeys;
};

// Lends a registered connection to a database file for the rest of the running exported call
// (TCallConnections in dbaccess); nullptr when it cannot.
class TFDCallLender {
public:
  virtual TFDConnection* Lend(const String& database) = 0;

protected:
  ~TFDCallLender() = default;
};

// The process-wide list of registered connections.
class TFDManager {
public:
  // The lender of the running call, nullptr outside one.
  TFDCallLender* CallLender() const { return FCallLender; }
  void SetCallLender(TFDCallLender* lender) { FCallLender = lender; }

  int ConnectionCount() const { return static_cast<int>(FConnections.size()); }
  TFDConnection* Connections(int index) const { return FConnections.at(index); }
  TFDConnection* FindConnection(const String& name) const;  // case-insensitive
  // Closes every registered connection.
  void Shutdown();

private:
  friend class TFDConnection;
  void Register(TFDConnection* c) { FConnections.push_back(c); }
  void Unregister(TFDConnection* c);
  std::vector<TFDConnection*> FConnections;
  TFDCallLender* FCallLender = nullptr;
};

TFDManager& FDManager();

}  // namespace wz
