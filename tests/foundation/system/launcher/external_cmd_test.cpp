/*
 * Runs programs, shortcuts and documents through TssExternalCmd and checks exit codes, error codes
 * and messages; command-line splitting, executable header detection and window matching are tested
 * alongside. The fixture installs a small probe program that exits, sleeps, spins or writes its
 * arguments to a file, so the tests can read back what a started process received. Message boxes
 * are caught by a sink and collected in FShown. A failed Execute either shows one box or calls
 * OnError, while a readiness timeout stays silent.
 */
#include "foundation/system/external_cmd.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/system/pe_info.h"
#include "foundation/system/process_start.h"
#include "foundation/system/win_api.h"
#include "platform/vcl/ui_driver.h"
#include "platform/win/os_profile.h"
#include "platform/win/path_mapper.h"
#include "platform/win/registry.h"
#include "support/suite_root.h"

namespace wz {
namespace {

constexpr char16_t kProbe[] = u"C:\\BIN\\PROBE.EXE";

class ExternalCmdTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    InstallHostFile(WZ_LAUNCH_PROBE, kProbe);
    MakeFolder(u"C:\\WORK");
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    UiDriver::SetSink([this](const TDialogReport& r) { FShown.push_back(r); });
  }
  void TearDown() override {
    UiDriver::SetSink(nullptr);
    // The resolver is cleared after each test so that no setting of it reaches the next one.
    SetShortcutResolver(nullptr);
    SuiteRootTest::TearDown();
  }
  // Registers a viewer for an extension, creating the key if needed. A failed ASSERT leaves only
  // this helper, and the calling test carries on.
  static void Associate(const String& ext, const String& program) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey(u"\\Software\\VOR\\Common\\FileAssociations", true));
    reg.WriteString(ext, program);
  }

  std::vector<TDialogReport> FShown;
};

TEST_F(ExternalCmdTest, WaitedRunGivesTheProgramsExitCode) {
  for (int code : {0, 3, 255}) {
    TssExternalCmd cmd;
    cmd.SetExeName(kProbe);
    cmd.SetParam(u"exit " + AsciiToString(std::to_string(code)));
    ASSERT_TRUE(cmd.Execute());
    EXPECT_EQ(cmd.ExitCode(), uint32_t(code));
    EXPECT_EQ(cmd.ErrCode(), 0u);
  }
  EXPECT_TRUE(FShown.empty());
}

TEST_F(ExternalCmdTest, ArgumentsFollowTheCommandLineRulesInTheWorkingFolder) {
  TssExternalCmd cmd;
  cmd.SetExeName(u"\"C:\\BIN\\PROBE.EXE\"");
  cmd.SetParam(u"write out.txt \"a b\" c\\\"d C:\\x\\ \"\"");
  cmd.SetDefDir(u"C:\\WORK");
  ASSERT_TRUE(cmd.Execute());
  EXPECT_EQ(ReadFile(u"C:\\WORK\\out.txt"), "a b|c\"d|C:\\x\\|");
}

TEST_F(ExternalCmdTest, BareNamesComeFromPathOnlyNeverFromTheCurrentFolder) {
  InstallHostFile(WZ_LAUNCH_PROBE, u"C:\\Windows\\system32\\onpath.exe");
  InstallHostFile(WZ_LAUNCH_PROBE, u"C:\\WORK\\here.exe");
  // Puts here.exe into the current folder's reach, so its failure below shows that this folder is
  // not searched. As no DefDir is set, the probe's relative output file lands here too.
  PathMapper::SetCurrentFolder(u"C:\\WORK");
  TssExternalCmd cmd;
  cmd.SetExeName(u"onpath.exe");
  cmd.SetParam(u"write found.txt ok");
  EXPECT_TRUE(cmd.Execute());
  EXPECT_EQ(ReadFile(u"C:\\WORK\\found.txt"), "ok");

  cmd.SetExeName(u"here.exe");
  cmd.SetParam(u"write planted.txt ran");
  EXPECT_FALSE(cmd.Execute());
  EXPECT_EQ(cmd.ErrCode(), 2u);
  // The missing output file proves that the program did not run, beyond Execute reporting failure.
  EXPECT_FALSE(FileExists(u"C:\\WORK\\planted.txt"));
  ASSERT_EQ(FShown.size(), 1u);
  EXPECT_EQ(FShown[0].Title, u"エラー");
  EXPECT_EQ(FShown[0].Text, u"here.exeの起動に失敗しました\r処理を中止します");
}

