/*
 * Checks how a program's command, name, folder and version are found in three sources: the menu
 * INI, the register file of fixed records and the uninstall registry keys. Helpers write these
 * sources into the suite root, then TaaAppInfo is asked about a program ID. When both menu and
 * register know the program, the newer version answers. The array of uninstall entries is shared,
 * so it is freed before and after each case.
 */
#include "foundation/environment/installed_programs.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/rtl/exception.h"
#include "platform/win/path_mapper.h"
#include "platform/win/registry.h"
#include "suite_folders.h"
#include "support/suite_root.h"

namespace wz {
namespace {

constexpr char16_t kTovra[] = u"C:\\VOR\\SHARE\\tovra.ini";
constexpr char16_t kKitIndex[] = u"C:\\VOR\\COMMON\\kitindex.dat";

// A fixed field: the text, then zero bytes.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
  // Longer text is cut at N bytes and then has no closing zero; shorter text leaves the rest of
  // the field as it was.
  std::memcpy(field, text.data(), std::min(text.size(), N));
}

// Returns one record as raw bytes, so a register file is made by joining several results.
std::string Record(const char* id, const char* name, const char* chk, const char* cmd, const String& ver) {
  TKitIndexRec rec;
  // Put does not fill the tail of a field, so the zero bytes after the text come from here.
  std::memset(&rec, 0, sizeof rec);
  Put(rec.ProgramID, id);
  // The literals are UTF-8, whereas the record stores ANSI text.
  Put(rec.Name, ToAnsi(FromUtf8(name)));
  Put(rec.ChkName, chk);
  Put(rec.CmdLine, cmd);
  Put(rec.Ver, ToAnsi(ver));
  return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

class InstalledProgramsTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    test::FixedSuiteFolders::Install();
    // Entries read under an earlier root must not answer for this one.
    FreeDotNetSysArray();
  }
  void TearDown() override {
    FreeDotNetSysArray();
    test::FixedSuiteFolders::Uninstall();
    SuiteRootTest::TearDown();
  }

  // WZ2W in both sources: the menu's program under C:\WZ2, the register's on drive D.
  void BothSources(const char16_t* registerVer) {
    // The menu's version is fixed at June 2017, so registerVer alone decides which source is
    // newer.
    WriteFile(kTovra, ToAnsi(u"[WZ2W]\r\nTitle=給与（メニュー）\r\nVersion=2017年06月版\r\n"
                             u"DispVersion=2017年6月版\r\nExeNameXP=C:\\WZ2\\WZ2W.EXE\r\n"
                             u"ParamXP=/M\r\nAppDir=C:\\WZ2\r\n"));
    WriteFile(u"C:\\WZ2\\WZ2W.EXE", "");
    // Neither path names a drive. The check file is found on D, and the "+" places the command
    // below that file's folder: D:\WZ plus \WZ\WZ2W.EXE gives D:\WZ\WZ\WZ2W.EXE.
    WriteFile(kKitIndex, Record("WZ2W", "給与（登録）", "\\WZ\\CHK.DAT", "+\\WZ\\WZ2W.EXE", registerVer));
    WriteFile(u"D:\\WZ\\CHK.DAT", "");
    WriteFile(u"D:\\WZ\\WZ\\WZ2W.EXE", "");
  }

  static void DotNetEntry(const String& id, const String& appDir) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    // The second argument creates the key if it is missing. A failed assertion leaves only this
    // helper, not the calling test.
    ASSERT_TRUE(reg.OpenKey(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + id, true));
    reg.WriteString(u"VORVersionString", u"2018年04月版");
    reg.WriteString(u"DisplayName", u"届出ナビ");
    reg.WriteString(u"InstallDirectory", appDir);
    reg.WriteString(u"Command", appDir + u"\\Navi.exe");
    reg.WriteString(u"Parameter", u"/s");
    reg.WriteString(u"DisplayIcon", appDir + u"\\Navi.ico,3");
    reg.WriteBool(u"IsHLT", true);
  }
};

TEST_F(InstalledProgramsTest, NewerMenuIniAnswers) {
  // The year 98 ranks below the menu's 2017, so the menu answers.
  BothSources(u"第98.04版");
  TaaAppInfo app;
  // Lower case on purpose: the ID still finds section WZ2W.
  app.SetProgramID(u"wz2w");
  EXPECT_TRUE(app.IsMenuNewer(u"WZ2W"));
  EXPECT_EQ(app.CmdLine(), u"C:\\WZ2\\WZ2W.EXE /M");
  EXPECT_EQ(app.AppName(), u"給与（メニュー）");
  EXPECT_EQ(app.AppDir(), u"C:\\WZ2");
  EXPECT_TRUE(app.IsInstalled());
  EXPECT_EQ(app.Version().VersionYYYY(), 2017);
  EXPECT_EQ(app.Version().DispVersionString(), u"2017年6月版");
  EXPECT_FALSE(app.IsDotNetApp());
}

