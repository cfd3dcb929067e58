#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/vcl/screen.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/window_backend.h"
#include "ui/dialogs/ss_msg_dlg.h"

// Last: the X headers define names the window layer uses.
#include "tests/platform/gtk/x_user.h"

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
    Window w = static_cast<Window>(WindowBackend().NativeWindow(form->Handle()));
    if (step == 0 && user.Viewable(w)) {
      std::vector<uint32_t> screen = user.Pixels(w, form->Width(), form->Height());
      TBitmap* picture = form->WindowImage();
      if (screen.size() != static_cast<size_t>(form->Width()) * form->Height()) return;
      matched = true;
      for (int y = 0; y < form->Height() && matched; ++y)
        for (int x = 0; x < form->Width() && matched; ++x)
          matched = (static_cast<uint32_t>(picture->Canvas().Pixel(x, y)) & 0xFFFFFF) ==
                    ((screen[static_cast<size_t>(y) * form->Width() + x] & 0xFF) << 16 |
                     (screen[static_cast<size_t>(y) * form->Width() + x] & 0xFF00) |
                     (screen[static_cast<size_t>(y) * form->Width() + x] >> 16 & 0xFF));
      if (!matched) return;
      EXPECT_TRUE(XUser::SavePng(screen, form->Width(), form->Height(),
                                 std::string(WZ_BINARY_DIR) + "/on_screen_message_dialog.png"));
      TButton* retry = form->Button(TssMDialogBtnKind::dbkRetry);
      TPoint p = retry->ClientToScreen({retry->Width() / 2, retry->Height() / 2});
      user.Click(w, {p.X - form->Left(), p.Y - form->Top()});
      step = 1;
    }
  };
  EXPECT_EQ(dialog.Execute(), TssMDialogModalResult::dmrRetry);
  EXPECT_TRUE(matched);
}

}  // namespace
}  // namespace wz
