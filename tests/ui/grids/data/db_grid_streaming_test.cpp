#include <gtest/gtest.h>

#include <memory>

#include "platform/data/data_source.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_writer.h"
#include "support/written_properties.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "ui/grids/data/ss_db_grid.h"

namespace wz {
namespace {

using DataGridStreamingTest = VclTest;

TEST_F(DataGridStreamingTest, TheGridsDataSourceIsWrittenByNameAndReadBackWithTheGridsSettings) {
  TForm form(nullptr);
  form.SetName(u"fmData");
  auto* source = new TDataSource(&form);
  source->SetName(u"dsMain");
  source->SetAutoEdit(false);
  auto* grid = new TssDBGrid(&form);
  grid->SetName(u"grdMain");
  grid->SetParent(&form);
  test::ExpectWrittenProperties(
      grid, {},
      {"DataSource", "SmoothScroll", "ScrollAllRow", "FixedLineColor", "UseFixedLineColor", "Color", "TabStop"},
      "as made");
  grid->SetDataSource(source);
  grid->SetSmoothScroll(false);
  grid->SetFixedLineColor(clRed);
  grid->SetUseFixedLineColor(true);
  String text = WriteComponent(&form);
  EXPECT_NE(text.find(u"  object dsMain: TDataSource\n    AutoEdit = False\n  end\n"), String::npos) << ToUtf8(text);
  test::ExpectWrittenProperties(grid, {"DataSource", "SmoothScroll", "FixedLineColor", "UseFixedLineColor"},
                                {"ScrollAllRow"}, "changed");

  TForm again(nullptr);
  TFormReader reader(&again);
  reader.Read(text);
  reader.Finish();
  auto* read = dynamic_cast<TssDBGrid*>(again.FindComponent(u"grdMain"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->DataSource(), again.FindComponent(u"dsMain"));
  EXPECT_FALSE(read->DataSource()->AutoEdit());
  EXPECT_FALSE(read->SmoothScroll());
  EXPECT_EQ(read->FixedLineColor(), clRed);
  EXPECT_TRUE(read->UseFixedLineColor());
  EXPECT_EQ(WriteComponent(&again), text);
}

}  // namespace
}  // namespace wz
