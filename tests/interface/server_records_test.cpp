// The personal-number access log and the rate tables of a company of the SQL Server edition,
// opened through the exports on the PostgreSQL server standing in for SQL Server.
#include <gtest/gtest.h>

#include "dbaccess/wz_query.h"
#include "platform/data/connection.h"
#include "platform/rtl/number_text.h"
#include "records/rates/si_tables.h"
#include "records/rates/tbl_ctrl.h"
#include "server_suite.h"
#include "wzeinfo/company_exports.h"
#include "wzeinfo/pno_exports.h"
#include "wzeinfo/rate_exports.h"

namespace wz::test {
namespace {

class ServerRecordsTest : public ServerSuiteTest {
protected:
  void SetUp() override {
    ServerSuiteTest::SetUp();
    MakeServerSuite({{1, u"見本商事"}});
    StartLibraryHere();
    WZ_OPENDB(1, 0);
  }
  // A statement of the library's own login on the company database.
  static void Exec(const String& sql) {
    TwzQuery q;
    q.SetDatabaseName(u"WzKanyoDB");
    q.SQL().Add(sql);
    q.ExecSQL();
  }
  static String Ask(const String& sql) { return AskServer(u"WzKanyoDB", sql); }
};

TEST_F(ServerRecordsTest, TheAccessLogIsNumberedByTheServer) {
  Exec(u"INSERT INTO USERINF (ID, USERNAME, IS_REFERENCE_PNO_AUTH, IS_UPDATE_PNO_AUTH) VALUES (5, 'Suzuki', '1', '0')");
  Exec(u"INSERT INTO STKIHON (ID, BEGINNO, EXTRACTNO, NAME, GUID_PERSONNO) VALUES (1, 1, 2147483647, '丙', 'G')");
  WZPNO_WRITEACCESSLOG(4321, 1, u"甲", false, u"suzuki", 3);
  WZPNO_WRITEACCESSLOG(4321, 1, u"乙", true, u"SUZUKI", 1);
  WZPNO_DELETERETIREDPNO(1, -1, 4321, 1, u"丙", false, u"suzuki");
  EXPECT_EQ(WZPNO_GETUSERIDFROMNM(u"SUZUKI"), 5) << "user names compare without case";
  // The insert leaves SEQ_LOG to the server, which numbers from 1.
  EXPECT_EQ(Ask(u"SELECT string_agg(CAST(SEQ_LOG AS varchar(9)) || '|' || CAST(ID_USER AS varchar(9)) || '|' || "
                u"NM_USER || '|' || CAST(ID_MENU AS varchar(9)) || '|' || CAST(CAT_PNOPROC AS varchar(9)) || '|' || "
                u"NAME, ' ' ORDER BY SEQ_LOG) FROM PNOLOG"),
            u"1|5|suzuki|118|3|甲 2|5|SUZUKI|92|1|乙 3|5|suzuki|118|3|丙");
  EXPECT_EQ(Ask(u"SELECT isnull(GUID_PERSONNO, '-') FROM STKIHON"), u"-");
}

// The statutory tables lie in the company database: the rate exports read them there and register
// no connections of their own.
TEST_F(ServerRecordsTest, RateTablesComeFromTheCompanyDatabase) {
  Exec(
      u"UPDATE KANYO SET SKENPOCOPER = 100, BKENPOCOPER = 99, SKENPOJYUPER = 50, BKENPOJYUPER = 50 "
      u"WHERE EXTRACTNO = 2147483647");
  const int connections = FDManager().ConnectionCount();
  WZ_LOADTBL();
  TTblCtrl* tables = WZ_TBLCTRL();
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(FDManager().ConnectionCount(), connections);
  const TSIRateRec& r = tables->SICtrl()->SIRateNew();
  EXPECT_EQ(r.Kenpo[pkAll], StrToCurr(u"98.26")) << "salary and bonus rates differ: the statutory rate";
  EXPECT_EQ(r.Kenpo[pkStaff], StrToCurr(u"50"));
  EXPECT_EQ(r.KouIppan[pkAll], StrToCurr(u"183"));
}

}  // namespace
}  // namespace wz::test