TEST_F(ExternalCmdTest, FailuresGiveTheirCodesThroughOnErrorOrTheMessageBox) {
  // Each row is run twice, first without a handler and then with one. Codes 2, 161 and 87 are the
  // Windows errors for a file not found, a bad path and an invalid parameter. Maximize and
  // minimize together contradict each other, hence 87.
  struct Case {
    String exe, paramFile;
    TssExtCmdOptions options;
    uint32_t code;
    String text;
  } cases[] = {
      {u"C:\\BIN\\NONE.EXE", u"", 0, 2, u"C:\\BIN\\NONE.EXEの起動に失敗しました\r処理を中止します"},
      {u"", u"", 0, 161, u"起動するファイル名を指定してください"},
      {kProbe, u"", ecMaximize | ecMinimize, 87, u"C:\\BIN\\PROBE.EXEの起動に失敗しました\r処理を中止します"},
      {u"", u"C:\\WORK\\x.zzz", 0, 87, u"C:\\WORK\\x.zzzを表示できません\r処理を中止します"},
  };
  // The document exists, so its row fails for want of a viewer and not because the file is absent.
  WriteFile(u"C:\\WORK\\x.zzz", "doc");
  for (const Case& c : cases) {
    FShown.clear();
    TssExternalCmd cmd;
    cmd.SetExeName(c.exe);
    cmd.SetParamFile(c.paramFile);
    cmd.SetOptions(c.options);
    EXPECT_FALSE(cmd.Execute());
    EXPECT_EQ(cmd.ErrCode(), c.code);
    ASSERT_EQ(FShown.size(), 1u);
    EXPECT_EQ(FShown[0].Text, c.text);

    int events = 0;
    // With a handler set, the same failure must raise exactly one event and leave the box count at
    // one.
    cmd.SetOnError([&](TObject*) { ++events; });
    EXPECT_FALSE(cmd.Execute());
    EXPECT_EQ(events, 1);
    EXPECT_EQ(FShown.size(), 1u);  // the event replaces the box
  }
}

TEST_F(ExternalCmdTest, ReadinessWaitTimesOutOnABusyProgramWithoutMessage) {
  TssExternalCmd cmd;
  cmd.SetExeName(kProbe);
  cmd.SetWait(false);
  cmd.SetTimeOut(300);
  cmd.SetParam(u"spin 1500");
  // The limit of 300 runs out while the probe is still spinning through its 1500 ms. Unlike the
  // other failures this one shows no box.
  EXPECT_FALSE(cmd.Execute());
  EXPECT_EQ(cmd.ErrCode(), WAIT_TIMEOUT_CODE);
  EXPECT_TRUE(FShown.empty());

  cmd.SetTimeOut(2000);
  cmd.SetParam(u"sleep 1500");  // waiting counts as ready
  EXPECT_TRUE(cmd.Execute());
  // The timeout code of the previous run must not linger after a successful one.
  EXPECT_EQ(cmd.ErrCode(), 0u);
}

TEST_F(ExternalCmdTest, ShortcutRunsItsTargetAndTheCallersValuesComeBack) {
  WriteFile(u"C:\\LNK\\P.LNK",
            "[Shortcut]\r\nTarget=C:\\BIN\\PROBE.EXE\r\nWorkingDirectory=C:\\WORK\r\nArguments=write lnk.txt x y\r\n");
  TssExternalCmd cmd;
  cmd.SetExeName(u"C:\\LNK\\P.LNK");
  cmd.SetParam(u"ignored");
  // During the run the shortcut's target, folder and arguments apply, so the probe gets write
  // lnk.txt x y and the caller's own parameter is not passed on.
  ASSERT_TRUE(cmd.Execute());
  EXPECT_EQ(ReadFile(u"C:\\WORK\\lnk.txt"), "x|y");
  EXPECT_EQ(cmd.ExeName(), u"C:\\LNK\\P.LNK");
  EXPECT_EQ(cmd.Param(), u"ignored");
  EXPECT_EQ(cmd.ParamFile(), u"");
  // The caller never set a working folder, and after the run it holds the one from the shortcut.
  EXPECT_EQ(cmd.DefDir(), u"C:\\WORK");
}

