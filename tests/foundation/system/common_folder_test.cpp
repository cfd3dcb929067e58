/*
 * Checks how the common folder object finds its answers. They come from the VOR3FLDR library, and
 * registry values read during construction can replace some of them; without a library most
 * folders are empty. A test therefore has to install the library and write the overrides before it
 * creates the object. TssCommonFolder takes the registry key as an argument, and the process-wide
 * instance is either a TaaCommonFolder made by CreateObject or a plain one made on first use.
 */
#include "foundation/system/common_folder.h"

#include <gtest/gtest.h>

#include "foundation/system/registry.h"
#include "platform/win/module_path.h"
#include "support/exception_message.h"
#include "support/suite_root.h"

namespace wz {
namespace {

class CommonFolderTest : public test::SuiteRootTest {
protected:
  // The library always gets the same file name; source chooses between the working and the broken
  // build. The INI file beside it sets the folders it reports, and without one it uses its own
  // values.
  void InstallLibrary(const String& folder, const std::string& ini = "", const char* source = WZ_VOR3FLDR) {
    InstallHostFile(source, folder + u"\\VOR3FLDR.DLL");
    if (!ini.empty()) WriteFile(folder + u"\\VOR3FLDR.INI", ini);
  }
  static void Override(const String& name, const String& value) {
    TssRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\Software\\Vor\\Common\\Linkora", true));
    reg.WriteString(name, value);
  }
};

TEST_F(CommonFolderTest, WithoutTheLibraryFoldersAreEmptyButOverridesApply) {
  Override(u"DataFolder", u"D:\\DATA");
  TaaCommonFolder folders(u"\\Software\\Vor\\Common\\Linkora");
  EXPECT_EQ(folders.DllHandle(), nullptr);
  EXPECT_EQ(folders.BinFolder(), u"");
  EXPECT_EQ(folders.SharedFolder(), u"");
  EXPECT_EQ(folders.DataFolder(), u"D:\\DATA");
  // Documents are the exception: with no library the answer is the root of drive C, not an empty
  // string.
  EXPECT_EQ(folders.MyDocumentsFolder(), u"C:\\");
  EXPECT_EQ(folders.GetAllUsersAppDataFolder(u"X"), u"");
}

TEST_F(CommonFolderTest, LibraryAnswersUnderTheRegistryOverrides) {
  InstallLibrary(u"C:\\VOR", "[Folders]\r\nBin=C:\\VOR\\BIN\r\nShared=" + ToAnsi(u"E:\\共有") + "\r\n");
  Override(u"binfolder", u"");  // empty: no override
  Override(u"TempFolder", u"T:\\TMP");
  // This override has no effect: the shared folder below is still the one the library reports.
  Override(u"SharedFolder", u"X:\\ignored");
  TaaCommonFolder folders(u"\\Software\\Vor\\Common\\Linkora");
  ASSERT_NE(folders.DllHandle(), nullptr);
  EXPECT_EQ(folders.BinFolder(), u"C:\\VOR\\BIN");
  EXPECT_EQ(folders.TempFolder(), u"T:\\TMP");
  EXPECT_EQ(folders.SharedFolder(), u"E:\\共有");  // CP932 text of the library
  EXPECT_EQ(folders.CompanyRootFolder(), u"C:\\VOR\\DATA");
  EXPECT_EQ(folders.GetAllUsersAppDataFolder(u"Sub"), u"C:\\ProgramData\\VOR\\Sub");
  // A folder set by the program wins over the library's answer, and setting an empty one brings
  // that answer back.
  folders.SetBinFolder(u"B:\\");
  EXPECT_EQ(folders.BinFolder(), u"B:\\");
  folders.SetBinFolder(u"");
  EXPECT_EQ(folders.BinFolder(), u"C:\\VOR\\BIN");

  TssCommonFolder plain(u"");  // no key: no overrides
  EXPECT_EQ(plain.TempFolder(), u"C:\\VOR\\TEMP");
}

TEST_F(CommonFolderTest, LibraryIsLoadedFromTheProgramFolderFirst) {
  // Installed from the lowest priority to the highest, with the earlier copies left in place, so
  // each answer shows which location wins.
  InstallLibrary(u"C:\\VOR", "[Folders]\nBin=from system drive\n");
  InstallLibrary(u"C:\\Program Files (x86)\\VOR\\Shared Files", "[Folders]\nBin=from program files\n");
  EXPECT_EQ(TssCommonFolder(u"").BinFolder(), u"from program files");
  InstallLibrary(u"C:\\Host", "[Folders]\nBin=from host folder\n");
  // Makes C:\Host the program's folder, the place that is tried first.
  SetProgramFileName(u"C:\\Host\\host.exe");
  EXPECT_EQ(TssCommonFolder(u"").BinFolder(), u"from host folder");
}

TEST_F(CommonFolderTest, ABrokenLibraryRaisesPerReadAndStaysUsable) {
  InstallLibrary(u"C:\\VOR", "", WZ_VOR3FLDR_BROKEN);
  TssCommonFolder folders(u"");
  // The message ends with the name of the library function that the read needed. Construction
  // succeeded, so the error belongs to the single read.
  EXPECT_EQ(test::MessageOf([&] { folders.TempFolder(); }), u"共通ＤＬＬの環境が壊れています：VOR_GetTempFolder");
  EXPECT_EQ(test::MessageOf([&] { folders.SharedFolder(); }), u"共通ＤＬＬの環境が壊れています：VOR_GetSharedFolder");
  EXPECT_EQ(test::MessageOf([&] { folders.GetAllUsersAppDataFolder(u""); }),
            u"共通ＤＬＬの環境が壊れています：VOR_GetAllUsersAppDataFolder");
  // Still answered after three failed reads, so one error doesn't disable the object.
  EXPECT_EQ(folders.BinFolder(), u"C:\\VOR\\BIN");
}

TEST_F(CommonFolderTest, OverrideOfAnotherTypeFailsTheConstruction) {
  TssRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"\\Software\\Vor\\Common\\Linkora", true));
  reg.WriteInteger(u"BinFolder", 1);
  // Overrides are read in the constructor, so a number where text is expected raises an error
  // there and not at the first use of BinFolder.
  EXPECT_THROW(TaaCommonFolder(u"\\Software\\Vor\\Common\\Linkora"), ERegistryException);
}

