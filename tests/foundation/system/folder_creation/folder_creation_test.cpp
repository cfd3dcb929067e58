/*
 * Verifies how folders are created and how an access entry is added to them through the Vor3Acl
 * library. The fixture installs a common-folder object with fixed paths, which the code under test
 * reaches through GetCommonFolder. Off NTFS the library is not needed; the last test calls it
 * directly and takes it from absent, to lacking its export, to working, in that order.
 */
#include "foundation/system/folder_creation.h"

#include <gtest/gtest.h>

#include "foundation/system/drives.h"
#include "platform/win/file_system.h"
#include "platform/win/path_mapper.h"
#include "support/suite_root.h"

namespace wz {
namespace {

class Folders : public TssCommonFolder {
public:
  explicit Folders(String root) : TssCommonFolder(String()), FRoot(std::move(root)) {}
  String GetBinFolder() override { return u"C:\\VOR\\BIN"; }
  String GetCompanyRootFolder() override { return FRoot; }

private:
  String FRoot;
};

class FolderCreationTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    // The object held so far is freed before the new one, made with new and not deleted here, is
    // handed over.
    TaaCommonFolder::FreeObject();
    TssCommonFolder::SetObject(new Folders(u"C:\\VOR\\DATA"));
  }
  // The log lies beside the library in the BIN folder, which is why GetBinFolder is fixed as well.
  static std::string Granted() { return ReadFile(u"C:\\VOR\\BIN\\VOR_AddAce.log"); }
};

TEST_F(FolderCreationTest, OffNTFSFoldersAreMadeWithoutTheLibrary) {
  ASSERT_FALSE(TssFileSystem(u'C').IsNTFS());
  EXPECT_TRUE(ForceDirectoriesWithAce(u"C:\\A\\B\\C"));
  EXPECT_TRUE(DirectoryExists(u"C:\\A\\B\\C"));
  EXPECT_TRUE(AddFolderAce(u"C:\\A"));  // no library installed: never loaded
  EXPECT_FALSE(AddFolderAce(u""));
}

TEST_F(FolderCreationTest, CompanyRootIsMadeOnceAndOnTheGivenDrive) {
  EXPECT_TRUE(MakeCompanyRootFolder(*GetCommonFolder(), u""));
  EXPECT_TRUE(DirectoryExists(u"C:\\VOR\\DATA"));
  EXPECT_FALSE(MakeCompanyRootFolder(*GetCommonFolder(), u""));  // exists already

  MakeFolder(u"D:\\");
  // The letter replaces the drive of the root folder: C:\VOR\DATA with d becomes D:\VOR\DATA. The
  // root of D: is made first, and small letters are accepted.
  EXPECT_TRUE(MakeCompanyRootFolder(*GetCommonFolder(), u"d"));
  EXPECT_TRUE(DirectoryExists(u"D:\\VOR\\DATA"));

  // Without a root folder there is nothing to make, even when a drive is given.
  Folders none(u"");
  EXPECT_FALSE(MakeCompanyRootFolder(none, u"C"));
}

TEST_F(FolderCreationTest, LibraryGrantsTheEntryOrItsAbsenceIsReported) {
  // FAIL is reached only if no exception comes; 126 and 127 are the Windows codes for a module and
  // a procedure that were not found.
  try {
    AddAceThroughLibrary(u"C:\\VOR\\DATA");
    FAIL() << "no library: no grant";
  } catch (const ErrAce& e) {
    EXPECT_EQ(e.Message(), u"Vor3Acl.DLLファイルが存在しないか、もしくは壊れています。 (126)");
  }
  InstallHostFile(WZ_HLTAPI, u"C:\\VOR\\BIN\\Vor3Acl.DLL");  // a library without the export
  try {
    AddAceThroughLibrary(u"C:\\VOR\\DATA");
    FAIL() << "no export: no grant";
  } catch (const ErrAce& e) {
    EXPECT_EQ(e.Message(), u"Vor3Acl.DLL関数の取得に失敗しました。 (127)");
  }
  InstallHostFile(WZ_VOR3ACL, u"C:\\VOR\\BIN\\Vor3Acl.DLL");
  EXPECT_TRUE(AddAceThroughLibrary(u"C:\\VOR\\DATA\\会社"));
  // The logged path is compared in ANSI form, so the Japanese folder name also checks the
  // conversion.
  EXPECT_EQ(Granted(), ToAnsi(u"C:\\VOR\\DATA\\会社") + "\n");
}

}  // namespace
}  // namespace wz
