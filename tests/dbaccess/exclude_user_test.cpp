/*
 * Checks how workstations lock each other out of menus, staff and towns, and what a refused user
 * is told. TExcludeUserDll holds the blocking user and turns it into a message and a code. The
 * CallDeclare functions ask the company database named in an ExcludeCallContext and return null
 * when the claim is granted, or else the blocking user. The server tests play a second workstation
 * in a child process with its own connection, or another user on the same computer.
 */
#include <gtest/gtest.h>

#include "dbaccess/exclude_procedures.h"
#include "foundation/calendar/date_object.h"
#include "foundation/environment/product_context.h"
#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "platform/rtl/datetime.h"
#include "platform/win/os_profile.h"
#include "support/child_process.h"
#include "support/edition_kind.h"
#include "support/suite_root.h"
#include "tests/support/postgres_server.h"
#include "wzeinfo/exclude_user.h"

namespace wz {
namespace {

using test::PostgresServer;

// Lets a message pointer left at null show up in a comparison as "(null)", distinct from an empty
// text.
String Text(const char16_t* p) { return p ? String(p) : String(u"(null)"); }

TEST(ExcludeUserDllTest, FieldsAreCutToTheirCapacityAndCopied) {
  TExcludeUserDll u;
  // -1 stands for no process, and SubProcessID keeps it in the copy below because it is never set.
  EXPECT_EQ(u.ProcessID(), -1);
  EXPECT_EQ(u.SubProcessID(), -1);
  EXPECT_EQ(String(u.ComputerName()), u"");
  EXPECT_EQ(&u.ClassType(), &TExcludeUserDll::StaticClass());
  // Longer input is cut, not refused: 30 characters become 20 for the computer name, and 70 become
  // 63 for the process name.
  u.SetComputerName(String(30, u'C').c_str());
  u.SetUserName(u"山田");
  u.SetProcessName(String(70, u'P').c_str());
  u.SetProcessID(10000);
  EXPECT_EQ(String(u.ComputerName()), String(20, u'C'));
  EXPECT_EQ(String(u.ProcessName()), String(63, u'P'));
  // Clone hands over a raw pointer that the caller must delete, hence the unique_ptr.
  std::unique_ptr<TExcludeUserDll> copy(u.Clone());
  EXPECT_EQ(String(copy->UserName()), u"山田");
  EXPECT_EQ(copy->ProcessID(), 10000);
  EXPECT_EQ(copy->SubProcessID(), -1);
  u.Clear();
  EXPECT_EQ(String(u.UserName()), u"");
  // Clearing the original leaves the copy's text intact, so the two share no buffer.
  EXPECT_EQ(String(copy->ComputerName()), String(20, u'C'));
}

TEST(ExcludeUserDllTest, RefusalTextsAndCodes) {
  // These pieces recur in the expected texts: the hint closes the general menu refusal, and the
  // user lines follow once the blocking user is known.
  const String hint = u"\r　なお、ユーザの確認は、フルメニュー｢ヘルプ(H)｣の\r｢接続ユーザ情報(U)｣で行えます。";
  const String users = u"\r\r  ユーザ名      ：佐藤\r  使用ｺﾝﾋﾟｭｰﾀ   ：PC01";
  struct Case {
    TExMsgType type;
    bool named;  // the server named the blocking user
    const char16_t* next;
    String text;
    int code;
  } cases[] = {
      {emtMenu, false, nullptr,
       u"　指定された処理メニューは、他のユーザが行っている\r処理が終了するまで、利用できません。" + hint, 3053},
      {emtStf, false, u"\r続けますか？",
       u"　指定された社員は、他の複数のユーザで\r使用中のため、処理できません。\r続けますか？", 3055},
      {emtTown, false, nullptr, u"選択された市町村は、他のユーザが修正中のため、処理できません。", 3052},
      {emtMenu, true, nullptr,
       u"指定された処理メニューは、以下のユーザが行っている\r処理が終了するまで、利用できません。" + users +
           u"\r  処理中のﾒﾆｭｰ  ：給与計算",
       3054},
      {emtStf, true, nullptr,
       u"指定された社員は、以下のユーザが使用中のため、\r処理できません。" + users +
           u"\r  処理中のﾒﾆｭｰ  ：給与計算\r  処理中の社員  ：鈴木(00012)",
       3055},
      {emtNewStf, true, u"!",
       u"指定された社員番号は、他のユーザが登録中の新規社員に\r設定しているため、使用できません。!" + users +
           u"\r  処理中のﾒﾆｭｰ  ：給与計算",
       -1},
      {emtSaSys, true, nullptr,
       u"指定された給与体系は、以下のユーザでデータを\r使用中のため、処理できません。" + users +
           u"\r  処理中のﾒﾆｭｰ  ：給与計算\r  処理中の体系  ：鈴木(012)",
       -1},
  };
  for (const Case& c : cases) {
    TExcludeUserDll u;
    // With no names set the object describes an unknown holder, which selects the general wording.
    if (c.named) {
      u.SetComputerName(u"PC01");
      u.SetUserName(u"佐藤");
      // The two trailing spaces must not reach the message, whose menu line ends right after the
      // name.
      u.SetProcessName(u"給与計算  ");
    }
    const char16_t* ret = nullptr;
    // Number 12 is padded according to the kind: 00012 for a staff member, 012 for a pay system.
    // The extra text goes in before the user lines, as the "!" case shows.
    u.ExcludeMessage(c.type, ret, 12, u"鈴木", c.next);
    EXPECT_EQ(Text(ret), c.text) << int(c.type);
    // A menu refusal has code 3053 for an unknown holder and 3054 for a named one, while staff
    // keeps 3055 in both cases. Kinds without a code give -1.
    EXPECT_EQ(u.ExcludeErrCode(c.type), c.code) << int(c.type);
  }
  TExcludeUserDll u;
  u.SetProcessID(20000);
  u.SetProcessName(u"年末調整 ");
  const char16_t* ret = nullptr;
  u.ExcludeMessage(emtExe, ret, 0, nullptr, nullptr);
  EXPECT_EQ(Text(ret), GetProductName() + u"は、他のユーザが年末調整を起動中のため、処理できません。");
  const char16_t* batch = nullptr;
  u.ExcludeMessage4BatchProc(emtStf, batch);
  EXPECT_EQ(Text(batch), u"他のユーザが使用中の社員がいるため、\rそれらを除いた社員のみを選択しています。" + hint);
  // A kind without a batch text sets an empty string, so the text of the call before does not stay
  // in place.
  u.ExcludeMessage4BatchProc(emtTown, batch);
  EXPECT_EQ(Text(batch), u"");
}

// No connection is registered here, so a call that tried to reach a server would fail. Kind 0
// gives the neutral answers instead: claims granted, nothing to reload, load time 0, work table
// calls false.
TEST(ExcludeCallsTest, OnTheFirebirdKindsNothingReachesAServer) {
  ExcludeCallContext cx;
  cx.SysKind = 0;
  cx.DatabaseName = u"C:\\VOR\\DB\\007\\WZDT007.QDB";
  EXPECT_EQ(CallDeclareUseData(cx, 1, 2, 3), nullptr);
  EXPECT_EQ(CallDeclareExecProcess(cx, 1, 0), nullptr);
  EXPECT_EQ(CallDeclareUseTownData(cx, 13), nullptr);
  EXPECT_NO_THROW(CallUndeclareExecProcess(cx));
  EXPECT_NO_THROW(CallChgStfHead(cx));
  EXPECT_FALSE(CallNeedReload(cx, u"STFHEAD", 0));
  EXPECT_EQ(CallGetLoadTime(cx, u"STFHEAD", u""), 0);
  EXPECT_FALSE(CallWorkTmpStaff(cx, u"ADD", 1, 2));
  // Made on every kind: no connection has the company file's name.
  TssDate birthday;
  EXPECT_THROW(CallIsSameStaff(cx, u"山田", birthday), EDatabaseError);
}

// A company database on the PostgreSQL server with the exclusive-use procedures, registered as
// the company connection.
class ExcludeServerTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    PostgresServer& server = PostgresServer::Instance();
    db = server.CreateDatabase("kanyo");
    server.ExecuteFile(db, WZ_SOURCE_DIR "/outside/wz2dbupd/server_scripts/company/exclusive_use.sql");
    server.Execute(db, "INSERT INTO dbo.PROCESSNAME VALUES (10000, 0, '給与計算')");
    // The name registered here equals cx.DatabaseName below, and the calls find their connection
    // by that name.
    Connect(con);
    cx.SysKind = 2;
    cx.DatabaseName = u"WzKanyoDB";
    cx.UserName = u"佐藤";
    cx.UserID = 12;
  }
  void TearDown() override {
    con.Close();
    // The product context is read again so that the hosted edition of one test does not carry over
    // into the next.
    InitProductContext();
    SuiteRootTest::TearDown();
  }
  void Connect(TFDConnection& c) {
    c.SetDriverName(u"ODBC");
    c.Params().Add(u"ODBCAdvanced=" + PostgresServer::Instance().AdminConnectionText(db));
    c.SetConnectionName(u"WzKanyoDB");
  }
  static void SetComputer(const String& name) {
    // Starts from the current profile so that only the computer name changes.
    TOsProfile p = OsProfile::Get();
    p.ComputerName = name;
    OsProfile::Set(p);
  }
  std::string db;
  TFDConnection con;
  ExcludeCallContext cx;
};

