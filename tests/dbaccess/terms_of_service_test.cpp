#include <gtest/gtest.h>

#include "dbaccess/dqr_db.h"
#include "foundation/calendar/wareki.h"
#include "tests/dbaccess/server_fixture.h"

namespace wz {
namespace {

using test::PostgresServer;

// The consent flow with the stand-in consent program, which records its command line and
// answers with the exit code of its settings file.
class TermsOfServiceTest : public test::DqrConnectTest {
protected:
  void SetUp() override {
    DqrConnectTest::SetUp();
    InstallHostFile(WZ_BINARY_DIR "/outside/purvan/Purvan.exe", String(test::kFolder) + u"Purvan\\Purvan.exe");
    Control(
        "INSERT INTO dbo.CT_M_CPNYGR4BEQ VALUES ('001234', '00205442', 1);"
        "INSERT INTO dbo.CT_M_USERGR VALUES (1, 0), (2, 1);"
        "INSERT INTO dbo.CT_M_USER VALUES (12, 1), (13, 1), (20, 2)");
    dm = std::make_unique<TDMWZDQRDB>();
    dm->SetGroupCD(1234);
    dm->SetSeqUser(12);
    dm->GetConnectInf(1);  // the company of the consent
  }
  void TearDown() override {
    dm.reset();
    DqrConnectTest::TearDown();
  }
  static void Control(const std::string& sql) { PostgresServer::Instance().Execute("DqrAspMenuCTRL", sql); }
  void Answer(int code) {
    WriteFile(String(test::kFolder) + u"Purvan\\Purvan.ini", "ExitCode=" + std::to_string(code));
  }
  std::string Runs() {
    String log = String(test::kFolder) + u"Purvan\\Purvan.log";
    return FileExists(log) ? ReadFile(log) : std::string();
  }
  // Version 3 of category 1 with its consent limit.
  static void Terms(int limit) {
    Control(
        "INSERT INTO dbo.CT_M_TOS4BEQ VALUES ('00205442', 1, 2, 20200101, 3, 20200401), ('00205442', 1, 3, "
        "20240101, 3, " +
        std::to_string(limit) + ")");
  }
  bool Run() { return dm->ExecuteTos(String(test::kFolder)); }
  std::unique_ptr<TDMWZDQRDB> dm;
};

TEST_F(TermsOfServiceTest, AFirstContractRunsTheConsentProgramAndTakesItsAnswer) {
  Terms(20991231);
  Answer(0);
  EXPECT_FALSE(Run());
  Answer(1);
  EXPECT_TRUE(Run());
  EXPECT_EQ(Runs(), "ASSENT 001234 00205442 12 001 0\nASSENT 001234 00205442 12 001 0\n");
  EXPECT_TRUE(shown.empty());

  // Once the newest version is consented to, nothing more is asked.
  Control("INSERT INTO dbo.CT_T_TOSBYCPNY VALUES ('001234', '001', '00205442', 3, 1, 0)");
  EXPECT_TRUE(Run());
  EXPECT_EQ(Runs().size(), 64u);
}

TEST_F(TermsOfServiceTest, ARevisionIsAnnouncedAndBindsOnlyAfterItsLimit) {
  Control("INSERT INTO dbo.CT_T_TOSBYCPNY VALUES ('001234', '001', '00205442', 2, 1, 0)");  // the earlier version
  Terms(20991231);
  Answer(0);
  EXPECT_TRUE(Run());  // within the notice period a refusal still lets the program start
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Title, u"お知らせ");
  // The limit as an era date in full-width digits.
  EXPECT_NE(shown[0].Text.find(u"年１２月３１日改定予定）\r\n"), String::npos) << ToUtf8(shown[0].Text);
  EXPECT_EQ(Runs(), "UPDATE 001234 00205442 12 001 0\n");

  Control("UPDATE dbo.CT_M_TOS4BEQ SET YMD_ASSENTLIMIT = 20240401 WHERE TOS_VERSION = 3");
  shown.clear();
  EXPECT_FALSE(Run());  // past the limit the consent is needed
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text.substr(0, 9), u"過日ご案内のとおり");
  EXPECT_EQ(Runs(), "UPDATE 001234 00205442 12 001 0\nUPDATE 001234 00205442 12 001 1\n");
}

TEST_F(TermsOfServiceTest, OneUserAtATime) {
  Terms(20991231);
  Answer(1);
  const std::string now = std::to_string(static_cast<long long>(YMDOfDate(SysDate()))) + "000000000";
  Control("INSERT INTO dbo.CT_W_TOSBYCPNY VALUES ('001234', '001', '00205442', 0, 13, 'PC13', " + now + ")");
  EXPECT_FALSE(Run());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].ErrorCode, 7004);
  EXPECT_EQ(shown[0].Text, u"他のユーザで利用契約の確認がされています。しばらくしてから起動してください。");
  EXPECT_EQ(Runs(), "");

  // A lock left more than a day ago is cleared, and our own is gone after the run.
  Control("UPDATE dbo.CT_W_TOSBYCPNY SET YMDHMS_ASSENTING = 20200101000000000");
  EXPECT_TRUE(Run());
  TFDQuery q;
  q.SetConnection(&dm->adoConnect());
  q.SetSQLText(u"SELECT COUNT(*) FROM CT_W_TOSBYCPNY");
  q.Open();
  EXPECT_EQ(q.Fields()[0]->AsInteger(), 0);

  // Groups that do not use the terms start at once.
  Control("INSERT INTO dbo.CT_M_NONPROFITGR VALUES ('001234')");
  TDMWZDQRDB exempt;
  exempt.SetGroupCD(1234);
  EXPECT_TRUE(exempt.ExecuteTos(u"C:\\NoSuchFolder"));
}

