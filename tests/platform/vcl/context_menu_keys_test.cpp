/*
 * Checks that a context menu opens from the keyboard and the mouse, at which point and for which
 * component. The tests send input and then pump messages; while the menu is open the script notes
 * its place and picks an item, so that the results can be read once the pump returns. The last
 * test removes the script and lets keystrokes drive the open menu instead.
 */
#include <gtest/gtest.h>

#include "platform/vcl/headless_input.h"
#include "tests/platform/vcl/popup_menu_fixture.h"

namespace wz {
namespace {

// Where the menu opened, seen while it is open; the script then chooses its first item.
class ContextMenuKeysTest : public PopupMenuTest {
protected:
  void SetUp() override {
    PopupMenuTest::SetUp();
    UiDriver::SetScript([this](const TDialogReport&) -> std::optional<int> {
      // Read here because the window is there while the menu is open; the last test finds none
      // afterwards.
      openedAt = MenuWindow()->BoundsRect();
      return 0;
    });
  }
  TRect openedAt;
};

TEST_F(ContextMenuKeysTest, ShiftF10AndTheMenuKeyOpenTheFocusedControlsMenuAtItsClientOrigin) {
  std::vector<TPoint> seen;
  edit->OnContextPopup = [&](TObject*, TPoint p, bool&) { seen.push_back(p); };
  struct Case {
    const char* what;
    uint16_t key;
    TShiftState shift;
    bool opens;
  } cases[] = {
      {"Shift+F10", VK_F10, ssShift, true},
      {"the menu key", VK_APPS, 0, true},
      {"F10 alone", VK_F10, 0, false},
      {"Ctrl+Shift+F10", VK_F10, ssShift | ssCtrl, false},
  };
  for (const Case& c : cases) {
    seen.clear();
    clicked.clear();
    popups = 0;
    THeadlessInput::KeyStroke(c.key, c.shift);
    Application().ProcessMessages();
    EXPECT_EQ(popups, c.opens ? 1 : 0) << c.what;
    // Without this the checks below would compare an openedAt left over from an earlier case.
    if (!c.opens) continue;
    EXPECT_EQ(openedAt.Left, edit->ClientToScreen({0, 0}).X) << c.what;
    EXPECT_EQ(openedAt.Top, edit->ClientToScreen({0, 0}).Y) << c.what;
    EXPECT_EQ(seen, (std::vector<TPoint>{TPoint{-1, -1}})) << c.what << ": the keyboard's point";
    EXPECT_EQ(menu->PopupComponent, edit) << c.what;
    EXPECT_EQ(clicked, std::vector<String>{u"コピー(&C)"}) << c.what;
    EXPECT_TRUE(edit->Focused()) << c.what;
  }
  // A right click's point reaches the handler in client coordinates.
  seen.clear();
  THeadlessInput::RightClickAt(edit, {20, 5});
  Application().ProcessMessages();
  EXPECT_EQ(seen, (std::vector<TPoint>{TPoint{20, 5}}));
}

TEST_F(ContextMenuKeysTest, WithoutAMenuOfItsOwnTheParentsOpensAtTheParentsOriginUnlessTheHandlerTookIt) {
  edit->SetPopupMenu(nullptr);
  form->SetPopupMenu(menu);
  THeadlessInput::KeyStroke(VK_F10, ssShift);
  Application().ProcessMessages();
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(menu->PopupComponent, form.get());
  EXPECT_EQ(openedAt.Left, form->ClientToScreen({0, 0}).X);
  EXPECT_EQ(openedAt.Top, form->ClientToScreen({0, 0}).Y);

  // Setting handled stops the search before it reaches the parent, so popups stays at 1 from the
  // first half.
  edit->OnContextPopup = [](TObject*, TPoint, bool& handled) { handled = true; };
  THeadlessInput::KeyStroke(VK_APPS);
  Application().ProcessMessages();
  EXPECT_EQ(popups, 1) << "the edit's handler showed no menu, nor did its parent";
}

TEST_F(ContextMenuKeysTest, AnOpenMenuTakesTheKeysItself) {
  UiDriver::SetScript(nullptr);
  struct Case {
    const char* what;
    // Runs beside keys, one entry for each, and must be as long because the loop indexes both by
    // i.
    std::vector<TShiftState> shifts;
    std::vector<uint16_t> keys;
    std::vector<String> clicked;
  } cases[] = {
      {"the menu key", {0, 0, 0}, {VK_APPS, VK_DOWN, VK_RETURN}, {u"コピー(&C)"}},
      {"Shift+F10 ends the menu as F10 does", {ssShift, 0, 0}, {VK_F10, VK_DOWN, VK_RETURN}, {}},
  };
  for (const Case& c : cases) {
    clicked.clear();
    popups = 0;
    // Click and keys are sent before the pump runs, so the keys have to find the menu that the
    // click opens.
    THeadlessInput::RightClickAt(edit, {20, 5});
    for (size_t i = 0; i < c.keys.size(); ++i) THeadlessInput::KeyStroke(c.keys[i], c.shifts[i]);
    Application().ProcessMessages();
    EXPECT_EQ(popups, 1) << c.what << ": no second menu";
    EXPECT_EQ(clicked, c.clicked) << c.what;
    EXPECT_EQ(MenuWindow(), nullptr) << c.what;
    // In the second case Down and Return come after the menu has ended and must leave the edit's
    // text alone.
    EXPECT_EQ(edit->Text(), u"abc") << c.what;
  }
}

}  // namespace
}  // namespace wz
