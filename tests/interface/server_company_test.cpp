// The SQL Server edition's company opening and transactions, on a PostgreSQL server standing in
// for SQL Server: a common database "TWZCOM" and a company database "TWZID001" built by the
// server scripts.
#include <gtest/gtest.h>

#include "dbaccess/server_fixture.h"
#include "interface/company/company_state.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "support/company_suite.h"
#include "wzeinfo/company_exports.h"

namespace wz::test {
namespace {

class ServerCompanyTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    HoldEditionKind(3);  // a SQL Server edition: system kind 2
    WriteFile(String(kFolder) + u"Wz4SvCnf.ini", ServerConfiguration());
    WriteServerLoginSettings("pw0");
    PostgresServer& server = PostgresServer::Instance();
    ProvideServerDatabase("TWZCOM", "WZADMIN");
    server.CreateCommonSchema("TWZCOM");
    server.Execute("TWZCOM",
                   "INSERT INTO dbo.KANYOTBL VALUES (1, 'TWZID001'), (2, 'TWZID002');"
                   "INSERT INTO dbo.CLNTMSTR VALUES (53, 1, 4321), (52, 2, 99);");
    ProvideServerDatabase("TWZID001", "WZ001");
    server.CreateCompanySchema("TWZID001");
    UiDriver::SetSink([this](const TDialogReport& r) { shown.push_back(r); });
    StartLibraryHere();
  }
  void TearDown() override {
    UiDriver::SetSink(nullptr);
    CompanySuiteTest::TearDown();
  }
  std::vector<TDialogReport> shown;
  static String Ask(const String& connection, const String& sql) { return AskServer(connection, sql); }
};

TEST_F(ServerCompanyTest, SelectingACompanyConnectsToItsDatabaseAndFindsItsOffice) {
  ASSERT_EQ(DMWZInfo_Main->SysKind(), 2);
  EXPECT_EQ(DMWZInfo_Main->NowDBPath(), u"") << "no company connection yet";
  WZ_INITKANYO(1, 0);
  EXPECT_EQ(DMWZInfo_Main->NowKanyoCD(), 1);
  EXPECT_EQ(DMWZInfo_Main->CompanyDBpath(), u"WzKanyoDB") << "the company list's database, on its connection";
  EXPECT_EQ(DMWZInfo_Main->NowDBPath(), u"WzKanyoDB");
  EXPECT_EQ(DMWZInfo_Main->ComDBPath(), u"WzKanyoDB") << "the statutory tables lie in the company database";
  EXPECT_EQ(DMWZInfo_Main->PNOJimuCode(), 4321);
  EXPECT_EQ(Ask(u"WzKanyoDB", u"SELECT current_user || '@' || current_database()"), u"WZ001@TWZID001");
  EXPECT_EQ(Ask(u"WzComDB", u"SELECT current_user || '@' || current_database()"), u"WZADMIN@TWZCOM");
  // The statement texts' own functions run unchanged.
  EXPECT_EQ(Ask(u"WzKanyoDB", u"SELECT isnull(Max(ID), -1) FROM ROLE WHERE getdate() IS NOT NULL"), u"8");

  // Another company without FinalKanyo keeps the connection of the first; its client master row
  // is of another system, so it has no office.
  WZ_INITKANYO(2, 0);
  EXPECT_EQ(DMWZInfo_Main->CompanyDBpath(), u"TWZID002") << "no connection reaches it";
  EXPECT_EQ(DMWZInfo_Main->PNOJimuCode(), -1);
  EXPECT_EQ(Ask(u"WzKanyoDB", u"SELECT current_database()"), u"TWZID001");

  WZ_FINALKANYO();
  EXPECT_EQ(DMWZInfo_Main->NowDBPath(), u"");
  EXPECT_EQ(DMWZInfo_Main->ComDBPath(), u"");
  EXPECT_EQ(DMWZInfo_Main->NowKanyoCD(), 2) << "the company fields stay";
  EXPECT_EQ(FDManager().FindConnection(u"WzKanyoDB"), nullptr);
}

