/*
 * Checks what a running dialog takes over and gives back when another runs on top of it: the
 * enabled state of the buttons beneath, and the screen's single active-control notification. One
 * script serves both dialogs: called for the outer one, it runs an inner one, which enters the
 * same script again. The checks on the inner dialog therefore finish before those on the restored
 * outer one.
 */
#include "ui/dialogs/wz_win_base.h"

#include <gtest/gtest.h>

#include "platform/vcl/screen.h"
#include "ui/controls/ss_button.h"
#include "ui/forms/forms_fixture.h"

namespace wz {
namespace {

// A dialog of the family with two buttons that keeps what the screen told it while it ran.
class TWatchingDialog : public TfmiWzWinBase {
  WZ_CLASS(TWatchingDialog, TfmiWzWinBase)
public:
  explicit TWatchingDialog(TComponent* owner) : TfmiWzWinBase(owner, TDeferCreate{}) {
    // Walks the addresses of the two pointers, so one body fills both; the second button lands at
    // x = 20 + 120 = 140.
    for (TssButton** b : {&first, &second}) {
      *b = new TssButton(this);
      (*b)->SetParent(this);
      (*b)->SetBounds(20 + 120 * (b == &second), 400, 100, 28);
    }
    AfterConstruction();
  }
  void ActiveControlChanged(TObject* Sender) override {
    EXPECT_EQ(Sender, &Screen());
    changes.push_back(Screen().ActiveControl());
  }
  TssButton* first;
  TssButton* second;
  std::vector<TWinControl*> changes;
};

using WinBaseTest = test::FormsTest;

TEST_F(WinBaseTest, ANestedDialogDisablesTheOthersButtonsAndEachDialogWatchesTheActiveControlWhileItRuns) {
  std::vector<TWinControl*> before;  // the watch the program had
  Screen().OnActiveControlChange = [&before](TObject*) { before.push_back(Screen().ActiveControl()); };
  TWatchingDialog outer(nullptr);
  // One button starts disabled, so that enabling both on the way back would fail the test.
  outer.second->SetEnabled(false);
  bool innerRan = false;
  UiDriver::SetScript([&](const TDialogReport&) -> std::optional<int> {
    if (Screen().ActiveForm() == &outer) {
      TWatchingDialog inner(&outer);
      inner.Execute();
      EXPECT_TRUE(innerRan);
      // Back over the outer dialog: each button as it was, and the outer dialog watches again.
      EXPECT_TRUE(outer.first->Enabled());
      EXPECT_FALSE(outer.second->Enabled());
      // Drops earlier entries so the list holds just the focus change below; the button must be
      // enabled first to take the focus.
      outer.changes.clear();
      outer.second->SetEnabled(true);
      outer.second->SetFocus();
      EXPECT_EQ(outer.changes, std::vector<TWinControl*>{outer.second});
      return std::nullopt;
    }
    auto* inner = dynamic_cast<TWatchingDialog*>(Screen().ActiveForm());
    if (!inner) {
      ADD_FAILURE() << "no dialog is active";
      return std::nullopt;
    }
    innerRan = true;
    EXPECT_FALSE(outer.first->Enabled());
    EXPECT_FALSE(outer.second->Enabled());
    // Compared by size, since the outer dialog may already have recorded changes of its own.
    size_t outerSeen = outer.changes.size();
    inner->changes.clear();
    inner->second->SetFocus();
    EXPECT_EQ(inner->changes, std::vector<TWinControl*>{inner->second});
    EXPECT_EQ(outer.changes.size(), outerSeen) << "only the running dialog watches";
    return std::nullopt;
  });
  before.clear();
  outer.Execute();
  EXPECT_TRUE(before.empty()) << "the program's watch waited while the dialogs ran";
  // Afterwards the program's watch is back.
  TForm form(nullptr);
  auto* button = new TssButton(&form);
  button->SetParent(&form);
  form.Show();
  button->SetFocus();
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(Screen().ActiveControl(), button);
  // The handler holds a reference to the local vector, while the screen outlives this test.
  Screen().OnActiveControlChange = nullptr;
}

}  // namespace
}  // namespace wz
