#include "dbaccess/sv_connect.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "dbaccess/dqr_db.h"
#include "dbaccess/server_login_settings.h"
#include "foundation/calendar/wareki.h"
#include "foundation/environment/product_context.h"
#include "foundation/io/str_crypt.h"
#include "foundation/system/common_folder.h"
#include "platform/data/query.h"
#include "platform/rtl/format.h"
#include "platform/vcl/ui_driver.h"
#include "platform/win/module_path.h"
#include "support/edition_kind.h"
#include "support/suite_root.h"
#include "tests/support/postgres_server.h"

namespace wz {
namespace {

using test::PostgresServer;

constexpr char16_t kFolder[] = u"C:\\VOR\\WZ2W\\";

TEST(SvConnectTextTest, ProgramVersionText) {
  struct Case {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {{u"202008C", u"20200803"},
               {u"202008A", u"20200801"},
               {u"202008Z", u"20200826"},
               {u"202008a", u"20200826"},
               {u"2020081", u"20200826"},
               {u"202008", u"20200800"},
               {u"", u"00"},
               {u"202008CX", u"20200803"}};
  for (const Case& c : cases) EXPECT_EQ(SvPrgVerToText(c.in), c.out) << ToUtf8(c.in);
}

// The server connections over a PostgreSQL server standing in for SQL Server: the
// configuration file names its socket folder as the server, the installation's settings give
// the password table and PostgreSQL's ODBC driver.
class SvConnectTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    SetProgramFileName(String(kFolder) + u"WZ2W.exe");
    MakeFolder(kFolder);
    PostgresServer& server = PostgresServer::Instance();
    WriteFile(String(kFolder) + u"Wz4SvCnf.ini", "[Control]\r\nServer=" + server.SocketFolder() + "\r\n");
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
  static void WriteLoginSettings(const std::string& password) {
    std::string path = ServerLoginSettings::DefaultPath();
    std::ofstream(path) << "[Passwords]\n0=" << password << "\n[SqlServer]\nDriver=" << PostgresServer::DriverPath()
                        << "\nOptions=PORT=5432;Protocol=7.4-2\n";
    ::chmod(path.c_str(), 0600);
  }
  // A database on the server and a login for it.
  static void Provide(const std::string& database, const std::string& login, const std::string& password = "pw0") {
    PostgresServer& server = PostgresServer::Instance();
    server.CreateLogin(login, password);
    server.CreateNamedDatabase(database);
  }
  static String Ask(const String& connection, const String& sql) {
    TFDQuery q;
    q.SetConnectionName(connection);
    q.SetSQLText(sql);
    q.Open();
    return q.Fields()[0]->AsString();
  }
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

TEST_F(SvConnectTest, TheCommonAndCompanyConnectionsUseTheDerivedLogins) {
  Provide("TWZCOM", "WZADMIN");
  Provide("TWZID001", "WZ001");
  Provide("TWZID002", "WZ002");
  PostgresServer::Instance().CreateLogin("WZ0020012", "pw0");

  TSvConnectCom com(kFolder);
  com.Execute(nullptr, -1);
  EXPECT_EQ(com.DatabaseName(), u"WzComDB");
  EXPECT_EQ(Who(u"WzComDB"), u"WZADMIN@TWZCOM");
  // The missing server version was written as 0, and index 0's password used.
  EXPECT_NE(ReadFile(String(kFolder) + u"Wz4SvCnf.ini").find("SqlSvVer=0"), std::string::npos);

  TSvConnectKan kan(kFolder);
  EXPECT_EQ(kan.kCode(), -1);
  EXPECT_EQ(kan.UserID(), -1);
  kan.Execute(nullptr, 1);
  EXPECT_EQ(Who(u"WzKanyoDB"), u"WZ001@TWZID001");
  String first = Backend(u"WzKanyoDB");
  kan.Execute(nullptr, 1);  // same company, connected: nothing happens
  EXPECT_EQ(Backend(u"WzKanyoDB"), first);
  kan.Execute(nullptr, 2);
  EXPECT_EQ(Who(u"WzKanyoDB"), u"WZ002@TWZID002");
  kan.PrepareUser(nullptr, 12);
  EXPECT_EQ(Who(u"WzKanyoDB"), u"WZ0020012@TWZID002");
  String user = Backend(u"WzKanyoDB");
  kan.PrepareUser(nullptr, 12);
  EXPECT_EQ(Backend(u"WzKanyoDB"), user);
  kan.UnPrepareUser(nullptr, 99);
  EXPECT_EQ(Who(u"WzKanyoDB"), u"WZ002@TWZID002");
  EXPECT_TRUE(shown.empty());

  // One transaction at a time on the company connection; the destructor rolls an open one back.
  kan.StartTransaction();
  kan.StartTransaction();
  EXPECT_TRUE(kan.IsInTransaction());
  kan.RollBack();
  EXPECT_FALSE(kan.IsInTransaction());
  EXPECT_EQ(Message([&] { kan.Execute(nullptr, -1); }), "NoEntry Kcode");
}

TEST_F(SvConnectTest, ARefusedLoginShowsNothingAndOtherConnectErrorsAreShown) {
  Provide("TWZID001", "WZ001", "other");
  TSvConnectKan kan(kFolder);
  EXPECT_EQ(Message([&] { kan.Execute(nullptr, 1); }), "Cant Connect DataBase ! [WZ001]");
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(UiDriver::TerminateRequested());

  PostgresServer::Instance().CreateLogin("WZ003", "pw0");  // its database does not exist
  EXPECT_EQ(Message([&] { kan.Execute(nullptr, 3); }), "Cant Connect DataBase ! [WZ003]");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Title, u"エラー");
  EXPECT_NE(ToUtf8(shown[0].Text).find("TWZID003"), std::string::npos);
  EXPECT_EQ(shown[0].Buttons, std::vector<String>{u"OK"});
  // No password reaches a dialog or an exception.
  EXPECT_EQ(ToUtf8(shown[0].Text).find("pw0"), std::string::npos);
}

TEST_F(SvConnectTest, AMissingServerNameShowsItsMessagesAndAsksTheHostToEnd) {
  WriteFile(String(kFolder) + u"Wz4SvCnf.ini", "[Control]\r\nSqlSvVer=0\r\n");
  TSvConnectKan kan(kFolder);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].ErrorCode, 174);
  EXPECT_EQ(shown[0].Text, u"環境設定情報が取得できません。[Server]\rＶＯＲのヘルプデスクにご連絡ください。");
  EXPECT_TRUE(UiDriver::TerminateRequested());
  UiDriver::ClearTerminateRequest();
  EXPECT_EQ(Message([&] { kan.Execute(nullptr, 1); }), "Cant Connect DataBase ! [WZ001]");
  ASSERT_EQ(shown.size(), 3u);  // 176, then the driver's own connect error
  EXPECT_EQ(shown[1].ErrorCode, 176);
  EXPECT_EQ(shown[1].Text, u"　サーバ名が見つかりません。" + String(10, u' ') +
                               u"\r　システムを一旦削除し、登録し直す必要\r"
                               u"があります。ついては、再登録の際に正し\rいサーバ名を設定してください。" +
                               String(8, u' '));
  EXPECT_TRUE(UiDriver::TerminateRequested());
}

