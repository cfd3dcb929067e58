/*
 * Shows message dialogs in their modal loop and checks what the user would see and what the caller
 * gets. A test sets up a TssMessageDialog, and Run hands the TfmMDialog it opens to a callback,
 * which inspects the form and answers with the index of a button, or with no value to leave the
 * closing to the driver. The result of Execute is then compared. Further tests need no showing:
 * they cover the position option, the choice of the default button while loading, and what a form
 * file keeps.
 */
#include "ui/dialogs/ss_msg_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_writer.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/virtual_keys.h"
#include "support/written_properties.h"
#include "ui/dialogs/window_pixels.h"
#include "ui/forms/forms_fixture.h"

namespace wz {
namespace {

using K = TssMDialogBtnKind;
using R = TssMDialogModalResult;

// The checks on the form have to stand inside the callback given to Run, since the form is there
// only while Execute runs.
class MessageDialogTest : public test::FormsTest {
protected:
  // Runs the dialog; the script sees the shown dialog form and answers.
  R Run(TssMessageDialog& dialog, std::function<std::optional<int>(TfmMDialog&, const TDialogReport&)> answer) {
    UiDriver::SetScript([&](const TDialogReport& report) -> std::optional<int> {
      auto* form = dynamic_cast<TfmMDialog*>(Screen().ActiveForm());
      if (!form) ADD_FAILURE() << "no dialog form is active";
      // Without a dialog form the callback is skipped and no button is chosen, so the test fails
      // by the message above and not by a null reference.
      return form ? answer(*form, report) : std::nullopt;
    });
    return dialog.Execute();
  }
};

TEST_F(MessageDialogTest, ErrorDialogShowsItsTextsColourIconAndCodeAndAnswersThePressedButton) {
  TssMessageDialog dialog(nullptr);
  dialog.Title = u"エラー";
  dialog.Msg = u"サーバーに接続できません。\r\n設定を確認してください。";
  dialog.SystemName = u"ＷＺ";
  dialog.ErrorCode = 7;
  dialog.IconType = TMsgDlgType::mtError;
  dialog.Color = clYellow;
  dialog.SetButtons(BtnKinds({K::dbkOk}));
  dialog.DefaultButton = K::dbkOk;
  R result = Run(dialog, [](TfmMDialog& form, const TDialogReport& report) -> std::optional<int> {
    EXPECT_EQ(report.Kind, u"TfmMDialog");
    EXPECT_EQ(report.Title, u"エラー");
    EXPECT_EQ(report.Text, u"サーバーに接続できません。\r\n設定を確認してください。");
    // The code is filled up to four digits in the text, while the report carries the plain number
    // 7.
    EXPECT_EQ(form.SubMsgLabel()->Caption(), u"[ＷＺ] エラーコード：0007");
    EXPECT_EQ(report.ErrorCode, 7);
    EXPECT_EQ(report.Buttons, std::vector<String>{u"OK"});
    // The dialog and its panel are yellow, the error icon red, the code under the button.
    EXPECT_GT(PixelsIn(form, form.ButtonPanel(), [](TColor c) { return c == clYellow; }), 1000);
    // The icon is judged by its colour alone, so its exact drawing may change.
    EXPECT_GT(PixelsIn(form, form.Icon(), Reddish), 200);
    TssLabel* sub = form.SubMsgLabel();
    EXPECT_GE(sub->Top(), form.Button(K::dbkOk)->Top() + form.Button(K::dbkOk)->Height());
    // Pixels that are not yellow on the yellow ground are the text itself; a caption that is set
    // but not painted would fail here.
    EXPECT_GT(PixelsIn(form, sub, [](TColor c) { return c != clYellow; }), 30);
    EXPECT_EQ(form.ActiveControl(), form.Button(K::dbkOk));
    return 0;
  });
  EXPECT_EQ(result, R::dmrOk);
  EXPECT_EQ(dialog.ModalResult(), R::dmrOk);
}

TEST_F(MessageDialogTest, ChosenColourShowsUnderACustomStyle) {
  // The style is installed for the whole process, so the local object below removes it again even
  // when the test leaves early.
  TStyleManager::TEST_InstallTestStyle();
  struct Remove {
    ~Remove() { TStyleManager::TEST_RemoveTestStyle(); }
  } remove;
  for (TColor colour : {clYellow, clBtnFace}) {
    TssMessageDialog dialog(nullptr);
    dialog.Msg = u"接続できません。";
    dialog.Color = colour;
    Run(dialog, [&](TfmMDialog& form, const TDialogReport&) -> std::optional<int> {
      // A chosen colour leaves only the border to the style, which would otherwise paint over
      // client area and font. With clBtnFace, the standard colour, the style keeps all three
      // elements.
      const uint8_t expected = colour == clYellow ? seBorder : seFont | seClient | seBorder;
      EXPECT_EQ(form.StyleElements(), expected);
      EXPECT_EQ(form.ButtonPanel()->StyleElements(), expected);
      EXPECT_EQ(form.SubMsgLabel()->StyleElements(), expected);
      if (colour == clYellow) {
        // The flags alone do not show that the colour reaches the screen, so the pixels are
        // counted as well.
        EXPECT_GT(PixelsIn(form, form.ButtonPanel(), [](TColor c) { return c == clYellow; }), 1000);
      }
      return 0;
    });
  }
}

TEST_F(MessageDialogTest, ButtonsStandInTheirFixedOrderWithTheirResults) {
  // The kinds are given in mixed order on purpose, as the dialog has its own. An empty set, or
  // Help alone, gets a Yes button, so there is a button to answer with.
  const struct {
    TssMDialogBtnKinds kinds;
    std::vector<String> captions;
    int pressed;
    R result;
  } cases[] = {
      {BtnKinds({K::dbkAbort, K::dbkContinue, K::dbkCancel, K::dbkHelp}),
       {u"続行", u"中止(A)", u"ｷｬﾝｾﾙ", u"ﾍﾙﾌﾟ(H)"},
       0,
       R::dmrContinue},
      {0, {u"はい(Y)"}, 0, R::dmrYes},
      {BtnKinds({K::dbkHelp}), {u"はい(Y)", u"ﾍﾙﾌﾟ(H)"}, 0, R::dmrYes},
      {BtnKinds({K::dbkCancel, K::dbkRetry}), {u"再試行(R)", u"ｷｬﾝｾﾙ"}, 1, R::dmrCancel},
      {BtnKinds({K::dbkReInput, K::dbkClose, K::dbkAll, K::dbkIgnore}),
       {u"閉じる(C)", u"無視(I)", u"すべて", u"再入力(R)"},
       3,
       R::dmrReInput},
  };
  for (const auto& c : cases) {
    TssMessageDialog dialog(nullptr);
    dialog.Msg = u"確認";
    dialog.SetButtons(c.kinds);
    R result = Run(dialog, [&](TfmMDialog&, const TDialogReport& report) -> std::optional<int> {
      // The captions show the order, and the index returned below counts in that same order: 1 in
      // the set of Retry and Cancel is Cancel.
      EXPECT_EQ(report.Buttons, c.captions);
      return c.pressed;
    });
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(MessageDialogTest, KeysHelpAndTheSystemClose) {
  // F9 answers No where there is a No button; elsewhere it does nothing and Alt+F4 gives Cancel.
  for (bool withNo : {true, false}) {
    // The second round has OK alone, so F9 finds no button to press and the dialog stays until the
    // driver closes it.
    TssMessageDialog dialog(nullptr);
    dialog.SetButtons(withNo ? BtnKinds({K::dbkYes, K::dbkNo}) : BtnKinds({K::dbkOk}));
    R result = Run(dialog, [](TfmMDialog&, const TDialogReport&) -> std::optional<int> {
      THeadlessInput::KeyStroke(VK_F9);
      // The key has already been sent; with no index returned, the result can come from the key or
      // from the driver's closing but not from a scripted press.
      return std::nullopt;
    });
    EXPECT_EQ(result, withNo ? R::dmrNo : R::dmrCancel);
  }
  // Enter presses the default button, which has the focus.
  TssMessageDialog drive(nullptr);
  drive.SetButtons(BtnKinds({K::dbkCancel, K::dbkRetry}));
  // Retry is made the default so that Enter has to follow the focus; the next run, with Escape,
  // must give Cancel from the same dialog.
  drive.DefaultButton = K::dbkRetry;
  EXPECT_EQ(Run(drive,
                [](TfmMDialog&, const TDialogReport&) -> std::optional<int> {
                  THeadlessInput::KeyStroke(VK_RETURN);
                  return std::nullopt;
                }),
            R::dmrRetry);
  // Escape presses Cancel; Help keeps the dialog open.
  EXPECT_EQ(Run(drive,
                [](TfmMDialog&, const TDialogReport&) -> std::optional<int> {
                  THeadlessInput::KeyStroke(VK_ESCAPE);
                  return std::nullopt;
                }),
            R::dmrCancel);
  // The Help button asks the application for the dialog's help context.
  TssMessageDialog help(nullptr);
  help.SetButtons(BtnKinds({K::dbkOk, K::dbkHelp}));
  help.HelpContext = 321;
  std::vector<std::pair<uint16_t, intptr_t>> requests;
  // Records the requests instead of opening a help file, and returns true to tell the application
  // that they were dealt with.
  Application().OnHelp = [&](uint16_t command, intptr_t data, bool&) {
    requests.emplace_back(command, data);
    return true;
  };
  struct Restore {
    // The handler refers to a local list, so it is taken off when the test ends, by whatever way.
    ~Restore() { Application().OnHelp = nullptr; }
  } restore;
  int asked = 0;
  EXPECT_EQ(Run(help,
                [&](TfmMDialog& form, const TDialogReport&) -> std::optional<int> {
                  EXPECT_EQ(form.HelpContext(), 321);
                  // The first call presses index 1, Help, which leaves the dialog open; the script
                  // is then called again and gives no answer, so the driver closes it. That makes
                  // two calls and the result Cancel.
                  return ++asked == 1 ? std::optional<int>(1) : std::nullopt;
                }),
            R::dmrCancel);
  EXPECT_EQ(asked, 2);
  // Exactly one request: neither the opening nor the closing of the dialog may ask for help.
  EXPECT_EQ(requests, (std::vector<std::pair<uint16_t, intptr_t>>{{HELP_CONTEXT, 321}}));
}

TEST_F(MessageDialogTest, DefaultButtonMissingFromTheSetFocusesTheFirstButton) {
  TssMessageDialog dialog(nullptr);
  dialog.SetButtons(BtnKinds({K::dbkOk}));
  // There is no such button in the set, so the focus has to go elsewhere or Enter would press
  // nothing.
  dialog.DefaultButton = K::dbkNo;
  Run(dialog, [](TfmMDialog& form, const TDialogReport&) -> std::optional<int> {
    EXPECT_EQ(form.ActiveControl(), form.Button(K::dbkOk));
    return 0;
  });
}

TEST_F(MessageDialogTest, LayoutGrowsWithTheMessageTheButtonsAndTheSubMessage) {
  struct Seen {
    int clientWidth = 0, clientHeight = 0, msgWidth = 0, msgLeft = 0;
    std::vector<int> lefts;
  };
  // Builds a fresh dialog for each measurement, so no layout can carry over from the one before.
  auto layout = [&](const String& msg, TssMDialogBtnKinds kinds, const String& system, int code, TMsgDlgType icon) {
    TssMessageDialog dialog(nullptr);
    dialog.Msg = msg;
    dialog.SystemName = system;
    dialog.ErrorCode = code;
    dialog.IconType = icon;
    dialog.SetButtons(kinds);
    Seen seen;
    Run(dialog, [&](TfmMDialog& form, const TDialogReport&) -> std::optional<int> {
      seen = {form.ClientWidth(), form.ClientHeight(), form.MsgLabel()->Width(), form.MsgLabel()->Left(), {}};
      // Goes through the kinds by number; Button gives null for a kind that is not in the set, so
      // lefts holds the shown buttons alone.
      for (int k = 0; k < kMDialogBtnKindCount; ++k)
        if (TssButton* b = form.Button(static_cast<K>(k))) seen.lefts.push_back(b->Left());
      // No button is pressed, because only the layout matters here and the driver closes the
      // dialog.
      return std::nullopt;
    });
    return seen;
  };
  Seen plain = layout(u"短い", BtnKinds({K::dbkOk}), u"", 0, TMsgDlgType::mtCustom);
  // The smallest size: the short text and a single button both fit into 300 by 96.
  EXPECT_EQ(plain.clientWidth, 300);
  EXPECT_EQ(plain.clientHeight, 96);
  EXPECT_EQ(plain.msgLeft, 32);
  // One button of 90 centred two pixels right of the middle.
  EXPECT_EQ(plain.lefts, std::vector<int>{(300 - 90) / 2 + 2});
  Seen wide = layout(String(40, u'あ'), BtnKinds({K::dbkOk}), u"", 0, TMsgDlgType::mtWarning);
  // Forty wide characters push the width past 300. It is then the label plus 56, and 32 more for
  // the icon, which also moves the label from 32 to 64.
  EXPECT_EQ(wide.clientWidth, wide.msgWidth + 56 + 32);
  EXPECT_EQ(wide.msgLeft, 32 + 32);
  Seen all = layout(u"短い", 0x0FFF, u"", 0, TMsgDlgType::mtCustom);
  // The mask has twelve bits set, one for each kind. At 98 a button and 36 around them the row
  // needs 1212, far more than the text does.
  EXPECT_EQ(all.clientWidth, 12 * 98 + 36);
  ASSERT_EQ(all.lefts.size(), 12u);
  Seen sub = layout(u"短い", BtnKinds({K::dbkOk}), u"ABC", 12345, TMsgDlgType::mtCustom);
  // The system name and code take a line of their own, which the height must make room for.
  EXPECT_GT(sub.clientHeight, 96);
}

TEST_F(MessageDialogTest, SubMessageTextByCodeAndSystemName) {
  // The code is shown only above zero, so -3 reads like 0. Four digits are a minimum: 12345 stays
  // whole. Without a system name the blank before the code remains, and with neither the text is
  // empty.
  const struct {
    const char16_t* system;
    int code;
    const char16_t* expected;
  } cases[] = {{u"ABC", 7, u"[ABC] エラーコード：0007"},
               {u"ABC", 0, u"[ABC]"},
               {u"ABC", -3, u"[ABC]"},
               {u"", 12345, u" エラーコード：12345"},
               {u"", 0, u""}};
  for (const auto& c : cases) {
    TssMessageDialog dialog(nullptr);
    dialog.SystemName = c.system;
    dialog.ErrorCode = c.code;
    Run(dialog, [&](TfmMDialog& form, const TDialogReport&) -> std::optional<int> {
      EXPECT_EQ(form.SubMsgLabel()->Caption(), c.expected);
      return std::nullopt;
    });
  }
}

TEST_F(MessageDialogTest, ButtonsCorrectTheDefaultOnlyWhileLoading) {
  TssMessageDialog loaded(nullptr);
  // Imitates the form reader, which sets this state while it fills in properties. SetButtons then
  // replaces the default Yes, which is not in the set, by No.
  loaded.SetComponentState(csLoading, true);
  loaded.SetButtons(BtnKinds({K::dbkNo, K::dbkCancel}));
  loaded.SetComponentState(csLoading, false);
  EXPECT_EQ(loaded.DefaultButton, K::dbkNo);
  TssMessageDialog coded(nullptr);
  coded.SetButtons(BtnKinds({K::dbkNo, K::dbkCancel}));
  // In code the default stays at Yes although the set lacks it, so the order in which a caller
  // sets buttons and default does not matter.
  EXPECT_EQ(coded.DefaultButton, K::dbkYes);
}

TEST(MessageDialogOption, ScreenCentreAndPositionFollowEachOtherAndAssignCopies) {
  TssMDialogOption a;
  EXPECT_TRUE(a.ScreenCenter());
  // Either setter changes the other property too: switching the centring off gives the designed
  // position, and choosing the screen centre switches it on again.
  a.SetScreenCenter(false);
  EXPECT_EQ(a.Position(), TPosition::poDesigned);
  a.SetPosition(TPosition::poScreenCenter);
  EXPECT_TRUE(a.ScreenCenter());
  TssMDialogOption b;
  // The source is moved away from the initial values first, or a copy that did nothing would pass.
  a.SetScreenCenter(false);
  a.Top = 10;
  a.Left = 20;
  b.Assign(&a);
  EXPECT_EQ(b.Position(), TPosition::poDesigned);
  EXPECT_EQ(b.Top, 10);
  EXPECT_EQ(b.Left, 20);
  TObject other;
  // An object of another type is ignored: nothing is copied and the values taken from the option
  // stay.
  b.Assign(&other);
  EXPECT_EQ(b.Top, 10);
}

TEST_F(MessageDialogTest, AFormFileKeepsWhatTheDialogSaysAndTheDefaultButtonOnlyWhenReadingWouldNotChooseIt) {
  using K = TssMDialogBtnKind;
  // The properties that must appear in the written form and those that must not, for a dialog
  // changed in one way.
  struct Case {
    const char* what;
    std::function<void(TssMessageDialog*)> change;
    std::vector<std::string> written, notWritten;
  };
  // A property is left out when reading would reach its value anyway. For OK and Cancel, reading
  // the buttons already makes OK the default, so Cancel alone has to be written. Of position and
  // centring, which follow each other, one is enough.
  const Case cases[] = {
      {"as made, centred",
       nullptr,
       {"PosOption.Position"},
       {"Title", "Msg", "SystemName", "ErrorCode", "DefaultButton", "Buttons", "IconType", "Color",
        "PosOption.ScreenCenter", "PosOption.Top", "PosOption.Left", "HelpContext"}},
      {"OK and Cancel, OK the default",
       [](TssMessageDialog* d) {
         d->SetButtons(BtnKinds({K::dbkOk, K::dbkCancel}));
         d->DefaultButton = K::dbkOk;
       },
       {"Buttons"},
       {"DefaultButton"}},
      {"OK and Cancel, Cancel the default",
       [](TssMessageDialog* d) {
         d->SetButtons(BtnKinds({K::dbkOk, K::dbkCancel}));
         d->DefaultButton = K::dbkCancel;
       },
       {"Buttons", "DefaultButton"},
       {}},
      {"placed by hand",
       [](TssMessageDialog* d) {
         d->PosOption().SetScreenCenter(false);
         d->PosOption().Top = 40;
       },
       {"PosOption.ScreenCenter", "PosOption.Top"},
       {"PosOption.Position", "PosOption.Left"}},
  };
  for (const Case& c : cases) {
    TForm root(nullptr);
    root.SetName(u"fmAsk");
    auto* dialog = new TssMessageDialog(&root);
    dialog->SetName(u"dlgAsk");
    // The first case changes nothing and has no function, and calling an empty one would throw.
    if (c.change) c.change(dialog);
    test::ExpectWrittenProperties(dialog, c.written, c.notWritten, c.what);
  }

  TForm root(nullptr);
  root.SetName(u"fmAsk");
  auto* dialog = new TssMessageDialog(&root);
  dialog->SetName(u"dlgAsk");
  dialog->Title = u"確認";
  dialog->Msg = u"削除しますか？\r\n元に戻せません。";
  dialog->ErrorCode = 12;
  dialog->IconType = TMsgDlgType::mtConfirmation;
  // Reading this set alone would not give No as the default, so the check on DefaultButton below
  // depends on its being written.
  dialog->SetButtons(BtnKinds({K::dbkYes, K::dbkNo}));
  dialog->DefaultButton = K::dbkNo;
  String text = WriteComponent(&root);
  TForm again(nullptr);
  TFormReader reader(&again);
  reader.Read(text);
  // The reading is finished before the dialog is looked at, as the checks are about the loaded
  // state.
  reader.Finish();
  auto* read = dynamic_cast<TssMessageDialog*>(again.FindComponent(u"dlgAsk"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Msg, dialog->Msg);
  EXPECT_EQ(read->ErrorCode, 12);
  EXPECT_EQ(read->IconType, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(read->Buttons(), dialog->Buttons());
  EXPECT_EQ(read->DefaultButton, K::dbkNo);
  EXPECT_TRUE(read->PosOption().ScreenCenter());
  // Writing the copy must give the same text again, which also covers the properties not compared
  // one by one above.
  EXPECT_EQ(WriteComponent(&again), text);
}

}  // namespace
}  // namespace wz
