/*
 * Checks how modal forms are reported, answered and closed when nobody sits at the screen.
 * ShowModal reports the form to UiDriver, whose script returns the index of a button to press or
 * no value. Without an answer the form is closed with Alt+F4, then with WM_CLOSE, and if it still
 * stays open ShowModal throws. A pending timer is waited for on virtual time before the script is
 * asked.
 */
#include <gtest/gtest.h>

#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/label.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/window_manager.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

// A confirmation form as the system builds them: a text, a password edit and two buttons.
class TConfirmForm : public TForm {
  WZ_CLASS(TConfirmForm, TForm)
public:
  // The order of creation shows in the reports. The invisible button sits between the other two,
  // so index 1 means the No button only if hidden buttons are left out of the list. The form owns
  // all the controls and frees them.
  explicit TConfirmForm(TComponent* owner) : TForm(owner) {
    SetCaption(u"確認");
    message = new TLabel(this);
    message->SetParent(this);
    message->SetCaption(u"保存しますか");
    password = new TEdit(this);
    password->SetParent(this);
    password->SetText(u"secret");
    password->SetPasswordChar(u'*');
    yes = new TButton(this);
    yes->SetParent(this);
    yes->SetCaption(u"はい(&Y)");
    yes->ModalResult = mrYes;
    hidden = new TButton(this);
    hidden->SetParent(this);
    hidden->SetCaption(u"詳細");
    hidden->SetVisible(false);
    no = new TButton(this);
    no->SetParent(this);
    no->SetCaption(u"いいえ(&N)");
    no->ModalResult = mrNo;
  }
  TLabel* message;
  TEdit* password;
  TButton* yes;
  TButton* hidden;
  TButton* no;
};

class ModalLoopTest : public VclTest {};

TEST_F(ModalLoopTest, TheScriptAnswersByTheReportedButtonsAndSeesPasswordsMasked) {
  UiDriver::SetScript([](const TDialogReport& r) -> std::optional<int> { return r.Kind == u"TConfirmForm" ? 1 : 0; });
  TConfirmForm form(nullptr);
  EXPECT_EQ(form.ShowModal(), mrNo);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Kind, u"TConfirmForm");
  EXPECT_EQ(reports[0].Title, u"確認");
  // The label's text comes first, then the edit's, with one asterisk for each of the six letters
  // of the password.
  EXPECT_EQ(reports[0].Text, u"保存しますか\n******");
  EXPECT_EQ(reports[0].Buttons, (std::vector<String>{u"はい(Y)", u"いいえ(N)"}));
  EXPECT_FALSE(form.Visible());
}

TEST_F(ModalLoopTest, AnUnansweredFormIsClosedWithAltF4NeverAnsweredYes) {
  TConfirmForm form(nullptr);
  std::vector<String> keys;
  form.KeyPreview = true;
  form.OnKeyDown = [&](TObject*, uint16_t& key, TShiftState shift) {
    if (shift & ssAlt) keys.push_back(String(1, key));
  };
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(keys, (std::vector<String>{String(1, 0x12), String(1, 0x73)}));  // Alt, then F4
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].Refused);
}

TEST_F(ModalLoopTest, AFormWhoseCloseItemIsGrayedIsReportedAndGetsWmClose) {
  TConfirmForm form(nullptr);
  // The item is grayed once the form is being shown, so that Alt+F4 finds it disabled.
  form.OnShow = [&](TObject*) {
    EnableMenuItem(GetSystemMenu(form.Handle(), false), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  };
  int closeMessages = 0;
  form.WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_CLOSE) ++closeMessages;
    form.WndProc(m);
  };
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(closeMessages, 1);
  // The form is reported once when it opens and again, marked as refused, when Alt+F4 has failed.
  // WM_CLOSE then closes it.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[1].Refused);
}