// The hosted edition: the control database names each company's server, database and login.
class DqrConnectTest : public SvConnectTest {
protected:
  void SetUp() override {
    SvConnectTest::SetUp();
    edition = test::HoldEditionKind(17);
    InitProductContext();
    PostgresServer& server = PostgresServer::Instance();
    Provide("DqrAspMenuCTRL", "ctrl", "ctrlpw");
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
    Provide("kanyo_a", "cloudlogin", "cloudpw");
    Provide("kanyo_b", "cloudlogin", "cloudpw");
    TssStrCrypt crypt;
    auto enc = [&](const std::string& v) { return ToUtf8(crypt.Encode(FromUtf8(v))); };
    String shared = GetCommonFolder()->GetSharedFolder();
    MakeFolder(shared);
    WriteFile(shared + u"\\DqrConnect.ini",
              "[ServerInfo]\r\nServerName=" + enc(socket) + "\r\nInstanceName=" + enc("") +
                  "\r\nDBName=" + enc("ctrl") + "\r\nUserID=" + enc("ctrl") + "\r\nPassword=" + enc("ctrlpw") +
                  "\r\nPortName=" + enc("") + "\r\n[ConvertSvInfo]\r\nServerName=" + enc("conv") +
                  "\r\nInstanceName=" + enc("I") + "\r\nDBName=" + enc("cdb") + "\r\nUserID=" + enc("cu") +
                  "\r\nPassword=" + enc("cp") + "\r\nPortName=" + enc("1433") + "\r\n");
  }
  std::unique_ptr<TssSharedMemory> edition;
};

