/*
 * Checks that, once registered, the library's dialogs serve the calls of the lower layers:
 * ShowErrorDialog and the terms notice of GetMessageDialogUi. A script inspects the open form and
 * returns the button to press, or no value to have it closed. The tests then compare what the
 * caller got back.
 */
#include "ui/dialogs/library_dialogs.h"

#include <gtest/gtest.h>

#include "foundation/system/message_dialog_ui.h"
#include "platform/vcl/screen.h"
#include "ui/dialogs/exe_info.h"
#include "ui/dialogs/window_pixels.h"
#include "ui/forms/forms_fixture.h"

namespace wz {
namespace {

// Registration comes after the base set-up and is undone before the base tear-down, so the dialogs
// never outlast the fixture they run in.
class LibraryDialogsTest : public test::FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    RegisterLibraryDialogs();
  }
  void TearDown() override {
    UnregisterLibraryDialogs();
    FormsTest::TearDown();
  }
};

TEST_F(LibraryDialogsTest, ErrorDialogOfTheLowerLayersIsTheYellowMessageDialog) {
  EXPECT_EQ(ExeInfo().Instance, -1);  // the load effect on the program information
  UiDriver::SetScript([](const TDialogReport& report) -> std::optional<int> {
    EXPECT_EQ(report.Kind, u"TfmMDialog");
    EXPECT_EQ(report.Text, u"サーバ名が見つかりません。");
    EXPECT_EQ(report.ErrorCode, 176);
    EXPECT_EQ(report.Buttons, std::vector<String>{u"OK"});
    TCustomForm* form = Screen().ActiveForm();
    // Counts over the whole form; 5000 pixels need a yellow surface, not just a yellow detail.
    EXPECT_GT(PixelsIn(*form, form, [](TColor c) { return c == clYellow; }), 5000);
    return 0;
  });
  ShowErrorDialog({u"エラー", u"サーバ名が見つかりません。", u"ＷＺ", 176});
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(LibraryDialogsTest, TermsNoticeAnswersWhetherNextWasPressed) {
  // Four showings: both kinds of notice, each once with the button at index 0 pressed and once
  // closed without an answer.
  for (bool inForce : {false, true})
    for (std::optional<int> answer : {std::optional<int>(0), std::optional<int>()}) {
      UiDriver::SetScript([&](const TDialogReport& report) -> std::optional<int> {
        EXPECT_EQ(report.Kind, u"TFMWZMsgConfirmTos");
        EXPECT_EQ(report.Title, u"お知らせ");
        EXPECT_EQ(report.Text, u"改定のお知らせ");
        EXPECT_EQ(report.Buttons, std::vector<String>{u"次へ"});
        TCustomForm* form = Screen().ActiveForm();
        // The notice of a revision in force is one line lower and a little wider.
        EXPECT_EQ(form->ClientWidth(), inForce ? 600 : 584);
        EXPECT_EQ(form->ClientHeight(), inForce ? 146 : 162);
        return answer;
      });
      // True stands for a press of the button alone; closing the notice must give false.
      EXPECT_EQ(GetMessageDialogUi()->ShowTermsNotice(u"改定のお知らせ", inForce), answer.has_value());
    }
}

TEST_F(LibraryDialogsTest, TermsNoticeOpensAtTheRememberedWidthOfTheSuitesForms) {
  WriteSizeFile(1200, 0, 0);
  UiDriver::SetScript([](const TDialogReport&) -> std::optional<int> {
    TCustomForm* form = Screen().ActiveForm();
    // The factor is 1.5 and both sizes come out whole: 876 by 243.
    EXPECT_EQ(form->ClientWidth(), 584 * 1200 / 800);
    EXPECT_EQ(form->ClientHeight(), 162 * 1200 / 800);
    // Centred on the screen, whatever the owner.
    EXPECT_EQ(form->Left(), (Screen().Width() - form->Width()) / 2);
    return 0;
  });
  EXPECT_TRUE(GetMessageDialogUi()->ShowTermsNotice(u"改定のお知らせ", false));
}

}  // namespace
}  // namespace wz
