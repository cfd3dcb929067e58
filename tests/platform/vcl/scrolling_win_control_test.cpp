/*
 * Checks how a form scrolls its children: when its bars appear, what range they take, and how
 * arrows, wheel, thumb, keyboard focus and form files move the view. Each test starts from the
 * same shown, borderless 300 by 200 form and adds edits or panels whose far edges decide the
 * range. Scrolling shows as a shift of the children's own Left and Top, so a child's position is
 * its original place less the bar's position. Simulated input is followed by ProcessMessages
 * before results are read.
 */
#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "tests/platform/vcl/vcl_fixture.h"

namespace wz {
namespace {

class ScrollingWinControlTest : public VclTest {
protected:
  // A shown form without a frame, its client area 300 x 200 in white.
  void SetUp() override {
    VclTest::SetUp();
    form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetColor(clWhite);
    form->SetClientSize(300, 200);
    form->Show();
  }
  // Each edit is 100 by 24, so its far edges are left + 100 and top + 24. The ranges and end
  // positions expected in the tests come from these sums.
  TEdit* AddEdit(int left, int top, TAnchors anchors = akLeft | akTop) {
    auto* e = new TEdit(form.get());
    e->SetAnchors(anchors);
    e->SetParent(form.get());
    e->SetBounds(left, top, 100, 24);
    return e;
  }
  TPanel* AddPanel(TAlign align, int size) {
    // The size is set before the alignment, which then stretches the panel along its edge; a top
    // strip keeps size as its height, a right strip as its width.
    auto* p = new TPanel(form.get());
    p->SetParent(form.get());
    p->SetBounds(0, 0, size, size);
    p->SetAlign(align);
    p->SetColor(clYellow);  // not the bars' face
    return p;
  }
  uint32_t PixelAt(int x, int y) { return ColorToRGB(form->WindowImage()->Canvas().Pixel(x, y)); }
  std::unique_ptr<TForm> form;
  // Width of a vertical bar and height of a horizontal one: what each takes from the client area.
  const int cx = GetSystemMetrics(SM_CXVSCROLL);
  const int cy = GetSystemMetrics(SM_CYHSCROLL);
};

TEST_F(ScrollingWinControlTest, TheBarsShowWhileTheChildrenReachBeyondTheClientArea) {
  // In the case where one bar asks for the other, the edit ends at 290 across and 214 down. 214
  // exceeds 200, so the vertical bar shows; what it leaves of the 300 columns is less than 290, so
  // the horizontal bar follows.
  struct Case {
    const char* what;
    std::function<void()> build;
    bool horz, vert;
  } cases[] = {
      {"below", [&] { AddEdit(10, 400); }, false, true},
      {"to the right", [&] { AddEdit(500, 10); }, true, false},
      {"both ways", [&] { AddEdit(500, 400); }, true, true},
      // Fits the height, but the vertical bar takes the room it needed across.
      {"one bar asks for the other", [&] { AddEdit(190, 190); }, true, true},
      {"inside", [&] { AddEdit(10, 10); }, false, false},
      {"hidden", [&] { AddEdit(10, 400)->SetVisible(false); }, false, false},
      {"filling the client", [&] { AddPanel(TAlign::alClient, 50); }, false, false},
      {"stretched to the bottom", [&] { AddEdit(10, 400, akLeft | akTop | akBottom); }, false, false},
      // A strip on the right adds its width to the extent of the others.
      {"right strip",
       [&] {
         // Alone, the edit would end at 280 and fit into 300; with the strip's 50 the extent is
         // 330.
         AddPanel(TAlign::alRight, 50);
         AddEdit(180, 10);
       },
       true, false},
      {"stacked top strips",
       [&] {
         // Three strips of 100 stack to 300, beyond the client height of 200.
         for (int i = 0; i < 3; ++i) AddPanel(TAlign::alTop, 100);
       },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (form->ControlCount() > 0) delete form->Controls(0);
    // The previous case's children have been deleted by now, so a bar left over from them would
    // fail the checks below.
    c.build();
    EXPECT_EQ(form->HorzScrollBar().IsScrollBarVisible(), c.horz);
    EXPECT_EQ(form->VertScrollBar().IsScrollBarVisible(), c.vert);
    EXPECT_EQ(form->ClientWidth(), 300 - (c.vert ? cx : 0));
    EXPECT_EQ(form->ClientHeight(), 200 - (c.horz ? cy : 0));
    // On the picture: the bar's arrow box in the button face where the client area was white.
    EXPECT_EQ(PixelAt(300 - cx / 2, 3) == ColorToRGB(clBtnFace), c.vert);
    EXPECT_EQ(PixelAt(3, 200 - cy / 2) == ColorToRGB(clBtnFace), c.horz);
  }
  // The last child going takes the bar with it.
  while (form->ControlCount() > 0) delete form->Controls(0);
  EXPECT_FALSE(form->VertScrollBar().IsScrollBarVisible());
  EXPECT_EQ(PixelAt(300 - cx / 2, 3), ColorToRGB(clWhite));
}

TEST_F(ScrollingWinControlTest, TheArrowsTheWheelAndThePageScrollTheChildren) {
  TEdit* top = AddEdit(10, 10);
  AddEdit(10, 500);
  form->VertScrollBar().SetIncrement(20);
  ASSERT_TRUE(form->VertScrollBar().IsScrollBarVisible());
  // Both edits end at 110 across, so no horizontal bar shows and the client height stays 200: a
  // page is 180, and the end is 524 - 200 = 324, where 524 is the lower edit's bottom.
  int page = form->ClientHeight() * 9 / 10;
  int end = 524 - form->ClientHeight();
  top->SetFocus();
  TPoint downArrow{form->ClientWidth() + cx / 2, form->ClientHeight() - 3};
  TPoint upArrow{form->ClientWidth() + cx / 2, 3};
  // The steps build on each other, each starting where the one before stopped. With an increment
  // of 20, one wheel notch of 120 moves 20, so the view goes to 20, 40 and, after two notches
  // back, 0.
  struct Step {
    const char* what;
    std::function<void()> act;
    int position;
  } steps[] = {
      {"down arrow", [&] { THeadlessInput::ClickAt(form.get(), downArrow); }, 20},
      // The focused edit passes the wheel on to the form.
      {"wheel towards the user", [&] { THeadlessInput::Wheel(-120); }, 40},
      {"two notches away", [&] { THeadlessInput::Wheel(240); }, 0},
      {"up arrow at the start", [&] { THeadlessInput::ClickAt(form.get(), upArrow); }, 0},
      {"page down", [&] { form->Perform(WM_VSCROLL, SB_PAGEDOWN); }, page},
      {"to the end", [&] { form->Perform(WM_VSCROLL, SB_BOTTOM); }, end},
      {"down arrow at the end", [&] { THeadlessInput::ClickAt(form.get(), downArrow); }, end},
      {"to the start", [&] { form->Perform(WM_VSCROLL, SB_TOP); }, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    Application().ProcessMessages();
    EXPECT_EQ(form->VertScrollBar().Position(), s.position);
    EXPECT_EQ(GetScrollPos(form->Handle(), SB_VERT), s.position);
    EXPECT_EQ(top->Top(), 10 - s.position) << "the children move with the view";
  }
  // Shift turns the wheel sideways, where nothing scrolls here.
  THeadlessInput::Wheel(-120, ssShift);
  Application().ProcessMessages();
  EXPECT_EQ(form->HorzScrollBar().Position(), 0);
  EXPECT_EQ(form->VertScrollBar().Position(), 0);
}

TEST_F(ScrollingWinControlTest, TheThumbScrollsWhenDroppedOrWhileDraggedWithTracking) {
  TEdit* top = AddEdit(10, 10);
  AddEdit(10, 500);
  std::vector<int> whileDragged;  // where the top edit is at each step of the drag
  // The form handles the message first and the edit's position is noted afterwards, so a scroll
  // made during the drag is already visible in it.
  form->WindowProc = [&](TMessage& m) {
    form->WndProc(m);
    if (m.Msg == WM_VSCROLL && (m.WParam & 0xFFFF) == SB_THUMBTRACK) whileDragged.push_back(top->Top());
  };
  for (bool tracking : {false, true}) {
    SCOPED_TRACE(tracking ? "tracking" : "not tracking");
    form->VertScrollBar().Tracking = tracking;
    // Back at the start for both passes, so the thumb is fetched anew at the same place and the
    // edit begins at 10.
    form->VertScrollBar().SetPosition(0);
    whileDragged.clear();
    TRect thumb = form->ScrollBarThumb(SB_VERT);
    TPoint grab{thumb.Left + 3, thumb.Top + 3};
    THeadlessInput::DragAt(form.get(), grab, {grab.X, grab.Y + 60});
    Application().ProcessMessages();
    int position = form->VertScrollBar().Position();
    EXPECT_GT(position, 0);
    EXPECT_EQ(top->Top(), 10 - position) << "dropped";
    // Two track requests arrive per drag in both modes; only with tracking do they move the
    // children. The assertion also guards the element access below.
    ASSERT_EQ(whileDragged.size(), 2u);
    if (tracking)
      EXPECT_LT(whileDragged[0], 10);
    else
      EXPECT_EQ(whileDragged, (std::vector<int>{10, 10}));
  }
}

TEST_F(ScrollingWinControlTest, ATabToAControlOutOfViewScrollsItIn) {
  TEdit* first = AddEdit(10, 10);
  TEdit* low = AddEdit(400, 300);
  first->SetFocus();
  THeadlessInput::KeyStroke(VK_TAB);
  Application().ProcessMessages();
  ASSERT_TRUE(low->Focused());
  // Just in: its far edges on the client's.
  EXPECT_EQ(low->Left() + low->Width(), form->ClientWidth());
  EXPECT_EQ(low->Top() + low->Height(), form->ClientHeight());
  // The lower edit ends at 300 + 24 = 324, and the view moves only as far as needed to bring that
  // edge in.
  EXPECT_EQ(form->VertScrollBar().Position(), 324 - form->ClientHeight());

  THeadlessInput::KeyStroke(VK_TAB, ssShift);
  Application().ProcessMessages();
  ASSERT_TRUE(first->Focused());
  // Scrolling back is just as sparing: the edit lands on the client's origin, which leaves the
  // view at position 10 instead of 0.
  EXPECT_EQ(first->Left(), 0);
  EXPECT_EQ(first->Top(), 0);

  // Without AutoScroll the focus leaves the view alone, which is back at the origin.
  form->SetAutoScroll(false);
  EXPECT_EQ(first->Top(), 10);
  low->SetFocus();
  EXPECT_EQ(low->Top(), 300);
}

TEST_F(ScrollingWinControlTest, AutoScrollOffReturnsTheViewAndTakesTheBarsDown) {
  TEdit* e = AddEdit(500, 400);
  TPanel* strip = AddPanel(TAlign::alTop, 30);
  form->HorzScrollBar().SetPosition(100);
  form->VertScrollBar().SetPosition(50);
  // 500 - 100 across and 400 - 50 down.
  EXPECT_EQ(e->Left(), 400);
  EXPECT_EQ(e->Top(), 350);
  EXPECT_EQ(strip->Top(), -50) << "an aligned child scrolls with the rest";

  form->SetAutoScroll(false);
  EXPECT_FALSE(form->HorzScrollBar().IsScrollBarVisible());
  EXPECT_FALSE(form->VertScrollBar().IsScrollBarVisible());
  EXPECT_EQ(form->ClientWidth(), 300);
  EXPECT_EQ(e->Left(), 500);
  EXPECT_EQ(e->Top(), 400);
  EXPECT_EQ(strip->Top(), 0);
  EXPECT_EQ(strip->Width(), 300);

  // A range of one's own still scrolls; AutoScroll on takes the children's extent again.
  form->VertScrollBar().SetRange(1000);
  EXPECT_TRUE(form->VertScrollBar().IsScrollBarVisible());
  form->SetAutoScroll(true);
  // The edit's bottom, 400 + 24, replaces the 1000 set by hand.
  EXPECT_EQ(form->VertScrollBar().Range(), 424);
}

TEST_F(ScrollingWinControlTest, AFormFileSetsTheBars) {
  TForm read(nullptr);
  TFormReader reader(&read);
  reader.Read(FromUtf8(R"(object fmScroll: TForm
  BorderStyle = bsNone
  ClientWidth = 300
  ClientHeight = 200
  AutoScroll = False
  HorzScrollBar.Range = 900
  HorzScrollBar.Increment = 30
  VertScrollBar.Range = 900
  VertScrollBar.Visible = False
  VertScrollBar.Tracking = True
  object edtCode: TEdit
    Left = 10
    Top = 10
    Width = 100
    Height = 24
  end
end
)"));
  reader.Finish();
  read.Show();
  EXPECT_FALSE(read.AutoScroll());
  EXPECT_TRUE(read.HorzScrollBar().IsScrollBarVisible());
  EXPECT_FALSE(read.VertScrollBar().IsScrollBarVisible()) << "a bar that may not show stays away";
  EXPECT_TRUE(read.VertScrollBar().Tracking);
  // One line is the increment of 30 read from the form text, so the edit at 10 ends up at -20.
  read.Perform(WM_HSCROLL, SB_LINEDOWN);
  EXPECT_EQ(read.HorzScrollBar().Position(), 30);
  auto* edit = dynamic_cast<TControl*>(read.FindComponent(u"edtCode"));
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->Left(), -20);
}

// A window that sets its own scroll bars keeps them: the form leaves bars it did not put up alone.
TEST_F(ScrollingWinControlTest, BarsSetByTheWindowItselfAreLeftAlone) {
  AddEdit(10, 10);
  SetScrollInfo(form->Handle(), SB_VERT, {SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 40, 0}, true);
  // The form put up no bar of its own, so neither this request nor the layout caused by the next
  // edit, which ends at 74 and fits, may move the position from 40 or hide the bar.
  form->Perform(WM_VSCROLL, SB_LINEDOWN);
  AddEdit(10, 50);
  EXPECT_TRUE(form->ScrollBar(SB_VERT).Visible);
  EXPECT_EQ(GetScrollPos(form->Handle(), SB_VERT), 40);
}

}  // namespace
}  // namespace wz
