/*
 * Checks a draw grid's layout, limits, scrolling, in-place editing, mouse sizing and painting.
 * Each test puts a small grid on a form through MakeGrid and compares what it reports with pixel
 * sums worked out from its cell sizes. Simulated keys and clicks take effect when ProcessMessages
 * runs, so that call comes before the checks, while SendMessage has acted by the time it returns.
 * Expected scroll positions are mostly derived from the number of rows in view, not written as
 * constants.
 */
#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/grids.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/inplace_edit.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

// A draw grid whose cells hold text the editor reads and writes.
class TTextGrid : public TDrawGrid {
public:
  // The editor asks for a cell's text through the first handler and hands changes back through the
  // second. Reading uses operator[], so asking for a cell that was never set adds an empty string
  // for it.
  explicit TTextGrid(TComponent* AOwner) : TDrawGrid(AOwner) {
    OnGetEditText = [this](TObject*, int c, int r, String& v) { v = cells[{c, r}]; };
    OnSetEditText = [this](TObject*, int c, int r, const String& v) { cells[{c, r}] = v; };
  }
  std::map<std::pair<int, int>, String> cells;
  using TCustomGrid::CalcDrawInfo;
};

class GridTest : public VclTest {
protected:
  // The form owns the new grid and frees it, so callers keep a plain pointer and do not delete it.
  // With no border, cell positions can be computed straight from the bounds.
  TTextGrid* MakeGrid(TForm* form, int cols = 5, int rows = 5) {
    auto* grid = new TTextGrid(form);
    grid->SetParent(form);
    grid->SetBorderStyle(TBorderStyle::bsNone);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    return grid;
  }
};

TEST_F(GridTest, LayoutGivesCellRectanglesFixedAreasAndHitCells) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  EXPECT_EQ(grid->Width(), 320);
  EXPECT_EQ(grid->Height(), 120);
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->Row(), 1);
  // Five columns of 64 pixels with a line each need 325, so a width of 300 cuts column 4, which
  // starts at 260. Row 3 ends at 99 and still fits in 100.
  grid->SetBounds(0, 0, 300, 100);
  grid->SetScrollBars(TScrollStyle::ssNone);
  form->Show();
  // 64 by 24 cells with one-pixel lines between them.
  EXPECT_EQ(grid->CellRect(0, 0), (TRect{0, 0, 64, 24}));
  EXPECT_EQ(grid->CellRect(1, 1), (TRect{65, 25, 129, 49}));
  EXPECT_EQ(grid->CellRect(4, 3), (TRect{260, 75, 300, 99}));  // cut at the client edge
  TGridDrawInfo info;
  grid->CalcDrawInfo(info);
  EXPECT_EQ(info.Horz.FixedBoundary, 65);
  EXPECT_EQ(info.Vert.FixedBoundary, 25);
  EXPECT_EQ(info.Horz.LastFullVisibleCell, 3);
  EXPECT_EQ(info.Vert.LastFullVisibleCell, 3);
  EXPECT_EQ(grid->VisibleColCount(), 3);
  EXPECT_EQ(grid->MouseCoord(70, 30), (TGridCoord{1, 1}));
  EXPECT_EQ(grid->MouseCoord(64, 10), (TGridCoord{0, 0}));  // the line belongs to the cell before it
  EXPECT_EQ(grid->MouseCoord(10, 400), (TGridCoord{-1, -1}));
  grid->SetColWidths(1, 10);
  EXPECT_EQ(grid->CellRect(2, 1), (TRect{76, 25, 140, 49}));
  grid->SetColWidths(1, 0);  // a column of no width takes no line either
  EXPECT_EQ(grid->CellRect(2, 1), (TRect{65, 25, 129, 49}));
}

