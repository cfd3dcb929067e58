/*
 * Opens the fixture's context menu, mostly by a headless right click, and checks how it is chosen
 * from, dismissed, drawn, placed and freed. Keys and clicks are queued behind the right click, and
 * a single ProcessMessages call then opens the menu, feeds it that input and closes it. If the
 * queued input leaves the menu open, the UiDriver script is asked, and a script that gives no
 * answer leaves the menu to be dismissed. The tests read the results from the fixture's clicked
 * and popups.
 */
#include <gtest/gtest.h>

#include "platform/vcl/canvas.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/popup_menu_window.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "tests/platform/vcl/popup_menu_fixture.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

TEST_F(PopupMenuTest, ARightClickOpensTheMenuAtThePointAndKeysChooseAnItem) {
  TPoint at = edit->ClientToScreen({20, 5});
  TRect menuBounds;
  // Acts as a tripwire: the queued keys should finish the menu, so being asked at all is a
  // failure.
  UiDriver::SetScript([&](const TDialogReport&) -> std::optional<int> {
    ADD_FAILURE() << "the keys choose before the script is asked";
    return std::nullopt;
  });
  // Nothing is pumped between this and the keys, because pumping here would run the menu before
  // its keys are queued.
  THeadlessInput::RightClickAt(edit, {20, 5});
  // Down twice passes over the separator; Enter chooses select all.
  THeadlessInput::KeyStroke(VK_DOWN);
  THeadlessInput::KeyStroke(VK_DOWN);
  THeadlessInput::KeyStroke(VK_RETURN);
  Application().ProcessMessages();

  EXPECT_EQ(clicked, std::vector<String>{u"すべて選択(&A)"});
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(menu->PopupComponent, edit);
  EXPECT_EQ(menu->PopupPoint, at);
  EXPECT_EQ(MenuWindow(), nullptr) << "the menu window is gone";
  // The menu never took the focus or the activation from the form.
  EXPECT_TRUE(edit->Focused());
  EXPECT_TRUE(form->Active());
  EXPECT_EQ(edit->Text(), u"abc") << "the keys went to the menu, not to the edit";
}

TEST_F(PopupMenuTest, HotKeysChooseAndGrayedItemsAndDismissingChooseNothing) {
  // Rows that pick the grayed delete end with VK_ESCAPE, so that a menu still open is closed by a
  // key. In the wrap-around row, Up lands on delete, the last item, Down goes round to copy and
  // Enter runs it.
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
    std::vector<String> clicked;
  } cases[] = {
      {"hot key", {'C'}, {u"コピー(&C)"}},
      {"hot key of a grayed item", {'D', VK_ESCAPE}, {}},
      {"Enter on the grayed item", {VK_UP, VK_RETURN, VK_ESCAPE}, {}},
      {"Up from nothing is the last item, round to the first", {VK_UP, VK_DOWN, VK_RETURN}, {u"コピー(&C)"}},
      {"Escape", {VK_ESCAPE}, {}},
      {"Alt alone", {VK_MENU}, {}},
  };
  for (const Case& c : cases) {
    clicked.clear();
    THeadlessInput::RightClickAt(edit, {20, 5});
    for (uint16_t k : c.keys) THeadlessInput::KeyStroke(k);
    Application().ProcessMessages();
    // c.clicked is the expected list of this case, while the bare name is the fixture's record.
    EXPECT_EQ(clicked, c.clicked) << c.what;
    EXPECT_EQ(MenuWindow(), nullptr) << c.what;
    EXPECT_TRUE(form->Visible()) << c.what;
  }
}

TEST_F(PopupMenuTest, TheScriptSeesTheItemsAsButtonsAndChoosesOne) {
  std::vector<TDialogReport> asked;
  UiDriver::SetScript([&](const TDialogReport& r) -> std::optional<int> {
    asked.push_back(r);
    // The answer is an index into Buttons, not into the menu's items. The separator is no button,
    // so 1 means select all although that is item 2 of the menu.
    return 1;
  });
  THeadlessInput::RightClickAt(edit, {20, 5});
  Application().ProcessMessages();

  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Kind, u"TPopupMenuWindow");
  // The grayed delete is still listed, and the captions come without their "&".
  EXPECT_EQ(asked[0].Buttons, (std::vector<String>{u"コピー(C)", u"すべて選択(A)", u"削除(D)"}));
  EXPECT_EQ(clicked, std::vector<String>{u"すべて選択(&A)"});
}

