#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/scroll_bars.h"
#include "platform/vcl/system_metrics.h"
#include "tests/platform/vcl/vcl_fixture.h"

namespace wz {
namespace {

class ScrollBarsTest : public VclTest {};

TEST_F(ScrollBarsTest, ABarShowsWhileTheRangeExceedsThePageAndTakesItsRoom) {
  TForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  form.SetClientSize(300, 200);
  form.Show();
  HWND h = form.Handle();
  int bar = GetSystemMetrics(SM_CXVSCROLL);

  // Page 10 of 0..99: shows; the position stays within 0..90.
  EXPECT_EQ(SetScrollInfo(h, SB_VERT, {SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 500, 0}, true), 90);
  EXPECT_TRUE(form.ScrollBar(SB_VERT).Visible);
  EXPECT_EQ(form.ClientWidth(), 300 - bar);
  TScrollInfo info{SIF_ALL};
  ASSERT_TRUE(GetScrollInfo(h, SB_VERT, info));
  EXPECT_EQ(info.nPos, 90);
  EXPECT_EQ(info.nPage, 10u);
  EXPECT_EQ(SetScrollPos(h, SB_VERT, -5, true), 90);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 0);

  // The whole range fits: the bar goes, unless it is kept disabled.
  SetScrollInfo(h, SB_VERT, {SIF_RANGE | SIF_PAGE, 0, 9, 10, 0, 0}, true);
  EXPECT_FALSE(form.ScrollBar(SB_VERT).Visible);
  EXPECT_EQ(form.ClientWidth(), 300);
  SetScrollInfo(h, SB_VERT, {SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10, 0, 0}, true);
  EXPECT_TRUE(form.ScrollBar(SB_VERT).Visible);
  EXPECT_EQ(form.ScrollBar(SB_VERT).Disabled, ESB_DISABLE_BOTH);

  ASSERT_TRUE(ShowScrollBar(h, SB_HORZ, true));
  EXPECT_EQ(form.ClientHeight(), 200 - GetSystemMetrics(SM_CYHSCROLL));
  ASSERT_TRUE(EnableScrollBar(h, SB_HORZ, ESB_DISABLE_LTUP));
  EXPECT_EQ(form.ScrollBar(SB_HORZ).Disabled, ESB_DISABLE_LTUP);
  EXPECT_FALSE(SetScrollInfo(0x7FFFFFF0, SB_VERT, {SIF_POS}, true));

  // The bar is drawn at the client's right: the arrow boxes in the button face.
  TBitmap* shot = form.WindowImage();
  int frame = (form.Width() - 300) / 2;
  int x = form.Width() - frame - bar / 2;
  int top = form.Height() - frame - form.ClientHeight() - GetSystemMetrics(SM_CYHSCROLL);
  EXPECT_EQ(ColorToRGB(shot->Canvas().Pixel(x, top + 3)), ColorToRGB(clBtnFace));
}

}  // namespace
}  // namespace wz
