#pragma once
#include <vector>

namespace wz {

class TssDBGrid;
class TssStringGrid;

// Column widths zoomed from Before to After by their right edges, so that rounding never adds up
// across columns: each edge (the widths so far, each with LineWidth after it) is scaled to the
// nearest pixel, and a column takes what lies between its scaled edge and the previous one.
std::vector<int> ScaledColumnWidths(const std::vector<int>& Widths, int LineWidth, int Before, int After);
// The grid's columns zoomed so: a string grid's with its line width, a data grid's columns
// without.
void ScaleGridColumns(TssStringGrid& Grid, int Before, int After);
void ScaleGridColumns(TssDBGrid& Grid, int Before, int After);

// The row height at which Rows rows fill a grid of GridHeight pixels: the border takes Border
// pixels and each row one line of LineWidth.
int RowHeightForRows(int GridHeight, int Border, int LineWidth, int Rows);
// What a grid's border takes of its height: 4 for a sunken border, 2 for a flat one, 0 without.
int GridBorderAllowance(bool Bordered, bool Ctl3D);

}  // namespace wz
