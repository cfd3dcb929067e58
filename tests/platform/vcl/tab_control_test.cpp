/*
 * Checks a tab control inside a form: the layout of its tabs, selection by click and keys, the
 * veto before a change, highlighting, owner drawing and the scroller for tabs that do not fit.
 * Tabs are set up first, input is then simulated, and ProcessMessages has to run before the result
 * is read. Some checks read the painted window image, others ask by window message, which fills a
 * structure passed by pointer.
 */
#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/tab_control.h"
#include "platform/vcl/virtual_keys.h"
#include "tests/platform/vcl/vcl_fixture.h"

namespace wz {
namespace {

// Records the owner-drawn tabs.
class TRecordingTabs : public TTabControl {
public:
  using TTabControl::TTabControl;
  // Tab index and active flag, one entry for each call, in drawing order.
  std::vector<std::pair<int, bool>> drawn;

protected:
  // Records the call and then lets the base class paint, so the tab still looks as usual.
  void DrawTab(int Index, const TRect& Rect, bool Active) override {
    drawn.emplace_back(Index, Active);
    TTabControl::DrawTab(Index, Rect, Active);
  }
};

class TabControlTest : public VclTest {};

TEST_F(TabControlTest, TabsAreLaidOutHitAndSelectedByClickAndKeys) {
  auto form = ShownForm();
  auto* tabs = new TTabControl(form.get());
  tabs->SetParent(form.get());
  tabs->SetBounds(10, 10, 360, 200);
  tabs->SetTabs({u"基本", u"給与", u"賞与"});
  int changes = 0;
  bool allow = true;
  // The flag comes by reference: setting it to false refuses the change, and allow lets the test
  // switch that midway.
  tabs->OnChanging = [&](TObject*, bool& a) { a = allow; };
  tabs->OnChange = [&](TObject*) { ++changes; };
  form->Show();
  EXPECT_EQ(tabs->TabIndex(), 0);

  TRect first, second;
  ASSERT_EQ(tabs->Perform(TCM_GETITEMRECT, 0, reinterpret_cast<intptr_t>(&first)), 1);
  ASSERT_EQ(tabs->Perform(TCM_GETITEMRECT, 1, reinterpret_cast<intptr_t>(&second)), 1);
  EXPECT_EQ(first.Right, second.Left);  // side by side along the top
  EXPECT_EQ(first.Top, second.Top);
  // The point is 3 pixels inside the second tab, so the hit test has to answer index 1.
  TTCHitTestInfo hit{{second.Left + 3, second.Top + 3}};
  EXPECT_EQ(tabs->Perform(TCM_HITTEST, 0, reinterpret_cast<intptr_t>(&hit)), 1);
  EXPECT_LT(tabs->DisplayRect().Top - first.Bottom, 8);
  EXPECT_GT(tabs->DisplayRect().Top, first.Bottom);

  THeadlessInput::ClickAt(tabs, {second.Left + 4, second.Top + 4});
  Application().ProcessMessages();
  EXPECT_EQ(tabs->TabIndex(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(tabs->Focused());
  THeadlessInput::KeyStroke(VK_RIGHT);
  Application().ProcessMessages();
  EXPECT_EQ(tabs->TabIndex(), 2);
  THeadlessInput::KeyStroke(VK_TAB, ssCtrl);  // wraps round to the first tab
  Application().ProcessMessages();
  EXPECT_EQ(tabs->TabIndex(), 0);
  allow = false;  // OnChanging refuses
  THeadlessInput::KeyStroke(VK_RIGHT);
  Application().ProcessMessages();
  EXPECT_EQ(tabs->TabIndex(), 0);
  // The click, Right and Ctrl+Tab make three; the refused Right must not raise OnChange.
  EXPECT_EQ(changes, 3);

  // A fixed tab size, and the highlight.
  tabs->Perform(TCM_SETITEMSIZE, 0, MakeLParam(80, 30));
  // The size message carried the width, 80, in its low word and the height, 30, in its high word.
  EXPECT_EQ(tabs->TabRect(1).Width(), 80);
  EXPECT_EQ(tabs->TabRect(1).Height(), 30);
  EXPECT_EQ(tabs->Perform(TCM_HIGHLIGHTITEM, 2, MakeLParam(1, 0)), 1);
  EXPECT_TRUE(tabs->Highlighted(2));
  TBitmap* shot = form->WindowImage();
  // The window image starts at the form's top-left on the screen.
  TPoint origin = tabs->ClientToScreen({0, 0});
  TRect third = tabs->TabRect(2);
  // Takes the tab's place from client to screen coordinates and then relative to the form's
  // corner; 4 pixels further in, the sample misses the tab's border.
  int x = origin.X - form->Left() + third.Left + 4, y = origin.Y - form->Top() + third.Top + 4;
  EXPECT_EQ(ColorToRGB(shot->Canvas().Pixel(x, y)), ColorToRGB(clHighlight));
}

TEST_F(TabControlTest, OwnerDrawnTabsComeThroughDrawItemAndTheScrollerAppears) {
  auto form = ShownForm();
  auto* tabs = new TRecordingTabs(form.get());
  tabs->SetParent(form.get());
  tabs->SetBounds(0, 0, 200, 100);
  tabs->SetOwnerDraw(true);
  EXPECT_NE(tabs->WindowStyle() & TCS_OWNERDRAWFIXED, 0u);
  tabs->SetTabs({u"A", u"B"});
  tabs->SetTabIndex(1);
  form->Show();
  // Asking for the image makes the form paint, which is what calls DrawTab.
  form->WindowImage();
  EXPECT_EQ(tabs->drawn, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));

  // More tabs than the width holds: the scroller shows and moves the first tab shown.
  tabs->SetTabWidth(60);
  // Five tabs of 60 need 300 in a control 200 wide, so they cannot all show.
  tabs->SetTabs({u"1", u"2", u"3", u"4", u"5"});
  EXPECT_TRUE(tabs->ScrollerShowing());
  int s = GetSystemMetrics(SM_CXVSCROLL);
  // Aims at the middle of the scroller's right-hand button, a square of side s at the right end of
  // the control, 2 pixels from the top.
  THeadlessInput::ClickAt(tabs, {tabs->ClientWidth() - s / 2, 2 + s / 2});
  Application().ProcessMessages();
  EXPECT_EQ(tabs->FirstVisibleTab(), 1);
  // A tab scrolled out on the left has an empty rectangle, and the first one shown takes over its
  // starting place at 2.
  EXPECT_TRUE(tabs->TabRect(0).IsEmpty());
  EXPECT_EQ(tabs->TabRect(1).Left, 2);
}

}  // namespace
}  // namespace wz