TEST_F(GridTest, CountsAndFixedCountsKeepTheirLimits) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  try {
    grid->SetFixedCols(5);
    FAIL();
  } catch (const EInvalidGridOperation& e) {
    EXPECT_EQ(e.Message(), u"固定列の数は列数より小さくなければなりません");
  }
  EXPECT_THROW(grid->SetFixedRows(-1), EInvalidGridOperation);
  EXPECT_THROW(grid->SetColWidths(5, 10), EInvalidGridOperation);
  // Shrinking to one column pulls the fixed count down from 1 to 0 instead of throwing, so it
  // stays below the column count.
  grid->SetColCount(1);
  EXPECT_EQ(grid->FixedCols(), 0);
  grid->SetColCount(0);
  EXPECT_EQ(grid->ColCount(), 1);
  grid->SetColCount(5);
  grid->SetRowCount(3);
  grid->SetRow(2);
  grid->SetRowCount(2);  // the current row goes with the rows removed
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_THROW(grid->SetCol(9), EInvalidGridOperation);
}

TEST_F(GridTest, ExtentArraysGrowShrinkMoveAndRefuseOverflow) {
  TGridExtents e;
  e.Update(3, 64);
  // The entries go from 64, 64, 64 to 10, 64, 30. Moving entry 0 to place 2 shifts the others down
  // and gives 64, 30, 10.
  e.Set(0, 10);
  e.Set(2, 30);
  e.Move(0, 2);
  EXPECT_EQ(e.Get(0, -1), 64);
  EXPECT_EQ(e.Get(2, -1), 10);
  EXPECT_EQ(e.Get(5, -1), -1);
  e.Update(0, 64);
  EXPECT_FALSE(e.Present());
  // The array is empty here, so index 1 lies past its end, and the next call finds no entry to
  // remove.
  EXPECT_THROW(e.Modify(1, 1, 0), EInvalidGridOperation);
  EXPECT_THROW(e.Modify(0, -1, 0), EInvalidGridOperation);
  try {
    e.Modify(0, TGridExtents::TooLarge, 0);
    FAIL();
  } catch (const EInvalidGridOperation& x) {
    EXPECT_EQ(x.Message(), u"グリッドが大きすぎます");
  }
  EXPECT_NO_THROW(e.Modify(0, TGridExtents::TooLarge - 1, 0));
}

