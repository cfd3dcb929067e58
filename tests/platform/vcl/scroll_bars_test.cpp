#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/scroll_bars.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/window_manager.h"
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

// A form that keeps its vertical scroll requests and follows the thumb to where it is dropped.
class ScrollingForm : public TForm {
public:
  using TForm::TForm;
  struct Request {
    int Code, Pos;
    friend bool operator==(const Request&, const Request&) = default;
  };
  std::vector<Request> requests;
  int mouseMoves = 0;
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_VSCROLL) {
      Request r{static_cast<int>(m.WParam & 0xFFFF), static_cast<int>(m.WParam >> 16)};
      requests.push_back(r);
      if (r.Code == SB_THUMBPOSITION) SetScrollPos(Handle(), SB_VERT, r.Pos, true);
    }
    if (m.Msg == WM_MOUSEMOVE) ++mouseMoves;
    TForm::WndProc(m);
  }
};

TEST_F(ScrollBarsTest, DraggingTheThumbTracksThenDropsItWhereThePointerLeftIt) {
  ScrollingForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetClientSize(300, 200);
  form.Show();
  HWND h = form.Handle();
  SetScrollInfo(h, SB_VERT, {SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0}, true);
  TRect thumb = form.ScrollBarThumb(SB_VERT);
  ASSERT_FALSE(thumb.IsEmpty());
  EXPECT_EQ(thumb.Left, form.ClientWidth());
  int arrow = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(thumb.Top, arrow) << "position 0: the thumb at the track's start";
  // The track between the arrows less the thumb is the room for positions 0 .. 90.
  int room = 200 - 2 * arrow - thumb.Height();
  TPoint grab{thumb.Left + 3, thumb.Top + thumb.Height() / 2};

  struct Case {
    int dy;
    std::vector<ScrollingForm::Request> requests;
  } cases[] = {
      // Down the whole room: 45 half way, then 90, dropped there.
      {room, {{SB_THUMBTRACK, 45}, {SB_THUMBTRACK, 90}, {SB_THUMBPOSITION, 90}, {SB_ENDSCROLL, 90}}},
      // Further past the end: the position does not change, so nothing is tracked.
      {room, {{SB_THUMBPOSITION, 90}, {SB_ENDSCROLL, 90}}},
      // Back up past the start.
      {-room * 3, {{SB_THUMBTRACK, 0}, {SB_THUMBPOSITION, 0}, {SB_ENDSCROLL, 0}}},
  };
  for (const Case& c : cases) {
    form.requests.clear();
    TRect from = form.ScrollBarThumb(SB_VERT);
    TPoint start{grab.X, from.Top + from.Height() / 2};
    THeadlessInput::DragAt(&form, start, {start.X, start.Y + c.dy});
    Application().ProcessMessages();
    EXPECT_EQ(form.requests, c.requests) << c.dy;
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_FALSE(form.ScrollBar(SB_VERT).Tracking);
  }
  EXPECT_EQ(form.mouseMoves, 0) << "the window sees scroll requests, not the mouse, while the thumb moves";
  TScrollInfo info{SIF_TRACKPOS | SIF_POS};
  GetScrollInfo(h, SB_VERT, info);
  EXPECT_EQ(info.nTrackPos, 0);
}

}  // namespace
}  // namespace wz
