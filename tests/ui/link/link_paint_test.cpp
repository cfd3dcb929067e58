#include <gtest/gtest.h>

#include "foundation/system/registry.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/window_manager.h"
#include "tests/ui/link/link_fixture.h"

namespace wz::test {
namespace {

class LinkPaintTest : public LinkTest {
protected:
  // The grid's client pixel in the screen's picture.
  static TColor At(TFMTHWD_001& screen, TControl* grid, int x, int y) {
    TPoint o = grid->ClientOrigin();
    return screen.WindowImage()->Canvas().Pixel(o.X - screen.Left() + x, o.Y - screen.Top() + y);
  }
};

// The grid's own handler paints each cell red up to and over the column's line; the screen then
// draws that line again in silver where the grid's lines are silver hair lines.
TEST_F(LinkPaintTest, TheHairLineOfABodyCellIsDrawnAgainAfterTheGridsOwnDrawing) {
  TSampleScreen screen(nullptr);
  screen.ownDraw = [&screen](TObject*, int, int, TRect r, TGridDrawState) {
    TCanvas& canvas = screen.grid->Canvas();
    canvas.Brush.Color = clRed;
    canvas.FillRect(TRect{r.Left, r.Top, r.Right + 1, r.Bottom});
  };
  TPen silver;
  silver.Color = clSilver;
  TPen black;
  for (int c = 0; c < 3; ++c) screen.grid->SetColLine(c, silver);
  for (int r = 0; r < 6; ++r) screen.grid->SetRowLine(r, r == 3 ? black : silver);
  screen.Show();

  struct Case {
    int row;
    bool noGridDraw;
    bool silverLine;
    const char* what;
  } cases[] = {
      {2, false, true, "a body cell between silver hair lines"},
      {0, false, false, "a fixed cell is left as the grid drew it"},
      {3, false, false, "a row whose line is not a silver hair line"},
      {2, true, false, "NoGridDraw"},
  };
  for (const Case& c : cases) {
    screen.SetNoGridDraw(c.noGridDraw);
    screen.grid->Invalidate();
    TRect cell = screen.grid->CellRect(1, c.row);
    int mid = (cell.Top + cell.Bottom) / 2;
    EXPECT_EQ(At(screen, screen.grid, cell.Right, mid) == clSilver, c.silverLine) << c.what;
    if (c.row > 0) {
      EXPECT_EQ(At(screen, screen.grid, cell.Right - 1, mid), clRed) << c.what;
    }
    if (c.silverLine) {
      EXPECT_EQ(At(screen, screen.grid, cell.Right, cell.Top - 1), clSilver) << "one pixel above the cell";
      EXPECT_EQ(At(screen, screen.grid, cell.Right, cell.Bottom - 1), clSilver);
    }
  }
  screen.WindowImage()->SaveToPng(WZ_BINARY_DIR "/link_screen_grid.png");
}

// The family draws its caption larger wherever the system allows it, Windows 10 without a theme
// included (the base forms stop at Windows 8); the user's switch and a theme turn it off.
TEST_F(LinkPaintTest, TheLargeCaptionIsDrawnUnlessSwitchedOffOrThemed) {
  int large = 0;
  {
    TSampleScreen screen(nullptr, u"社員情報の登録");
    screen.Show();
    large = CaptionTextRows(screen);
    screen.WindowImage()->SaveToPng(WZ_BINARY_DIR "/link_screen_caption.png");
    char16_t buffer[32];
    SendMessage(screen.Handle(), WM_GETTEXT, 32, reinterpret_cast<intptr_t>(buffer));
    EXPECT_EQ(String(buffer), u"社員情報の登録");
  }
  TOsProfile themed = OsProfile::Get();
  themed.ThemesActive = true;
  OsProfile::Set(themed);
  int normal = 0;
  {
    TSampleScreen screen(nullptr, u"社員情報の登録");
    screen.Show();
    normal = CaptionTextRows(screen);
  }
  EXPECT_GT(normal, 0);
  EXPECT_GT(large, normal) << "11 points against the system's 9";

  OsProfile::Reset();
  TssVORRegistry registry(u"Common");
  registry.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.OpenKey(u"Linkora", true));
  registry.WriteInteger(u"DisableLargeCaption", 1);
  TSampleScreen screen(nullptr, u"社員情報の登録");
  screen.Show();
  EXPECT_EQ(CaptionTextRows(screen), normal);
}

}  // namespace
}  // namespace wz::test
