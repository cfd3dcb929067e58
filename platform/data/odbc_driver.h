#pragma once
#include <memory>
#include <vector>

#include "platform/data/driver.h"

namespace wz {

// The kind of server behind an ODBC connection, as the driver names its database system.
enum class OdbcDialect { SqlServer, PostgreSql, Other };

// One "KEY=value;" attribute of an ODBC connection text. A value that holds ";", "{", "}" or
// blanks at its ends is braced with "}" doubled, so no value can add attributes of its own.
String OdbcAttribute(const String& key, const String& value);

// The text that calls a stored procedure. SQL Server and other servers take the call escape
// "{? = call schema.name(?, ...)}" with one place per parameter (the result first). PostgreSQL
// has functions in place of procedures: "SELECT * FROM schema.name(?, ...)" with the inputs and
// input-outputs only; the outputs, input-outputs and the result come back as the columns of the
// one row, named as the parameters without "@" (the result as "return_value").
String OdbcProcCallText(OdbcDialect dialect, const String& schema, const String& name,
                        const std::vector<DbProcParam>& params);

// The result column that carries a PostgreSQL procedure's return status.
inline constexpr char16_t kOdbcReturnColumn[] = u"return_value";

class OdbcStatement;

// One connection through the ODBC driver manager (unixODBC), opened with a full connection text
// and never a prompt. Text goes to and from the driver as UTF-16. Statements commit on their own
// unless a transaction is open.
class OdbcSession : public DbSession {
public:
  // Raises EFDDBEngineException with the driver's first message when the connect fails; a
  // refused login is of kind ekUserPwdInvalid.
  explicit OdbcSession(const String& connectionText);
  ~OdbcSession() override;
  OdbcSession(const OdbcSession&) = delete;
  OdbcSession& operator=(const OdbcSession&) = delete;

  OdbcDialect Dialect() const { return FDialect; }

  void StartTransaction() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override { return FInTransaction; }
  std::unique_ptr<DbStatement> NewStatement(const String& sql) override;
  void ExecProc(const String& schema, const String& name, std::vector<DbProcParam>& params) override;
  std::vector<String> PrimaryKey(const String& table) override;
  String SingleRowSuffix() const override { return String(); }

  void* Handle() const { return FDbc; }  // the connection handle (SQLHDBC)

private:
  friend class OdbcStatement;
  void EndTransaction(bool commit);
  void ExecProcByCall(const String& sql, std::vector<DbProcParam>& params);
  void ExecProcBySelect(const String& sql, std::vector<DbProcParam>& params);

  void* FEnv = nullptr;  // SQLHENV
  void* FDbc = nullptr;  // SQLHDBC
  OdbcDialect FDialect = OdbcDialect::Other;
  bool FInTransaction = false;
  std::vector<OdbcStatement*> FStatements;  // orphaned when the session goes
};

}  // namespace wz
