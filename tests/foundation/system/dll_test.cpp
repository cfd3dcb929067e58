/*
 * These tests check where a library wrapper looks for a DLL and how it reports failure. Copies of
 * one host library are placed in several suite folders, each beside an INI file holding its own
 * marker, and calling an export of the loaded copy reveals which one was picked. Set the name
 * first, then load, then ask for functions; a failed step sets an error flag and fires the error
 * event.
 */
#include "foundation/system/dll.h"

#include <gtest/gtest.h>

#include "foundation/system/common_folder.h"
#include "platform/win/module_path.h"
#include "support/suite_root.h"

namespace wz {
namespace {

using BinFolderAnswer = const char* (*)();

class TssDllTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    // The host program's folder is the first place searched for a bare name, so it must be fixed
    // before any load.
    SetProgramFileName(u"C:\\Host\\host.exe");
    // The folder library tells the bin folder; a copy there answers which copy was loaded.
    InstallHostFile(WZ_VOR3FLDR, u"C:\\VOR\\VOR3FLDR.DLL");
    WriteFile(u"C:\\VOR\\VOR3FLDR.INI", "[Folders]\nBin=C:\\VOR\\BIN\n");
  }
  // All copies are the same binary, so the name alone could not tell them apart. The data folder
  // written to the INI beside each copy comes back through its export as the marker.
  void Install(const String& folder, const String& name, const std::string& marker) {
    InstallHostFile(WZ_VOR3FLDR, folder + u"\\" + name);
    WriteFile(folder + u"\\VOR3FLDR.INI", "[Folders]\nData=" + marker + "\n");
  }
  static std::string LoadedFrom(TssDll& dll) {
    auto fn = reinterpret_cast<BinFolderAnswer>(dll.GetFuncAddress("VOR_GetDataFolder"));
    return fn ? fn() : "none";
  }
};

TEST_F(TssDllTest, BareNameIsTriedBesideTheHostThenInTheBinFolder) {
  Install(u"C:\\VOR\\BIN", u"Helper.dll", "bin");
  TssDll dll;
  dll.SetDllName(u"helper.DLL");
  ASSERT_TRUE(dll.Load());
  EXPECT_EQ(LoadedFrom(dll), "bin");
  Install(u"C:\\Host", u"HELPER.dll", "host");
  // A second Load searches afresh, so the copy now beside the host wins over the bin copy that was
  // already loaded.
  ASSERT_TRUE(dll.Load());
  EXPECT_EQ(LoadedFrom(dll), "host");
}

TEST_F(TssDllTest, MissingLibraryReportsAndNeverSearchesTheSystemPath) {
  int errors = 0;
  TssDll dll;
  // The counter rises only when the sender is this very object, which checks the event argument
  // along with the number of calls.
  dll.SetOnError([&](TObject* sender) { errors += sender == &dll; });
  dll.SetDllName(u"libc.so.6");  // found by any system search, so it must not load
  EXPECT_FALSE(dll.Load());
  EXPECT_TRUE(dll.isLoadErr());
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(dll.GetFuncAddress("printf"), nullptr);

  // A name with a folder is tried at that path only.
  Install(u"C:\\VOR\\BIN", u"Only.dll", "bin");
  dll.SetDllName(u"C:\\Elsewhere\\Only.dll");
  EXPECT_FALSE(dll.Load());
  dll.SetDllName(u"C:\\VOR\\BIN\\Only.dll");
  EXPECT_TRUE(dll.Load());
  EXPECT_FALSE(dll.isLoadErr());
}

TEST_F(TssDllTest, ExportsAndNameChanges) {
  Install(u"C:\\VOR\\BIN", u"A.dll", "a");
  int errors = 0;
  TssDll dll;
  dll.SetOnError([&](TObject*) { ++errors; });
  dll.SetDllName(u"A.dll");
  ASSERT_TRUE(dll.Load());
  EXPECT_NE(dll.GetFuncAddress(u"VOR_GetBinFolder"), nullptr);
  EXPECT_EQ(dll.GetFuncAddress("NoSuchExport"), nullptr);
  EXPECT_TRUE(dll.isLoadErr());
  EXPECT_EQ(errors, 1);

  // The missing export above left the error flag set. Changing to a different name drops the
  // library and clears that flag, without waiting for another Load.
  HMODULE handle = dll.DllHandle();
  dll.SetDllName(u"A.dll");  // the same name keeps the library
  EXPECT_EQ(dll.DllHandle(), handle);
  dll.SetDllName(u"B.dll");
  EXPECT_EQ(dll.DllHandle(), nullptr);
  EXPECT_FALSE(dll.isLoadErr());
}

TEST_F(TssDllTest, LoadFromTheBinFolder) {
  Install(u"C:\\VOR\\BIN", u"VOR3DVD.DLL", "dvd");
  // The handle belongs to the caller, who must free it. The lookup ignores case, and a library
  // that is not there gives null.
  HMODULE m = LoadDllFromBinFolder(u"vor3dvd.dll");
  ASSERT_NE(m, nullptr);
  FreeLibrary(m);
  EXPECT_EQ(LoadDllFromBinFolder(u"Vor3Acl.DLL"), nullptr);
}

}  // namespace
}  // namespace wz