TEST_F(ExcludeServerTest, ASecondWorkstationIsRefusedUntilTheFirstReleases) {
  // The parent claims process 10000 and staff number 12 as PC01 and holds both while the child
  // runs.
  SetComputer(u"PC01");
  ASSERT_EQ(CallDeclareExecProcess(cx, 10000, 0), nullptr);
  ASSERT_EQ(CallDeclareUseData(cx, 1, 0, 12), nullptr);

  // Runs as the second workstation. The exit code tells which step went wrong: 1 if the process
  // claim was granted, 2 if the staff claim was, 3 if the free staff number 13 was refused, and 0
  // if all went as expected.
  auto second = [this](test::ChildProcess::Channel& out) {
    TFDConnection own;  // a process of its own has a connection of its own
    Connect(own);
    SetComputer(u"PC02");
    ExcludeCallContext mine = cx;
    mine.UserName = u"鈴木";
    TExcludeUserDll* refused = CallDeclareExecProcess(mine, 10000, 0);
    if (!refused) return 1;
    // The answer is sent before the next call because refusals come back in one shared object,
    // which that call may fill anew.
    out.Send(ToUtf8(String(refused->ComputerName()) + u"/" + refused->UserName() + u"/" +
                    FromUtf8(std::to_string(refused->ProcessID())) + u"/" + refused->ProcessName()));
    TExcludeUserDll* data = CallDeclareUseData(mine, 0, 0, 12);
    if (!data) return 2;
    out.Send(ToUtf8(String(data->ComputerName()) + u"/" + data->UserName()));
    return CallDeclareUseData(mine, 0, 0, 13) == nullptr ? 0 : 3;
  };
  test::ChildResult r = test::RunInChild(second);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "PC01/佐藤/10000/給与計算\nPC01/佐藤");

  // The releases name the same process and staff number as the claims; a new child on PC02 can
  // then take both.
  CallUndeclareExecProcess(cx);
  CallUndeclareUseData(cx, 1, 0, 12);
  test::ChildResult after = test::RunInChild([&](test::ChildProcess::Channel&) {
    TFDConnection own;
    Connect(own);
    SetComputer(u"PC02");
    return CallDeclareExecProcess(cx, 10000, 0) == nullptr && CallDeclareUseData(cx, 0, 0, 12) == nullptr ? 0 : 1;
  });
  EXPECT_EQ(after.exitCode, 0) << after.output;
}

