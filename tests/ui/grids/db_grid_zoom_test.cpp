#include <gtest/gtest.h>

#include "platform/data/data_source.h"
#include "platform/vcl/application.h"
#include "platform/vcl/ui_driver.h"
#include "platform/win/module_path.h"
#include "tests/platform/data/numbered_table.h"
#include "ui/forms/form_resize.h"
#include "ui/forms/main_form_base.h"
#include "ui/forms/scale_ctrl.h"
#include "ui/grids/data/ss_db_grid.h"

namespace wz::test {
namespace {

// A dialog designed at 800 pixels with a data grid over the ID, NAME and AMOUNT columns of a real
// table, their widths 50, 77 and 90.
class TDataGridDialog : public TssDlgFmBase {
  WZ_CLASS(TDataGridDialog, TssDlgFmBase)
public:
  TDataGridDialog(TDataSource& source, bool gridScaled) : TssDlgFmBase(nullptr) {
    SetBounds(0, 0, 800, 600);
    SetAutoGridScaled(gridScaled);
    grid = new TssDBGrid(this);
    grid->SetParent(this);
    grid->SetBounds(10, 10, 604, 304);
    grid->SetDataSource(&source);
    const int widths[] = {50, 77, 90};
    for (int i = 0; i < 3; ++i) grid->Columns()[i]->SetWidth(widths[i]);
    AfterConstruction();
  }
  std::vector<int> Widths() const {
    std::vector<int> v;
    for (int i = 0; i < grid->Columns().Count(); ++i) v.push_back(grid->Columns()[i]->Width());
    return v;
  }
  TssDBGrid* grid;
};

class DataGridZoomTest : public NumberedTableTest {
protected:
  void SetUp() override {
    NumberedTableTest::SetUp();
    MakeFolder(u"C:\\Apps");
    SetProgramFileName(u"C:\\Apps\\Payroll.exe");
    UiDriver::SetSink([](const TDialogReport&) {});
    MakeTable(30);
    OpenTable(q);
    source.SetDataSet(&q);
  }
  void TearDown() override {
    Application().ProcessMessages();
    UiDriver::SetSink(nullptr);
    NumberedTableTest::TearDown();
  }
  TFDQuery q;
  TDataSource source;
};

TEST_F(DataGridZoomTest, WithGridScaledTheDesignColumnWidthsComeBackAt800) {
  for (bool gridScaled : {true, false}) {
    SCOPED_TRACE(gridScaled);
    TDataGridDialog form(source, gridScaled);
    ASSERT_EQ(form.Widths(), (std::vector<int>{50, 77, 90}));
    form.ChangeSize(1024);
    // The steps away from 800 leave the widths to the form's scaling; a user may change them.
    form.grid->Columns()[1]->SetWidth(120);
    form.ChangeSize(1280);  // through 800
    form.ChangeSize(800);
    EXPECT_EQ(form.Widths()[1], gridScaled ? 77 : 120);
    EXPECT_EQ(form.Widths()[0], 50);
  }
}

// The dialogs' scale recorder keeps each of the field columns in proportion to the client width.
TEST_F(DataGridZoomTest, ScaleRecorderKeepsTheFieldColumnsInProportion) {
  TDataGridDialog form(source, true);
  form.Show(kStayTop, 0);
  const int before = form.grid->ClientWidth();
  TScaleCtrl recorder;
  recorder.StoreScaleInf(&form);
  form.grid->SetBounds(10, 10, form.grid->Width() + 150, 304);  // the dialog's zoom widened it
  const int after = form.grid->ClientWidth();
  ASSERT_GT(after, before + 100);
  recorder.ChgScale();
  EXPECT_EQ(form.Widths(), (std::vector<int>{50 * after / before, 77 * after / before, 90 * after / before}));
}

}  // namespace
}  // namespace wz::test
