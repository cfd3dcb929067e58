#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/string.h"

namespace wz::test {

class ServerGuardian;

// A PostgreSQL server of the test process's own: a new cluster in a temporary folder, listening
// on a socket folder only (no port is taken), password logins. It starts at the first use and is
// stopped and removed when the process ends, however it ends (a crash, an abort, SIGKILL): a
// guardian process started with it waits for the end of the process and of the children it
// forked, then stops the server and removes its folder. When the tests run as root, the cluster
// is made and run as the unprivileged user "nobody", as the server refuses to run as root.
class PostgresServer {
public:
  // The process's server, started on first use. Raises std::runtime_error when it cannot start.
  static PostgresServer& Instance();
  // A server of its own beside the process's, gone when the object goes (or the process ends).
  static std::unique_ptr<PostgresServer> Start();
  ~PostgresServer();  // stops the server and removes its folder before it returns
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  const std::string& SocketFolder() const { return FSocket; }
  const std::string& Folder() const { return FFolder; }  // the cluster's temporary folder
  // The process id of the server's main process (its postmaster).
  int ServerPid() const;
  // The administrator of the cluster and its password (made up for this run).
  static constexpr const char* kAdmin = "wzsuper";
  const std::string& AdminPassword() const { return FPassword; }

  // A new empty database with a schema "dbo" (first on the search path of every login), named
  // after `prefix` and a running number.
  std::string CreateDatabase(const std::string& prefix);
  // A database of exactly that name (letter case kept), made anew, with its schema "dbo".
  void CreateNamedDatabase(const std::string& name);
  // A login that owns nothing, with a password, allowed to connect to every database and to use
  // schema dbo of the databases made after it. The name keeps its letter case.
  void CreateLogin(const std::string& name, const std::string& password);

  // The ODBC connection text of the server's driver for one database and login, the server
  // options of the library's edition included (statement-level rollback).
  String ConnectionText(const std::string& database, const std::string& user, const std::string& password) const;
  String AdminConnectionText(const std::string& database) const { return ConnectionText(database, kAdmin, FPassword); }
  // The path of the server's Unicode ODBC driver library.
  static std::string DriverPath();
  // Runs statements (or a script file) as the administrator on a database through the server's
  // own client; raises std::runtime_error with its output when one fails.
  void Execute(const std::string& database, const std::string& sql) const;
  void ExecuteFile(const std::string& database, const std::string& path) const;
  // The schema of a company database ("TWZIDnnn") or of the common database ("TWZCOM") of the
  // server edition in an empty database: the embedded schema's scripts, then the server's own
  // (the SQL Server functions the statement texts call, identity columns, collations).
  void CreateCompanySchema(const std::string& database) const;
  void CreateCommonSchema(const std::string& database) const;
  // The sample company's department, pay systems, pay dates and masters in a company database.
  void CreateSampleRows(const std::string& database) const;

private:
  PostgresServer();
  // Runs one of the server's programs (as "nobody" when we are root, unless `asClient`) and waits;
  // raises with its output when it fails.
  void RunScripts(const std::string& database, const std::vector<std::filesystem::path>& files) const;
  void RunTool(const std::string& tool, const std::vector<std::string>& args, bool asClient = false) const;

  std::string FBin;       // the server's program folder
  std::string FFolder;    // the temporary folder of the cluster
  std::string FData;      // its data folder
  std::string FSocket;    // its socket folder
  std::string FPassword;  // the administrator's
  int FDatabases = 0;
  std::unique_ptr<ServerGuardian> FGuardian;
};

}  // namespace wz::test
