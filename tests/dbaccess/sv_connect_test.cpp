/*
 * Connects to a live PostgreSQL server and checks which login and database the common and company
 * connections end up with, first by derived names and then by data from a control database. Who()
 * reports login@database, and Backend() identifies the server session, so an unchanged value
 * proves that no reconnect took place. Failures are followed on two ways out: Message() returns
 * the exception text, while shown collects the dialogs.
 */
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
#include "tests/dbaccess/server_fixture.h"
#include "tests/support/postgres_server.h"

namespace wz {
namespace {

using test::DqrConnectTest;
using test::kFolder;
using test::PostgresServer;
using test::SvConnectTest;

TEST(SvConnectTextTest, ProgramVersionText) {
  // The seventh character becomes a two-digit day by its place in the alphabet: C is the third
  // letter, so 202008C gives 20200803. Anything there other than a capital letter counts as 26, a
  // missing one as 00, and later characters are ignored.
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

TEST_F(SvConnectTest, TheCommonAndCompanyConnectionsUseTheDerivedLogins) {
  Provide("TWZCOM", "WZADMIN");
  Provide("TWZID001", "WZ001");
  Provide("TWZID002", "WZ002");
  // A user login is WZ, three digits of company and four of user: company 2 and user 12 give
  // WZ0020012. It gets no database of its own, because it works in that of its company.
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
  // Preparing a user replaces the company login on the same database; the second call for user 12
  // must keep the session.
  kan.PrepareUser(nullptr, 12);
  EXPECT_EQ(Who(u"WzKanyoDB"), u"WZ0020012@TWZID002");
  String user = Backend(u"WzKanyoDB");
  kan.PrepareUser(nullptr, 12);
  EXPECT_EQ(Backend(u"WzKanyoDB"), user);
  // The number 99 is not the prepared user, yet the connection still goes back to the company
  // login.
  kan.UnPrepareUser(nullptr, 99);
  EXPECT_EQ(Who(u"WzKanyoDB"), u"WZ002@TWZID002");
  EXPECT_TRUE(shown.empty());

  // One transaction at a time on the company connection; the destructor rolls an open one back.
  kan.StartTransaction();
  kan.StartTransaction();
  EXPECT_TRUE(kan.IsInTransaction());
  // A single rollback ends the transaction after two starts, so the second start did not nest.
  kan.RollBack();
  EXPECT_FALSE(kan.IsInTransaction());
  // A new object reports -1 as its company, and asking for that code is refused with a message of
  // its own, different from a failed connect.
  EXPECT_EQ(Message([&] { kan.Execute(nullptr, -1); }), "NoEntry Kcode");
}

TEST_F(SvConnectTest, ARefusedLoginShowsNothingAndOtherConnectErrorsAreShown) {
  Provide("TWZID001", "WZ001", "other");
  TSvConnectKan kan(kFolder);
  // A refused login reaches the caller only as an exception, which names the login.
  EXPECT_EQ(Message([&] { kan.Execute(nullptr, 1); }), "Cant Connect DataBase ! [WZ001]");
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(UiDriver::TerminateRequested());

  PostgresServer::Instance().CreateLogin("WZ003", "pw0");  // its database does not exist
  EXPECT_EQ(Message([&] { kan.Execute(nullptr, 3); }), "Cant Connect DataBase ! [WZ003]");
  // A missing database is reported twice, by a dialog that names the database and by the exception
  // that names the login.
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
  // The message is already there before Execute, because the constructor reads the server name
  // from the ini file.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].ErrorCode, 174);
  EXPECT_EQ(shown[0].Text, u"環境設定情報が取得できません。[Server]\rＶＯＲのヘルプデスクにご連絡ください。");
  EXPECT_TRUE(UiDriver::TerminateRequested());
  // Cleared so that the last check of this test proves that Execute asks for the end again.
  UiDriver::ClearTerminateRequest();
  EXPECT_EQ(Message([&] { kan.Execute(nullptr, 1); }), "Cant Connect DataBase ! [WZ001]");
  // 176; the driver's own connect error follows as a form whose modal loop ends at once, since the
  // host has been asked to end.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].ErrorCode, 176);
  EXPECT_EQ(shown[1].Text, u"　サーバ名が見つかりません。" + String(10, u' ') +
                               u"\r　システムを一旦削除し、登録し直す必要\r"
                               u"があります。ついては、再登録の際に正し\rいサーバ名を設定してください。" +
                               String(8, u' '));
  EXPECT_TRUE(UiDriver::TerminateRequested());
}

TEST_F(DqrConnectTest, TheCompanyConnectionTakesItsServerAndLoginFromTheControlDatabase) {
  ASSERT_TRUE(IsCloudEdition());
  TDMWZDQRDB dm;
  dm.SetGroupCD(1234);
  TDqrDbConnectInf* inf = dm.GetConnectInf(1);
  ASSERT_NE(inf, nullptr);
  EXPECT_EQ(inf->DBName, u"kanyo_a");
  EXPECT_EQ(inf->GetSQLServerNm(), FromUtf8(PostgresServer::Instance().SocketFolder()));
  EXPECT_EQ(dm.GetConnectInf(1), inf);  // cached
  // An unknown company gives a null pointer here and -1 from GetJCD, so callers must test for
  // both.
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
  // The new group is set first, so that the reload works for group 1235. The company code is still
  // 1, which shows that the group takes part in deciding whether to reconnect.
  dm.ReLoad();
  kan.Execute(&dm, 1);
  EXPECT_EQ(Who(u"WzKanyoDB"), u"cloudlogin@kanyo_b");

  // With a control database the group goes in front: WZ, 001235 for the group, 001 for the company
  // and 0012 for the user.
  PostgresServer::Instance().CreateLogin("WZ0012350010012", "pw0");
  kan.PrepareUser(&dm, 12);
  EXPECT_EQ(Who(u"WzKanyoDB"), u"WZ0012350010012@kanyo_b");
  EXPECT_EQ(Message([&] { kan.Execute(&dm, 9); }), "Cant Connect DataBase");  // no connection data
}

TEST_F(DqrConnectTest, TheCompanyListLeavesOutEndedContracts) {
  TDMWZDQRDB dm;
  dm.SetGroupCD(1234);
  dm.SetSeqUser(12);
  // Dates are plain YYYYMMDD integers. On the first of a month, today - 1 is no calendar day
  // (20240501 gives 20240500), but it is still the smaller number, which is enough for an ended
  // contract.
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
  // The list hands out untyped objects, so the cast relies on GetCompanyList() filling it with
  // TDqrDbCompanyInf.
  auto* inf = static_cast<TDqrDbCompanyInf*>(list.GetObject(0));
  EXPECT_EQ(inf->CompanyCode, 1);
  EXPECT_EQ(inf->CompanyName, u"見本商事");
  EXPECT_EQ(inf->AOCode, 9999);
  EXPECT_EQ(inf->DBPath, u"WzKanyoDB");
  EXPECT_EQ(dm.FindCompany(2), nullptr);
  dm.SetIsWz4IkoConvert(true);
  // In convert mode the same company is directed to a database with _Work added to its name,
  // kanyo_a becoming kanyo_a_Work.
  EXPECT_EQ(dm.GetConnectInf(1)->DBName, u"kanyo_a_Work");
}

}  // namespace
}  // namespace wz
