/*
 * Pins the arithmetic of resizing a grid: column widths follow the ratio of the size after to the
 * size before, and row height shares out what border and lines leave.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/link/grid_scaling.h"

namespace wz {
namespace {

// A new width is its rounded edge less the previous rounded edge and the line: 140 - 64 - 1 = 75.
// Halves round up, 12.5 to 13.
TEST(GridScalingTest, ColumnsScaleByTheirEdgesSoRoundingNeverAddsUp) {
  struct Case {
    std::vector<int> widths;
    int line, before, after;
    std::vector<int> want;
  } cases[] = {
      // Edges 51, 112, 183 become 63.75, 140, 228.75: 64, 140, 229.
      {{50, 60, 70}, 1, 800, 1000, {63, 75, 88}},
      {{50, 60, 70}, 1, 800, 800, {50, 60, 70}},
      // Without lines (the data grids): edges 10, 20, 30 by 1.25 = 12.5, 25, 37.5 → 13, 25, 38.
      {{10, 10, 10}, 0, 800, 1000, {13, 12, 13}},
      // Scaling each width alone would give 13 three times and drift by a pixel.
      {{25, 25, 25}, 0, 810, 1280, {40, 39, 40}},
      {{}, 1, 800, 1024, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaledColumnWidths(c.widths, c.line, c.before, c.after), c.want)
        << c.widths.size() << " columns " << c.before << " to " << c.after;
}

TEST(GridScalingTest, RowHeightFitsTheRowsInTheGridBesideItsBorder) {
  // The border and one line per row come off first: (254 - 4 - 10) / 10 = 24. A fraction is
  // dropped, so the rows still fit.
  EXPECT_EQ(RowHeightForRows(254, GridBorderAllowance(true, true), 1, 10), 24);
  EXPECT_EQ(RowHeightForRows(254, GridBorderAllowance(true, false), 1, 10), 24);  // 24.2
  EXPECT_EQ(RowHeightForRows(100, GridBorderAllowance(false, true), 2, 4), 23);   // (100 - 8) / 4
  // The second flag adds its 2 only with the first: any allowance above would turn 23 into 22.
  EXPECT_EQ(GridBorderAllowance(true, true), 4);
  EXPECT_EQ(GridBorderAllowance(true, false), 2);
  EXPECT_EQ(GridBorderAllowance(false, false), 0);
}

}  // namespace
}  // namespace wz