TEST_F(CommonFolderTest, DocumentsFallBackToTheirDriveRoot) {
  InstallLibrary(u"C:\\VOR", "[Folders]\nMyDocuments=D:\\Docs\n");
  TssCommonFolder folders(u"");
  // D:\Docs doesn't exist yet, so the root of its drive is returned. The folder is checked on
  // every read: once it has been made, the same object returns it.
  EXPECT_EQ(folders.MyDocumentsFolder(), u"D:\\");
  MakeFolder(u"D:\\Docs");
  EXPECT_EQ(folders.MyDocumentsFolder(), u"D:\\Docs");
  EXPECT_EQ(folders.GetDllMyDocumentsFolder(), u"D:\\Docs");
}

TEST_F(CommonFolderTest, WindowsProgramFolders) {
  TssCommonFolder folders(u"");
  EXPECT_EQ(folders.ProgramFilesFolder(), u"C:\\Program Files (x86)");
  EXPECT_EQ(folders.ProgramFilesFolderX64(), u"C:\\Program Files");
  // An unknown folder number gives an empty string, not an error.
  EXPECT_EQ(folders.GetSpecialFolder(9999), u"");
}

TEST_F(CommonFolderTest, ProcessWideInstance) {
  Override(u"BinFolder", u"R:\\BIN");
  TaaCommonFolder::CreateObject();
  TssCommonFolder* first = GetCommonFolder();
  EXPECT_TRUE(first->InheritsFromName(u"TaaCommonFolder"));
  EXPECT_EQ(first->BinFolder(), u"R:\\BIN");
  TaaCommonFolder::CreateObject();  // already there: kept
  EXPECT_EQ(GetCommonFolder(), first);
  // Ends the instance's life, so first must not be used from here on.
  TaaCommonFolder::FreeObject();
  TssCommonFolder* plain = GetCommonFolder();  // made on first use, without overrides
  EXPECT_FALSE(plain->InheritsFromName(u"TaaCommonFolder"));
  // Empty because this test installs no library and the plain object doesn't read the override
  // R:\BIN.
  EXPECT_EQ(plain->BinFolder(), u"");
}

}  // namespace
}  // namespace wz