TEST_F(InstalledProgramsTest, NewerRegisterAnswersWithCommandBesideTheCheckFile) {
  BothSources(u"第29.05版");  // read as May 2029
  TaaAppInfo app;
  app.SetProgramID(u"WZ2W");
  EXPECT_FALSE(app.IsMenuNewer(u"WZ2W"));
  EXPECT_EQ(app.CmdLine(), u"D:\\WZ\\WZ\\WZ2W.EXE");
  EXPECT_EQ(app.SysinfoChkname(), u"D:\\WZ\\CHK.DAT");
  EXPECT_EQ(app.AppName(), u"給与（登録）");
  EXPECT_EQ(app.AppDir(), u"D:\\WZ\\WZ");
  EXPECT_TRUE(app.IsInstalled());
  EXPECT_EQ(app.Version().VersionYYYY(), 2029);
  // The register has no separate display text, so it is built from the version and the month keeps
  // its zero, unlike the menu's 6月.
  EXPECT_EQ(app.Version().DispVersionString(), u"2029年05月版");

  // Without its program the register no longer knows it, so the menu INI answers again.
  ASSERT_TRUE(std::remove(Host(u"D:\\WZ\\WZ\\WZ2W.EXE").c_str()) == 0);
  // The same object is asked again without a reset, so its answers must follow the files as they
  // are now.
  EXPECT_EQ(app.ReadRegisterItem(u"WZ2W", u"install"), u"False");
  EXPECT_EQ(app.ReadRegisterItem(u"WZ2W", u"cmdline"), u"");
  EXPECT_TRUE(app.IsMenuNewer(u"WZ2W"));
  EXPECT_EQ(app.CmdLine(), u"C:\\WZ2\\WZ2W.EXE /M");
}

TEST_F(InstalledProgramsTest, RegisterSearchTakesTheFirstInstalledRecordAndTriesExtensions) {
  // Both records carry the ID, but the first one's files are never created, so the search goes on
  // to the second. The leading "*" does not appear in the command that is returned.
  WriteFile(kKitIndex, Record(" KYU ", "古い", "\\OLD\\CHK.DAT", "OLD.EXE", u"第07.05版") +
                           Record("KYU", "新しい", "\\NEW\\CHK.DAT", "*C:\\NEW\\KYU", u"第08.01版") +
                           std::string(100, '\0'));  // a partial record is not read
  WriteFile(u"C:\\NEW\\CHK.DAT", "");
  // The command has no extension; KYU.COM makes it count as installed, yet cmdline still returns
  // the path as recorded.
  WriteFile(u"C:\\NEW\\KYU.COM", "");
  TaaAppInfo app;
  EXPECT_EQ(app.ReadRegisterItem(u"kyu", u"name"), u"新しい");
  EXPECT_EQ(app.ReadRegisterItem(u"kyu", u"cmdline"), u"C:\\NEW\\KYU");
  EXPECT_EQ(app.ReadRegisterItem(u"kyu", u"ver"), u"第08.01版");
  EXPECT_EQ(app.ReadRegisterItem(u"kyu", u"AppDir"), u"C:\\NEW");
  EXPECT_EQ(app.ReadRegisterItem(u"kyu", u"install"), u"True");
  EXPECT_EQ(app.ReadRegisterItem(u"kyu", u"other"), u"");
  // An empty ID counts as installed, while an unknown one does not.
  EXPECT_EQ(app.ReadRegisterItem(u"", u"install"), u"True");
  EXPECT_EQ(app.ReadRegisterItem(u"NONE", u"install"), u"False");
}

TEST_F(InstalledProgramsTest, RegisterHoldsAtMost180Records) {
  std::string records;
  for (int i = 0; i < 180; ++i) records += Record("FILL", "", "", "", u"");
  // Record 181 is complete and its files exist, so only the limit can keep it from being found.
  WriteFile(kKitIndex, records + Record("LAST", "最後", "\\L\\CHK.DAT", "C:\\L\\L.EXE", u""));
  WriteFile(u"C:\\L\\CHK.DAT", "");
  WriteFile(u"C:\\L\\L.EXE", "");
  TaaAppInfo app;
  EXPECT_EQ(app.ReadRegisterItem(u"LAST", u"install"), u"False");
}