// Whether the newest version is a revision, by side, version and the company's use; the consent
// program always refuses, so a start that goes on shows that the revision did not bind yet.
TEST_F(TermsOfServiceTest, WhatCountsAsAnEarlierContract) {
  struct Case {
    const char* what;
    int version;  // the newest version of category 1
    bool launched;
    int seqUser;  // 12 of the company side, 20 of the office side
    std::string earlier;
    bool starts;
    std::string run;
    size_t notices;
  } cases[] = {
      {"versions below 3, company side, a group consent", 2, true, 12,
       "INSERT INTO dbo.CT_T_TOS VALUES ('001234', '00205442', 1)", true, "UPDATE 001234 00205442 12 001 0\n", 1},
      {"versions below 3, company side, a contract on paper", 2, true, 12,
       "INSERT INTO dbo.CT_M_NOTUSE_TOS VALUES ('001234', '00205442')", true, "UPDATE 001234 00205442 12 001 0\n", 1},
      {"versions below 3, company side, only a company consent of version 1", 2, true, 12,
       "INSERT INTO dbo.CT_T_TOSBYCPNY VALUES ('001234', '001', '00205442', 1, 1, 0)", false,
       "ASSENT 001234 00205442 12 001 0\n", 0},
      {"versions below 3, office side, a group consent of the company side", 2, true, 20,
       "INSERT INTO dbo.CT_T_TOS VALUES ('001234', '00205442', 0)", true, "UPDATE 001234 00205442 20 001 1\n", 0},
      {"versions below 3, office side, nothing earlier", 2, true, 20, "", false, "ASSENT 001234 00205442 20 001 0\n",
       0},
      {"office side, an office consent of the group", 3, true, 20,
       "INSERT INTO dbo.CT_T_TOS VALUES ('001234', '00205442', 1)", true, "UPDATE 001234 00205442 20 001 1\n", 0},
      {"office side, a group consent of the company side only", 3, true, 20,
       "INSERT INTO dbo.CT_T_TOS VALUES ('001234', '00205442', 0)", false, "ASSENT 001234 00205442 20 001 0\n", 0},
      {"office side, an office consent of the company", 3, true, 20,
       "INSERT INTO dbo.CT_T_TOSBYCPNY VALUES ('001234', '001', '00205442', 2, 1, 1)", true,
       "UPDATE 001234 00205442 20 001 1\n", 0},
      {"a company not in use, company side, the earlier version consented", 3, false, 12,
       "INSERT INTO dbo.CT_T_TOSBYCPNY VALUES ('001234', '001', '00205442', 2, 1, 0)", false,
       "ASSENT 001234 00205442 12 001 0\n", 0},
      {"a company not in use, office side, an office consent of the group", 3, false, 20,
       "INSERT INTO dbo.CT_T_TOS VALUES ('001234', '00205442', 1)", false, "ASSENT 001234 00205442 20 001 0\n", 0},
  };
  Answer(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Control(
        "DELETE FROM dbo.CT_M_TOS4BEQ; DELETE FROM dbo.CT_T_TOS; DELETE FROM dbo.CT_M_NOTUSE_TOS;"
        "DELETE FROM dbo.CT_T_TOSBYCPNY; DELETE FROM dbo.CT_W_TOSBYCPNY;"
        "UPDATE dbo.CT_M_CPNY SET IS_LAUNCHED = " +
        std::string(c.launched ? "1" : "0") + " WHERE CD_CPNY = '001'");
    Control("INSERT INTO dbo.CT_M_TOS4BEQ VALUES ('00205442', 1, 1, 20190101, 3, 20190401), ('00205442', 1, " +
            std::to_string(c.version) + ", 20240101, 3, 20991231)");
    if (!c.earlier.empty()) Control(c.earlier);
    ::remove(Host(String(test::kFolder) + u"Purvan\\Purvan.log").c_str());
    shown.clear();
    dm->SetSeqUser(c.seqUser);
    EXPECT_EQ(Run(), c.starts);
    EXPECT_EQ(Runs(), c.run);
    EXPECT_EQ(shown.size(), c.notices);
  }
}

// An office user starts during a binding revision even while another office user consents; the
// company side is refused then.
TEST_F(TermsOfServiceTest, ALockOfAnotherUserHoldsOnlyTheCompanySideOfARevision) {
  Terms(20240101);  // past its limit
  Control(
      "INSERT INTO dbo.CT_T_TOS VALUES ('001234', '00205442', 1);"
      "INSERT INTO dbo.CT_T_TOSBYCPNY VALUES ('001234', '001', '00205442', 2, 1, 0)");
  const std::string now = std::to_string(static_cast<long long>(YMDOfDate(SysDate()))) + "000000000";
  Control("INSERT INTO dbo.CT_W_TOSBYCPNY VALUES ('001234', '001', '00205442', 1, 13, 'PC13', " + now + "), " +
          "('001234', '001', '00205442', 0, 13, 'PC13', " + now + ")");
  Answer(0);
  dm->SetSeqUser(20);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(shown.empty());
  dm->SetSeqUser(12);
  EXPECT_FALSE(Run());
  ASSERT_EQ(shown.size(), 2u);  // the notice of the revision in force, then the refusal
  EXPECT_EQ(shown[1].ErrorCode, 7004);
  EXPECT_EQ(Runs(), "");
}

TEST_F(TermsOfServiceTest, AConsentProgramThatDoesNotStartCountsAsNoConsent) {
  Terms(20991231);
  EXPECT_FALSE(dm->ExecuteTos(u"C:\\NoSuchFolder"));
}

}  // namespace
}  // namespace wz