TEST_F(ServerCompanyTest, TheHostsTransactionsGoToTheCompanyConnection) {
  EXPECT_FALSE(WZ_ISINTRANSACTION());
  WZ_STARTTRAN();  // no company connection: nothing
  EXPECT_FALSE(WZ_ISINTRANSACTION());
  WZ_INITKANYO(1, 0);
  const String count = u"SELECT CAST(COUNT(*) AS varchar(9)) FROM USERINF";
  WZ_STARTTRAN();
  EXPECT_TRUE(WZ_ISINTRANSACTION());
  Ask(u"WzKanyoDB", u"INSERT INTO USERINF (ID, USERNAME) VALUES (7, 'Suzuki') RETURNING ID");
  EXPECT_EQ(Ask(u"WzKanyoDB", u"SELECT CAST(ID AS varchar(9)) FROM USERINF WHERE USERNAME = 'SUZUKI'"), u"7")
      << "user names compare without case";
  WZ_ROLLBACKTRAN();
  EXPECT_FALSE(WZ_ISINTRANSACTION());
  EXPECT_EQ(Ask(u"WzKanyoDB", count), u"0");

  WZ_STARTTRAN();
  Ask(u"WzKanyoDB", u"INSERT INTO PNOLOG (LOG_DATE, NM_USER) VALUES (getdate(), 'a') RETURNING SEQ_LOG");
  WZ_COMMITTRAN();
  EXPECT_EQ(Ask(u"WzKanyoDB", u"SELECT CAST(SEQ_LOG AS varchar(9)) FROM PNOLOG"), u"1") << "numbered by the server";

  WZ_STARTTRAN();
  WZ_FINALKANYO();  // freeing the connection rolls back what is open
  WZ_INITKANYO(1, 0);
  EXPECT_FALSE(WZ_ISINTRANSACTION());
}

TEST_F(ServerCompanyTest, ACompanyWithoutALoginFailsToConnectAndSelectsNothing) {
  // The process's server keeps the logins of earlier tests: this company's login, if one made it,
  // gets a password that no setting gives.
  PostgresServer::Instance().Execute(
      "postgres",
      "DO $$BEGIN ALTER ROLE \"WZ003\" PASSWORD 'given-by-no-setting'; EXCEPTION WHEN undefined_object THEN NULL; END$$");
  std::string raised;
  try {
    WZ_INITKANYO(3, 0);
  } catch (const Exception& e) {
    raised = e.what();
  }
  EXPECT_EQ(raised, "Cant Connect DataBase ! [WZ003]");
  EXPECT_EQ(DMWZInfo_Main->NowKanyoCD(), -1) << "nothing selected";
  EXPECT_TRUE(shown.empty()) << "a refused login shows nothing";
  WZ_FINALKANYO();
  WZ_INITKANYO(1, 0);
  EXPECT_EQ(DMWZInfo_Main->NowKanyoCD(), 1);
}

// The hosted edition: the control database gives the company's connection and office.
class HostedCompanyTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    HoldEditionKind(17);
    WriteServerLoginSettings("pw0");
    ProvideControlDatabase();
    PostgresServer::Instance().CreateCompanySchema("kanyo_a");
    String shared = GetCommonFolder()->GetSharedFolder();
    MakeFolder(shared);
    WriteFile(shared + u"\\DqrConnect.ini", DqrConnectIni());
    StartLibraryHere();
  }
};

TEST_F(HostedCompanyTest, SelectingACompanyConnectsAsTheControlDatabaseSays) {
  ASSERT_EQ(DMWZInfo_Main->SysKind(), 5);
  WZ_INITKANYO(1, 1234);
  EXPECT_EQ(DMWZInfo_Main->CompanyDBpath(), u"WzKanyoDB") << "the company connection's name";
  EXPECT_EQ(DMWZInfo_Main->NowDBPath(), u"WzKanyoDB");
  EXPECT_EQ(DMWZInfo_Main->PNOJimuCode(), 9999);
  EXPECT_EQ(AskServer(u"WzKanyoDB", u"SELECT current_user || '@' || current_database() || ':' || isnull(NULL, 'x')"),
            u"cloudlogin@kanyo_a:x");
  WZ_FINALKANYO();
  EXPECT_EQ(DMWZInfo_Main->NowDBPath(), u"");
}

}  // namespace
}  // namespace wz::test