TEST_F(PopupMenuTest, AnUnansweredMenuIsDismissedAndTheFormStaysOpen) {
  // This test sets no script and queues no keys, so nothing chooses an item.
  THeadlessInput::RightClickAt(edit, {20, 5});
  Application().ProcessMessages();
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(MenuWindow(), nullptr);
  EXPECT_TRUE(form->Visible()) << "Alt+F4 closed the menu, not the form below it";
  EXPECT_TRUE(edit->Focused());
}

TEST_F(PopupMenuTest, APressOutsideTheMenuDismissesItAndIsSpent) {
  int formClicks = 0;
  form->OnClick = [&](TObject*) { ++formClicks; };
  THeadlessInput::RightClickAt(edit, {20, 5});
  // The menu opens at the form's client point (30, 15): the edit's corner (10, 10) plus (20, 5).
  // This press is aimed well away from it.
  THeadlessInput::ClickAt(form.get(), {300, 200});
  Application().ProcessMessages();
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(MenuWindow(), nullptr);
  EXPECT_EQ(formClicks, 0);
}

TEST_F(PopupMenuTest, ShortcutsOfTheMenusOfTheControlAndItsParentsRunTheirItems) {
  std::vector<uint16_t> keysSeen;
  // Sees only the keys that reach the edit, which shows whether a shortcut was taken before it.
  edit->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { keysSeen.push_back(key); };
  THeadlessInput::KeyStroke('A', ssCtrl);
  THeadlessInput::KeyStroke(VK_DELETE);  // grayed: the key goes on to the edit
  Application().ProcessMessages();
  EXPECT_EQ(clicked, std::vector<String>{u"すべて選択(&A)"});
  EXPECT_EQ(std::count(keysSeen.begin(), keysSeen.end(), 'A'), 0) << "the shortcut took the key";
  EXPECT_EQ(std::count(keysSeen.begin(), keysSeen.end(), VK_DELETE), 1);
  // The fixture puts the caret after "a", so Del removes the "b".
  EXPECT_EQ(edit->Text(), u"ac") << "Del deleted in the edit";

  // The form's menu serves the edit too, and a right click on the edit shows the form's.
  edit->SetPopupMenu(nullptr);
  // The edit's own menu had to be cleared first, so that the search goes on to its parent.
  form->SetPopupMenu(menu);
  clicked.clear();
  THeadlessInput::KeyStroke('C', ssCtrl);
  THeadlessInput::RightClickAt(edit, {20, 5});
  THeadlessInput::KeyStroke(VK_ESCAPE);
  Application().ProcessMessages();
  EXPECT_EQ(clicked, std::vector<String>{u"コピー(&C)"});
  // Only the right click raises OnPopup; running an item by its shortcut does not.
  EXPECT_EQ(popups, 1);
  // The component is the control whose menu was shown, not the edit that was clicked.
  EXPECT_EQ(menu->PopupComponent, form.get());
}

