/*
 * Runs the hosted edition's services against a control database on a PostgreSQL server and checks
 * both their answers and the rows they leave. The base fixture prepares that database and its
 * login file, then each test plants rows with Control, calls the module dm, and reads the outcome
 * over a separate administrator connection. The second test also uses a company database, where
 * DeleteBusyInfo compares marks and work rows with the users signed in.
 */
#include <gtest/gtest.h>

#include "dbaccess/dqr_db.h"
#include "platform/data/connection.h"
#include "platform/win/os_profile.h"
#include "tests/dbaccess/server_fixture.h"

namespace wz {
namespace {

using test::PostgresServer;

class DqrServicesTest : public test::DqrConnectTest {
protected:
  void SetUp() override {
    DqrConnectTest::SetUp();
    // Created only after the base SetUp has written DqrConnect.ini and filled the control tables.
    // Group 1234 matches the rows stored as '001234'.
    dm = std::make_unique<TDMWZDQRDB>();
    dm->SetGroupCD(1234);
    dm->SetSeqUser(12);
  }
  void TearDown() override {
    // The module goes first, while the settings it was created under still stand.
    dm.reset();
    DqrConnectTest::TearDown();
  }
  static void Control(const std::string& sql) { PostgresServer::Instance().Execute("DqrAspMenuCTRL", sql); }
  static String ControlText(const String& sql) {
    TFDConnection c;
    c.SetDriverName(u"ODBC");
    c.Params().Add(u"ODBCAdvanced=" + PostgresServer::Instance().AdminConnectionText("DqrAspMenuCTRL"));
    TFDQuery q;
    q.SetConnection(&c);
    q.SetSQLText(sql);
    q.Open();
    String out;
    // Joins the first column with commas, e.g. "a,b". No rows and a single empty value both give
    // an empty text, so a query for an empty value must wrap it, as the '[' || ... || ']' below
    // does.
    for (q.First(); !q.Eof(); q.Next()) out += (out.empty() ? u"" : u",") + q.Fields()[0]->AsString();
    return out;
  }
  std::unique_ptr<TDMWZDQRDB> dm;
};

TEST_F(DqrServicesTest, WorkstationsVersionsSizesNamesAndFlags) {
  Control("INSERT INTO dbo.CT_T_STARTINGSYS VALUES ('001234', '00205442', 12, 'PC01', '')");
  // Company 7 is written into the planted row as three digits, "007"; leaving blanks it again but
  // keeps the row.
  EXPECT_EQ(dm->WZ_WsEnter(7, u"PC01", 12), 0);
  EXPECT_EQ(ControlText(u"SELECT CD_CPNY FROM CT_T_STARTINGSYS"), u"007");
  dm->WZ_WsLeave(7, u"PC01", 12);
  EXPECT_EQ(ControlText(u"SELECT '[' || CD_CPNY || ']' FROM CT_T_STARTINGSYS"), u"[]");

  Control("INSERT INTO dbo.CT_M_CURPRODUCTVERSION VALUES ('001234', '00205442', '202008C')");
  // The month's letter becomes a two-digit day part: '202008C' gives 20200803, since C is the
  // third letter. A program at that version gets 0, a later one 2.
  EXPECT_EQ(dm->GetSvPrgVer(), u"20200803");
  EXPECT_EQ(dm->WZ_Vercheck(1, u"20200803"), 0);
  EXPECT_EQ(dm->WZ_Vercheck(1, u"20200804"), 2);

  EXPECT_EQ(dm->GetDBSize(1), 0);
  dm->SetDBSize(1, 512);
  EXPECT_EQ(dm->GetDBSize(1), 512);
  EXPECT_EQ(ControlText(u"SELECT CD_CPNY || ':' || SIZE_DB FROM CT_T_SYNCORDERSIZE"), u"001:512");
  // Company 3 has no size row, and that reads as 0 instead of raising.
  EXPECT_EQ(dm->GetDBSize(3), 0);
  // Both the full-width and the ordinary space at the end are cut before the name is stored.
  dm->SetCompanyName(1, u"新商事　 ");
  EXPECT_EQ(ControlText(u"SELECT NM_CPNY FROM CT_M_CPNY WHERE CD_CPNY = '001'"), u"新商事");

  Control("INSERT INTO dbo.CT_I_WZ4CWEBINFO VALUES ('001', '9999', '001234', 'GUID-1')");
  EXPECT_EQ(dm->GetWebPaySlipGUID(u"001", u"9999"), u"GUID-1");
  EXPECT_EQ(dm->GetWebPaySlipGUID(u"1", u"9999"), u"");  // the texts go unchanged

  EXPECT_FALSE(dm->IsRestoreNow(1));
  Control("INSERT INTO dbo.CT_T_ANYTIMERESTORESTATUS VALUES ('001234', '00205442', '001', 1)");
  EXPECT_TRUE(dm->IsRestoreNow(1));

  EXPECT_TRUE(dm->GetIsUseTos());
  Control("INSERT INTO dbo.CT_M_NONPROFITGR VALUES ('001234')");
  EXPECT_TRUE(dm->GetIsUseTos());  // asked once per module
  // A new module asks again and sees the row inserted meanwhile, unlike dm, which keeps its first
  // answer.
  TDMWZDQRDB fresh;
  fresh.SetGroupCD(1234);
  EXPECT_FALSE(fresh.GetIsUseTos());
}

TEST_F(DqrServicesTest, BusyMarksAndWorkRowsOfUsersNoLongerSignedInAreRemoved) {
  PostgresServer& server = PostgresServer::Instance();
  server.ExecuteFile("kanyo_a", WZ_SOURCE_DIR "/outside/wz2dbupd/server_scripts/company/exclusive_use.sql");
  // A mark's key is the user number in ten digits followed by the computer name, so
  // '0000000012PC-A' is user 12 on PC-A.
  server.Execute("kanyo_a",
                 "INSERT INTO dbo.BUSYDATA VALUES ('0000000012PC-A', 'a', 1, 0, 0), ('0000000012PC-B', 'a', 1, 0, 0),"
                 " ('0000000013PC-C', 'b', 1, 0, 0), ('0000000014PC-D', 'c', 1, 0, 0);"
                 "INSERT INTO dbo.TMPSTAFF VALUES (12, 1), (13, 1), (14, 1); INSERT INTO dbo.TMPBANK VALUES (12, 1)");
  Control(
      "INSERT INTO dbo.CT_T_STARTINGSYS VALUES ('001234', '00205442', 12, 'PC-A', '001'),"
      " ('001234', '00205442', 13, 'PC-C', '001')");
  // Set before the call, because the current user's marks are judged by this computer's name.
  TOsProfile p = OsProfile::Get();
  p.ComputerName = u"PC-A";
  OsProfile::Set(p);
  TFDConnection company;
  company.SetDriverName(u"ODBC");
  company.Params().Add(u"ODBCAdvanced=" + server.AdminConnectionText("kanyo_a"));
  company.SetConnectionName(u"WzKanyoDB");

  dm->DeleteBusyInfo(1, u"WzKanyoDB");
  TFDQuery q;
  q.SetConnection(&company);
  q.SetSQLText(u"SELECT COMPUTERNAME FROM BUSYDATA ORDER BY COMPUTERNAME");
  q.Open();
  std::vector<String> kept;
  for (q.First(); !q.Eof(); q.Next()) kept.push_back(q.Fields()[0]->AsString());
  // User 12's mark of this computer stays, of PC-B goes; signed-in user 13 keeps, 14 loses.
  EXPECT_EQ(kept, (std::vector<String>{u"0000000012PC-A", u"0000000013PC-C"}));
  q.Close();
  q.SetSQLText(u"SELECT USERID FROM TMPSTAFF ORDER BY USERID");
  q.Open();
  // The current user 12 loses the work row despite being signed in, and 14 is not signed in, so 13
  // alone remains.
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.Fields()[0]->AsInteger(), 13);

  // The only signed-in user: every work row goes.
  Control("DELETE FROM dbo.CT_T_STARTINGSYS WHERE SEQ_USER = 13");
  dm->DeleteBusyInfo(1, u"WzKanyoDB");
  // The query is closed so that the same statement runs again and does not show the earlier rows.
  q.Close();
  q.Open();
  EXPECT_EQ(q.RecordCount(), 0);

  // 'PC-X' does not start with a user number, so reading one from it fails and the error reaches
  // the caller.
  server.Execute("kanyo_a", "INSERT INTO dbo.BUSYTOWNDATA VALUES ('PC-X', 'x', 1)");
  EXPECT_THROW(dm->DeleteBusyInfo(1, u"WzKanyoDB"), EConvertError);
}

}  // namespace
}  // namespace wz
