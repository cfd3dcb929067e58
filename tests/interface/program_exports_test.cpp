// Starting the suite's other programs through the exports, in this process so that the dialogs
// are seen: the help viewer, the support service's programs and the insurance entry programs, each
// a stand-in of ours that records how it was started (and the entry programs answer through their
// shared-memory block).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "foundation/environment/product_context.h"
#include "foundation/io/shared_memory.h"
#include "foundation/system/common_folder.h"
#include "interface/exports/library_lifecycle.h"
#include "interface/manuals/help_control.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/ui_driver.h"
#include "platform/vcl/window_manager.h"
#include "platform/win/module_path.h"
#include "platform/win/path_mapper.h"
#include "support/company_suite.h"
#include "wzeinfo/company_exports.h"
#include "wzeinfo/entry_program_blocks.h"
#include "wzeinfo/errors.h"
#include "wzeinfo/program_exports.h"

namespace wz::test {
namespace {

constexpr int32_t kCompany = 7;

template <std::size_t N>
void SetText(char16_t (&field)[N], const std::u16string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), N) * sizeof(char16_t));  // may fill the field
}

class ProgramExportsTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    HoldEditionKind(0);
    CreateCommonDB();
    CreateCompany(kCompany, u"見本商事", true);
    SetProgramFileName(String(kProgramFolder) + u"\\WZ2W.exe");
    // A box that refuses Alt+F4 is told again before it is closed: one dialog still.
    UiDriver::SetSink([this](const TDialogReport& r) {
      if (!r.Refused) FShown.push_back(r);
    });
    StartLibraryHere();
    WZ_OPENDB(kCompany, 0);
  }
  void TearDown() override {
    ReleaseLibrary();
    UiDriver::SetSink(nullptr);
    CompanySuiteTest::TearDown();
    SetProgramFileName(String());
  }
  // A stand-in program at a Windows path, with the answers it is to give.
  void Install(const char* built, const String& at, const std::string& answers = std::string()) {
    InstallHostFile(std::string(WZ_BINARY_DIR "/outside/") + built, at);
    if (!answers.empty()) WriteFile(at + u".answer.ini", answers);
  }
  // The starts the stand-in recorded, each as its argument vector; waits for the expected count,
  // since programs started without waiting may still be running.
  std::vector<std::vector<std::string>> Calls(const String& program, size_t expected) {
    std::string text;
    for (int i = 0; i < 600; ++i) {
      text = FileExists(program + u".calls") ? ReadFile(program + u".calls") : std::string();
      if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::vector<std::vector<std::string>> calls;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> args;
      std::istringstream fields(line);
      for (std::string arg; std::getline(fields, arg, '\t');) args.push_back(arg);
      calls.push_back(args);
    }
    return calls;
  }

  std::vector<TDialogReport> FShown;
};

// ---- help viewer and manuals ----

TEST_F(ProgramExportsTest, TheStaffManualOpensAtItsTopicAndTheViewerClosesAtUnload) {
  const String beside = String(kProgramFolder) + u"\\VorHelp.exe";
  const String below = String(kProgramFolder) + u"\\VorHelp\\VorHelp.exe";
  Install("vorhelp/VorHelp.exe", beside);
  Install("vorhelp/VorHelp.exe", below);
  WriteFile(String(kProgramFolder) + u"\\Help\\WzHelp.DAT",
            ToAnsi(u"[SagiPDFName]\r\nSTF01=staff.pdf\r\n[Bookmark]\r\nSTF01=家族\r\n"));

  // The viewer is not waited for: each start is seen before the next, so the record keeps their order.
  WZ_OPENHERONROLE(u"STF01");
  ASSERT_EQ(Calls(beside, 1).size(), 1u);
  WZ_OPENHERONROLE(u"NOTOPIC");
  auto calls = Calls(beside, 2);
  ASSERT_EQ(calls.size(), 2u);
  const std::string sysName = calls[0][0];
  EXPECT_EQ(sysName.rfind("/SysName:" + ToUtf8(GetProductTitle()) + "[", 0), 0u) << sysName;
  EXPECT_EQ(sysName.back(), ']');
  EXPECT_EQ(calls[0], (std::vector<std::string>{sysName, "/PdfFile:C:\\VOR\\WZ2W\\Help\\staff.pdf", "/Bookmark:家族"}));
  // A topic the index does not hold opens the general manual without a bookmark.
  EXPECT_EQ(calls[1], (std::vector<std::string>{sysName, "/PdfFile:C:\\VOR\\WZ2W\\Help\\WZCC.pdf", "/Bookmark:"}));
  EXPECT_FALSE(FileExists(below + u".calls")) << "the viewer beside the host program comes first";

  LibraryUnload();
  calls = Calls(beside, 3);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2], (std::vector<std::string>{sysName, "/Close"}));
  EXPECT_TRUE(FShown.empty());
  LibraryLoad();  // for the fixture's own close and unload
  WZ_OPENDB(kCompany, 0);
}