TEST_F(ExcludeServerTest, TheHostedEditionPutsTheUserBeforeTheComputerAndDropsItFromTheAnswer) {
  // The edition must be held before the product context is read, and the holder must live until
  // the test ends.
  auto edition = test::HoldEditionKind(17);
  InitProductContext();
  ASSERT_TRUE(IsCloudEdition());
  SetComputer(u"PC01");
  cx.SysKind = 5;
  // User 12 is written in ten digits before the name, so users sharing one computer remain
  // distinct.
  EXPECT_EQ(ExcludeComputerName(cx), u"0000000012PC01");
  ASSERT_EQ(CallDeclareUseTownData(cx, 131), nullptr);
  TFDQuery busy;
  busy.SetConnection(&con);
  busy.SetSQLText(u"SELECT COUNT(*) FROM dbo.BUSYTOWNDATA WHERE COMPUTERNAME = '0000000012PC01'");
  busy.Open();
  EXPECT_EQ(busy.Fields()[0]->AsInteger(), 1) << "the declaration is stored under the user and the computer";
  busy.Close();
  // Only the user differs, not the computer, so this refusal depends on the prefix.
  ExcludeCallContext other = cx;
  other.UserID = 13;
  TExcludeUserDll* refused = CallDeclareUseTownData(other, 131);
  // The returned pointer is the shared object itself, not a new one, so the caller must not delete
  // it.
  ASSERT_EQ(refused, &ExcludeUserDll());
  // The ten-digit prefix is cut off again, so people see the plain computer name.
  EXPECT_EQ(String(refused->ComputerName()), u"PC01");
  EXPECT_EQ(refused->ProcessID(), -1);  // the holder runs no declared process
}

