// Keys typed on the library's own dialogs, through the message queue as a user types them:
// Enter and F1 walk the tab order, only Space or a click presses a button.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/virtual_keys.h"
#include "ui/controls/ss_button.h"
#include "ui/controls/ss_edit.h"
#include "ui/dialogs/window_pixels.h"
#include "ui/dialogs/wzi_msg_box.h"
#include "ui/forms/forms_fixture.h"

namespace wz {
namespace {

struct KeyCase {
  const char* name;
  std::vector<uint16_t> keys;
  const char16_t* focused;  // after the keys; nullptr when the keys closed the dialog
};

// Types the keys on the active modal form once and records where the focus ended; the box is
// then left to the driver's closing (refused Alt+F4, then WM_CLOSE) unless the keys closed it.
class DialogKeysTest : public test::FormsTest {
protected:
  // drawn: the button that looks focused on the window's pixels (its dark frame and focus rectangle
  // outweigh any caption).
  void TypeOnShow(const std::vector<uint16_t>& keys, String& focused, bool& open, String* drawn = nullptr) {
    UiDriver::SetScript(
        [&focused, &open, keys, drawn, typed = false](const TDialogReport&) mutable -> std::optional<int> {
          if (typed) return std::nullopt;
          typed = true;
          TCustomForm* form = Screen().ActiveForm();
          for (uint16_t k : keys) THeadlessInput::KeyStroke(k);
          Application().ProcessMessages();
          open = form && form->ModalResult == mrNone;  // a press ends the loop
          if (open && form->ActiveControl()) focused = form->ActiveControl()->Caption();
          int darkest = -1;
          for (int i = 0; drawn && open && i < form->ComponentCount(); ++i) {
            auto* b = dynamic_cast<TssButton*>(form->Components(i));
            if (!b || !b->Visible()) continue;
            const int dark = PixelsIn(*form, b, [](TColor c) { return (c & 0xFF) < 80 && ((c >> 8) & 0xFF) < 80; });
            if (dark > darkest) darkest = dark, *drawn = b->Caption();
          }
          return std::nullopt;
        });
  }
  void TearDown() override {
    UiDriver::SetScript(nullptr);
    Application().ProcessMessages();
    FormsTest::TearDown();
  }
};

TEST_F(DialogKeysTest, MessageBoxEnterAndF1MoveTheFocusSpacePressesTheFocusedButton) {
  const KeyCase cases[] = {
      {"Enter moves on, presses nothing", {VK_RETURN}, u"やめる"},
      {"Enter wraps from the last button", {VK_RETURN, VK_RETURN, VK_RETURN}, u"続ける"},
      {"F1 wraps back from the first", {VK_F1}, u"戻る"},
      {"F1 undoes Enter", {VK_RETURN, VK_F1}, u"続ける"},
      {"Space presses the focused button", {VK_SPACE}, nullptr},
      {"Space after Enter presses the next one", {VK_RETURN, VK_SPACE}, nullptr},
      {"Space after F1 presses the last one", {VK_F1, VK_SPACE}, nullptr},
  };
  const int pressed[] = {-1, -1, -1, -1, 0, 1, 2};
  TfmiWzWinBase owner(nullptr);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    String focused, drawn;
    bool open = false;
    TypeOnShow(cases[i].keys, focused, open, &drawn);
    TfmiMsgBox box(&owner);
    box.SetMsg(u"続けますか。");
    box.SetBtn({u"続ける", u"やめる", u"戻る"}, 0);
    box.Execute();
    Application().ProcessMessages();
    EXPECT_EQ(open, cases[i].focused != nullptr);
    if (cases[i].focused) {
      EXPECT_EQ(focused, cases[i].focused);
      EXPECT_EQ(drawn, cases[i].focused);
    }
    EXPECT_EQ(box.CloseProcess, pressed[i]);
  }
}

// A dialog of the family with edits and a default OK button: Enter walks into the button and past
// it without pressing it; the platform's default-button press does not apply here.
TEST_F(DialogKeysTest, BaseDialogEnterWalksPastTheDefaultButtonSpacePressesIt) {
  const KeyCase cases[] = {
      {"Enter to the second edit", {VK_RETURN}, u"二"},
      {"Enter onto the button", {VK_RETURN, VK_RETURN}, u"ＯＫ"},
      {"Enter past the button wraps", {VK_RETURN, VK_RETURN, VK_RETURN}, u"一"},
      {"F1 back to the button", {VK_F1}, u"ＯＫ"},
      {"Space on the button", {VK_F1, VK_SPACE}, nullptr},
  };
  const TModalResult results[] = {mrCancel, mrCancel, mrCancel, mrCancel, mrOk};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    TfmiWzWinBase dialog(nullptr);
    int clicks = 0;
    auto edit = [&](const char16_t* text, int top) {
      auto* e = new TssEdit(&dialog);
      e->SetParent(&dialog);
      e->SetBounds(20, top, 200, 24);
      e->SetText(text);
      return e;
    };
    edit(u"一", 20)->SetTabOrder(1);
    edit(u"二", 60)->SetTabOrder(2);
    auto* ok = new TssButton(&dialog);
    ok->SetParent(&dialog);
    ok->SetBounds(20, 100, 90, 25);
    ok->SetCaption(u"ＯＫ");
    ok->SetDefault(true);
    ok->ModalResult = mrOk;
    ok->OnClick = [&](TObject*) { ++clicks; };
    ok->SetTabOrder(3);
    String focused;
    bool open = false;
    TypeOnShow(cases[i].keys, focused, open);
    const TModalResult result = dialog.Execute();
    Application().ProcessMessages();
    EXPECT_EQ(open, cases[i].focused != nullptr);
    if (cases[i].focused) {
      EXPECT_EQ(focused, cases[i].focused);
    }
    EXPECT_EQ(clicks, cases[i].focused ? 0 : 1);
    EXPECT_EQ(result, results[i]);
  }
}

}  // namespace
}  // namespace wz
