#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/rtl/number_text.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/window_backend.h"
#include "platform/vcl/window_manager.h"
#include "ui/grids/ss_grids.h"

// Last: Xlib defines names such as KeyPress as macros.
#include "tests/platform/gtk/x_user.h"

namespace wz {
namespace {

// A string grid on screen: a click at the display picks a cell, typing opens the editor on it, and
// the display shows the layer's picture of the form.
TEST(GridOnScreenTest, AClickPicksTheCellAndTypingEditsItOnTheDisplay) {
  ASSERT_TRUE(WindowBackend().OnScreen()) << "the plug-in did not load on this display";
  XUser user;
  TForm form(nullptr);
  form.SetCaption(u"グリッド");
  form.SetBounds(60, 60, 420, 220);
  auto* grid = new TssStringGrid(&form);
  grid->SetParent(&form);
  grid->SetBounds(8, 8, 380, 160);
  grid->SetOptions(grid->Options() | goEditing);
  for (int c = 1; c < 5; ++c) grid->SetCells(c, 0, u"列" + IntToStr(c));
  for (int r = 1; r < 5; ++r) grid->SetCells(0, r, IntToStr(r));
  auto native = [&] { return static_cast<Window>(WindowBackend().NativeWindow(form.Handle())); };
  auto inWindow = [&](TPoint client) {
    TPoint p = grid->ClientToScreen(client);
    return TPoint{p.X - form.Left(), p.Y - form.Top()};
  };
  bool shown = false;
  std::vector<std::function<bool()>> steps = {
      [&] {
        Window w = native();
        if (!user.Viewable(w)) return false;
        if (!user.HasFocus(w)) user.Focus(w);
        return user.HasFocus(w);
      },
      [&] {
        TRect cell = grid->CellRect(3, 2);
        user.Click(native(), inWindow({cell.Left + 10, cell.Top + 10}));
        return true;
      },
      [&] { return grid->Col() == 3 && grid->Row() == 2 && grid->Focused(); },
      [&] {
        user.Type("ab");
        return true;
      },
      [&] { return grid->Cells(3, 2) == u"ab"; },
      [&] {
        // The display shows exactly the layer's picture, editor strip and all.
        int w = form.Width(), h = form.Height();
        std::vector<uint32_t> screen = user.Pixels(native(), w, h);
        cairo_surface_t* s = form.WindowImage()->Surface();
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        if (screen.size() != static_cast<size_t>(w) * h) return false;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            if ((reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF) != screen[size_t(y) * w + x])
              return false;
        shown = XUser::SavePng(screen, w, h, std::string(WZ_BINARY_DIR) + "/grid_on_screen.png");
        return true;
      },
      [&] {
        form.ModalResult = mrOk;
        return true;
      }};
  size_t next = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  TTimer timer(nullptr);
  timer.SetInterval(20);
  timer.OnTimer = [&](TObject*) {
    if (next < steps.size() && steps[next]()) ++next;
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "step " << next << " did not finish";
      timer.SetEnabled(false);
      form.ModalResult = mrAbort;
    }
  };
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_TRUE(shown);
  ASSERT_NE(grid->InplaceEditor(), nullptr);
  EXPECT_EQ(grid->InplaceEditor()->Text(), u"ab");
}

}  // namespace
}  // namespace wz