TEST_F(InstalledProgramsTest, MenuProgramWithoutExtensionNeedsAProgramExtension) {
  // The parameter stands in ExeName itself and has to be split off before RUN is looked for on
  // disk.
  WriteFile(kTovra, "[BAT]\r\nExeName=C:\\B\\RUN /x\r\n");
  WriteFile(u"C:\\B\\RUN", "");  // a file without an extension is no program
  TaaAppInfo app;
  app.SetProgramID(u"BAT");
  EXPECT_FALSE(app.IsInstalled());
  WriteFile(u"C:\\B\\RUN.BAT", "");
  EXPECT_TRUE(app.IsInstalled());
}

TEST_F(InstalledProgramsTest, MissingSourcesGiveEmptyAnswers) {
  TaaAppInfo app;
  app.SetProgramID(u"WZ2W");
  // With no register file the answer is empty, which differs from the "False" given for an ID
  // missing from an existing register.
  EXPECT_EQ(app.ReadRegisterItem(u"WZ2W", u"install"), u"");
  EXPECT_EQ(app.CmdLine(), u"");
  EXPECT_EQ(app.AppDir(), u"");
  EXPECT_EQ(app.IConIndex(), 0);
  EXPECT_FALSE(app.IsInstalled());
  EXPECT_FALSE(app.Version().IsGoodVersion());
  EXPECT_EQ(app.GetProgramIDs().Count(), 0);
}

TEST_F(InstalledProgramsTest, ProgramOnlyInTheUninstallKeys) {
  DotNetEntry(u"NAVI", u"C:\\Navi");
  TaaAppInfo app;
  app.SetProgramID(u"navi");
  EXPECT_TRUE(app.IsDotNetApp());
  // The command is put in single quotes and Parameter follows after a space.
  EXPECT_EQ(app.CmdLine(), u"'C:\\Navi\\Navi.exe' /s");
  EXPECT_EQ(app.AppName(), u"届出ナビ");
  EXPECT_EQ(app.AppDir(), u"C:\\Navi");
  // DisplayIcon "Navi.ico,3" is split at the comma into file name and index.
  EXPECT_EQ(app.IConName(), u"C:\\Navi\\Navi.ico");
  EXPECT_EQ(app.IConIndex(), 3);
  EXPECT_EQ(app.DotNetAppParam(), u"/s");
  EXPECT_EQ(app.Version().VersionYYYY(), 2018);
  EXPECT_EQ(app.Version().DispVersionString(), u"2018年04月版");
  EXPECT_TRUE(GetDotNetSysArray().VorSysInfo(u"NAVI")->IsHLT);
  // The registry entry alone is not enough; VORSetup.ini must also exist in the install folder.
  EXPECT_FALSE(app.IsInstalled());
  WriteFile(u"C:\\Navi\\VORSetup.ini", "");
  EXPECT_TRUE(app.IsInstalled());
}

TEST_F(InstalledProgramsTest, ProgramIDsListEachProgramOnce) {
  BothSources(u"第98.04版");
  // NOTITLE has no title and is left out. Navi is in both the menu and the registry; it is listed
  // once, in the menu's spelling, and OTHER brings the count to 3.
  WriteFile(kTovra, ReadFile(kTovra) + "[NOTITLE]\r\nVersion=2017年06月版\r\n[Navi]\r\nTitle=x\r\n");
  DotNetEntry(u"NAVI", u"C:\\Navi");
  DotNetEntry(u"OTHER", u"C:\\Other");
  TaaAppInfo app;
  const TStringList ids = app.GetProgramIDs();
  ASSERT_EQ(ids.Count(), 3);
  EXPECT_EQ(ids[0], u"WZ2W");
  EXPECT_EQ(ids[1], u"Navi");
  EXPECT_EQ(ids[2], u"OTHER");
}

TEST_F(InstalledProgramsTest, OwnVersionFromTheCurrentFolder) {
  TaaAppInfo app;
  EXPECT_FALSE(app.MyVersion().IsGoodVersion());
  std::string bytes;
  // Writes each character as two bytes, low byte first: 7 characters make 14 bytes, which are then
  // padded with zeros to 22.
  for (char16_t c : std::u16string(u"201706A")) bytes += {char(c & 0xFF), char(c >> 8)};
  bytes.resize(22, '\0');
  WriteFile(u"C:\\WORK\\_version.vor", bytes);
  PathMapper::SetCurrentFolder(u"C:\\WORK");
  EXPECT_EQ(app.MyVersion().VersionString(), u"2017年06月版A");
  EXPECT_EQ(app.Version().ReleaseNo(), u"A");  // no program ID: the running program
  EXPECT_TRUE(app.IsInstalled());
  // Two bytes short: a truncated version file raises an error, whereas a missing one merely gives
  // no good version.
  WriteFile(u"C:\\WORK\\_version.vor", bytes.substr(0, 20));
  EXPECT_THROW(app.MyVersion(), EInOutError);
}

}  // namespace
}  // namespace wz