TEST_F(ModalLoopTest, AFormThatClosesNeitherWayFailsInsteadOfHanging) {
  TConfirmForm form(nullptr);
  form.OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
  try {
    form.ShowModal();
    FAIL() << "no error";
  } catch (const EInvalidOperation& e) {
    // The error names the form by its caption, so a log tells which dialog was stuck.
    EXPECT_NE(ToUtf8(e.Message()).find("確認"), std::string::npos);
  }
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.IsModal());
  // The form can be shown again afterwards.
  form.OnCloseQuery = nullptr;
  EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(ModalLoopTest, ATimerDrivenFormClosesItselfOnVirtualTime) {
  TForm form(nullptr);
  auto* timer = new TTimer(&form);
  timer->SetInterval(150);
  int ticks = 0;
  uint32_t started = GetTickCount();
  timer->OnTimer = [&](TObject*) {
    if (++ticks == 4) form.ModalResult = mrOk;
  };
  UiDriver::SetScript([](const TDialogReport&) -> std::optional<int> {
    ADD_FAILURE() << "asked although a timer was pending";
    return std::nullopt;
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(ticks, 4);
  // Four ticks of 150 milliseconds make 600. The exact match holds because the clock is moved on
  // by the loop and does not follow real time.
  EXPECT_EQ(GetTickCount() - started, 600u);
  EXPECT_TRUE(reports.empty());
}

TEST_F(ModalLoopTest, AScriptAnswerThatOpensANestedDialogIsAnsweredThere) {
  TConfirmForm outer(nullptr);
  outer.yes->OnClick = [&](TObject*) {
    TConfirmForm inner(nullptr);
    inner.SetCaption(u"本当に");
    inner.ShowModal();  // unanswered: closed with Alt+F4
  };
  // Both dialogs are of the same class, so the script tells them apart by title. Only the outer
  // one is answered, and its mrYes survives the inner one being cancelled.
  UiDriver::SetScript([](const TDialogReport& r) -> std::optional<int> {
    if (r.Title == u"確認") return 0;
    return std::nullopt;
  });
  EXPECT_EQ(outer.ShowModal(), mrYes);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].Title, u"本当に");
}

TEST_F(ModalLoopTest, TheTerminateRequestEndsTheModalLoop) {
  TForm form(nullptr);
  auto* timer = new TTimer(&form);
  timer->SetInterval(100);
  // The request comes from inside the running loop, which then ends with mrCancel as if the form
  // had been closed.
  timer->OnTimer = [](TObject*) { UiDriver::RequestTerminate(); };
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_TRUE(Application().Terminated());
}

TEST_F(ModalLoopTest, OtherWindowsAreDisabledWhileAFormIsModal) {
  auto main = ShownForm(u"main");
  main->Show();
  TForm dialog(nullptr);
  // Starts as true, so the check below passes only if OnShow ran and found the main window
  // disabled.
  bool mainEnabled = true;
  dialog.OnShow = [&](TObject*) { mainEnabled = IsWindowEnabled(main->Handle()); };
  dialog.ShowModal();
  EXPECT_FALSE(mainEnabled);
  EXPECT_TRUE(IsWindowEnabled(main->Handle()));
  EXPECT_EQ(GetActiveWindow(), main->Handle());
  EXPECT_THROW(main->ShowModal(), EInvalidOperation);  // already showing
}

TEST_F(ModalLoopTest, SystemMenuItemsByCommandAndPositionAndRevert) {
  auto form = ShownForm();
  form->SetBorderIcons(biSystemMenu);
  form->Show();
  HWND h = form->Handle();
  HMENU menu = GetSystemMenu(h, false);
  ASSERT_NE(menu, 0u);
  EXPECT_EQ(GetSystemMenu(h, false), menu);
  EXPECT_EQ(GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);  // no maximize box
  EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  int count = GetMenuItemCount(menu);
  EXPECT_TRUE(DeleteMenu(menu, SC_CLOSE, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), MF_STATE_ERROR);
  // With Close gone the separator that stood above it is the last item. Separators have no command
  // to name them by, so it is removed by position.
  EXPECT_TRUE(DeleteMenu(menu, static_cast<uint32_t>(GetMenuItemCount(menu) - 1), MF_BYPOSITION));  // the separator
  EXPECT_EQ(GetMenuItemCount(menu), count - 2);
  EXPECT_FALSE(SysMenuAllowsClose(h));
  // Passing true drops the changed menu and returns no handle. The next call with false hands out
  // a full one again, with Close and the separator back.
  EXPECT_EQ(GetSystemMenu(h, true), 0u);
  EXPECT_TRUE(SysMenuAllowsClose(h));
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(h, false)), count);
}

}  // namespace
}  // namespace wz
