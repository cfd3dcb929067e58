// The record-number data grid over a table of a real database file made for the picture: titles,
// the indicator on the record being edited, right-aligned numbers, a column pen and a record pen,
// the fixed lines in a colour of their own.
#include "tools/uishow/pages.h"
#include "tools/uishow/staff_table.h"
#include "ui/grids/data/ss_db_grid.h"

namespace wz {

std::unique_ptr<TForm> MakeDbGridPage() {
  TStaffGridPage page = MakeStaffGridPage(u"データグリッド");
  TssDBGrid* grid = page.Grid;
  page.Data->Query.Open();
  grid->SetUseFixedLineColor(true);
  grid->SetFixedLineColor(clNavy);
  grid->SetColLine(2, TPen{clNavy, 2});
  grid->SetRowLine(4, TPen{clMaroon, 2});
  page.Data->Query.MoveBy(2);
  grid->SetSelectedIndex(1);
  page.Data->Query.Edit();
  return std::move(page.Form);
}

}  // namespace wz