// The menu topics of hosts that link the help unit: the menu's help key followed by the sub-key
// (or "BUTTON"), shown with the program's own system name; a named manual keeps the bookmark of the
// topic read last by the same object.
TEST_F(ProgramExportsTest, MenuTopicsAndNamedManualsOfTheProgramItself) {
  const String viewer = String(kProgramFolder) + u"\\VorHelp.exe";
  Install("vorhelp/VorHelp.exe", viewer);
  WriteFile(String(kProgramFolder) + u"\\Help\\WzHelp.DAT",
            ToAnsi(u"[SagiPDFName]\r\nMN＿KAN704A=kanyo.pdf\r\nMN＿KAN704BUTTON=button.pdf\r\n"
                   u"[Bookmark]\r\nMN＿KAN704A=会社\r\nMN＿KAN704BUTTON=ボタン\r\n"));
  PathMapper::SetCurrentFolder(u"C:\\");
  // Each start is seen before the next, so the record keeps their order.
  {
    TWzHelpControl help;
    help.ExecWzHelp(TAllMenuNo(146), u"A", false);
    EXPECT_EQ(PathMapper::CurrentFolder(), kProgramFolder) << "the program's folder is the current one afterwards";
    ASSERT_EQ(Calls(viewer, 1).size(), 1u);
    help.ExecWzHelp(TAllMenuNo(146), u"A", true);
    ASSERT_EQ(Calls(viewer, 2).size(), 2u);
    help.CallHelpPDF(u"other.pdf");
    ASSERT_EQ(Calls(viewer, 3).size(), 3u);
  }
  TWzHelpControl fresh;
  fresh.CallHelpPDF(u"other.pdf");
  const auto calls = Calls(viewer, 4);
  ASSERT_EQ(calls.size(), 4u);
  const std::string sysName = calls[0][0];
  EXPECT_EQ(sysName.rfind("/SysName:" + ToUtf8(GetProductTitle()) + "[", 0), 0u) << sysName;
  const std::string help = "/PdfFile:C:\\VOR\\WZ2W\\Help\\";
  EXPECT_EQ(calls[0], (std::vector<std::string>{sysName, help + "kanyo.pdf", "/Bookmark:会社"}));
  EXPECT_EQ(calls[1], (std::vector<std::string>{sysName, help + "button.pdf", "/Bookmark:ボタン"}));
  EXPECT_EQ(calls[2], (std::vector<std::string>{sysName, help + "other.pdf", "/Bookmark:ボタン"}));
  EXPECT_EQ(calls[3], (std::vector<std::string>{sysName, help + "other.pdf", "/Bookmark:"}));
}

TEST_F(ProgramExportsTest, AMissingManualShowsTheErrorBox) {
  const String viewer = GetCommonFolder()->SharedFolder() + u"\\VorHelp\\VorHelp.exe";
  Install("vorhelp/VorHelp.exe", viewer);
  WriteFile(String(kProgramFolder) + u"\\Help\\hikyojusinzoku.pdf", "%PDF-1.4");

  WZ_OPENPDFHELP(1);
  const auto calls = Calls(viewer, 1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0][1], "/PdfFile:C:\\VOR\\WZ2W\\Help\\hikyojusinzoku.pdf");
  EXPECT_EQ(calls[0][2], "/Bookmark:");
  EXPECT_TRUE(FShown.empty());

  WZ_OPENPDFHELP(7);  // no such manual: nothing at all
  EXPECT_TRUE(FShown.empty());
  WZ_OPENPDFHELP(0);
  // The partner editions' staff manual.
  WZ_DECLARESYSKIND(4);
  WZ_OPENHERONROLE(u"STF01");
  ASSERT_EQ(FShown.size(), 2u);
  for (const TDialogReport& box : FShown) {
    EXPECT_EQ(box.Title, u"エラー");
    EXPECT_EQ(box.ErrorCode, 144);
    EXPECT_EQ(box.Buttons, std::vector<String>{u"ＯＫ"});
  }
  EXPECT_EQ(FShown[0].Text, u"ＰＤＦファイルが見つかりません。\rシステムを再インストールしてください。");
  EXPECT_EQ(FShown[1].Text,
            u"はるか給与手引書ＰＤＦファイルが見つかりません。\rシステムを再インストールしてください。");
  EXPECT_EQ(Calls(viewer, 1).size(), 1u) << "no viewer start for a missing manual";
  WZ_CLOSEHERONROLEBROWSE();  // nothing held: no effect
}

