#pragma once
// Fixtures of the server connections over a PostgreSQL server standing in for SQL Server.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "dbaccess/server_login_settings.h"
#include "foundation/environment/product_context.h"
#include "foundation/io/shared_memory.h"
#include "foundation/io/str_crypt.h"
#include "foundation/system/common_folder.h"
#include "platform/data/query.h"
#include "platform/vcl/ui_driver.h"
#include "platform/win/module_path.h"
#include "support/edition_kind.h"
#include "support/suite_root.h"
#include "tests/support/postgres_server.h"

namespace wz::test {

inline constexpr char16_t kFolder[] = u"C:\\VOR\\WZ2W\\";

// The installation's login settings: the password of the derived logins and PostgreSQL's driver.
inline void WriteServerLoginSettings(const std::string& password) {
  std::string path = ServerLoginSettings::DefaultPath();
  std::ofstream(path) << "[Passwords]\n0=" << password << "\n[SqlServer]\nDriver=" << PostgresServer::DriverPath()
                      << "\nOptions=PORT=5432;Protocol=7.4-2\n";
  ::chmod(path.c_str(), 0600);
}

// The server configuration file "Wz4SvCnf.ini" of the program folder, naming the fixture's server.
inline std::string ServerConfiguration() {
  return "[Control]\r\nServer=" + PostgresServer::Instance().SocketFolder() + "\r\n";
}

// A database on the server and a login for it.
inline void ProvideServerDatabase(const std::string& database, const std::string& login,
                                  const std::string& password = "pw0") {
  PostgresServer& server = PostgresServer::Instance();
  server.CreateLogin(login, password);
  server.CreateNamedDatabase(database);
}

// The first field of the first row of a statement on a registered connection.
inline String AskServer(const String& connection, const String& sql) {
  TFDQuery q;
  q.SetConnectionName(connection);
  q.SetSQLText(sql);
  q.Open();
  return q.Fields()[0]->AsString();
}

// The server connections over a PostgreSQL server standing in for SQL Server: the
// configuration file names its socket folder as the server, the installation's settings give
// the password table and PostgreSQL's ODBC driver.
class SvConnectTest : public SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    SetProgramFileName(String(kFolder) + u"WZ2W.exe");
    MakeFolder(kFolder);
    WriteFile(String(kFolder) + u"Wz4SvCnf.ini", ServerConfiguration());
    WriteLoginSettings("pw0");
    UiDriver::SetSink([this](const TDialogReport& r) { shown.push_back(r); });
    UiDriver::ClearTerminateRequest();
  }
  void TearDown() override {
    UiDriver::SetSink(nullptr);
    UiDriver::ClearTerminateRequest();
    SetProgramFileName(String());
    InitProductContext();
    SuiteRootTest::TearDown();
  }
  static void WriteLoginSettings(const std::string& password) { WriteServerLoginSettings(password); }
  static void Provide(const std::string& database, const std::string& login, const std::string& password = "pw0") {
    ProvideServerDatabase(database, login, password);
  }
  static String Ask(const String& connection, const String& sql) { return AskServer(connection, sql); }
  static String Who(const String& connection) {
    return Ask(connection, u"SELECT current_user || '@' || current_database()");
  }
  static String Backend(const String& connection) {
    return Ask(connection, u"SELECT CAST(pg_backend_pid() AS varchar(12))");
  }
  static std::string Message(const std::function<void()>& f) {
    try {
      f();
    } catch (const Exception& e) {
      return e.what();
    }
    return "(nothing raised)";
  }
  std::vector<TDialogReport> shown;
};

// The hosted edition's control database: group 001234 with its companies 1 and 2, company 1 of
// groups 001234 and 001235 on the databases kanyo_a and kanyo_b, and their login.
inline void ProvideControlDatabase() {
  PostgresServer& server = PostgresServer::Instance();
  ProvideServerDatabase("DqrAspMenuCTRL", "ctrl", "ctrlpw");
  server.ExecuteFile("DqrAspMenuCTRL", WZ_SOURCE_DIR "/outside/wz2dbupd/server_scripts/control/control_tables.sql");
  const std::string socket = server.SocketFolder();
  server.Execute("DqrAspMenuCTRL",
                 "INSERT INTO dbo.CT_M_CONNECTION VALUES ('001234', '00205442', '001', '" + socket +
                     "', '', 'kanyo_a', 'C'), ('001235', '00205442', '001', '" + socket +
                     "', '', 'kanyo_b', 'C');"
                     "INSERT INTO dbo.CT_M_DBSVR VALUES ('" +
                     socket +
                     "', '', 'cloudlogin', 'cloudpw');"
                     "INSERT INTO dbo.CT_M_CPNY VALUES ('001234', '00205442', '001', '見本商事', 9999, 0, 1),"
                     " ('001234', '00205442', '002', '終了商事', 9998, 0, 1);"
                     "INSERT INTO dbo.CT_R_USER2CPNY VALUES (12, '001234', '00205442', '001'),"
                     " (12, '001234', '00205442', '002');");
  ProvideServerDatabase("kanyo_a", "cloudlogin", "cloudpw");
  ProvideServerDatabase("kanyo_b", "cloudlogin", "cloudpw");
}

// "DqrConnect.ini" of the suite's shared folder, naming the control database (scrambled).
inline std::string DqrConnectIni() {
  const std::string socket = PostgresServer::Instance().SocketFolder();
  TssStrCrypt crypt;
  auto enc = [&](const std::string& v) { return ToUtf8(crypt.Encode(FromUtf8(v))); };
  return "[ServerInfo]\r\nServerName=" + enc(socket) + "\r\nInstanceName=" + enc("") + "\r\nDBName=" + enc("ctrl") +
         "\r\nUserID=" + enc("ctrl") + "\r\nPassword=" + enc("ctrlpw") + "\r\nPortName=" + enc("") +
         "\r\n[ConvertSvInfo]\r\nServerName=" + enc("conv") + "\r\nInstanceName=" + enc("I") +
         "\r\nDBName=" + enc("cdb") + "\r\nUserID=" + enc("cu") + "\r\nPassword=" + enc("cp") +
         "\r\nPortName=" + enc("1433") + "\r\n";
}

// The hosted edition: the control database names each company's server, database and login.
class DqrConnectTest : public SvConnectTest {
protected:
  void SetUp() override {
    SvConnectTest::SetUp();
    edition = HoldEditionKind(17);
    InitProductContext();
    ProvideControlDatabase();
    String shared = GetCommonFolder()->GetSharedFolder();
    MakeFolder(shared);
    WriteFile(shared + u"\\DqrConnect.ini", DqrConnectIni());
  }
  std::unique_ptr<TssSharedMemory> edition;
};

}  // namespace wz::test
