/*
 * Round-trips data grids through the textual form format and checks that what is read back equals
 * what was set. One path writes a whole form with WriteComponent and reads the text into an empty
 * second form; the other saves a grid's columns alone to a stream or file and loads them into
 * another grid on the same form. ColumnsForm sets the column values and ExpectTheColumns expects
 * the same ones, so a value changed in one must change in the other. Reading a form takes Read,
 * then Finish, before its components are looked up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/data/data_source.h"
#include "platform/rtl/stream.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_writer.h"
#include "platform/vcl/menu_items.h"
#include "platform/win/file_stream.h"
#include "support/suite_root.h"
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
  // The first list names properties that must be written, the second those that must not. A new
  // grid writes none of these, so a form file holds only what was changed.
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
  // ScrollAllRow was never touched, so it must stay out of the text while the four changed
  // properties appear.
  test::ExpectWrittenProperties(grid, {"DataSource", "SmoothScroll", "FixedLineColor", "UseFixedLineColor"},
                                {"ScrollAllRow"}, "changed");

  TForm again(nullptr);
  TFormReader reader(&again);
  reader.Read(text);
  reader.Finish();
  auto* read = dynamic_cast<TssDBGrid*>(again.FindComponent(u"grdMain"));
  ASSERT_NE(read, nullptr);
  // The text holds just the name dsMain. It has to resolve to the second form's own source, not to
  // the one in the first form, which is still alive here.
  EXPECT_EQ(read->DataSource(), again.FindComponent(u"dsMain"));
  EXPECT_FALSE(read->DataSource()->AutoEdit());
  EXPECT_FALSE(read->SmoothScroll());
  EXPECT_EQ(read->FixedLineColor(), clRed);
  EXPECT_TRUE(read->UseFixedLineColor());
  // Comparing the whole text also catches a lost or added property that no check above names.
  EXPECT_EQ(WriteComponent(&again), text);
}

// A form with a grid whose two columns have every column value assigned (the first) or none.
struct ColumnsForm {
  // The form owns both the menu and the grid, so they are freed with it. The names matter: the
  // column's menu is written as pmCode and found again by that name.
  ColumnsForm() {
    form.SetName(u"fmData");
    menu = new TPopupMenu(&form);
    menu->SetName(u"pmCode");
    grid = new TssDBGrid(&form);
    grid->SetName(u"grdMain");
    grid->SetParent(&form);
    TssColumn* c = grid->Columns().Add();
    c->SetFieldName(u"CODE");
    c->SetAlignment(TAlignment::taCenter);
    c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    c->SetColor(clYellow);
    c->SetDropDownRows(12);
    c->SetExpanded(false);
    c->ChangeFont().SetName(u"ＭＳ 明朝");
    c->ChangeFont().SetHeight(-15);
    c->ChangeFont().SetStyle(fsBold | fsItalic);
    c->ChangeFont().SetColor(clMaroon);
    c->SetImeMode(TImeMode::imHira);
    c->SetImeName(u"Japanese IME");
    c->PickList().Add(u"甲");
    // The apostrophe also delimits strings in the form text, so this entry tests that it is
    // escaped and restored.
    c->PickList().Add(u"it's");
    c->SetPopupMenu(menu);
    c->SetReadOnly(true);
    c->Title().SetAlignment(TAlignment::taRightJustify);
    c->Title().SetCaption(u"コード");
    c->Title().SetColor(clLime);
    c->Title().ChangeFont().SetHeight(-11);
    c->SetWidth(77);
    c->SetVisible(false);
    grid->Columns().Add()->SetFieldName(u"NAME");
  }
  TForm form{nullptr};
  TPopupMenu* menu;
  TssDBGrid* grid;
};

// Every value of the first column of ColumnsForm, and the second's defaults.
void ExpectTheColumns(TssDBGridColumns& columns, TPopupMenu* menu) {
  // A failed ASSERT returns from this function only; the calling test carries on.
  ASSERT_EQ(columns.Count(), 2);
  EXPECT_EQ(columns.State(), TDBGridColumnsState::csCustomized);
  TssColumn* c = columns[0];
  EXPECT_EQ(c->FieldName(), u"CODE");
  EXPECT_EQ(c->Alignment(), TAlignment::taCenter);
  EXPECT_EQ(c->ButtonStyle(), TColumnButtonStyle::cbsEllipsis);
  EXPECT_EQ(c->Color(), clYellow);
  EXPECT_EQ(c->DropDownRows(), 12);
  EXPECT_FALSE(c->Expanded());
  EXPECT_EQ(c->Font().Name(), u"ＭＳ 明朝");
  EXPECT_EQ(c->Font().Height(), -15);
  EXPECT_EQ(c->Font().Style(), fsBold | fsItalic);
  EXPECT_EQ(c->Font().Color(), clMaroon);
  EXPECT_EQ(c->ImeMode(), TImeMode::imHira);
  EXPECT_EQ(c->ImeName(), u"Japanese IME");
  ASSERT_EQ(c->PickList().Count(), 2);
  EXPECT_EQ(c->PickList()[0], u"甲");
  EXPECT_EQ(c->PickList()[1], u"it's");
  EXPECT_EQ(c->PopupMenu(), menu);
  EXPECT_TRUE(c->ReadOnly());
  EXPECT_EQ(c->Title().Alignment(), TAlignment::taRightJustify);
  EXPECT_EQ(c->Title().Caption(), u"コード");
  EXPECT_EQ(c->Title().Color(), clLime);
  EXPECT_EQ(c->Title().Font().Height(), -11);
  EXPECT_EQ(c->Width(), 77);
  EXPECT_FALSE(c->Visible());
  TssColumn* plain = columns[1];
  EXPECT_EQ(plain->FieldName(), u"NAME");
  // The getters below would return the same defaults even if the reader had assigned them, so only
  // this check tells the two cases apart.
  EXPECT_EQ(plain->AssignedValues(), 0) << "nothing assigned is read as assigned";
  EXPECT_EQ(plain->ButtonStyle(), TColumnButtonStyle::cbsAuto);
  EXPECT_EQ(plain->DropDownRows(), 7);
  EXPECT_TRUE(plain->Expanded());
  EXPECT_TRUE(plain->Visible());
  EXPECT_FALSE(plain->HasPickList());
}

TEST_F(DataGridStreamingTest, CustomizedColumnsKeepEveryValueThroughTheFormFile) {
  ColumnsForm made;
  String text = WriteComponent(&made.form);
  EXPECT_NE(text.find(u"    Columns = <\n      item\n"), String::npos) << ToUtf8(text);
  EXPECT_NE(text.find(u"        FieldName = 'NAME'\n      end>\n"), String::npos)
      << "the second item is its field name only: " << ToUtf8(text);

  TForm again(nullptr);
  TFormReader reader(&again);
  reader.Read(text);
  reader.Finish();
  auto* read = dynamic_cast<TssDBGrid*>(again.FindComponent(u"grdMain"));
  ASSERT_NE(read, nullptr);
  // The expected menu is looked up in the second form, since the column must point there and not
  // at the menu in made.
  ExpectTheColumns(read->Columns(), dynamic_cast<TPopupMenu*>(again.FindComponent(u"pmCode")));
  EXPECT_EQ(WriteComponent(&again), text);

  // Columns that are not customized are not kept.
  read->Columns().SetState(TDBGridColumnsState::csDefault);
  EXPECT_EQ(WriteComponent(&again).find(u"Columns"), String::npos);
}

TEST_F(DataGridStreamingTest, AGridFileWithoutColumnsOrWithABadColumnValue) {
  const char* old = "object fmData: TForm\n  object grdMain: TssDBGrid\n    Options = [dgTitles, dgRowSelect]\n  end\nend\n";
  TForm form(nullptr);
  TFormReader reader(&form);
  reader.Read(FromUtf8(old));
  reader.Finish();
  auto* grid = dynamic_cast<TssDBGrid*>(form.FindComponent(u"grdMain"));
  ASSERT_NE(grid, nullptr);
  // The set in the file replaces the grid's options as a whole: exactly the two listed flags
  // remain.
  EXPECT_EQ(grid->Options(), dgTitles | dgRowSelect);
  EXPECT_EQ(grid->Columns().State(), TDBGridColumnsState::csDefault);

  const char* bad = "object fmData: TForm\n  object grdMain: TssDBGrid\n    Columns = <\n      item\n"
                    "        FieldName = 'A'\n      end\n      item\n        ButtonStyle = cbsRound\n      end>\n"
                    "  end\nend\n";
  TForm other(nullptr);
  try {
    TFormReader badReader(&other);
    badReader.Read(FromUtf8(bad));
    // Reached only if Read does not throw; without it a missing exception would let the test pass.
    ADD_FAILURE() << "read a bad button style";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), u"line 8: Error reading grdMain.Columns[1].ButtonStyle: Invalid property value cbsRound");
  }
}

class DataGridColumnsFileTest : public test::SuiteRootTest {};

TEST_F(DataGridColumnsFileTest, ColumnsSavedToAStreamOrFileLoadIntoAnotherGridOfTheForm) {
  ColumnsForm made;
  TMemoryStream stream;
  made.grid->Columns().SaveToStream(stream);
  std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
  // rfind with position 0 can match only at the very start, so this is a starts-with test.
  EXPECT_EQ(bytes.rfind("object TColumnsWrapper\n  Columns = <\n", 0), 0u) << bytes;
  EXPECT_NE(bytes.find("PopupMenu = pmCode"), std::string::npos) << "named as a component of the grid's form";

  auto* second = new TssDBGrid(&made.form);
  second->SetParent(&made.form);
  // Saving leaves the position at the end of the stream, so loading needs it set back to the
  // start.
  stream.SetPosition(0);
  second->Columns().LoadFromStream(stream);
  ExpectTheColumns(second->Columns(), made.menu);
  // The loaded columns belong to the grid they were loaded into, not to the one that saved them.
  EXPECT_EQ(second->Columns()[0]->Grid(), second);

  made.grid->Columns().SaveToFile(u"C:\\cols.txt");
  // This grid gets no parent; having the form as its owner is enough for the name pmCode to be
  // found.
  auto* third = new TssDBGrid(&made.form);
  third->Columns().LoadFromFile(u"C:\\cols.txt");
  ExpectTheColumns(third->Columns(), made.menu);
  // Freeing the menu leaves no column pointing at it.
  delete made.menu;
  // The two grids got their menu in different ways, this one by name from the file and the other
  // through SetPopupMenu. Both references must be cleared.
  EXPECT_EQ(third->Columns()[0]->PopupMenu(), nullptr);
  EXPECT_EQ(made.grid->Columns()[0]->PopupMenu(), nullptr);
}

TEST_F(DataGridColumnsFileTest, ABadStreamKeepsTheColumnsAndAMissingFileIsAnOpenError) {
  ColumnsForm made;
  WriteFile(u"C:\\bad.txt", "object TColumnsWrapper\n  Columns = <\n    item\n      Width = 'wide'\n    end>\nend\n");
  try {
    made.grid->Columns().LoadFromFile(u"C:\\bad.txt");
    ADD_FAILURE() << "read a bad width";
  } catch (const EReadError& e) {
    EXPECT_NE(e.Message().find(u"line 4: "), String::npos) << ToUtf8(e.Message());
  }
  // The failed load must not have cleared or partly replaced the columns that were there before.
  ExpectTheColumns(made.grid->Columns(), made.menu);
  // Here the failure comes on opening, before anything is read, and again the columns stay as they
  // were.
  EXPECT_THROW(made.grid->Columns().LoadFromFile(u"C:\\none.txt"), EFOpenError);
  ExpectTheColumns(made.grid->Columns(), made.menu);
}

}  // namespace
}  // namespace wz
