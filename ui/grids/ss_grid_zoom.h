#pragma once
// What the form zoom engine and the dialogs' scale recorder do for string grids (and data grids): column widths
// and row heights follow the zoom (and come back exactly at the design width), fonts of columns,
// rows and cells that matched the grid's font keep matching it, and header labels stay over
// their columns.
#include <vector>

namespace wz {

class TCustomGrid;
class TssCustomGrid;
class TFont;

// The design extents and the font marks of one string grid.
struct TssGridInfo_ {
  std::vector<int> widths;  // per column
  std::vector<int> height;  // per row
  // Marked before a zoom: the own font had the grid font's size, so it follows the grid font.
  std::vector<bool> bNotColFontChg;
  std::vector<bool> bNotRowFontChg;
  std::vector<std::vector<bool>> bNotCellFontChg;  // [column][row]
};

// The design column widths of one data grid.
struct TssDBGridInfo_ {
  std::vector<int> widths;
};

// Extents of a grid as a list, and back (for as many columns or rows as both have).
std::vector<int> ColWidthsOf(const TCustomGrid& Grid);
std::vector<int> RowHeightsOf(const TCustomGrid& Grid);
void SetColWidthsFrom(TCustomGrid& Grid, const std::vector<int>& Widths);
void SetRowHeightsFrom(TCustomGrid& Grid, const std::vector<int>& Heights);
// Every column width and row height := New × current div Old (truncated).
void ScaleGridExtents(TCustomGrid& Grid, int New, int Old);

// The marks of the own fonts whose size equals the grid font's, and those fonts set to the grid
// font's size afterwards.
void MarkGridFonts(TssCustomGrid& Grid, TssGridInfo_& Info);
void ApplyGridFontMarks(TssCustomGrid& Grid, TssGridInfo_& Info);

// The zoom parts of string and data grids, registered when this unit is linked; the string grid
// refers to this.
bool StringGridZoomRegistered();

}  // namespace wz
