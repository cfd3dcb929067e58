#include <gtest/gtest.h>

#include "platform/rtl/number_text.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/window_backend.h"
#include "ui/grids/ss_grids.h"

// Last: Xlib defines names such as KeyPress as macros.
#include "tests/support/x_user.h"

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
  std::vector<ScreenStep> steps = {
      [&] { return user.FocusShown(form); },
      [&] {
        TRect cell = grid->CellRect(3, 2);
        user.Click(NativeWindow(form), PointInWindow(form, *grid, {cell.Left + 10, cell.Top + 10}));
        return true;
      },
      [&] { return grid->Col() == 3 && grid->Row() == 2 && grid->Focused(); },
      [&] {
        user.Type("ab");
        return true;
      },
      [&] { return grid->Cells(3, 2) == u"ab"; },
      // The display shows exactly the layer's picture, editor strip and all.
      [&] { return user.ShowsPicture(form, "grid_on_screen.png"); },
      [&] {
        form.ModalResult = mrOk;
        return true;
      }};
  EXPECT_EQ(RunModalSteps(form, steps), mrOk);
  ASSERT_NE(grid->InplaceEditor(), nullptr);
  EXPECT_EQ(grid->InplaceEditor()->Text(), u"ab");
}

}  // namespace
}  // namespace wz
