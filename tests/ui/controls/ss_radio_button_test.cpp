/*
 * Tests TssRadioButton through its window style, its messages and its painted pixels, and the
 * helper that colours a control together with the label naming it. Two tests put a lambda in
 * WindowProc that records chosen messages and hands every one on to WndProc, so the button works
 * as usual while it is watched. The style and the OS profile are global state, which the tests
 * that set them put back before the next test runs.
 */
#include "ui/controls/ss_radio_button.h"

#include <gtest/gtest.h>

#include "platform/vcl/std_messages.h"
#include "platform/vcl/window_styles.h"
#include "platform/win/os_profile.h"
#include "tests/ui/controls/control_fixture.h"
#include "ui/controls/ss_group_box.h"
#include "ui/controls/ss_label.h"

namespace wz {
namespace {

class SsRadioButtonTest : public ControlTest {
protected:
  TssRadioButton* Radio(int left, int top, int width, int height, const String& caption) {
    auto* r = Place<TssRadioButton>(left, top, width, height);
    r->SetCaption(caption);
    return r;
  }
};

TEST_F(SsRadioButtonTest, ALineBreakMakesTheButtonMultiLineAndOnlyANewCaptionRecreatesIt) {
  TssRadioButton* r = Radio(10, 10, 120, 40, u"給与");
  int created = 0;
  r->WindowProc = [r, &created](TMessage& m) {
    if (m.Msg == WM_CREATE) ++created;
    // Without this call the button would never process its messages, creation included.
    r->WndProc(m);
  };
  // The hook is already in place, so this first window brings the count to 1 before the steps
  // begin.
  r->HandleNeeded();
  // The steps run in order on one button, so the counts are running totals: 1, 2, 2, 3.
  const struct {
    const char16_t* caption;
    bool multiLine;
    int created;  // windows made so far
  } steps[] = {
      {u"給与", false, 1},         // the same caption: no new window
      {u"給与\r\n賞与", true, 2},  // top-aligned multi-line
      {u"給与\r\n賞与", true, 2},
      {u"賞与", false, 3},
  };
  for (auto s : steps) {
    r->SetCaption(s.caption);
    uint32_t style = r->WindowStyle();
    EXPECT_EQ((style & BS_MULTILINE) != 0, s.multiLine) << ToUtf8(s.caption);
    // BS_VCENTER is BS_TOP and BS_BOTTOM combined, so this mask picks out the whole vertical
    // alignment, and 0 means that none is set.
    EXPECT_EQ(style & BS_VCENTER, s.multiLine ? BS_TOP : 0u) << ToUtf8(s.caption);
    EXPECT_EQ(created, s.created) << ToUtf8(s.caption);
  }
}

TEST_F(SsRadioButtonTest, UnderACustomStyleMarkAndCaptionArePlacedByTheVerticalStyle) {
  TStyleManager::TEST_InstallTestStyle();
  // The ASSERT lines below can leave the test early, and the destructor removes the global style
  // even then.
  struct Restore {
    ~Restore() { TStyleManager::TEST_RemoveTestStyle(); }
  } restore;
  const TColor window = static_cast<TColor>(TStyleManager::GetSystemColor(5));
  const TColor text = static_cast<TColor>(TStyleManager::GetSystemColor(18));
  // The button is 120 by 60. A centred mark starts at row (60 - 13) / 2 = 23, and a mark on the
  // right has a box 14 wide that starts at 120 - 14 = 106. Right-to-left reading and taLeftJustify
  // each move it there, while the two-line caption moves it to the top.
  const struct {
    const char16_t* caption;
    TBiDiMode bidi;
    TAlignment alignment;
    TRect mark;  // the circle's box in the button
    bool textAtTop;
  } cases[] = {
      {u"給与", TBiDiMode::bdLeftToRight, TAlignment::taRightJustify, Bounds(0, 23, 13, 13), false},
      {u"給与\r\n賞与", TBiDiMode::bdLeftToRight, TAlignment::taRightJustify, Bounds(0, 0, 13, 13), true},
      {u"給与", TBiDiMode::bdRightToLeft, TAlignment::taRightJustify, Bounds(106, 23, 14, 14), false},
      {u"給与", TBiDiMode::bdLeftToRight, TAlignment::taLeftJustify, Bounds(106, 23, 14, 14), false},
  };
  for (const auto& c : cases) {
    TssRadioButton* r = Radio(10, 10, 120, 60, c.caption);
    r->BiDiMode = c.bidi;
    r->SetAlignment(c.alignment);
    TCanvas& shot = Shot();
    TRect mark = c.mark;
    // The table counts from the button's corner, the picture from the form's.
    mark.Offset(10, 10);
    TRect circle = ColorBox(shot, Bounds(10, 10, 120, 60), window);
    ASSERT_FALSE(circle.IsEmpty()) << ToUtf8(c.caption);
    EXPECT_TRUE(circle.Left >= mark.Left && circle.Right <= mark.Right && circle.Top >= mark.Top &&
                circle.Bottom <= mark.Bottom)
        << ToUtf8(c.caption) << " " << circle.Left << "," << circle.Top << "," << circle.Right << "," << circle.Bottom;
    // Only pixels in the window colour are measured, so the box may be up to 3 narrower than the
    // mark.
    EXPECT_GE(circle.Width(), mark.Width() - 3) << ToUtf8(c.caption);
    TRect ink = ColorBox(shot, Bounds(10, 10, 120, 60), text);
    ASSERT_FALSE(ink.IsEmpty()) << ToUtf8(c.caption);
    if (c.textAtTop)
      EXPECT_LT(ink.Top, 10 + 3) << ToUtf8(c.caption);
    else
      EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, 40, 3) << ToUtf8(c.caption);
    // The caption stays clear of the mark.
    EXPECT_TRUE(ink.Right <= circle.Left || ink.Left >= circle.Right) << ToUtf8(c.caption);
    delete r;
  }
}

TEST_F(SsRadioButtonTest, UnderAStyleOnOldCommonControlsTheButtonStillHandlesItsStateAndFocus) {
  OsProfile::Set(OsProfile::Windows2000());  // common controls older than version 6
  TStyleManager::TEST_InstallTestStyle();
  TssRadioButton* first = Radio(10, 10, 120, 20, u"月給");
  TssRadioButton* r = Radio(10, 40, 120, 20, u"日給");
  std::vector<uint32_t> seen;  // what reached the button's own window procedure
  r->WindowProc = [r, &seen](TMessage& m) {
    if (m.Msg == BM_SETSTATE || m.Msg == WM_SETFOCUS) seen.push_back(m.Msg);
    r->WndProc(m);
  };
  form->Show();
  // The other button holds the focus first, so that the next call is a real change of focus.
  first->SetFocus();
  r->SetFocus();
  EXPECT_EQ(form->ActiveControl(), r);  // the form learnt of the focus
  r->Perform(BM_SETSTATE, 1);
  r->Perform(BM_SETSTATE, 0);
  // Comparing the whole list catches a lost, repeated or misplaced message.
  EXPECT_EQ(seen, (std::vector<uint32_t>{WM_SETFOCUS, BM_SETSTATE, BM_SETSTATE}));
  TStyleManager::TEST_RemoveTestStyle();
  OsProfile::Reset();
}

TEST_F(SsRadioButtonTest, RecolouringAControlTakesTheLabelThatNamesItAlong) {
  TssGroupBox* group = Place<TssGroupBox>(10, 10, 200, 100);
  auto* radio = new TssRadioButton(form.get());
  radio->SetParent(group);
  auto* naming = new TssLabel(form.get());
  naming->SetParent(group);
  // This link ties the label to the radio button; the other label shares only the parent.
  naming->FocusControl = radio;
  auto* other = new TssLabel(form.get());
  other->SetParent(group);
  TColor otherColor = other->Font().Color();
  SetControlColorWithCaption(radio, clYellow);
  EXPECT_EQ(GetControlColor(radio), clYellow);
  EXPECT_EQ(naming->Font().Color(), clYellow);
  EXPECT_EQ(other->Font().Color(), otherColor);
  // With no label to take along, the group itself must still be coloured.
  SetControlColorWithCaption(group, clRed);  // nothing names the group
  EXPECT_EQ(GetControlColor(group), clRed);
}

}  // namespace
}  // namespace wz