// ---- support service ----

class SupportProgramsTest : public ProgramExportsTest {
protected:
  static constexpr const char16_t* kSupportFolder = u"C:\\VOR\\DQR";
  void SetUp() override {
    ProgramExportsTest::SetUp();
    const String list = GetCommonFolder()->SharedFolder() + u"\\tovra.ini";
    WriteFile(String(kSupportFolder) + u"\\DQR.exe", "");
    WriteFile(list, ReadFile(list) + ToAnsi(String(u"[VORDQR21]\r\nVersion=2017年06月版A\r\nAppDir=") + kSupportFolder +
                                            u"\r\nExeName=" + kSupportFolder + u"\\DQR.exe\r\n"));
  }
  String Agreement() const { return String(kSupportFolder) + u"\\KORUBA\\KORUSIN.exe"; }
  String Menu() const { return String(kSupportFolder) + u"\\KORUBA\\KORUBA.exe"; }
};

TEST_F(SupportProgramsTest, AnAgreedSupportServiceIsKindOneForTheWholeLoad) {
  Install("koruba/KORUSIN.exe", Agreement(), "[Answer]\nExitCode=0\n");
  EXPECT_EQ(WZ_GETCAREDESKTYPE(kCompany), 1);
  const auto calls = Calls(Agreement(), 1);
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].size(), 3u);
  EXPECT_EQ(calls[0][0], "VORDQR21");
  EXPECT_EQ(calls[0][1], "-00001") << "five digits of the office code; -1 without office information";
  EXPECT_EQ(calls[0][2], "007");
  // A refusal later changes nothing: the answer lasts for the load.
  Install("koruba/KORUSIN.exe", Agreement(), "[Answer]\nExitCode=1\n");
  EXPECT_EQ(WZ_GETCAREDESKTYPE(kCompany), 1);
  EXPECT_EQ(Calls(Agreement(), 1).size(), 1u);
}

// The agreement program attaches the company's files itself while the library, its host, waits for
// it with the company open: its turn comes, the host's kept attachments notwithstanding.
TEST_F(SupportProgramsTest, TheAgreementProgramAttachesTheCompanyWhileItsHostWaits) {
  Install("koruba/KORUSIN.exe", Agreement(), "[Answer]\nExitCode=0\nAttach=" + ToUtf8(CompanyDB(kCompany)) + "\n");
  EXPECT_EQ(WZ_GETCAREDESKTYPE(kCompany), 1);
  EXPECT_EQ(ReadFile(Agreement() + u".attached"), "attached");
}

TEST_F(SupportProgramsTest, ARefusedAgreementWithoutTheQuestionServiceIsKindThree) {
  Install("koruba/KORUSIN.exe", Agreement(), "[Answer]\nExitCode=1\n");
  EXPECT_EQ(WZ_GETCAREDESKTYPE(kCompany), 3);
  EXPECT_EQ(Calls(Agreement(), 1).size(), 1u) << "the agreement was asked";
}

TEST_F(SupportProgramsTest, TheMenuGetsTheCompanyNameQuotedByTheCommandLineRules) {
  Install("koruba/KORUBA.exe", Menu());
  WZ_EXECCAREDESKMENU(kCompany, u"本\"店 \\");
  const auto calls = Calls(Menu(), 1);
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].size(), 5u);
  EXPECT_EQ(calls[0][0], "WZ2W");
  EXPECT_EQ(calls[0][2], "007");
  EXPECT_EQ(calls[0][3], "本\"店 \\");
  EXPECT_EQ(calls[0][4], "0");
  // The editions without the service start nothing.
  WZ_DECLARESYSKIND(2);
  WZ_EXECCAREDESKMENU(kCompany, u"本店");
  EXPECT_EQ(Calls(Menu(), 1).size(), 1u);
}

// ---- insurance entry programs ----

