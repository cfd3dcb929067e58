/*
 * Drives message boxes and owner-placed dialogs through a scripted user. A test installs a script
 * with UiDriver, makes a modal call, and the script checks the live window before it answers. The
 * number it returns becomes the result of the call, while an empty optional stands for closing the
 * dialog without pressing a button. The script has to be in place before the modal call, because
 * its checks run only while the dialog is shown. Pixel checks read the window's picture at places
 * worked out from the controls' positions.
 */
#include "ui/dialogs/wzi_msg_box.h"

#include <gtest/gtest.h>

#include "foundation/environment/product_context.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "ui/dialogs/exe_info.h"
#include "ui/dialogs/window_pixels.h"
#include "ui/forms/forms_fixture.h"

namespace wz {
namespace {

class MsgBoxTest : public test::FormsTest {
protected:
  void TearDown() override {
    // The exe info is shared state that a test may change, so it is released here before the next
    // test can see the changed kinds.
    ReleaseExeInfo();
    FormsTest::TearDown();
  }
  // The script sees the shown box.
  void Script(std::function<std::optional<int>(TfmiMsgBox&, const TDialogReport&)> answer) {
    // The answer is captured by value because it runs later, inside the modal call, when this
    // function has already returned.
    UiDriver::SetScript([answer](const TDialogReport& report) -> std::optional<int> {
      auto* box = dynamic_cast<TfmiMsgBox*>(Screen().ActiveForm());
      if (!box) ADD_FAILURE() << "no message box is active";
      return box ? answer(*box, report) : std::nullopt;
    });
  }
};

TEST_F(MsgBoxTest, MessageWithMarkupIconAndDefaultButtonOnPixelsAnswersTheClickedIndex) {
  TfmiWzWinBase owner(nullptr);
  TfmiMsgBox box(&owner);
  box.SetTitle(u"確認");
  // The two \r make three lines and $R to $L encloses the middle one. The report keeps these marks
  // in its text; only the drawing turns them into colour.
  box.SetMsg(u"部門情報を更新しますか。\r$R赤い注意書き$L\r終わり");
  box.SetBtn({u"はい", u"いいえ"}, 1);
  box.SetIconType(TMsgDlgType::mtConfirmation);
  Script([](TfmiMsgBox& shown, const TDialogReport& report) -> std::optional<int> {
    EXPECT_EQ(report.Kind, u"TfmiMsgBox");
    EXPECT_EQ(report.Title, u"確認");
    EXPECT_EQ(report.Text, u"部門情報を更新しますか。\r$R赤い注意書き$L\r終わり");
    EXPECT_EQ(report.Buttons, (std::vector<String>{u"はい", u"いいえ"}));
    EXPECT_EQ(shown.ActiveControl(), shown.Buttons()[1]);
    // Only the second of the three lines is red.
    TImage* img = shown.img;
    // Integer division may leave a rest, so the last band runs to the full height: 50 rows give
    // bands 0-16, 16-32 and 32-50.
    const int third = img->Height() / 3;
    auto band = [&](int from, int to) {
      TBitmap* image = shown.WindowImage();
      // The window's picture includes the frame. The image's origin therefore goes to screen
      // coordinates first, and the window's own corner is subtracted for each pixel.
      TPoint at = img->ClientToScreen({0, 0});
      int count = 0;
      for (int y = from; y < to; ++y)
        for (int x = 0; x < img->Width(); ++x)
          count += Reddish(image->Canvas().Pixel(at.X - shown.Left() + x, at.Y - shown.Top() + y));
      return count;
    };
    EXPECT_EQ(band(0, third), 0);
    EXPECT_GT(band(third, 2 * third), 40);
    EXPECT_EQ(band(2 * third, img->Height()), 0);
    // The question icon stands left of the message, the buttons below it.
    EXPECT_TRUE(shown.imgI->Visible());
    // The + 1 lets the icon's right edge touch the image's left edge.
    EXPECT_LT(shown.imgI->Left() + shown.imgI->Width(), img->Left() + 1);
    // A TColor keeps blue in bits 16 to 23 and red in the lowest byte, so this counts strongly
    // blue pixels with little red.
    EXPECT_GT(PixelsIn(shown, shown.imgI, [](TColor c) { return ((c >> 16) & 0xFF) > 150 && (c & 0xFF) < 90; }), 100);
    EXPECT_EQ(shown.Buttons()[0]->Top(), img->Top() + img->Height());
    return 0;
  });
  // The script answers 0 although the default button is 1, so the result below cannot come from
  // the default.
  box.Execute();
  EXPECT_EQ(box.CloseProcess, 0);
}

TEST_F(MsgBoxTest, QueriesAnswerTheButtonIndexOrMinusOneWhenClosedBySystem) {
  TfmiWzWinBase owner(nullptr);
  for (std::optional<int> pressed :
       {std::optional<int>(0), std::optional<int>(1), std::optional<int>(2), std::optional<int>()}) {
    UiDriver::SetScript([&](const TDialogReport& report) {
      EXPECT_EQ(report.Buttons, (std::vector<String>{u"続ける", u"やめる", u"戻る"}));
      return pressed;
    });
    EXPECT_EQ(owner.ShowWarnQuery(u"警告", u"続けますか。", 0, {u"続ける", u"やめる", u"戻る"}), pressed.value_or(-1));
  }
  UiDriver::SetScript([](const TDialogReport&) { return std::optional<int>(0); });
  owner.ShowMsg(u"", u"終わりました。");
  // Without a system menu the box refuses Alt+F4, as every base form does; only the closing
  // message ends it.
  ASSERT_EQ(reports.size(), 6u);
  // The three pressed answers take reports 0 to 2, the empty answer takes 3 and 4, and the plain
  // message takes 5. Index 4 is thus the unanswered query's box again, after it refused to close.
  EXPECT_TRUE(reports[4].Refused);
  EXPECT_EQ(reports.back().Title, GetProductTitle());
}

TEST_F(MsgBoxTest, F1MovesTheFocusToThePreviousButtonAndAsksNoHelp) {
  int helpRequests = 0;
  Application().OnHelp = [&](uint16_t, intptr_t, bool&) { return ++helpRequests, true; };
  // The help handler refers to a local counter but sits in the shared application, so a destructor
  // clears it however the test is left.
  struct Restore {
    ~Restore() { Application().OnHelp = nullptr; }
  } restore;
  TfmiWzWinBase owner(nullptr);
  String focused;
  Script([&](TfmiMsgBox& box, const TDialogReport&) -> std::optional<int> {
    THeadlessInput::KeyStroke(VK_F1);
    Application().ProcessMessages();
    if (auto* control = box.ActiveControl()) focused = control->Caption();
    return 0;
  });
  // The default is button 1, so the focus moves to button 0, whose caption is expected below.
  EXPECT_EQ(owner.ShowWarnQuery(u"警告", u"続けますか。", 1, {u"続ける", u"やめる", u"戻る"}), 0);
  EXPECT_EQ(focused, u"続ける");
  EXPECT_EQ(helpRequests, 0);
}

TEST_F(MsgBoxTest, ClosingTheWaitWindowReleasesItAndGivesTheDefaultCursorBack) {
  TfmiWzWinBase owner(nullptr);
  owner.TForm::Show();
  auto* wait = new TForm(&owner);
  wait->Show();
  // Taken while the form exists: after the release only the window handle can still be asked
  // about.
  HWND waitHandle = wait->Handle();
  WaitForm = wait;
  Screen().SetCursor(crHourGlass);
  CloseWaitForm();
  EXPECT_EQ(WaitForm, nullptr);
  EXPECT_FALSE(wait->Visible());
  EXPECT_EQ(Screen().Cursor(), crDefault);
  Application().ProcessMessages();
  EXPECT_FALSE(IsWindow(waitHandle)) << "released";
  Screen().SetCursor(crHourGlass);
  CloseWaitForm();  // nothing to close: the cursor stays
  EXPECT_EQ(Screen().Cursor(), crHourGlass);
  // The screen's cursor is shared, so the hourglass must not stay behind for later tests.
  Screen().SetCursor(crDefault);
}

TEST_F(MsgBoxTest, SystemLineShowsTheErrorCodeOnlyForThePayrollProgram) {
  // Code 12 is written with four digits, as 0012. Kind 0 still fills the label but keeps it
  // hidden; kind 3 shows it, and sub-kind 1 or 4 selects the prefix.
  const struct {
    uint8_t kind;
    int32_t subKind;
    const char16_t* line;
    bool visible;
  } cases[] = {{0, 0, u"エラーコード：0012", false},
               {3, 1, u"[WZ]エラーコード：0012", true},
               {3, 4, u"[はるか給与]エラーコード：0012", true}};
  for (const auto& c : cases) {
    ExeInfo().ExeKind = c.kind;
    ExeInfo().ExeSubKind = c.subKind;
    TfmiMsgBox box(nullptr);
    box.SetMsg(u"保存できません。");
    box.SetBtn({u"ＯＫ"}, 0);
    box.SetIconType(TMsgDlgType::mtError);
    box.ErrCode = 12;
    // The requested background is not yellow, so yellow found in the picture comes from the
    // visible system line's case.
    box.BGColor = clBtnFace;
    Script([&](TfmiMsgBox& shown, const TDialogReport& report) -> std::optional<int> {
      EXPECT_EQ(report.ErrorCode, 12);
      EXPECT_EQ(shown.lblSystemMsg->Caption(), c.line);
      EXPECT_EQ(shown.lblSystemMsg->Visible(), c.visible);
      TssButton* ok = shown.Buttons()[0];
      if (c.visible) {
        // Below the button, and the whole box turned yellow.
        EXPECT_EQ(shown.lblSystemMsg->Top(), ok->Top() + ok->Height() + 4);
        // The line adds 4 to the usual margin of 20. A button at 100 with height 25 puts the label
        // at 129 and gives a client height of 149, against 145 without the line.
        EXPECT_EQ(shown.ClientHeight(), ok->Top() + ok->Height() + 20 + 4);
        EXPECT_GT(PixelsIn(shown, shown.img, [](TColor p) { return p == clYellow; }), 1000);
        EXPECT_GT(PixelsIn(shown, shown.lblSystemMsg, [](TColor p) { return p != clYellow; }), 20);
      } else {
        EXPECT_EQ(shown.ClientHeight(), ok->Top() + ok->Height() + 20);
        EXPECT_EQ(PixelsIn(shown, shown.img, [](TColor p) { return p == clYellow; }), 0);
      }
      return 0;
    });
    box.Execute();
  }
}

TEST_F(MsgBoxTest, ButtonsTakeTheLongestCaptionsWidthAndStandCentredTwentyApart) {
  TfmiMsgBox box(nullptr);
  box.SetMsg(u"どれにしますか。");
  // The next SetBtn call replaces these two buttons instead of adding to them, so three are
  // expected and not five.
  box.SetBtn({u"一つ", u"二つ"}, 0);
  box.SetBtn({u"はい", u"全部取り消す", u"いいえ"}, 0);
  Script([](TfmiMsgBox& shown, const TDialogReport& report) -> std::optional<int> {
    EXPECT_EQ(report.Buttons.size(), 3u);
    const std::vector<TssButton*>& b = shown.Buttons();
    TCanvas& canvas = shown.img->Canvas();
    // A longest caption of 90 pixels gives buttons 110 wide; one of 60 gives 80, which is raised
    // to the minimum of 100.
    const int bw = std::max(canvas.TextWidth(u"全部取り消す") + 20, 100);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(b[i]->Width(), bw);
      if (i) {
        EXPECT_EQ(b[i]->Left() - b[i - 1]->Left(), bw + 20);
      }
    }
    // The gap after the last button counts as part of the row. With a client width of 500 and
    // buttons of 100, the row starts at (500 - 360) / 2 = 70.
    EXPECT_EQ(b[0]->Left(), (shown.ClientWidth() - 3 * (bw + 20)) / 2);
    EXPECT_FALSE(shown.imgI->Visible());
    return 2;
  });
  box.Execute();
  EXPECT_EQ(box.CloseProcess, 2);
}

TEST_F(MsgBoxTest, ShowPositionPlacesTheDialogAgainstItsOwner) {
  TForm owner(nullptr);
  owner.SetBounds(100, 50, 800, 600);
  // Right is 100 + 800 - 400 = 500 and bottom is 50 + 600 - 300 = 350. The centre takes half the
  // spare room: 100 + 200 = 300 and 50 + 150 = 200.
  const struct {
    TShowPosition position;
    int left, top;
  } cases[] = {{TShowPosition::RightBottom, 500, 350},
               {TShowPosition::Center, 300, 200},
               {TShowPosition::LeftTop, 100, 50},
               {TShowPosition::CenterBottom, 300, 350}};
  for (const auto& c : cases) {
    TfmiWzWinBase dialog(&owner);
    dialog.SetBounds(0, 0, 400, 300);
    dialog.ShowPosition = c.position;
    UiDriver::SetScript([&](const TDialogReport&) -> std::optional<int> {
      EXPECT_EQ(dialog.Left(), c.left);
      EXPECT_EQ(dialog.Top(), c.top);
      return std::nullopt;
    });
    dialog.Execute();
  }
}

TEST_F(MsgBoxTest, LibraryCallShowsTheBoxOnATemporaryBaseForm) {
  UiDriver::SetScript([](const TDialogReport& report) -> std::optional<int> {
    EXPECT_NE(DialogBaseForm, nullptr);
    EXPECT_EQ(report.Title, u"エラー");
    EXPECT_EQ(report.ErrorCode, 144);
    return 0;
  });
  EXPECT_EQ(ShowLibraryMsgBox(u"エラー", u"ない", {u"ＯＫ"}, 0, TMsgDlgType::mtError, 144), 0);
  // The base form lives only as long as the call, so the global pointer must be null again.
  EXPECT_EQ(DialogBaseForm, nullptr);
  // With no script nobody answers the box, and the call returns -1.
  UiDriver::SetScript(nullptr);
  EXPECT_EQ(ShowLibraryMsgBox(u"エラー", u"ない", {u"ＯＫ"}, 0, TMsgDlgType::mtError, 144), -1);
}

}  // namespace
}  // namespace wz
