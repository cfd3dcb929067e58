// The link system's files and library as the company-state and link-system objects use them.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/environment/program_version.h"
#include "foundation/system/common_folder.h"
#include "interface/company/company_state.h"
#include "interface/link/kdn_files.h"
#include "interface/link/link_system.h"
#include "platform/win/path_mapper.h"
#include "support/child_process.h"
#include "support/company_suite.h"

namespace wz::test {
namespace {

// Checks how the company-state and link-system objects answer from files in the program folder:
// ini flags, version files, and paths that depend on the declared system kind. SetUp loads the
// library in this process for edition 0 and makes company 7 current, so tests can use
// DMWZInfo_Main at once. Most then change a file or the system kind and ask again, which shows
// what is read afresh.
class LinkSystemTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    // The edition has to be held before the library starts, since loading takes the system kind
    // from it.
    HoldEditionKind(0);
    StartLibraryHere();
    DMWZInfo_Main->SetNowKanyoCD(7);
    MakeFolder(String(kProgramFolder) + u"\\DB\\007");
  }
};

TEST_F(LinkSystemTest, LinkVersionAndUpdateFlag) {
  struct Case {
    const char* text;
    int32_t version;
  } cases[] = {{"", 0}, {"[CONTROL]\r\nLINK_VERSION=12\r\n", 12}, {"[CONTROL]\r\nLINK_VERSION=12a\r\n", 0}};
  // The same file is rewritten each round, so going from 12 back to 0 shows that the version is
  // not cached. A value such as 12a counts as no number at all, not as 12.
  for (const Case& c : cases) {
    WriteFile(String(kProgramFolder) + u"\\KDN_SYS.INI", c.text);
    EXPECT_EQ(DMWZInfo_Main->GetLinkVersion(), c.version) << c.text;
  }
  EXPECT_FALSE(DMWZInfo_Main->IsNeedUpdate(7));
  DMWZInfo_Main->SetNeedUpdate(7);
  EXPECT_TRUE(DMWZInfo_Main->IsNeedUpdate(7));
  // Setting the flag creates this file in the company's own folder, numbered with three digits.
  EXPECT_TRUE(FileExists(String(kProgramFolder) + u"\\DB\\007\\KDN_DB.INI"));
  // The employee update fails without a company database; the flag is reset all the same.
  DMWZInfo_Main->ReSetNeedUpdate(7);
  EXPECT_FALSE(DMWZInfo_Main->IsNeedUpdate(7));
}

TEST_F(LinkSystemTest, AutoSaveFlagOfTheCompanyOpenedLast) {
  EXPECT_FALSE(TDMWZInfo_ETC::ReadAutoSaveFlg());
  TDMWZInfo_ETC::WriteAutoSaveFlg(true);
  EXPECT_TRUE(TDMWZInfo_ETC::ReadAutoSaveFlg());
  TDMWZInfo_ETC::WriteAutoSaveFlg(false);
  EXPECT_FALSE(TDMWZInfo_ETC::ReadAutoSaveFlg());
}

// The library is loaded once a process, so each case runs in a process of its own.
TEST_F(LinkSystemTest, LinkQuestionsWithAndWithoutTheLinkLibrary) {
  for (bool present : {true, false}) {
    // Deleting the library is not undone, so the round that needs it has to come first.
    if (!present) std::remove(Host(GetCommonFolder()->CompanyRootFolder() + u"\\KDN\\KDNINFO.DLL").c_str());
    ChildResult r = RunInChild([](ChildProcess::Channel& out) {
      TDMWZInfo_ETC::ShowWaitMsg(u"処理中", u"お待ちください");
      TDMWZInfo_ETC::SetWaitMax(3);
      TDMWZInfo_ETC::IncWaitPos();
      TDMWZInfo_ETC::CloseWaitMsg();
      // These three answers are zero with or without the library; only the two entry lookups below
      // tell the rounds apart.
      out.Send(std::to_string(TDMWZInfo_ETC::IsLinkStart(7, WZ)) + std::to_string(TDMWZInfo_ETC::IsUseLink(7, WZ)) +
               std::to_string(TDMWZInfo_ETC::GetCodeKind(7, DB_CLSS)));
      out.Send(GetKdnInfoFunc(3, "KDN_ISUSELINK") != nullptr ? "entry" : "no entry");
      out.Send(GetKdnInfoFunc(5, "KDNCLSS_GETRESERVECDLIST") != nullptr ? "function" : "no function");
      return 0;
    });
    EXPECT_EQ(r.exitCode, 0);
    // The stand-in offers the department library's list of reserved codes.
    EXPECT_EQ(r.output, std::string("000\n") + (present ? "entry\nfunction" : "no entry\nno function")) << present;
  }
}