// The host's own window. Its message, posted before a call, is handled from inside the library's
// wait for the entry program, so that a test can look at the screen then.
constexpr uint32_t kLook = WM_USER + 77;
class THostWindow : public TForm {
  WZ_CLASS(THostWindow, TForm)
public:
  using TForm::TForm;
  std::function<void()> OnLook;
  void WndProc(TMessage& Message) override {
    if (Message.Msg == kLook && OnLook) return OnLook();
    TForm::WndProc(Message);
  }
};

// What the window list showed of the library's wait form.
struct TWaitFormSeen {
  bool Found = false;
  bool Visible = false;
  bool Modal = false;
  String Caption;
  TRect Bounds;
  int ClientWidth = 0, ClientHeight = 0;
  TBorderIcons Icons = 0;
  bool HostEnabled = true;
  int CaptionInk = 0;       // pixels of the title text in the left half of the caption bar
  int CloseBoxInk = 0;      // pixels of the close box at the caption bar's right end
  int ClientOffColour = 0;  // client pixels other than the face colour
};

TWaitFormSeen LookAtWaitForm(THostWindow& host, const char* picture) {
  TWaitFormSeen seen;
  const HWND wnd = FindWindow(u"TFMWZInfo_CallExe", nullptr);
  auto* form = dynamic_cast<TCustomForm*>(TWindowManager::Instance().Find(wnd));
  if (!form) return seen;
  seen.Found = true;
  seen.Visible = IsWindowVisible(wnd);
  seen.Modal = form->IsModal();
  seen.Caption = GetWindowText(wnd);
  seen.Bounds = form->BoundsRect();
  seen.ClientWidth = form->ClientWidth();
  seen.ClientHeight = form->ClientHeight();
  seen.Icons = form->BorderIcons();
  seen.HostEnabled = IsWindowEnabled(host.Handle());

  TBitmap& image = *form->WindowImage();
  image.SaveToPng(picture);
  const TPoint client = form->ClientOrigin();
  const int frame = client.X - form->Left(), captionBottom = client.Y - form->Top();
  const TColor bar = image.Canvas().Pixel(frame + 2, frame + 2);
  for (int y = frame; y < captionBottom; ++y)
    for (int x = frame; x < form->Width() - frame; ++x) {
      if (image.Canvas().Pixel(x, y) == bar) continue;
      if (x < form->Width() / 2) ++seen.CaptionInk;
      if (x >= form->Width() - (captionBottom - frame) - 6) ++seen.CloseBoxInk;
    }
  const TColor face = TColor(ColorToRGB(clBtnFace));
  for (int y = 0; y < seen.ClientHeight; ++y)
    for (int x = 0; x < seen.ClientWidth; ++x)
      seen.ClientOffColour += image.Canvas().Pixel(frame + x, captionBottom + y) != face;
  return seen;
}

class EntryProgramsTest : public ProgramExportsTest {
protected:
  static TKDNCLSS_Clss_Rec Department() {
    TKDNCLSS_Clss_Rec rec;
    std::memset(&rec, 0, sizeof rec);
    rec.WZ_CD = 12;
    SetText(rec.CLSS_NM, u"あいうえおかきくけこさしすせそたちつてとなにぬねの");  // 25, no terminator
    SetText(rec.ROUHONOTODOUFU, u"13");
    rec.ROUSAIHOPER.Raw = 30000;
    rec.SYOTEITIME.Raw = 80000;
    SetText(rec.KKENPOL, u"東京");
    rec.SECKKENPOCOPER.Raw = 49500;
    return rec;
  }
  template <class Block>
  Block Received(const String& program) {
    Block block;
    const std::string bytes = ReadFile(program + u".block");
    EXPECT_EQ(bytes.size(), sizeof block);
    std::memcpy(&block, bytes.data(), std::min(bytes.size(), sizeof block));
    return block;
  }
  String Rouho() const { return String(kProgramFolder) + u"\\WzRouho.EXE"; }
  String KKenpo() const { return String(kProgramFolder) + u"\\WzKKenpo.EXE"; }
};

