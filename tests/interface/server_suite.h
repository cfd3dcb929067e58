#pragma once
// A suite of the SQL Server edition (system kind 2) or of the hosted edition (kind 5) on the
// PostgreSQL server of the test process, made as the suite's server tools would: on kind 2 the
// common database "TWZCOM" with its company list and client master, one company database
// "TWZIDnnn" per company with its login "WZnnn"; on kind 5 the control database and company 1 of
// group 1234 on the database "kanyo_a". Company databases get the server schema, the program's
// data version and, when asked, the sample's department, pay systems, pay dates and masters.
#include <string>

#include "dbaccess/server_fixture.h"
#include "foundation/environment/product_context.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/rtl/format.h"
#include "support/company_suite.h"

namespace wz::test {

class ServerSuiteTest : public CompanySuiteTest {
protected:
  static constexpr int32_t kGroup = 1234;
  // The user whose own login each company database has.
  static constexpr int32_t kUser = 12;

  // A SQL Server edition (kind 3 unless given), the server configuration file and the login
  // settings beside the library.
  void MakeServerSuite(std::initializer_list<TCompanySpec> companies, uint8_t edition = 3) {
    HoldEdition(edition);
    WriteFile(String(kProgramFolder) + u"\\Wz4SvCnf.ini", ServerConfiguration());
    WriteServerLoginSettings("pw0");
    PostgresServer& server = PostgresServer::Instance();
    ProvideServerDatabase("TWZCOM", "WZADMIN");
    server.CreateCommonSchema("TWZCOM");
    for (const TCompanySpec& c : companies) {
      const std::string code = ToUtf8(Format(u"%.3d", c.code));
      server.Execute("TWZCOM", "INSERT INTO KANYOTBL (KANYOCD, PATH) VALUES (" + std::to_string(c.code) + ", 'TWZID" +
                                   code + "')");
      server.CreateLogin(ToUtf8(Format(u"WZ%s%.4d", FromUtf8(code), kUser)), "pw0");
      ProvideServerDatabase("TWZID" + code, "WZ" + code);
      MakeCompanyDatabase("TWZID" + code, c);
    }
  }

  // Edition kind 17, the control database and "DqrConnect.ini"; company 1 of group 1234.
  void MakeHostedSuite(const TCompanySpec& company) {
    HoldEdition(17);
    WriteServerLoginSettings("pw0");
    PostgresServer::Instance().CreateLogin(ToUtf8(Format(u"WZ%.6d%.3d%.4d", kGroup, company.code, kUser)), "pw0");
    ProvideControlDatabase();
    String shared = GetCommonFolder()->GetSharedFolder();
    MakeFolder(shared);
    WriteFile(shared + u"\\DqrConnect.ini", DqrConnectIni());
    MakeCompanyDatabase("kanyo_a", company);
    // The hosted edition reads the company list in the company database, under the connection's name.
    PostgresServer& server = PostgresServer::Instance();
    server.ExecuteFile("kanyo_a", WZ_SOURCE_DIR "/outside/wz2dbupd/scripts/common/0001_company_list.sql");
    server.Execute("kanyo_a", "INSERT INTO KANYOTBL VALUES (" + std::to_string(company.code) + ", 'WzKanyoDB')");
  }

  // A statement on a server database as its administrator.
  static void ExecOnServer(const std::string& database, const std::string& sql) {
    PostgresServer::Instance().Execute(database, sql);
  }
  // The first column of the first row as text, read as the administrator; empty for no row or NULL.
  static String ServerText(const std::string& database, const String& sql) {
    TFDConnection c;
    c.SetDriverName(u"ODBC");
    c.Params().Add(u"ODBCAdvanced=" + PostgresServer::Instance().AdminConnectionText(database));
    TFDQuery q;
    q.SetConnection(&c);
    q.SetSQLText(sql);
    q.Open();
    String text = q.IsEmpty() || q.Fields()[0]->IsNull() ? String() : q.Fields()[0]->AsString();
    q.Close();
    c.Close();
    return text;
  }

private:
  // The edition kind, and the program register naming the program folder under its edition code too.
  void HoldEdition(uint8_t kind) {
    HoldEditionKind(kind);
    String entry =
        String(u"Version=202008A\r\nAppDir=") + kProgramFolder + u"\r\nExeName=" + kProgramFolder + u"\\WZ2W.exe\r\n";
    WriteFile(GetCommonFolder()->SharedFolder() + u"\\tovra.ini",
              ToAnsi(u"[WZ2W]\r\n" + entry + u"[" + GetEditionCode(kind) + u"]\r\n" + entry));
  }
  static void MakeCompanyDatabase(const std::string& database, const TCompanySpec& c) {
    PostgresServer& server = PostgresServer::Instance();
    server.CreateCompanySchema(database);
    server.Execute(
        database, "UPDATE KANYO SET DATAVER = '202008A', NAME = '" + ToUtf8(c.name) + "' WHERE EXTRACTNO = 2147483647");
    if (c.withSample) server.CreateSampleRows(database);
  }
};

}  // namespace wz::test
