#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/data/query.h"
#include "tests/ui/forms/forms_fixture.h"
#include "ui/controls/ss_button.h"
#include "ui/controls/ss_panel.h"
#include "ui/grids/ss_grids.h"
#include "ui/link/link_units.h"
#include "ui/link/thwd_001.h"

namespace wz::test {

// A string grid whose columns the test moves as the user would with the mouse.
class TMovableGrid : public TssStringGrid {
public:
  using TCustomGrid::MoveColumn;
  using TssStringGrid::TssStringGrid;
};

// A screen of the family as the link system's programs build one: a string grid of three
// columns (50, 60, 70) with handlers of its own, a hair line (a panel one pixel wide) and two
// buttons.
class TSampleScreen : public TFMTHWD_001 {
public:
  explicit TSampleScreen(TComponent* AOwner, const String& caption = u"社員一覧") : TFMTHWD_001(AOwner) {
    SetCaption(caption);
    grid = new TMovableGrid(this);
    grid->SetName(u"grdList");
    grid->OnColumnMoved = [this](TObject*, int, int) { ++ownMoves; };
    grid->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState state) {
      if (ownDraw) ownDraw(s, c, r, rect, state);
    };
    grid->SetParent(this);
    grid->SetBounds(20, 40, 400, 200);
    grid->SetColCount(3);
    grid->SetRowCount(6);
    grid->SetFixedCols(0);
    grid->SetColWidths(0, 50);
    grid->SetColWidths(1, 60);
    grid->SetColWidths(2, 70);
    line = new TssPanel(this);
    line->SetParent(this);
    line->SetBounds(100, 300, 1, 120);
    ok = new TssButton(this);
    ok->SetParent(this);
    ok->SetBounds(500, 500, 100, 30);
    ok->SetCaption(u"登録");
    close = new TssButton(this);
    close->SetParent(this);
    close->SetBounds(620, 500, 100, 30);
    close->SetCaption(u"終了");
    query = new TFDQuery(this);
    AfterConstruction();
  }
  TMovableGrid* grid;
  TFDQuery* query;
  int ownMoves = 0;        // the grid's own column-moved handler ran
  TDrawCellEvent ownDraw;  // what the grid's own draw handler does
  TssPanel* line;
  TssButton* ok;
  TssButton* close;
};

// The forms' suite root and program ("C:\Apps\Payroll.exe", so the settings are "C:\Apps\KDN.INI")
// with the link units loaded.
class LinkTest : public FormsTest {
protected:
  static constexpr const char16_t* kIniFile = u"C:\\Apps\\KDN.INI";

  void SetUp() override {
    FormsTest::SetUp();
    LoadLinkUnits();
  }
  void TearDown() override {
    Application().ProcessMessages();
    UnloadLinkUnits();
    FormsTest::TearDown();
  }
  void WriteIni(const std::string& control) { WriteFile(kIniFile, "[Control]\r\n" + control); }
};

}  // namespace wz::test
