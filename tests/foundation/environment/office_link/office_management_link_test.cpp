/*
 * Checks the folders of the office management system and the link that loads its library at run
 * time. Load keeps the library until UnLoad and hands out its entries as pointers, which are null
 * when there is nothing to bind. GetLoginTantoInf works apart from that: it loads the library for
 * one call and frees it again.
 */
#include "foundation/environment/office_management_link.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../suite_folders.h"
#include "support/suite_root.h"

namespace wz {
namespace {

constexpr char16_t kLibrary[] = u"C:\\VOR\\DATA\\HLT\\HltApi\\HltApi.dll";

class OfficeManagementLinkTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    test::FixedSuiteFolders::Install();
  }
  // Whether the library file of this suite root is mapped into the process.
  bool LibraryMapped() const {
    // Linux lists mapped files here by host path, so a match on the suite root tells whether the
    // library is really in memory, whatever the link itself reports.
    std::ifstream maps("/proc/self/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return text.find(Root()) != std::string::npos;
  }
};

TEST_F(OfficeManagementLinkTest, FoldersOfTheOfficeManagementSystem) {
  // Both folders end with a backslash, so a file name can be appended directly.
  EXPECT_EQ(GetDataDir(), u"C:\\VOR\\COMMON\\");
  EXPECT_EQ(GetHltDir(), u"C:\\VOR\\DATA\\HLT\\");
  EXPECT_EQ(GetHltLogFileName(), u"C:\\VOR\\DATA\\HLT\\HLTLOG.CSV");
  EXPECT_EQ(TWzJtpDllLink::LibraryPath(), kLibrary);
}

TEST_F(OfficeManagementLinkTest, MissingLibraryTakesTheMissingPath) {
  TWzJtpDllLink link;
  EXPECT_FALSE(link.Load());
  EXPECT_FALSE(link.Loaded());
  // Callers have to test an entry for null before calling it.
  EXPECT_EQ(link.MakeJTPStart(), nullptr);
  EXPECT_EQ(link.UpdateHltLog(), nullptr);
  String data = u"unchanged";
  // -1 means that the library or its entries could not be used; the output string is left alone.
  EXPECT_EQ(link.GetLoginTantoInf(data), -1);
  EXPECT_EQ(data, u"unchanged");
}

TEST_F(OfficeManagementLinkTest, LoadBindsEveryEntryAndUnloadDropsTheLibrary) {
  InstallHostFile(WZ_HLTAPI, kLibrary);
  TWzJtpDllLink link;
  ASSERT_TRUE(link.Load());
  EXPECT_TRUE(link.Load());  // already loaded
  EXPECT_NE(link.MakeJTPStart(), nullptr);
  EXPECT_NE(link.DeleteJTPStart(), nullptr);
  EXPECT_NE(link.DataMoveToPC(), nullptr);
  EXPECT_NE(link.DataMoveToSV(), nullptr);
  EXPECT_NE(link.DataMoveToSVDlg(), nullptr);
  EXPECT_NE(link.YklupdtUpdate(), nullptr);
  ASSERT_NE(link.UpdateHltLog(), nullptr);
  EXPECT_FALSE(link.UpdateHltLog()());  // the stand-in keeps no log of its own
  EXPECT_TRUE(LibraryMapped());
  // One UnLoad is enough after two calls to Load, so the second call must not have taken another
  // reference to the library.
  link.UnLoad();
  EXPECT_FALSE(link.Loaded());
  EXPECT_EQ(link.YklupdtUpdate(), nullptr);
  EXPECT_FALSE(LibraryMapped());
}

TEST_F(OfficeManagementLinkTest, LoggedInPersonOnlyAsConfiguredAndLibraryFreedOnEveryPath) {
  InstallHostFile(WZ_HLTAPI, kLibrary);
  TWzJtpDllLink link;
  String data = u"unchanged";
  // The library loads and its entry is called, but the call fails: 1, not the -1 of a missing
  // library.
  EXPECT_EQ(link.GetLoginTantoInf(data), 1);  // nobody logged in: the size call fails
  EXPECT_EQ(data, u"unchanged");
  EXPECT_FALSE(LibraryMapped());

  const std::string json =
      "{\"LoginTantoInf\":{\"Name\":\"山田\",\"IndividualNumberRights\":{\"accessibility\":true}}}";
  WriteFile(u"C:\\VOR\\DATA\\HLT\\HltApi\\LoginTantoInf.json", json);
  EXPECT_EQ(link.GetLoginTantoInf(data), 0);
  // The JSON comes back whole and unparsed, converted from UTF-8.
  EXPECT_EQ(data, FromUtf8(json));
  EXPECT_FALSE(LibraryMapped());
  EXPECT_FALSE(link.Loaded());  // the call never loads the link's own instance
}

TEST_F(OfficeManagementLinkTest, LibraryWithoutTheEntriesLoadsWithNilEntries) {
  InstallHostFile(WZ_VOR3FLDR, kLibrary);  // some other library under the expected name
  TWzJtpDllLink link;
  // Load reports only that a library was opened, so a true result does not promise that an entry
  // exists.
  EXPECT_TRUE(link.Load());
  EXPECT_EQ(link.MakeJTPStart(), nullptr);
  EXPECT_EQ(link.DataMoveToPC(), nullptr);
  String data;
  EXPECT_EQ(link.GetLoginTantoInf(data), -1);
}

}  // namespace
}  // namespace wz