TEST_F(ExcludeServerTest, LoadTimesWorkTablesAndTheDuplicateTest) {
  // Load time 0 means that no change has been recorded, and then nothing needs reloading, however
  // old the caller's data is.
  EXPECT_EQ(CallGetLoadTime(cx, u"stfhead", u""), 0);  // none recorded yet
  EXPECT_FALSE(CallNeedReload(cx, u"stfhead", EncodeDate(2020, 1, 1)));
  PostgresServer::Instance().Execute(db, "INSERT INTO dbo.LOADTIME VALUES ('STFHEAD', '2021-04-01 09:30:15.250')");
  // Neither the table name nor the database name depends on case.
  TDateTime loaded = CallGetLoadTime(cx, u"StfHead", u"WZKANYODB");
  // The tolerance of 1e-9 days is under a tenth of a millisecond, so the 250 ms must survive the
  // conversion.
  EXPECT_NEAR(loaded, EncodeDate(2021, 4, 1) + EncodeTime(9, 30, 15, 250), 1e-9);
  // Midnight lies before 09:30:15.250, so the data is stale; an equal time in the next check is
  // not, so the comparison is strict.
  EXPECT_TRUE(CallNeedReload(cx, u"stfhead", EncodeDate(2021, 4, 1)));
  EXPECT_FALSE(CallNeedReload(cx, u"stfhead", loaded));
  CallChgStfHead(cx);
  EXPECT_GT(CallGetLoadTime(cx, u"STFHEAD", u""), loaded);

  EXPECT_TRUE(CallWorkTmpStaff(cx, u"ADD", 12, 100));
  EXPECT_TRUE(CallWorkTmpShiten(cx, u"ADD", 12, 5, 7));
  EXPECT_TRUE(CallWorkTmpBank(cx, u"CLEAR", 12, 0));
  EXPECT_TRUE(CallWorkTmpShikaku(cx, u"ADD", 12, 3));
  // An unknown command is reported as false, not as an exception.
  EXPECT_FALSE(CallWorkTmpStaff(cx, u"NOSUCH", 12, 100));

  PostgresServer::Instance().Execute(db, "INSERT INTO dbo.SAMESTAFF VALUES ('山田　太郎', '19800305')");
  TssDate birthday;
  birthday.SetYYYY(1980);
  birthday.SetMM(3);
  birthday.SetDD(5);
  // Name and birthday must both match: the same name one day later is another person.
  EXPECT_TRUE(CallIsSameStaff(cx, u"山田　太郎", birthday));
  birthday.SetDD(6);
  EXPECT_FALSE(CallIsSameStaff(cx, u"山田　太郎", birthday));

  con.Close();  // a missing procedure or a broken connection reaches the caller
  cx.DatabaseName = u"NoSuchDB";
  EXPECT_THROW(CallDeclareExecProcess(cx, 1, 0), EDatabaseError);
}

}  // namespace
}  // namespace wz
