/*
 * Does the arithmetic for zooming grids and applies it to column widths. Both ScaleGridColumns
 * overloads read the complete set of widths before they write any, because each result depends on
 * the columns to its left.
 */
#include "ui/link/grid_scaling.h"

#include "platform/vcl/graphics_objects.h"
#include "ui/grids/data/ss_column.h"
#include "ui/grids/data/ss_db_grid.h"
#include "ui/grids/ss_grids.h"

namespace wz {

std::vector<int> ScaledColumnWidths(const std::vector<int>& Widths, int LineWidth, int Before, int After) {
  std::vector<int> out;
  out.reserve(Widths.size());
  int edge = 0, actual = 0;
  for (int w : Widths) {
    edge += w + LineWidth;
    // With widths 12, 12, 12, a line of 1 and a zoom from 800 to 1024, the edges 13, 26, 39 become
    // 17, 33, 50 and the widths 16, 15, 16.
    int width = MulDiv(edge, After, Before) - actual - LineWidth;
    out.push_back(width);
    actual += width + LineWidth;
  }
  return out;
}

void ScaleGridColumns(TssStringGrid& Grid, int Before, int After) {
  std::vector<int> widths;
  for (int c = 0; c < Grid.ColCount(); ++c) widths.push_back(Grid.ColWidths(c));
  std::vector<int> scaled = ScaledColumnWidths(widths, Grid.GridLineWidth(), Before, After);
  for (int c = 0; c < Grid.ColCount(); ++c) Grid.SetColWidths(c, scaled[c]);
}

void ScaleGridColumns(TssDBGrid& Grid, int Before, int After) {
  TssDBGridColumns& columns = Grid.Columns();
  std::vector<int> widths;
  for (int c = 0; c < columns.Count(); ++c) widths.push_back(columns[c]->Width());
  std::vector<int> scaled = ScaledColumnWidths(widths, 0, Before, After);
  for (int c = 0; c < columns.Count(); ++c) columns[c]->SetWidth(scaled[c]);
}

int RowHeightForRows(int GridHeight, int Border, int LineWidth, int Rows) {
  return (GridHeight - Border - LineWidth * Rows) / Rows;
}

int GridBorderAllowance(bool Bordered, bool Ctl3D) { return Bordered ? (Ctl3D ? 4 : 2) : 0; }

}  // namespace wz