TEST_F(ExternalCmdTest, DocumentsOpenWithTheirAssociationOrTheFixedViewer) {
  WriteFile(u"C:\\DOC\\a.dat", "doc");
  WriteFile(u"C:\\DOC\\t.txt", "doc");
  Associate(u".dat", kProbe);
  // The probe is installed under Notepad's name so that its output shows when the fallback viewer
  // was started.
  InstallHostFile(WZ_LAUNCH_PROBE, u"C:\\Windows\\notepad.exe");
  TssExternalCmd cmd;
  cmd.SetDefDir(u"C:\\WORK");
  cmd.SetParamFile(u"C:\\DOC\\a.dat");
  cmd.SetParam(u"extra");
  ASSERT_TRUE(cmd.Execute());
  // A document path is none of the probe's commands, so it writes all its arguments to opened.txt:
  // the document first, then the extra parameter.
  EXPECT_EQ(ReadFile(u"C:\\WORK\\opened.txt"), "C:\\DOC\\a.dat|extra");

  cmd.SetParamFile(u"C:\\DOC\\t.txt");  // no association: Notepad of the Windows folder
  cmd.SetParam(u"");
  ASSERT_TRUE(cmd.Execute());
  EXPECT_EQ(ReadFile(u"C:\\WORK\\opened.txt"), "C:\\DOC\\t.txt");

  Associate(u".txt", u"C:\\Windows\\system32\\OpenWith.exe");  // not usable: still Notepad
  // ChooseViewer only decides and starts nothing. The document path is quoted and placed before
  // the caller's parameters.
  EXPECT_EQ(cmd.ChooseViewer(u"C:\\DOC\\t.txt", u"p", false).ModuleName, u"C:\\Windows\\notepad.exe");
  EXPECT_EQ(cmd.ChooseViewer(u"C:\\DOC\\t.txt", u"p", false).Param, u"\"C:\\DOC\\t.txt\" p");
  EXPECT_FALSE(cmd.ChooseViewer(u"C:\\DOC\\a.aspx", u"", false).IsProcessing);
  // With association handling off even a text file gets no viewer, although Notepad was chosen for
  // it just before.
  cmd.SetEnableFileAssocProc(false);
  EXPECT_FALSE(cmd.ChooseViewer(u"C:\\DOC\\t.txt", u"", false).IsProcessing);
}

// A web page takes its own path: with no browser registered it stops with code 3 and does not fall
// back to Notepad.
TEST_F(ExternalCmdTest, WebPageWithoutBrowserStopsWithCode3) {
  WriteFile(u"C:\\DOC\\p.htm", "<p>");
  TssExternalCmd cmd;
  cmd.SetParamFile(u"C:\\DOC\\p.htm");
  EXPECT_FALSE(cmd.Execute());
  EXPECT_EQ(cmd.ErrCode(), 3u);
  ASSERT_EQ(FShown.size(), 1u);
  EXPECT_EQ(FShown[0].Text, u"Internet Explorer が登録されていません\r処理を中止します");
}

TEST_F(ExternalCmdTest, ShellCallsOpenProgramsAndAssociatedDocuments) {
  TssExternalCmd cmd;
  cmd.SetExeName(kProbe);
  cmd.SetParam(u"exit 7");
  ASSERT_TRUE(cmd.ShellExecuteEx());
  // The exit code is known only once the probe has ended, so a successful call has waited for it.
  EXPECT_EQ(cmd.ExitCode(), 7u);

  WriteFile(u"C:\\DOC\\n.none", "doc");
  cmd.SetExeName(u"C:\\DOC\\n.none");
  cmd.SetParam(u"");
  EXPECT_FALSE(cmd.ShellExecute());
  // 31 is the Windows code for a file type without an associated program. The name set by the
  // caller must survive the failure.
  EXPECT_EQ(cmd.ErrCode(), 31u);
  EXPECT_EQ(cmd.ExeName(), u"C:\\DOC\\n.none");

  Associate(u".none", kProbe);
  // The quotes are part of the value, so a quoted working folder must be accepted.
  cmd.SetDefDir(u"\"C:\\WORK\"");
  ASSERT_TRUE(cmd.ShellExecute());
  EXPECT_EQ(cmd.ErrCode(), 0u);
}

