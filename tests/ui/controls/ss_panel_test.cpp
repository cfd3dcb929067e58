/*
 * Checks TssPanel by its painted pixels. The fixture places a panel with an empty caption, a test
 * sets its properties, and the picture from Shot() is compared at computed coordinates, which
 * count from the form's corner and not the panel's. Frame colours are read pixel by pixel, while
 * captions are judged by the box or the number of their coloured pixels. Without a style the
 * expected colours are system colours, and under the test style they come from TStyleManager.
 */
#include "ui/controls/ss_panel.h"

#include <gtest/gtest.h>

#include "platform/vcl/style_service.h"
#include "tests/ui/controls/control_fixture.h"

namespace wz {
namespace {

class SsPanelTest : public ControlTest {
protected:
  TssPanel* Panel(int left, int top, int width, int height) {
    TssPanel* p = Place<TssPanel>(left, top, width, height);
    // Text would put ink among the sampled pixels, so tests that need a caption set it afterwards.
    p->SetCaption(u"");
    return p;
  }
};

TEST_F(SsPanelTest, BevelsAndBorderFromTheEdgeInwards) {
  constexpr TColor kYellow = clYellow;
  const TColor H = clBtnHighlight, S = clBtnShadow, F = kYellow;
  // Each list runs through outer bevel, border, inner bevel and face: widths 1, 2 and 1 give H, F,
  // F, S, F from the top-left, and the bottom-right swaps H and S.
  const struct {
    TBevelCut outer, inner;
    int bevelWidth, borderWidth;
    // Colours along the diagonal from the top-left corner, then from the bottom-right corner.
    std::vector<TColor> fromTopLeft, fromBottomRight;
  } cases[] = {
      {TBevelCut::bvRaised, TBevelCut::bvNone, 1, 0, {H, F}, {S, F}},
      {TBevelCut::bvLowered, TBevelCut::bvNone, 1, 0, {S, F}, {H, F}},
      {TBevelCut::bvRaised, TBevelCut::bvNone, 2, 0, {H, H, F}, {S, S, F}},
      {TBevelCut::bvRaised, TBevelCut::bvLowered, 1, 2, {H, F, F, S, F}, {S, F, F, H, F}},
      {TBevelCut::bvNone, TBevelCut::bvRaised, 1, 1, {F, H, F}, {F, S, F}},
      {TBevelCut::bvNone, TBevelCut::bvNone, 1, 3, {F, F, F, F}, {F, F, F, F}},
  };
  for (const auto& c : cases) {
    TssPanel* p = Panel(10, 10, 80, 40);
    p->SetColor(kYellow);
    p->SetBevelOuter(c.outer);
    p->SetBevelInner(c.inner);
    p->SetBevelWidth(c.bevelWidth);
    p->SetBorderWidth(c.borderWidth);
    TCanvas& shot = Shot();
    for (size_t i = 0; i < c.fromTopLeft.size(); ++i) {
      int d = static_cast<int>(i);
      EXPECT_EQ(shot.Pixel(10 + d, 10 + d), Rgb(c.fromTopLeft[i])) << d << " in case " << &c - cases;
      // The last column is 10 + 80 - 1 = 89 and the last row 10 + 40 - 1 = 49, so d steps inwards
      // here too.
      EXPECT_EQ(shot.Pixel(89 - d, 49 - d), Rgb(c.fromBottomRight[i])) << d << " in case " << &c - cases;
    }
    // The next case uses the same spot, so this panel must be gone first.
    delete p;
  }
  // The corners top-right and bottom-left of a raised bevel take the bottom colour.
  Panel(10, 10, 80, 40);
  TCanvas& shot = Shot();
  EXPECT_EQ(shot.Pixel(89, 10), Rgb(clBtnShadow));
  EXPECT_EQ(shot.Pixel(10, 49), Rgb(clBtnShadow));
  EXPECT_EQ(shot.Pixel(88, 10), Rgb(clBtnHighlight));
}

TEST_F(SsPanelTest, WithoutAStyleTheCaptionIsCentredOnOneLineWhateverShowCaptionSays) {
  int paints = 0;
  TssPanel* p = Panel(10, 10, 120, 60);
  p->OnPaint = [&paints](TObject*) { ++paints; };
  p->SetCaption(u"A&B");
  p->SetShowCaption(false);
  p->SetVerticalAlignment(TVerticalAlignment::taAlignTop);
  TCanvas& shot = Shot();
  EXPECT_GE(paints, 1);
  // Two pixels in from each side keep the bevel out of the ink box.
  TRect inside = Bounds(12, 12, 116, 56);
  TRect ink = InkBox(shot, inside, clBtnFace);
  ASSERT_FALSE(ink.IsEmpty());
  // The middle row is 10 + 60 / 2 = 40, so the top alignment set above has no effect.
  EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, 40, 3);  // centred by the height of "W"
  EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 70, 3);
  int withAccel = ink.Width();
  EXPECT_LE(withAccel, 12);  // "AB", the B underlined
  p->SetShowAccelChar(false);
  // Remembered to show that the accelerator change leads to another OnPaint.
  int before = paints;
  TRect plain = InkBox(Shot(), inside, clBtnFace);
  EXPECT_GT(paints, before);
  EXPECT_GE(plain.Width(), 13);  // "A&B"
}

TEST_F(SsPanelTest, UnderACustomStyleThePanelTakesTheStyleColoursAndShowCaption) {
  TStyleManager::TEST_InstallTestStyle();
  // The style is global, so the destructor takes it away however the test ends.
  struct Restore {
    ~Restore() { TStyleManager::TEST_RemoveTestStyle(); }
  } restore;
  TssPanel* p = Panel(10, 10, 120, 60);
  p->SetParentBackground(false);
  p->SetCaption(u"給与");
  TColor face = static_cast<TColor>(TStyleManager::GetSystemColor(15));
  TColor text = static_cast<TColor>(TStyleManager::GetSystemColor(18));
  TColor light = static_cast<TColor>(TStyleManager::GetSystemColor(20));
  TCanvas& shot = Shot();
  EXPECT_EQ(shot.Pixel(10, 10), light);
  EXPECT_EQ(shot.Pixel(15, 15), face);
  EXPECT_GT(CountColor(shot, Bounds(12, 12, 116, 56), text), 10);
  p->SetShowCaption(false);
  EXPECT_EQ(CountColor(Shot(), Bounds(12, 12, 116, 56), text), 0);
  // Without seClient the panel shows its own colours again, at once.
  p->SetColor(clYellow);
  p->SetStyleElements(seFont | seBorder);
  EXPECT_EQ(Shot().Pixel(15, 15), clYellow);
  EXPECT_EQ(Shot().Pixel(10, 10), Rgb(clBtnHighlight));
}

}  // namespace
}  // namespace wz