TEST_F(DqrConnectTest, TheCompanyConnectionTakesItsServerAndLoginFromTheControlDatabase) {
  ASSERT_TRUE(IsCloudEdition());
  TDMWZDQRDB dm;
  dm.SetGroupCD(1234);
  TDqrDbConnectInf* inf = dm.GetConnectInf(1);
  ASSERT_NE(inf, nullptr);
  EXPECT_EQ(inf->DBName, u"kanyo_a");
  EXPECT_EQ(inf->GetSQLServerNm(), FromUtf8(PostgresServer::Instance().SocketFolder()));
  EXPECT_EQ(dm.GetConnectInf(1), inf);  // cached
  EXPECT_EQ(dm.GetConnectInf(7), nullptr);
  EXPECT_EQ(dm.GetJCD(1), 9999);
  EXPECT_EQ(dm.GetJCD(5), -1);
  EXPECT_EQ(dm.ConvDbIniInf().ServerName, u"conv\\I");
  EXPECT_EQ(dm.GetConvConnect().Port, u"1433");

  TSvConnectKan kan(kFolder);
  EXPECT_EQ(kan.ServerName(), u"");  // the control database gives it
  kan.Execute(&dm, 1);
  EXPECT_EQ(Who(u"WzKanyoDB"), u"cloudlogin@kanyo_a");
  String first = Backend(u"WzKanyoDB");
  kan.Execute(&dm, 1);
  EXPECT_EQ(Backend(u"WzKanyoDB"), first);
  dm.SetGroupCD(1235);  // the same company of another group reconnects
  dm.ReLoad();
  kan.Execute(&dm, 1);
  EXPECT_EQ(Who(u"WzKanyoDB"), u"cloudlogin@kanyo_b");

  PostgresServer::Instance().CreateLogin("WZ0012350010012", "pw0");
  kan.PrepareUser(&dm, 12);
  EXPECT_EQ(Who(u"WzKanyoDB"), u"WZ0012350010012@kanyo_b");
  EXPECT_EQ(Message([&] { kan.Execute(&dm, 9); }), "Cant Connect DataBase");  // no connection data
}

TEST_F(DqrConnectTest, TheCompanyListLeavesOutEndedContracts) {
  TDMWZDQRDB dm;
  dm.SetGroupCD(1234);
  dm.SetSeqUser(12);
  const int today = YMDOfDate(SysDate());
  PostgresServer::Instance().Execute("DqrAspMenuCTRL",
                                     "INSERT INTO dbo.CT_T_CPNYTERMINATE VALUES ('001234', "
                                     "'00205442', '001', " +
                                         std::to_string(today) +
                                         "), "
                                         "('001234', '00205442', '002', " +
                                         std::to_string(today - 1) + ")");
  TssArray& list = dm.GetCompanyList();
  ASSERT_EQ(list.Count(), 1);  // one that ends today is still listed
  auto* inf = static_cast<TDqrDbCompanyInf*>(list.GetObject(0));
  EXPECT_EQ(inf->CompanyCode, 1);
  EXPECT_EQ(inf->CompanyName, u"見本商事");
  EXPECT_EQ(inf->AOCode, 9999);
  EXPECT_EQ(inf->DBPath, u"WzKanyoDB");
  EXPECT_EQ(dm.FindCompany(2), nullptr);
  dm.SetIsWz4IkoConvert(true);
  EXPECT_EQ(dm.GetConnectInf(1)->DBName, u"kanyo_a_Work");
}

}  // namespace
}  // namespace wz