TEST_F(GridTest, KeysAndTheScrollBarScrollByCellsAndPages) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get(), 5, 40);
  grid->SetBounds(0, 0, 300, 200);
  form->Show();
  grid->SetFocus();
  ASSERT_TRUE(grid->ScrollBar(SB_VERT).Visible);
  EXPECT_EQ(grid->ScrollBar(SB_VERT).Max, 127);
  int visible = grid->VisibleRowCount();
  ASSERT_GT(visible, 2);
  // The rows in view are 1 to visible and the current row is 1, so the last of these presses steps
  // one row past the bottom edge.
  for (int i = 0; i < visible; ++i) THeadlessInput::KeyStroke(VK_DOWN);
  Application().ProcessMessages();
  EXPECT_EQ(grid->Row(), visible + 1);
  EXPECT_EQ(grid->TopRow(), 2);  // the current row was brought into view by one row
  THeadlessInput::KeyStroke(VK_NEXT);
  Application().ProcessMessages();
  // The last row that was fully in view becomes the top row. With 7 visible rows the top goes from
  // 2 to 8.
  EXPECT_EQ(grid->TopRow(), 2 + visible - 1);
  THeadlessInput::KeyStroke(VK_HOME, ssCtrl);
  Application().ProcessMessages();
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->TopRow(), 1);
  EXPECT_EQ(grid->ScrollBar(SB_VERT).Pos, 0);

  SendMessage(grid->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(grid->TopRow(), 2);
  EXPECT_EQ(grid->Row(), 1);  // scrolling leaves the current cell
  SendMessage(grid->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(grid->TopRow(), 2 + visible - 1);
  SendMessage(grid->Handle(), WM_VSCROLL, SB_THUMBPOSITION | (127 << 16), 0);
  TGridDrawInfo info;
  grid->CalcDrawInfo(info);
  EXPECT_EQ(info.Vert.LastFullVisibleCell, 39);  // the last row at the bottom
  EXPECT_EQ(grid->ScrollBar(SB_VERT).Pos, 127);
  SendMessage(grid->Handle(), WM_VSCROLL, SB_THUMBTRACK | (0 << 16), 0);
  EXPECT_EQ(grid->ScrollBar(SB_VERT).Pos, 127);  // tracking moves nothing without goThumbTracking
  SendMessage(grid->Handle(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(grid->TopRow(), 1);

  // Clicks on the drawn bar: its lower arrow, then the track below the thumb.
  int barX = grid->ClientWidth() + GetSystemMetrics(SM_CXVSCROLL) / 2;
  // The bar lies to the right of the client area, so x runs past ClientWidth. The arrow is taken
  // to be as tall as the bar is wide: 3 pixels above the bottom hits the arrow, and 4 pixels above
  // the arrow hits the track.
  THeadlessInput::ClickAt(grid, {barX, grid->ClientHeight() - 3});
  Application().ProcessMessages();
  EXPECT_EQ(grid->TopRow(), 2);
  THeadlessInput::ClickAt(grid, {barX, grid->ClientHeight() - GetSystemMetrics(SM_CXVSCROLL) - 4});
  Application().ProcessMessages();
  EXPECT_EQ(grid->TopRow(), 2 + visible - 1);
  EXPECT_EQ(grid->Row(), 1);
}

TEST_F(GridTest, DraggingTheThumbScrollsByRowsAsItGoesOnlyWithThumbTracking) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get(), 5, 41);
  grid->SetBounds(0, 0, 300, 200);
  form->Show();
  std::vector<int> tops;
  grid->OnTopLeftChanged = [&](TObject*) { tops.push_back(grid->TopRow()); };
  // Grabs the thumb at its middle and drops it at a fraction of the free track, which is the
  // client height less both arrows and the thumb. Adding one arrow and half the thumb turns the
  // wanted thumb top into a pointer position.
  auto drag = [&](double fraction) {
    TRect thumb = grid->ScrollBarThumb(SB_VERT);
    int arrow = GetSystemMetrics(SM_CXVSCROLL);
    int room = grid->ClientHeight() - 2 * arrow - thumb.Height();
    TPoint from{thumb.Left + 3, thumb.Top + thumb.Height() / 2};
    int target = arrow + static_cast<int>(room * fraction) + thumb.Height() / 2;
    THeadlessInput::DragAt(grid, from, {from.X, target});
    Application().ProcessMessages();
  };
  TGridDrawInfo info;
  grid->CalcDrawInfo(info);
  // If 7 scrolling rows fit, this is 41 - 7 = 34, and rows 34 to 40 fill the view.
  int lastTop = 41 - (info.Vert.LastFullVisibleCell - grid->TopRow() + 1);  // the top row that shows row 40 last

  // Without thumb tracking the rows move once, where the thumb is dropped: half way down.
  drag(0.5);
  ASSERT_EQ(tops.size(), 1u);
  // One row of tolerance covers rounding: a lastTop of 34 gives 17.5, so 17 and 18 both pass.
  EXPECT_NEAR(tops[0], 1 + (lastTop - 1) / 2.0, 1.0);
  EXPECT_EQ(grid->Row(), 1) << "scrolling leaves the current cell";

  // With it, they follow the thumb; to the end, the last row shows at the bottom.
  grid->SetOptions(grid->Options() | goThumbTracking);
  tops.clear();
  drag(1.0);
  EXPECT_GE(tops.size(), 2u);
  EXPECT_EQ(grid->TopRow(), lastTop);
  grid->CalcDrawInfo(info);
  EXPECT_EQ(info.Vert.LastFullVisibleCell, 40);
  EXPECT_EQ(grid->ScrollBarThumb(SB_VERT).Bottom, grid->ClientHeight() - GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(GridTest, SingleWideColumnScrollsByPixels) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get(), 1, 3);
  grid->SetFixedRows(0);
  grid->SetScrollBars(TScrollStyle::ssHorizontal);
  // A column of 500 in a client area of 300 hides 200 pixels, and that is as far as it can scroll.
  grid->SetColWidths(0, 500);
  grid->SetBounds(0, 0, 300, 150);
  form->Show();
  ASSERT_EQ(grid->ClientWidth(), 300);
  SendMessage(grid->Handle(), WM_HSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(grid->ScrollBar(SB_HORZ).Pos, 200);
  EXPECT_EQ(grid->CellRect(0, 0).Left, -200);
  SendMessage(grid->Handle(), WM_HSCROLL, SB_LINEUP, 0);
  EXPECT_LT(grid->ScrollBar(SB_HORZ).Pos, 200);
  SendMessage(grid->Handle(), WM_HSCROLL, SB_TOP, 0);
  EXPECT_EQ(grid->ScrollBar(SB_HORZ).Pos, 0);
}

TEST_F(GridTest, TypingOpensTheEditorOverTheCellAndEnterAndEscapeLeaveIt) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  grid->SetOptions(grid->Options() | goEditing);
  form->Show();
  grid->SetFocus();
  THeadlessInput::TypeText(u"ab");
  Application().ProcessMessages();
  ASSERT_TRUE(grid->EditorMode());
  TCustomMaskEdit* edit = grid->InplaceEditor();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->Visible());
  EXPECT_EQ(edit->BoundsRect(), grid->CellRect(1, 1));
  EXPECT_EQ(edit->Text(), u"ab");
  EXPECT_EQ((grid->cells[{1, 1}]), u"ab");  // every change reaches the cell
  EXPECT_TRUE(edit->Focused());
  THeadlessInput::KeyStroke(VK_RETURN);  // Enter leaves the editor
  Application().ProcessMessages();
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_FALSE(edit->Visible());
  EXPECT_TRUE(grid->Focused());
  THeadlessInput::KeyStroke(VK_F2);
  THeadlessInput::KeyStroke(VK_DOWN);  // the editor hands arrows to the grid, which moves and closes it
  Application().ProcessMessages();
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_FALSE(edit->Visible());
}

