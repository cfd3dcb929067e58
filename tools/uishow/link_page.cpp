// A screen of the link system's family: the form resource's font and size, zoomed by the program's
// "KDN.INI" (800 when there is none), a string grid with silver hair lines that the screen draws
// again over each body cell, a one-pixel rule, the page control in the tab colour, and the exit
// button that Escape presses. The large caption shows on frames without a theme.
#include "platform/rtl/number_text.h"
#include "tools/uishow/pages.h"
#include "ui/controls/ss_button.h"
#include "ui/controls/ss_label.h"
#include "ui/controls/ss_panel.h"
#include "ui/forms/page_control.h"
#include "ui/grids/ss_grids.h"
#include "ui/link/link_units.h"
#include "ui/link/thwd_001.h"

namespace wz {

namespace {

class TLinkPage : public TFMTHWD_001 {
public:
  TLinkPage() : TFMTHWD_001(nullptr) {
    SetCaption(u"給与連動　社員一覧");
    auto* pages = new TssPageControl(this);
    pages->SetParent(this);
    pages->SetBounds(12, 12, 760, 440);
    auto* sheet = new TssTabSheet(this);
    sheet->SetPageControl(pages);
    sheet->SetCaption(u"社員");
    pages->SetActivePage(sheet);
    auto* grid = new TssStringGrid(this);
    grid->SetParent(sheet);
    grid->SetBounds(8, 8, 736, 300);
    grid->SetColCount(5);
    grid->SetRowCount(11);
    grid->Tag = 10;  // ten rows fill the grid
    const int widths[] = {40, 90, 180, 120, 120};
    const char16_t* heads[] = {u"", u"コード", u"氏名", u"基本給", u"所属"};
    const char16_t* names[] = {u"山田　太郎", u"鈴木　花子", u"佐藤　一郎", u"田中　美咲", u"高橋　健"};
    TPen silver{clSilver, 1};
    for (int c = 0; c < 5; ++c) {
      grid->SetColWidths(c, widths[c]);
      grid->SetCells(c, 0, heads[c]);
      grid->SetColLine(c, silver);
    }
    for (int r = 0; r < 11; ++r) grid->SetRowLine(r, silver);
    for (int r = 1; r < 11; ++r) {
      grid->SetCells(0, r, IntToStr(r));
      grid->SetCells(1, r, IntToStr(1000 + r));
      grid->SetCells(2, r, names[(r - 1) % 5]);
      grid->SetCells(3, r, IntToStr(200000 + r * 1500));
      grid->SetCells(4, r, r % 2 ? u"総務部" : u"営業部");
    }
    grid->SetColAlignment(3, TAlignment::taRightJustify);
    auto* rule = new TssPanel(this);
    rule->SetParent(sheet);
    rule->SetBounds(8, 330, 736, 1);
    auto* note = new TssLabel(this);
    note->SetParent(sheet);
    note->SetBounds(8, 340, 400, 20);
    note->SetCaption(u"Esc キーで終了します。");
    const char16_t* captions[] = {u"登録", u"終了"};
    for (int i = 0; i < 2; ++i) {
      auto* button = new TssButton(this);
      button->SetParent(this);
      button->SetBounds(540 + i * 120, 480, 110, 32);
      button->SetCaption(captions[i]);
    }
    AfterConstruction();
  }
};

}  // namespace

std::unique_ptr<TForm> MakeLinkPage() {
  LoadLinkUnits();
  return std::make_unique<TLinkPage>();
}

}  // namespace wz