TEST_F(PopupMenuTest, TheMenuIsDrawnWithTheHighlightGrayedItemsAndShortcutColumn) {
  // Proves that the script ran. Without it the test would pass with none of the drawing checks
  // made.
  bool looked = false;
  UiDriver::SetScript([&](const TDialogReport&) -> std::optional<int> {
    // The window exists only while the menu is tracked, so its picture has to be examined from
    // inside the script.
    auto* window = dynamic_cast<TPopupMenuWindow*>(MenuWindow());
    // An ASSERT cannot be used in a lambda that returns a value, so the null check after this does
    // the stopping.
    EXPECT_NE(window, nullptr);
    if (!window) return std::nullopt;
    looked = true;
    TCanvas& c = window->WindowImage()->Canvas();
    auto row = [&](int i) { return RowInPicture(window, i); };
    auto inkOf = [&](const TRect& r, TColor color) { return InkOf(window, r, color); };
    TRect first = row(0), grayed = row(3);
    // Two pixels in from the row's corner is background, clear of the text.
    EXPECT_EQ(ColorToRGB(c.Pixel(first.Left + 2, first.Top + 2)), ColorToRGB(clHighlight)) << "row 0 highlighted";
    EXPECT_GT(inkOf(first, clHighlightText), 10);
    EXPECT_EQ(ColorToRGB(c.Pixel(grayed.Left + 2, grayed.Top + 2)), ColorToRGB(clMenu));
    EXPECT_GT(inkOf(grayed, clGrayText), 10);
    EXPECT_EQ(inkOf(grayed, clMenuText), 0);
    // "Ctrl+C" stands in a column right of the widest caption.
    TRect captionPart = first, shortcutPart = first;
    // Allows 20 pixels besides the widest caption, so ink found to the right of this part belongs
    // to the shortcut.
    captionPart.Right = captionPart.Left + 20 + c.TextWidth(u"すべて選択(A)");
    shortcutPart.Left = captionPart.Right + 4;
    EXPECT_GT(inkOf(shortcutPart, clHighlightText), 10);
    // The separator's etched line.
    TRect sep = row(1);
    EXPECT_EQ(ColorToRGB(c.Pixel(sep.Left + 5, (sep.Top + sep.Bottom) / 2 - 1)), ColorToRGB(clBtnShadow));
    return std::nullopt;
  });
  THeadlessInput::RightClickAt(edit, {20, 5});
  // From no selection, Down highlights row 0, the row the script expects to find lit.
  THeadlessInput::KeyStroke(VK_DOWN);
  Application().ProcessMessages();
  EXPECT_TRUE(looked);
}

TEST_F(PopupMenuTest, TheMenuOpensAtThePointAndTheOtherWayNearTheScreensEdges) {
  TRect work = Screen().WorkAreaRect();
  // The second and third points lie 5 pixels from an edge of the work area, too close for the menu
  // to fit beyond them, so it must open the other way.
  struct Case {
    TPoint at;
    bool left, up;  // opens left of or above the point
  } cases[] = {{{300, 200}, false, false}, {{work.Right - 5, 200}, true, false}, {{300, work.Bottom - 5}, false, true}};
  for (const Case& c : cases) {
    TRect seen;
    UiDriver::SetScript([&](const TDialogReport&) -> std::optional<int> {
      // Kept for the checks below, because the menu window is gone once Popup returns.
      seen = MenuWindow()->BoundsRect();
      return std::nullopt;
    });
    menu->Popup(c.at.X, c.at.Y);
    // A menu that opens to the left has its right edge at the point, otherwise its left edge; the
    // next check does the same for height.
    EXPECT_EQ(c.left ? seen.Right : seen.Left, c.at.X) << c.at.X << "," << c.at.Y;
    EXPECT_EQ(c.up ? seen.Bottom : seen.Top, c.at.Y) << c.at.X << "," << c.at.Y;
  }
}

TEST_F(PopupMenuTest, ItemTreesFreeTheirItemsAndRefuseAnItemTwice) {
  auto* sub = new TMenuItem(form.get());
  auto* inner = new TMenuItem(form.get());
  sub->Add(inner);
  menu->Items()->Add(sub);
  // inner already belongs to sub, so the second Add throws and must leave its parent as it was.
  EXPECT_THROW(menu->Items()->Add(inner), EMenuError);
  EXPECT_EQ(inner->Parent(), sub);
  int before = form->ComponentCount();
  delete sub;
  // The form owns both items as components, so deleting sub has to take sub and inner off its
  // count.
  EXPECT_EQ(form->ComponentCount(), before - 2) << "the sub-item went with its parent";
  // The fixture's four items remain, so sub has also left the menu's list.
  EXPECT_EQ(menu->Items()->Count(), 4);
  // Deleted ahead of the form that owns it, while the edit still refers to it.
  delete menu;
  EXPECT_EQ(edit->PopupMenu(), nullptr) << "a control forgets a menu that goes";
}

// Needs no form or menu, hence no fixture. Ctrl is written before Alt, and scNone gives an empty
// text.
TEST(ShortCutText, NamesKeysAsThePlatform) {
  EXPECT_EQ(ShortCutToText(ShortCut('C', ssCtrl)), u"Ctrl+C");
  EXPECT_EQ(ShortCutToText(ShortCut(VK_F10, ssShift)), u"Shift+F10");
  EXPECT_EQ(ShortCutToText(ShortCut(VK_DELETE, ssCtrl | ssAlt)), u"Ctrl+Alt+Del");
  EXPECT_EQ(ShortCutToText(scNone), u"");
}

}  // namespace
}  // namespace wz
