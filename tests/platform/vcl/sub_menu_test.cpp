/*
 * Drives a context menu with nested sub-menus through simulated pointer, keys and scripts, and
 * checks when each level opens and closes, where it is placed and which item's click is reported.
 * The fixture adds the extra items, and the helpers reach the open windows from the tracked top
 * menu. Steps and scripts are set before the menu is popped up, because they run while it is open;
 * the final checks come after it has closed. The item handlers fill the shared list of clicked
 * captions, which shows what was chosen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/screen.h"
#include "tests/platform/vcl/popup_menu_fixture.h"

namespace wz {
namespace {

// The context menu gets a fifth item, "window", with a sub-menu of 画面1, 画面2, "other", which
// has a sub-menu of its own holding 画面3, and a grayed item with a sub-menu holding 画面4.
class SubMenuTest : public PopupMenuTest {
protected:
  static constexpr int kWindowItem = 4;  // its row in the menu (the separator is row 1)

  // The base set-up comes first, so the items added here follow its own and the window item lands
  // on row 4.
  void SetUp() override {
    PopupMenuTest::SetUp();
    windows = Add(u"ウィンドウ(&W)");
    // The order of adding fixes the rows the tests use in the sub-menu: 0 is 画面1, 1 is 画面2, 2 is
    // "other", 3 is the grayed item.
    Add(u"画面1(&1)", scNone, windows);
    Add(u"画面2(&2)", scNone, windows);
    other = Add(u"その他(&O)", scNone, windows);
    Add(u"画面3(&3)", scNone, other);
    TMenuItem* grayed = Add(u"無効(&N)", scNone, windows);
    grayed->Enabled = false;
    Add(u"画面4(&4)", scNone, grayed);
  }
  // A row of the menu; nullptr, and a failure, for a menu that is not open.
  static TControl* Row(TPopupMenuWindow* menu, int i) {
    // ADD_FAILURE records the failure and carries on, so the return below has to test for nullptr
    // again.
    if (!menu) ADD_FAILURE() << "the menu is not open";
    return menu ? menu->Entries().at(i).Control : nullptr;
  }
  // The arrow's room at the right end of a row, in the menu's picture.
  static TRect ArrowRoom(TPopupMenuWindow* menu, int i) {
    TRect r = RowInPicture(menu, i);
    // Counting ink in the last 20 pixels alone keeps the caption's own pixels out of the arrow
    // checks.
    r.Left = r.Right - 20;
    return r;
  }
  // Gives nullptr both when no menu is tracked and when the tracked one has no sub-menu open, so a
  // step can poll it without a guard. Tracked() stays the top menu while deeper levels are open;
  // the third level is Sub()->SubMenu().
  static TPopupMenuWindow* Sub() { return Tracked() ? Tracked()->SubMenu() : nullptr; }
  // Counts the visible menu windows of all levels: 1 for the menu alone, 3 with two nested
  // sub-menus, 0 once the chain is gone. The cast drops forms and other windows, and also a null
  // result of Find.
  static int MenuWindows() {
    int n = 0;
    for (HWND h : TWindowManager::Instance().TopLevelWindows())
      if (auto* w = dynamic_cast<TPopupMenuWindow*>(TWindowManager::Instance().Find(h)); w && w->Visible()) ++n;
    return n;
  }

  TMenuItem* windows = nullptr;
  TMenuItem* other = nullptr;
};

// One step moves the pointer, seven more sample the clock until the sub-menu shows, and the last
// one goes on by keys. The opening time is thus known to within a step, which is why the upper
// bound allows 100 more than the delay.
TEST_F(SubMenuTest, ThePointerRestingOnAnItemOpensItsSubMenuOnVirtualTimeAndAKeyChoosesASubItem) {
  uint32_t movedAt = 0, openedAt = 0;
  bool menuGoneWhenClicked = false;
  // This handler takes the place of the one that records the caption with its hot key mark, so the
  // list will hold 画面2 here and not 画面2(&2).
  windows->Items(1)->OnClick = [&](TObject*) {
    clicked.push_back(u"画面2");
    menuGoneWhenClicked = MenuWindow() == nullptr;
  };
  std::vector<std::function<void()>> steps;
  steps.push_back([&] {
    THeadlessInput::MoveTo(Row(Tracked(), kWindowItem), {5, 5});
    movedAt = GetTickCount();
  });
  for (int i = 0; i < 7; ++i)
    steps.push_back([&] {
      // Zero means "not seen yet", so the first sighting is kept and later steps leave it alone.
      if (Sub() && !openedAt) openedAt = GetTickCount();
    });
  steps.push_back([&] {
    // A failed ASSERT leaves this step alone, not the test: the keys below are then not sent, and
    // the checks at the end still run.
    ASSERT_NE(Sub(), nullptr);
    EXPECT_EQ(Tracked()->Selected(), kWindowItem) << "the item stays highlighted";
    EXPECT_EQ(Sub()->Selected(), -1) << "opened by the pointer, nothing in it is highlighted";
    // With nothing highlighted, the first Down goes to row 0 and the second to row 1, which is
    // 画面2; Enter then chooses it.
    THeadlessInput::KeyStroke(VK_DOWN);
    THeadlessInput::KeyStroke(VK_DOWN);
    THeadlessInput::KeyStroke(VK_RETURN);
  });
  RunSteps(std::move(steps));
  THeadlessInput::RightClickAt(edit, {20, 5});
  Application().ProcessMessages();

  // This has to stop the test: with openedAt still 0 the unsigned subtraction below would wrap to
  // a huge number and pass the lower bound.
  ASSERT_NE(openedAt, 0u);
  EXPECT_GE(openedAt - movedAt, kMenuShowDelay) << "not before the system's delay";
  EXPECT_LE(openedAt - movedAt, kMenuShowDelay + 100);
  EXPECT_EQ(clicked, std::vector<String>{u"画面2"});
  EXPECT_TRUE(menuGoneWhenClicked) << "the handler runs after the menu is gone";
  EXPECT_EQ(MenuWindows(), 0);
  EXPECT_TRUE(edit->Focused());
}

TEST_F(SubMenuTest, KeysOpenAndCloseSubMenusOneLevelAtATime) {
  // In a fresh menu nothing is highlighted, so VK_UP goes to the last row, the window item. In the
  // grayed case End highlights row 3 of the sub-menu, Right and Enter do nothing there, and two
  // Ups lead over row 2 to row 1, 画面2; had the sub-menu of row 3 opened, 画面4 would have been
  // chosen.
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
    std::vector<String> clicked;
  } cases[] = {
      {"Right opens it with its first item highlighted", {VK_UP, VK_RIGHT, VK_RETURN}, {u"画面1(&1)"}},
      {"Enter on the item opens it and chooses nothing", {VK_UP, VK_RETURN, VK_DOWN, VK_RETURN}, {u"画面2(&2)"}},
      {"hot keys down the chain", {'W', 'O', '3'}, {u"画面3(&3)"}},
      {"Escape closes only the innermost", {'W', 'O', VK_ESCAPE, '2'}, {u"画面2(&2)"}},
      {"Escape leaves the top menu tracked", {'W', VK_ESCAPE, VK_DOWN, VK_RETURN}, {u"コピー(&C)"}},
      {"Left closes the sub-menu", {'W', VK_LEFT, VK_HOME, VK_RETURN}, {u"コピー(&C)"}},
      {"Left in the top menu does nothing", {VK_UP, VK_LEFT, VK_RIGHT, VK_RETURN}, {u"画面1(&1)"}},
      {"Alt alone ends the whole chain", {'W', 'O', VK_MENU}, {}},
      {"a grayed item's sub-menu never opens",
       {'W', VK_END, VK_RIGHT, VK_RETURN, VK_UP, VK_UP, VK_RETURN},
       {u"画面2(&2)"}},
  };
  for (const Case& c : cases) {
    clicked.clear();
    THeadlessInput::RightClickAt(edit, {20, 5});
    // The keys are sent before ProcessMessages runs, so they wait in order behind the right click
    // and meet the menu it opens.
    for (uint16_t k : c.keys) THeadlessInput::KeyStroke(k);
    Application().ProcessMessages();
    EXPECT_EQ(clicked, c.clicked) << c.what;
    // Each case has to end with no menu left, since the next one opens its own on the same form.
    EXPECT_EQ(MenuWindows(), 0) << c.what;
    EXPECT_TRUE(form->Visible()) << c.what;
  }
}

// Covers both sides of the delay: a click does not wait for it, while a pointer passing over
// another item has that long to reach the sub-menu before it closes.
TEST_F(SubMenuTest, AClickOpensASubMenuAtOnceAndTheDelayKeepsItWhileThePointerCrossesOver) {
  std::vector<std::function<void()>> steps;
  uint32_t clickedAt = 0;
  steps.push_back([&] {
    THeadlessInput::ClickAt(Row(Tracked(), kWindowItem), {5, 5});
    clickedAt = GetTickCount();
  });
  steps.push_back([&] {
    ASSERT_NE(Sub(), nullptr) << "open one step after the click, before any delay";
    EXPECT_LT(GetTickCount() - clickedAt, kMenuShowDelay);
    // Row 0 is not the sub-menu's item, so resting here would close it; the next step moves on
    // before the delay is over.
    THeadlessInput::MoveTo(Row(Tracked(), 0), {5, 5});  // on the way, over another item
  });
  steps.push_back([&] {
    EXPECT_NE(Sub(), nullptr);
    THeadlessInput::MoveTo(Row(Sub(), 0), {5, 5});  // reached the sub-menu in time
  });
  // The empty steps let the menu's time run past the delay, so a close still pending from the
  // passage over row 0 would have happened by the next check.
  for (int i = 0; i < 6; ++i) steps.push_back([] {});
  steps.push_back([&] {
    ASSERT_NE(Sub(), nullptr) << "the sub-menu stays once the pointer is in it";
    // The highlight is back on the window item although the pointer crossed row 0 on its way.
    EXPECT_EQ(Tracked()->Selected(), kWindowItem);
    THeadlessInput::MoveTo(Row(Tracked(), 2), {5, 5});  // and rests on another item
  });
  // Again time for the delay to run out, this time with the pointer left on row 2, so the sub-menu
  // has to close.
  for (int i = 0; i < 5; ++i) steps.push_back([] {});
  steps.push_back([&] {
    EXPECT_EQ(Sub(), nullptr) << "resting on another item closed it";
    EXPECT_EQ(MenuWindows(), 1);
    THeadlessInput::ClickAt(Row(Tracked(), kWindowItem), {5, 5});
  });
  steps.push_back([&] { THeadlessInput::ClickAt(Row(Sub(), 1), {5, 5}); });
  RunSteps(std::move(steps));
  THeadlessInput::RightClickAt(edit, {20, 5});
  Application().ProcessMessages();
  EXPECT_EQ(clicked, std::vector<String>{u"画面2(&2)"});
  EXPECT_EQ(MenuWindows(), 0);
}

TEST_F(SubMenuTest, APressOutsideClosesTheWholeChainAndIsSpent) {
  int formClicks = 0;
  // The press that closes the menu must not also reach the form beneath it, so the form's clicks
  // are counted and have to stay at 0.
  form->OnClick = [&](TObject*) { ++formClicks; };
  RunSteps({
      [&] {
        THeadlessInput::ClickAt(Row(Tracked(), kWindowItem), {5, 5});
      },
      [&] {
        // Row 2 is "other", so this click opens the third level.
        THeadlessInput::ClickAt(Row(Sub(), 2), {5, 5});
      },
      [&] {
        ASSERT_NE(Sub(), nullptr);
        EXPECT_NE(Sub()->SubMenu(), nullptr) << "a press on a sub-menu is the menu's own";
        // The menu, its sub-menu and the sub-menu of "other".
        EXPECT_EQ(MenuWindows(), 3);
        THeadlessInput::ClickAt(form.get(), {300, 200});
      },
  });
  THeadlessInput::RightClickAt(edit, {20, 5});
  Application().ProcessMessages();
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(MenuWindows(), 0);
  EXPECT_EQ(formClicks, 0);
}

TEST_F(SubMenuTest, TheScriptOpensASubMenuByItsItemAndThenSeesItsItemsByPath) {
  std::vector<TDialogReport> asked;
  UiDriver::SetScript([&](const TDialogReport& r) -> std::optional<int> {
    // The report is stored before the size is read, so the size is 1 during the first call, which
    // picks the window item, and 2 during the second, which picks 画面2 by its path.
    asked.push_back(r);
    auto at = std::find(r.Buttons.begin(), r.Buttons.end(),
                        asked.size() == 1 ? u"ウィンドウ(W)" : u"ウィンドウ(W) > 画面2(2)");
    if (at == r.Buttons.end()) return std::nullopt;
    return static_cast<int>(at - r.Buttons.begin());
  });
  THeadlessInput::RightClickAt(edit, {20, 5});
  Application().ProcessMessages();

  ASSERT_EQ(asked.size(), 2u);
  // Captions come without the hot key mark, ウィンドウ(&W) as ウィンドウ(W), and the separator is left out,
  // so the window item is button 3 although it is row 4.
  std::vector<String> top{u"コピー(C)", u"すべて選択(A)", u"削除(D)", u"ウィンドウ(W)"};
  EXPECT_EQ(asked[0].Buttons, top) << "the items of the menu alone, as before";
  std::vector<String> open = top;
  // The open sub-menu's items follow, each with its holder's caption in front. The grayed item is
  // listed too, but 画面3 is not, because the sub-menu of "other" is closed.
  for (const char16_t* s : {u"ウィンドウ(W) > 画面1(1)", u"ウィンドウ(W) > 画面2(2)", u"ウィンドウ(W) > その他(O)",
                            u"ウィンドウ(W) > 無効(N)"})
    open.push_back(s);
  EXPECT_EQ(asked[1].Buttons, open);
  EXPECT_EQ(asked[1].Kind, u"TPopupMenuWindow");
  EXPECT_EQ(clicked, std::vector<String>{u"画面2(&2)"}) << "never the item that holds the sub-menu";
}

TEST_F(SubMenuTest, ItemsWithSubMenusShowTheArrowAndTheSubMenuOpensBesideTheItem) {
  bool looked = false;
  UiDriver::SetScript([&](const TDialogReport& r) -> std::optional<int> {
    // While the sub-menu is closed the buttons are the top menu's four items, so size - 1 is 3,
    // the window item. The script is then asked again with the sub-menu open.
    if (!Sub()) return static_cast<int>(r.Buttons.size()) - 1;  // the window item: open it
    looked = true;
    TPopupMenuWindow *top = Tracked(), *sub = Sub();
    EXPECT_GT(InkOf(top, ArrowRoom(top, kWindowItem), clHighlightText), 6) << "its arrow, highlighted";
    EXPECT_EQ(InkOf(top, ArrowRoom(top, 2), clMenuText), 0) << "no arrow without a sub-menu";
    EXPECT_GT(InkOf(sub, ArrowRoom(sub, 2), clMenuText), 6) << "the arrow of the inner sub-menu";
    // Its frame over the menu's frame, its first row level with the item.
    EXPECT_EQ(sub->Left(), top->BoundsRect().Right - 3);
    EXPECT_EQ(sub->Top(), top->Top() + Row(top, kWindowItem)->Top());

    // The picture a user sees: the form with both menus over it.
    TBitmap picture;
    TRect all = form->BoundsRect();
    // Positions are taken from the form's left edge, and the picture is widened to the sub-menu's
    // right edge plus a margin of 8.
    picture.SetSize(sub->BoundsRect().Right - all.Left + 8, form->Height());
    picture.Canvas().Draw(0, 0, *form->WindowImage());
    // The sub-menu is drawn last because its frame lies over the menu's.
    for (TPopupMenuWindow* m : {top, sub})
      picture.Canvas().Draw(m->Left() - all.Left, m->Top() - all.Top, *m->WindowImage());
    EXPECT_TRUE(picture.SaveToPng(WZ_BINARY_DIR "/popup_sub_menu.png"));
    return std::nullopt;
  });
  THeadlessInput::RightClickAt(edit, {20, 5});
  Application().ProcessMessages();
  // Without this the test would pass when the sub-menu never opened, since all the other checks
  // are inside the script.
  EXPECT_TRUE(looked);
}

TEST_F(SubMenuTest, NearTheMonitorsEdgesTheSubMenuOpensToTheLeftOrUpwards) {
  TRect work = Screen().WorkAreaRect();
  struct Case {
    // A point one pixel inside the right or bottom edge of the work area leaves no room on that
    // side, which forces the other direction.
    TPoint at;
    bool left, up;
  } cases[] = {{{300, 200}, false, false}, {{work.Right - 1, 200}, true, false}, {{300, work.Bottom - 1}, false, true}};
  for (const Case& c : cases) {
    TRect top, sub;
    UiDriver::SetScript([&](const TDialogReport& r) -> std::optional<int> {
      if (!Sub()) return static_cast<int>(r.Buttons.size()) - 1;
      top = Tracked()->BoundsRect();
      sub = Sub()->BoundsRect();
      return std::nullopt;
    });
    // Popup returns after the menu has closed, so the script has filled both rectangles by the
    // time they are compared.
    menu->Popup(c.at.X, c.at.Y);
    std::string where = std::to_string(c.at.X) + "," + std::to_string(c.at.Y);
    // The overlap of 3 is the same on either side: opened to the right, the sub-menu starts 3
    // before the menu's right edge; to the left, it ends 3 after the menu's left edge.
    EXPECT_EQ(c.left ? sub.Right : sub.Left, c.left ? top.Left + 3 : top.Right - 3) << where;
    // The window item is the menu's last row: upwards, the sub-menu ends level with it.
    if (c.up) {
      EXPECT_EQ(sub.Bottom, top.Bottom) << where;
    } else {
      // Opening downwards from the last row, a sub-menu of four rows reaches below the menu.
      EXPECT_GT(sub.Bottom, top.Bottom) << where;
    }
    EXPECT_LE(sub.Right, work.Right) << where;
    EXPECT_LE(sub.Bottom, work.Bottom) << where;
  }
}

}  // namespace
}  // namespace wz