// Backslashes count as escapes only before a quote: two of them and a quote give one backslash and
// open or close quoting, so d\\"e f" becomes d\e f, while g\h is unchanged. A doubled quote inside
// quotes gives one quote, and a blank line gives no arguments.
TEST(CommandLineTest, SplitsByThePlatformRules) {
  struct Case {
    String line;
    std::vector<String> args;
  } cases[] = {
      {u"\"C:\\P F\\a.exe\" x  y", {u"C:\\P F\\a.exe", u"x", u"y"}},
      {u"a.exe \"b c\" d\\\\\"e f\" g\\h", {u"a.exe", u"b c", u"d\\e f", u"g\\h"}},
      {u"a.exe \\\"q \"x\"\"y\"", {u"a.exe", u"\"q", u"x\"y"}},
      {u"  ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << ToUtf8(c.line);
}

using PEInfoTest = test::SuiteRootTest;

TEST_F(PEInfoTest, ImageTypeFromTheHeaders) {
  std::string dos(100, '\0');
  dos[0] = 'M', dos[1] = 'Z';
  std::string pe = dos;
  // Offset 60 of a DOS header holds the position of the PE header, here 80. In the plain DOS image
  // it stays zero, which leads to no PE signature.
  pe[60] = 80;
  // The length is given because the signature ends in two zero bytes, at which a plain C string
  // would stop.
  pe.replace(80, 4, std::string("PE\0\0", 4));
  // Same bytes as win.dll, yet expected to give 0: the extension counts as well as the contents.
  WriteFile(u"C:\\a.txt", pe);
  WriteFile(u"C:\\dos.exe", dos);
  WriteFile(u"C:\\win.dll", pe);
  WriteFile(u"C:\\tiny.exe", "MZ");
  struct Case {
    String name;
    TssPEImageTypes type;
  } cases[] = {
      {u"C:\\a.txt", 0}, {u"C:\\dos.exe", pe16}, {u"C:\\win.dll", pe32}, {u"C:\\tiny.exe", 0}, {u"C:\\none.exe", 0}};
  for (const Case& c : cases) {
    TssPEInfo info;
    info.SetFileName(c.name);
    EXPECT_EQ(info.ImageType(), c.type) << ToUtf8(c.name);
  }
}

}  // namespace
}  // namespace wz

namespace wz {
namespace {

TEST(WinApiTest, NoWindowsAndOfficeWindowMatching) {
  TssWinApi api;
  EXPECT_EQ(api.ssFindWindow(u"Notepad", u""), 0u);
  EXPECT_FALSE(api.ssSetForegroundWindowEx(0));
  TProcInfo info;
  info.ProcID = 42;
  info.Text = u"Book1.xlsx - Excel";
  // Method 0 compares the file name with the window text, ignoring case and a different extension,
  // so Book1.xlsm matches Book1.xlsx. Method 1 compares process IDs only, and method 2 matches
  // nothing here even though ID and name both fit.
  struct Case {
    int method;
    uint32_t pid;
    String file;
    bool target;
  } cases[] = {{0, 0, u"book1.xlsx", true}, {0, 0, u"Book1.xlsm", true}, {0, 0, u"Other.xlsx", false},
               {1, 42, u"", true},          {1, 7, u"", false},          {2, 42, u"Book1.xlsx", false}};
  for (const Case& c : cases) EXPECT_EQ(info.IsTarget(c.method, c.pid, c.file), c.target) << ToUtf8(c.file);
}

}  // namespace
}  // namespace wz