TEST_F(LinkSystemTest, PathsBySystemKind) {
  const String program = kProgramFolder;
  EXPECT_EQ(DMWZInfo_Main->ExePath(), program);
  EXPECT_EQ(DMWZInfo_Main->ComDBPath(), program + u"\\DB\\WZCOM.QDB");
  EXPECT_EQ(DMWZInfo_Main->TmpPath(), program + u"\\Tmp");
  EXPECT_EQ(DMWZInfo_Main->GetQualifiedTblName(u"SHIKYUBI"), u"SHIKYUBI");
  EXPECT_TRUE(DMWZInfo_Main->Installed());
  // The Firebird editions have no transaction of the host's to act on.
  DMWZInfo_Main->StartTran();
  DMWZInfo_Main->CommitTran();
  DMWZInfo_Main->RollBackTran();
  EXPECT_FALSE(DMWZInfo_Main->IsInTransaction());
  DMWZInfo_Main->DeclareSysKind(2);
  EXPECT_EQ(DMWZInfo_Main->GetQualifiedTblName(u"SHIKYUBI"), u"dbo.SHIKYUBI");
  // The 007 is the current company from SetUp; under the starting kind the same call gave the bare
  // Tmp folder.
  EXPECT_EQ(DMWZInfo_Main->TmpPath(), program + u"\\Tmp\\007\\2147483647");
  EXPECT_TRUE(std::filesystem::is_directory(Host(program + u"\\Tmp\\007\\2147483647"))) << "made on the server kinds";
  // Kind 9 is none of the kinds that loading yields, and the paths come back empty instead of
  // falling back to a default.
  DMWZInfo_Main->DeclareSysKind(9);
  EXPECT_EQ(DMWZInfo_Main->ComDBPath(), u"");
  EXPECT_EQ(DMWZInfo_Main->NowDBPath(), u"");
  EXPECT_EQ(DMWZInfo_Main->TmpPath(), u"");
}

TEST_F(LinkSystemTest, ProgramVersionIsTheLaterOfTheTwoVersionFiles) {
  MakeFolder(String(kProgramFolder) + u"\\NENPRG");
  char16_t june[11] = u"202006A";
  // Seven characters plus four zero units make 11 UTF-16 units, so all 22 bytes of the array are
  // written.
  WriteFile(String(kProgramFolder) + u"\\NENPRG\\_version.vor", std::string(reinterpret_cast<char*>(june), 22));
  WriteProgramVersion(u"202008A");
  TaaVersion* v = DMWZInfo_Main->NowVersion();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->VersionMM(), 8);
  DMWZInfo_Main->FinalKanyo();
  // April now stands against the June file, so the later one gives month 6. Releasing the company
  // first is what makes the version be read again; August's 8 would otherwise still be held.
  WriteProgramVersion(u"202004A");
  v = DMWZInfo_Main->NowVersion();
  ASSERT_NE(v, nullptr) << "read again after the company was released";
  EXPECT_EQ(v->VersionMM(), 6);
  EXPECT_EQ(PathMapper::CurrentFolder(), u"C:\\") << "the current folder is restored";
}

}  // namespace
}  // namespace wz::test