TEST_F(GridTest, ColumnsAreSizedAndMovedWithTheMouse) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  grid->SetOptions(grid->Options() | goColSizing | goColMoving);
  int moved = -1;
  grid->OnColumnMoved = [&](TObject*, int from, int to) { moved = from * 10 + to; };
  form->Show();
  // The parameter carries x in its low word and y in its high word, as mouse messages do.
  auto mouse = [&](uint32_t msg, int x, int y) {
    SendMessage(grid->Handle(), msg, 0, MakeLParam(static_cast<int16_t>(x), static_cast<int16_t>(y)));
  };
  mouse(WM_LBUTTONDOWN, 129, 10);  // on the line right of column 1, in the fixed row
  mouse(WM_MOUSEMOVE, 159, 10);
  mouse(WM_LBUTTONUP, 159, 10);
  EXPECT_EQ(grid->ColWidths(1), 94);
  // Column 1 now reaches 159 and column 2 covers 160 to 224, so the drag runs from column 1 to
  // column 2 and moved becomes 1 * 10 + 2.
  mouse(WM_LBUTTONDOWN, 100, 10);  // a fixed-row cell: the column moves
  mouse(WM_MOUSEMOVE, 200, 10);
  mouse(WM_LBUTTONUP, 200, 10);
  EXPECT_EQ(moved, 12);
  EXPECT_EQ(grid->ColWidths(2), 94);
}

TEST_F(GridTest, PaintDrawsFixedAndCellLinesAndFillsCells) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  grid->SetBounds(0, 0, 300, 100);
  form->Show();
  TBitmap* shot = form->WindowImage();
  ASSERT_NE(shot, nullptr);
  TCanvas& c = shot->Canvas();
  // The picture starts at the window's corner, not at its client area, so the frame's offset is
  // added to the grid's place in the form.
  TPoint o = form->ScreenToClient(grid->ClientOrigin());
  TPoint f = form->ClientOrigin();
  TPoint w = {f.X - form->Left() + o.X, f.Y - form->Top() + o.Y};  // grid client (0, 0) in the picture
  auto at = [&](int x, int y) { return c.Pixel(w.X + x, w.Y + y); };
  EXPECT_EQ(at(64, 40), clBlack);                        // the fixed column's line
  EXPECT_EQ(at(129, 40), TColor(ColorToRGB(clSilver)));  // lines between scrolling cells
  EXPECT_EQ(at(140, 49), TColor(ColorToRGB(clSilver)));
  // clWindow and clBtnFace name system colours, not pixel values, so they are resolved to RGB
  // before comparing.
  EXPECT_EQ(at(100, 40), TColor(ColorToRGB(clWindow)));
  EXPECT_EQ(at(30, 40), TColor(ColorToRGB(clBtnFace)));
}

}  // namespace
}  // namespace wz
