// The in-house string grid: header row and column, right-aligned amounts, a column with a line of
// its own, coloured rows, a multi-line cell with a centred first line, and the current cell.
#include "platform/rtl/number_text.h"
#include "tools/uishow/pages.h"
#include "ui/grids/ss_grids.h"

namespace wz {

std::unique_ptr<TForm> MakeGridsPage() {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetCaption(u"グリッド");
  form->Font().SetName(u"ＭＳ Ｐゴシック");
  form->Font().SetSize(10);
  form->SetClientSize(460, 230);
  auto* grid = new TssStringGrid(form.get());
  grid->SetParent(form.get());
  grid->SetBounds(8, 8, 444, 214);
  grid->SetColCount(6);
  grid->SetRowCount(12);
  grid->SetOptions(grid->Options() | goEditing | goColSizing);
  const int widths[] = {40, 60, 100, 80, 70, 64};
  for (int c = 0; c < 6; ++c) grid->SetColWidths(c, widths[c]);
  const char16_t* heads[] = {u"コード", u"氏名", u"基本給", u"手当", u"備考"};
  for (int c = 1; c < 6; ++c) grid->SetCells(c, 0, heads[c - 1]);
  const char16_t* names[] = {u"山田　太郎", u"鈴木　花子", u"佐藤　一郎", u"田中　美咲", u"高橋　健"};
  for (int r = 1; r < 12; ++r) {
    grid->SetCells(0, r, IntToStr(r));
    grid->SetCells(1, r, IntToStr(1000 + r));
    grid->SetCells(2, r, names[(r - 1) % 5]);
    grid->SetCells(3, r, IntToStr(200000 + r * 1500));
    grid->SetCells(4, r, IntToStr(r * 700));
  }
  for (int c : {3, 4}) grid->SetColAlignment(c, TAlignment::taRightJustify);
  for (int c = 1; c < 6; ++c) grid->SetFixedColAlignment(c, TAlignment::taCenter);
  grid->SetColLine(2, TPen{clNavy, 2});
  for (int r = 2; r < 12; r += 2) grid->SetRowColor(r, RGB(0xF0, 0xF8, 0xFF));
  grid->SetRowHeights(3, 40);
  grid->SetCells(5, 3, u"育児休業\r\n4月から");
  grid->MultiLine(5, 3, 0).SetAlignment(TAlignment::taCenter);
  grid->SetCellColor(4, 5, clYellow);
  grid->SetCol(2);
  grid->SetRow(2);
  form->SetActiveControlOnLoad(grid);
  return form;
}

}  // namespace wz