TEST_F(EntryProgramsTest, TheLabourInsuranceProgramsValuesLandInTheHostsRecord) {
  Install("wzrouho/WzRouho.EXE", Rouho(),
          "[Answer]\nResult=3\n[Block]\nROUSAIHOPER=4.5\nCLSS_NM=新部門\nKOYOUHONO1=12345\nMode=9\n");
  TKDNCLSS_Clss_Rec rec = Department();
  rec.WORK_WZ_UPDATE_FLG = 1;
  EXPECT_EQ(WZ_CALLENTROUHO(10, 20, 2, kCompany, 800, &rec), 3);

  EXPECT_EQ(rec.ROUSAIHOPER.Raw, 45000);
  EXPECT_EQ(std::u16string(rec.CLSS_NM), u"新部門");
  EXPECT_EQ(std::u16string(rec.KOYOUHONO1), u"1234") << "cut to the field";
  EXPECT_EQ(std::u16string(rec.ROUHONOTODOUFU), u"13");
  EXPECT_EQ(rec.SYOTEITIME.Raw, 80000) << "fields outside the block stay";
  EXPECT_EQ(rec.WZ_CD, 12);

  const auto block = Received<TWZMemory_EntRou>(Rouho());
  EXPECT_EQ(block.CallSide, 2);
  EXPECT_EQ(block.KanyoCD, kCompany);
  EXPECT_EQ(block.WZ_CD, 12);
  EXPECT_EQ(block.Mode, 2) << "the department's update flag is set";
  EXPECT_EQ(std::u16string(block.CLSS_NM), u"あいうえおかきくけこさしすせそたちつてとなにぬね");
  EXPECT_EQ(block.ROUSAIHOPER.Raw, 30000);
  EXPECT_EQ(Calls(Rouho(), 1), (std::vector<std::vector<std::string>>{{}})) << "started without parameters";
  const std::string position = ReadFile(String(kProgramFolder) + u"\\WzRouho_ss.ini");
  for (const char* line : {"[FORMBASE]", "Width=800", "Top=10", "Left=20"})
    EXPECT_NE(position.find(line), std::string::npos) << line;
}

TEST_F(EntryProgramsTest, AnotherCallSideHandsOverNoDepartmentAndTouchesNoRecord) {
  Install("wzkkenpo/WzKKenpo.EXE", KKenpo(), "[Answer]\nResult=1\n[Block]\nSECKKENPOCOPER=50.1\nKKENPONO=123\n");
  TKDNCLSS_Clss_Rec rec = Department();
  const TKDNCLSS_Clss_Rec before = rec;
  EXPECT_EQ(WZ_CALLENTKKENPO(0, 0, 1, kCompany, 640, &rec), 1);
  EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
  auto block = Received<TWZMemory_EntKKenpo>(KKenpo());
  EXPECT_EQ(block.CallSide, 1);
  EXPECT_EQ(block.KanyoCD, kCompany);
  EXPECT_EQ(block.Mode, 1);
  block.CallSide = block.KanyoCD = block.Mode = 0;
  const TWZMemory_EntKKenpo zero{};
  EXPECT_EQ(std::memcmp(&block, &zero, sizeof block), 0) << "nothing else is handed over";

  // With call side 2 the health-insurance values come back.
  EXPECT_EQ(WZ_CALLENTKKENPO(0, 0, 2, kCompany, 640, &rec), 1);
  EXPECT_EQ(rec.SECKKENPOCOPER.Raw, 501000);
  EXPECT_EQ(std::u16string(rec.KKENPONO), u"123");
  EXPECT_EQ(std::u16string(rec.KKENPOL), u"東京");
  EXPECT_EQ(Received<TWZMemory_EntKKenpo>(KKenpo()).Mode, 1);
}

TEST_F(EntryProgramsTest, AProgramThatCannotStartIsReportedAndAnswersZero) {
  THostWindow host(nullptr);
  host.Show();
  TKDNCLSS_Clss_Rec rec = Department();
  TKDNCLSS_Clss_Rec expected = rec;
  SetText(expected.CLSS_NM, u"あいうえおかきくけこさしすせそたちつてとなにぬね");  // as handed over
  EXPECT_EQ(WZ_CALLENTROUHO(0, 0, 2, kCompany, 640, &rec), 0);
  EXPECT_EQ(std::memcmp(&rec, &expected, sizeof rec), 0) << "the record gets its own values back";
  // Only the launcher's message was seen: the wait form closed by itself after it.
  ASSERT_EQ(FShown.size(), 1u);
  EXPECT_EQ(FShown[0].Title, u"エラー");
  EXPECT_EQ(FShown[0].Text, Rouho() + u"の起動に失敗しました\r処理を中止します");
  EXPECT_EQ(FindWindow(u"TFMWZInfo_CallExe", nullptr), HWND(0));
  EXPECT_TRUE(IsWindowEnabled(host.Handle()));
}

