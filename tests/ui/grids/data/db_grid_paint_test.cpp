#include <gtest/gtest.h>

#include <set>

#include "tests/support/pixels.h"
#include "tests/ui/grids/data/data_grid_fixture.h"

namespace wz {
namespace {

using test::DataGridTest;

TPen PenOf(TColor color, int width) {
  TPen p;
  p.Color = color;
  p.Width = width;
  return p;
}

// The rows (y) in column x where the picture has that colour.
std::vector<int> RowsOf(TCanvas& c, int x, int top, int bottom, TColor color) {
  std::vector<int> ys;
  for (int y = top; y < bottom; ++y)
    if (c.Pixel(x, y) == static_cast<TColor>(ColorToRGB(color))) ys.push_back(y);
  return ys;
}

TEST_F(DataGridTest, AColumnPenWidensItsColumnAndFillsThePixelsRightOfTheCell) {
  TssDBGrid* g = Open(40);
  int base = g->DefaultWidths(1);
  ASSERT_EQ(g->ColWidths(1), base);
  g->SetColLine(1, PenOf(clRed, 3));
  EXPECT_EQ(g->ColWidths(1), base + 2);
  TRect cell = g->CellRect(1, 3);
  TCanvas& c = Shot();
  int y = cell.Top + 2;
  EXPECT_NE(c.Pixel(cell.Left + base - 1, y), Rgb(clRed));  // the cell keeps its own width
  for (int x = cell.Left + base; x < cell.Left + base + 3; ++x) EXPECT_EQ(c.Pixel(x, y), Rgb(clRed)) << x;
  EXPECT_NE(c.Pixel(cell.Left + base + 3, y), Rgb(clRed));

  // The canvas's own pen takes the column's pen away again.
  g->SetColLine(1, g->Canvas().Pen);
  EXPECT_EQ(g->ColWidths(1), base);
  // A change to the pen handed out for the column is applied to it at once.
  g->GetColLineProp(1).SetWidth(3);
  EXPECT_EQ(g->ColWidths(1), base + 2);
  EXPECT_EQ(g->GetColLineProp(1).Width(), 3);
  g->GetColLineProp(1).Assign(g->Canvas().Pen);
  EXPECT_EQ(g->ColWidths(1), base);
  TCanvas& again = Shot();
  EXPECT_NE(again.Pixel(cell.Left + base + 1, y), Rgb(clRed));
}

TEST_F(DataGridTest, ARowPenStaysUnderItsRecordWhileTheGridScrolls) {
  TssDBGrid* g = Open(40);
  g->SetRowLine(3, PenOf(clBlue, 1));  // record 3: the title row is index 0
  int x = g->CellRect(2, 1).Left + 5;
  auto blueLineUnder = [&](int screenRow) {
    TRect r = g->CellRect(2, screenRow);
    std::vector<int> ys = RowsOf(Shot(), x, 0, g->ClientHeight(), clBlue);
    return ys == std::vector<int>{r.Bottom};
  };
  EXPECT_TRUE(blueLineUnder(3));
  ThumbTo(g, 20);  // records 16..25: record 3 is gone
  EXPECT_TRUE(RowsOf(Shot(), x, 0, g->ClientHeight(), clBlue).empty());
  q.First();
  q.MoveBy(10);  // records 2..11
  EXPECT_EQ(DrawnIds(g), Range(2, 10));
  EXPECT_TRUE(blueLineUnder(2));

  // A wide row pen makes every data row taller.
  int height = g->DefaultRowHeight();
  g->SetRowLine(5, PenOf(clBlue, 4));
  EXPECT_EQ(g->MaxRowLine(), 4);
  EXPECT_EQ(g->DefaultRowHeight(), height + 3);
  // Through the pen handed out for the row, too.
  g->GetRowLineProp(6).SetWidth(6);
  EXPECT_EQ(g->MaxRowLine(), 6);
  EXPECT_EQ(g->DefaultRowHeight(), height + 5);
}

TEST_F(DataGridTest, LineColoursOfTheFixedAndTheDataCells) {
  TssDBGrid* g = Open(40);
  TRect title = g->CellRect(1, 0), data = g->CellRect(1, 2);
  TCanvas& c = Shot();
  EXPECT_EQ(c.Pixel(data.Right, data.Top + 3), Rgb(clSilver));   // data lines
  EXPECT_EQ(c.Pixel(title.Right, title.Top + 3), Rgb(clBlack));  // fixed lines

  g->SetColor(clSilver);
  EXPECT_EQ(Shot().Pixel(data.Right, data.Top + 3), Rgb(clGray));

  // Plain mode: only the fixed cells' lines take the fixed line colour.
  {
    g->SetColor(clWindow);
    g->SetUseFixedLineColor(true);
    g->SetFixedLineColor(clRed);
    q.Close();
    g->SetSmoothScroll(false);
    q.SetFetchMode(fmOnDemand);
    q.Open();
    ASSERT_FALSE(g->SmoothScroll());
    TCanvas& plain = Shot();
    EXPECT_EQ(plain.Pixel(title.Right, title.Top + 3), Rgb(clRed));
    EXPECT_EQ(plain.Pixel(title.Left + 5, title.Bottom), Rgb(clRed));
    EXPECT_NE(plain.Pixel(data.Right, data.Top + 3), Rgb(clRed));
  }
  // Pen operations are ignored outside record-number mode.
  int width = g->ColWidths(1);
  g->SetColLine(1, PenOf(clRed, 5));
  EXPECT_EQ(g->ColWidths(1), width);
}

TEST_F(DataGridTest, FlatFixedCellsHaveNoRaisedEdges) {
  TssDBGrid* g = Open(10);
  TRect title = g->CellRect(1, 0);
  EXPECT_EQ(Shot().Pixel(title.Left, title.Top + 3), Rgb(clBtnHighlight));
  g->SetFixedCell3D(false);
  EXPECT_EQ(Shot().Pixel(title.Left, title.Top + 3), Rgb(clBtnFace));
  // Without the three-dimensional look there are no edges either.
  g->SetFixedCell3D(true);
  g->SetCtl3D(false);
  EXPECT_EQ(Shot().Pixel(title.Left, title.Top + 3), Rgb(clBtnFace));
}

// Black pixels in the indicator cell of a screen row.
int InkOfIndicator(TCanvas& c, TssDBGrid* g, int screenRow) {
  return CountColor(c, g->CellRect(0, screenRow), clBlack);
}

TEST_F(DataGridTest, TheIndicatorShowsTheCursorsStateAndTheSelectedRows) {
  TssDBGrid* g = Open(20);
  q.MoveBy(2);  // screen row 3
  int browse = InkOfIndicator(Shot(), g, 3);
  EXPECT_EQ(InkOfIndicator(Shot(), g, 2), 0);  // other rows show nothing
  q.Edit();
  int edit = InkOfIndicator(Shot(), g, 3);
  q.Cancel();
  q.Insert();
  int insert = InkOfIndicator(Shot(), g, 3);
  q.Cancel();
  g->SetOptions(g->Options() | dgMultiSelect);
  q.First();
  q.MoveBy(2);
  g->SelectedRows().SetCurrentRowSelected(true);
  q.Prior();
  g->SelectedRows().SetCurrentRowSelected(true);
  q.Next();
  TCanvas& c = Shot();
  int currentSelected = InkOfIndicator(c, g, 3);
  int selected = InkOfIndicator(c, g, 2);
  EXPECT_EQ(InkOfIndicator(c, g, 4), 0);
  // Five states, five different images.
  std::set<int> images{browse, edit, insert, currentSelected, selected};
  EXPECT_EQ(images.size(), 5u);
  EXPECT_EQ(images.count(0), 0u);
}

}  // namespace
}  // namespace wz
