#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/vcl/screen.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/window_backend.h"
#include "ui/dialogs/ss_msg_dlg.h"

// Last: the X headers define names the window layer uses.
#include "tests/support/x_user.h"

namespace wz {
namespace {

// The message dialog on the display: a user clicks its Retry button, and the display showed what
// the layer drew.
TEST(MessageDialogOnScreen, TheUserClicksTheDefaultButtonOfTheShownDialog) {
  ASSERT_TRUE(WindowBackend().OnScreen()) << "the plug-in did not load on this display";
  XUser user;
  TssMessageDialog dialog(nullptr);
  dialog.Title = u"確認";
  dialog.Msg = u"ドライブ A: の準備ができていません。";
  dialog.IconType = TMsgDlgType::mtWarning;
  dialog.SetButtons(BtnKinds({TssMDialogBtnKind::dbkCancel, TssMDialogBtnKind::dbkRetry}));
  dialog.DefaultButton = TssMDialogBtnKind::dbkRetry;

  int step = 0;
  bool matched = false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  TTimer timer(nullptr);
  timer.SetInterval(50);
  timer.OnTimer = [&](TObject*) {
    auto* form = dynamic_cast<TfmMDialog*>(Screen().ActiveForm());
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "step " << step << " did not finish";
      timer.SetEnabled(false);
      if (form) form->ModalResult = mrAbort;
      return;
    }
    if (!form) return;
    if (step == 0 && user.ShowsPicture(*form, "on_screen_message_dialog.png")) {
      user.Click(NativeWindow(*form), CentreInWindow(*form, *form->Button(TssMDialogBtnKind::dbkRetry)));
      matched = true;
      step = 1;
    }
  };
  EXPECT_EQ(dialog.Execute(), TssMDialogModalResult::dmrRetry);
  EXPECT_TRUE(matched);
}

}  // namespace
}  // namespace wz