// While the program runs, the host sees the library's small modal form off the screen, titled for
// the program, and its own window disabled; the form goes when the program ends, unasked.
TEST_F(EntryProgramsTest, TheWaitFormStaysModalOffScreenWhileTheProgramRuns) {
  using Call = uint16_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t, TKDNCLSS_Clss_Rec*);
  const struct Case {
    const char* built;
    String program;
    Call call;
    const char16_t* caption;
    const char* picture;
  } cases[] = {
      {"wzrouho/WzRouho.EXE", Rouho(), WZ_CALLENTROUHO, u"労働保険情報", WZ_BINARY_DIR "/entry_program_wait_rouho.png"},
      {"wzkkenpo/WzKKenpo.EXE", KKenpo(), WZ_CALLENTKKENPO, u"社会保険情報",
       WZ_BINARY_DIR "/entry_program_wait_kkenpo.png"},
  };
  THostWindow host(nullptr);
  host.SetCaption(u"給与");
  host.Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.built);
    Install(c.built, c.program, "[Answer]\nResult=4\n[Block]\nCLSS_NM=営業部\n");
    const String hold = c.program + u".hold";
    WriteFile(hold, "");
    TWaitFormSeen seen;
    size_t starts = 0;
    bool blockRead = true;
    host.OnLook = [&] {
      starts = Calls(c.program, 1).size();
      blockRead = FileExists(c.program + u".block");
      seen = LookAtWaitForm(host, c.picture);
      std::filesystem::remove(Host(hold));
    };
    PostMessage(host.Handle(), kLook, 0, 0);
    TKDNCLSS_Clss_Rec rec = Department();
    EXPECT_EQ(c.call(10, 20, 2, kCompany, 800, &rec), 4);
    EXPECT_EQ(std::u16string(rec.CLSS_NM), u"営業部");

    EXPECT_EQ(starts, 1u);
    EXPECT_FALSE(blockRead) << "looked while the program was held, before it went on";
    ASSERT_TRUE(seen.Found);
    EXPECT_TRUE(seen.Visible);
    EXPECT_TRUE(seen.Modal);
    EXPECT_EQ(seen.Caption, c.caption);
    EXPECT_EQ(seen.Bounds.Left, -300);
    EXPECT_EQ(seen.Bounds.Top, -300);
    EXPECT_EQ(seen.ClientWidth, 192);
    EXPECT_EQ(seen.ClientHeight, 73);
    EXPECT_EQ(seen.Icons, biSystemMenu);
    EXPECT_FALSE(seen.HostEnabled);
    EXPECT_GT(seen.CaptionInk, 40) << "the title is drawn";
    EXPECT_GT(seen.CloseBoxInk, 5) << "the close box is drawn";
    EXPECT_EQ(seen.ClientOffColour, 0) << "a plain form";

    // Gone by itself: no script was asked, the host works again.
    EXPECT_TRUE(FShown.empty());
    EXPECT_EQ(FindWindow(u"TFMWZInfo_CallExe", nullptr), HWND(0));
    EXPECT_TRUE(IsWindowEnabled(host.Handle()));
  }
}

// A block another holder keeps locked: the shared-memory error reaches the host before anything
// starts, and nothing of the call is left behind for the next one.
TEST_F(EntryProgramsTest, ABlockLockedElsewhereRaisesAndLeavesNothingBehind) {
  Install("wzrouho/WzRouho.EXE", Rouho(), "[Answer]\nResult=2\n");
  THostWindow host(nullptr);
  host.Show();
  TKDNCLSS_Clss_Rec rec = Department();
  const TKDNCLSS_Clss_Rec before = rec;
  {
    TssSharedMemory other(kEntRouMemoryName, static_cast<int32_t>(sizeof(TWZMemory_EntRou)));
    ASSERT_TRUE(other.Lock(0));
    EXPECT_THROW(WZ_CALLENTROUHO(0, 0, 2, kCompany, 640, &rec), EMemoryMapError);
  }
  EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
  EXPECT_FALSE(FileExists(Rouho() + u".calls")) << "not started";
  EXPECT_EQ(FindWindow(u"TFMWZInfo_CallExe", nullptr), HWND(0));
  EXPECT_TRUE(IsWindowEnabled(host.Handle()));
  EXPECT_EQ(WZ_CALLENTROUHO(0, 0, 2, kCompany, 640, &rec), 2);
}

}  // namespace
}  // namespace wz::test
