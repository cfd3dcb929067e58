#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/data/data_source.h"
#include "platform/vcl/application.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/scroll_bars.h"
#include "platform/vcl/ui_driver.h"
#include "tests/platform/data/numbered_table.h"
#include "ui/grids/data/ss_db_grid.h"

namespace wz::test {

// A record-number grid of ten visible rows on a borderless white form (the grid's pixels stand at
// its own coordinates in the form's picture), over table NUMS of a real database file.
class DataGridTest : public NumberedTableTest {
protected:
  void SetUp() override {
    NumberedTableTest::SetUp();
    TKeyboard::Instance().Reset();
    UiDriver::SetSink([](const TDialogReport&) {});
    form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(0, 0, 640, 480);
    form->SetColor(clWhite);
    form->Font().SetName(u"ＭＳ ゴシック");
    form->Font().SetHeight(-12);
  }
  void TearDown() override {
    form.reset();
    Application().ProcessMessages();
    UiDriver::SetSink(nullptr);
    TKeyboard::Instance().Reset();
    NumberedTableTest::TearDown();
  }
  // Makes the table, the grid and opens the query (q unless another dataset is given).
  template <class Grid = TssDBGrid>
  Grid* Open(int rows, TFDQuery* dataset = nullptr) {
    MakeTable(rows);
    auto* g = new Grid(form.get());
    g->SetParent(form.get());
    g->SetBorderStyle(TBorderStyle::bsNone);
    g->SetBounds(0, 0, 600, 300);
    source.SetDataSet(dataset ? dataset : &q);
    g->SetDataSource(&source);
    form->Show();
    OpenTable(dataset ? *dataset : q);
    // Ten whole data rows under the title row, each row's line below it.
    g->SetClientHeight(g->RowHeights(0) + 1 + 10 * (g->DefaultRowHeight() + 1));
    return g;
  }
  // The form painted now.
  TCanvas& Shot() {
    form->Invalidate();
    return form->WindowImage()->Canvas();
  }
  static TColor Rgb(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }
  // The ID of each data row as the grid draws it, top to bottom.
  std::vector<int> DrawnIds(TssCustomDBGrid* g) {
    std::map<int, int> byTop;
    g->OnDrawColumnCell = [&](TObject*, const TRect& r, int, TssColumn* c, TGridDrawState) {
      if (c->FieldName() == u"ID") byTop[r.Top] = c->Field()->AsInteger();
    };
    Shot();
    g->OnDrawColumnCell = nullptr;
    std::vector<int> ids;
    for (auto [top, id] : byTop) ids.push_back(id);
    return ids;
  }
  static std::vector<int> Range(int from, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(from + i);
    return v;
  }
  void ThumbTo(TssCustomDBGrid* g, int pos) {
    g->ScrollBar(SB_VERT).TrackPos = pos;
    g->Perform(WM_VSCROLL, SB_THUMBPOSITION);
  }
  TScrollInfo VertBar(TssCustomDBGrid* g) {
    TScrollInfo info;
    info.fMask = SIF_ALL;
    GetScrollInfo(g->Handle(), SB_VERT, info);
    return info;
  }

  TFDQuery q;
  TDataSource source;
  std::unique_ptr<TForm> form;
};

}  // namespace wz::test
