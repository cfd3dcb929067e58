// Where the files the suite keeps beside the library go: beside a library in the suite, into the
// suite's own folder for a library installed outside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/io/locked_ini_file.h"
#include "interface/company/company_state.h"
#include "interface/link/kdn_files.h"
#include "platform/win/module_path.h"
#include "platform/win/path_mapper.h"
#include "support/company_suite.h"

namespace wz::test {
namespace {

class SettingsFolderTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    MakeSuite({{1, u"第一商事"}});
    StartLibraryHere();
  }
  // The settings folder of an installed library.
  String SuiteSide() const { return PathMapper::FromHost(Root() + "/wzeinfo"); }
  // A library installed as a package installs it, outside the suite.
  void InstallOutsideTheSuite() {
    std::filesystem::create_directories(Root() + "/usr/lib/wzeinfo");
    SetLibraryFileName(PathMapper::FromHost(Root() + "/usr/lib/wzeinfo/libwzeinfo.so"));
  }
};

TEST_F(SettingsFolderTest, BesideALibraryInTheSuiteAndInTheSuiteForOneOutsideIt) {
  struct Case {
    String library;
    String folder;
  } cases[] = {
      {String(kProgramFolder) + u"\\libwzeinfo.so", kProgramFolder},
      {u"D:\\Apps\\libwzeinfo.so", u"D:\\Apps"},
      {u"\\\\server\\share\\WZ\\libwzeinfo.so", u"\\\\server\\share\\WZ"},
      {u"Z:\\usr\\lib\\wzeinfo\\libwzeinfo.so", SuiteSide()},
      {u"z:\\opt\\wzeinfo\\libwzeinfo.so", SuiteSide()},
  };
  for (const Case& c : cases) {
    SetLibraryFileName(c.library);
    EXPECT_EQ(GetSettingsFolder(), c.folder) << ToUtf8(c.library);
  }
  EXPECT_TRUE(std::filesystem::is_directory(Root() + "/wzeinfo")) << "made for the first write";
}

TEST_F(SettingsFolderTest, AnInstalledLibraryKeepsTheLinkFilesInTheSuite) {
  InstallOutsideTheSuite();
  DMWZInfo_Main->InitKanyo(1, 0);
  TssIniFile cl(SuiteSide() + u"\\KDN_CL.INI", false);
  EXPECT_EQ(cl.ReadString(u"001", u"DbFolder", u""), String(kProgramFolder) + u"\\DB\\001");
  EXPECT_EQ(DMWZInfo_Main->GetDBPath(1), String(kProgramFolder) + u"\\DB\\001");
  EXPECT_TRUE(std::filesystem::is_empty(Root() + "/usr/lib/wzeinfo")) << "nothing written beside the library";

  WriteFile(SuiteSide() + u"\\KDN_SYS.INI", "[CONTROL]\r\nLINK_VERSION=12\r\n");
  EXPECT_EQ(DMWZInfo_Main->GetLinkVersion(), 12);
  // A company the link file does not name lies below the suite's folder, never below /usr.
  EXPECT_EQ(GetCompanyDBFolder(9), SuiteSide() + u"\\DB\\009");
}

}  // namespace
}  // namespace wz::test
