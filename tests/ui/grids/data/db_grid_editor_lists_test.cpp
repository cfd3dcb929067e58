/*
 * Drives the grid's in-place editor over a real table and checks the button, the drop-down list
 * and the menus that it offers for a column. A test fills the grid, EditAt opens the editor on the
 * first record, and Keys or a click acts on it. The outcome is then followed from the editor's
 * text to the field and the dataset's state, and after a post into the table itself. The lookup
 * test needs its extra field in place before the dataset opens.
 */
#include <gtest/gtest.h>

#include "platform/data/database_error.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/virtual_keys.h"
#include "tests/ui/grids/data/data_grid_fixture.h"

namespace wz {
namespace {

using test::DataGridTest;

// The editor's button, its drop-down list and the column's own menu, over table NUMS (ID, NAME,
// AMOUNT = ID * 10) and table AMOUNTS (CODE, LABEL) that a lookup field reads.
class DataGridEditorListsTest : public DataGridTest {
protected:
  // The lookup query uses the fixture's connection, so it closes before the base takes that down.
  // The script may refer to locals of a finished test and has to go before the base pumps messages
  // again.
  void TearDown() override {
    lookup.Close();
    UiDriver::SetScript(nullptr);
    DataGridTest::TearDown();
  }
  // The grid on NUMS with the editor open on the first record's column `col`.
  TDBGridInplaceEdit* EditAt(TssDBGrid* g, int col) {
    // The grid needs the focus first, because later key strokes go to whatever control holds it.
    g->SetFocus();
    g->SetSelectedIndex(col);
    g->Perform(WM_KEYDOWN, VK_F2);
    auto* edit = dynamic_cast<TDBGridInplaceEdit*>(g->InplaceEditor());
    // ASSERT cannot be used in a function that returns a value, so a failed cast is returned as
    // null and the tests stop on it themselves.
    EXPECT_TRUE(edit && edit->TGridEditor::Visible());
    return edit;
  }
  static void Keys(std::initializer_list<std::pair<uint16_t, TShiftState>> keys) {
    // Pumping the messages lets the strokes take effect before the caller looks at the result.
    for (auto [vk, shift] : keys) THeadlessInput::KeyStroke(vk, shift);
    Application().ProcessMessages();
  }
  // Table AMOUNTS opened in `lookup`, and NUMS's lookup field LABEL from AMOUNT to its CODE.
  TField* AddLookupField() {
    con.ExecSQL(u"CREATE TABLE AMOUNTS (CODE INTEGER NOT NULL PRIMARY KEY, LABEL VARCHAR(10))");
    // The rows go in out of order, so that the order of the list can only come from the query's
    // ORDER BY.
    for (const char16_t* row : {u"(30, 'thirty')", u"(10, 'ten')", u"(20, 'twenty')"})
      con.ExecSQL(String(u"INSERT INTO AMOUNTS VALUES ") + row);
    lookup.SetConnection(&con);
    lookup.SetSQLText(u"SELECT * FROM AMOUNTS ORDER BY CODE");
    lookup.Open();
    // AMOUNT is ten times the ID, so records 1 to 3 find a label and record 4, with 40, finds
    // none.
    return TField::CreateLookup(q, u"LABEL", {u"AMOUNT", &lookup, u"CODE", u"LABEL"}, ftWideString, 10);
  }
  int AmountInTable(int id) {
    // A query of its own reads the stored row, not the edit buffer of q.
    TFDQuery t;
    t.SetConnection(&con);
    t.SetSQLText(u"SELECT AMOUNT FROM NUMS WHERE ID = " + IntToStr(id));
    t.Open();
    return t.Fields()[0]->AsInteger();
  }
  TFDQuery lookup;
};

TEST_F(DataGridEditorListsTest, APickListDropsDownAndTheChosenValueGoesToTheField) {
  TssDBGrid* g = Open(5);
  TssColumn* name = g->Columns()[1];
  for (const char16_t* v : {u"甲", u"乙", u"丙"}) name->PickList().Add(v);
  TDBGridInplaceEdit* edit = EditAt(g, 1);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->EditStyle(), TEditStyle::esPickList);
  EXPECT_EQ(edit->ButtonRect(),
            (TRect{edit->Width() - GetSystemMetrics(SM_CXVSCROLL), 0, edit->Width(), edit->Height()}));

  Keys({{VK_DOWN, ssAlt}});
  ASSERT_TRUE(edit->ListVisible());
  TDBGridPickList& list = edit->PickList();
  EXPECT_EQ(list.Items(), (std::vector<String>{u"甲", u"乙", u"丙"}));
  EXPECT_EQ(list.ItemIndex(), -1) << "the cell's value is not in the list";
  // Three rows and two pixels of border: rows of 16 pixels make a list 50 high.
  EXPECT_EQ(list.Height(), 3 * list.RowHeight() + 2);
  EXPECT_EQ(list.Left(), edit->ClientToScreen({0, 0}).X);
  EXPECT_EQ(list.Top(), edit->ClientToScreen({0, edit->Height()}).Y) << "right under the cell";
  EXPECT_FALSE(list.Focused());
  EXPECT_TRUE(edit->Focused()) << "the editor keeps the focus";

  // From -1 the first Down reaches 甲 and the second 乙. Enter writes the choice to the field and
  // leaves the record in edit, unposted.
  Keys({{VK_DOWN, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}});
  EXPECT_FALSE(edit->ListVisible());
  EXPECT_EQ(edit->Text(), u"乙");
  EXPECT_EQ(q.FieldByName(u"NAME")->AsString(), u"乙");
  EXPECT_EQ(q.State(), dsEdit) << "the Enter that closed the list posts nothing";

  // Escape closes without taking the row; F4 opens on the cell's value.
  Keys({{VK_F4, 0}});
  EXPECT_EQ(list.ItemIndex(), 1);
  // Down moves the mark to 丙, but Escape drops the move and the text stays 乙.
  Keys({{VK_DOWN, 0}, {VK_ESCAPE, 0}});
  EXPECT_FALSE(edit->ListVisible());
  EXPECT_EQ(edit->Text(), u"乙");
  EXPECT_EQ(q.State(), dsEdit) << "the Escape that closed the list cancels nothing";

  // A click on a row chooses it; the edit posts as any other.
  Keys({{VK_F4, 0}});
  // With rows of 16 pixels this is y = 35, inside the third row.
  THeadlessInput::ClickAt(&list, {5, 2 * list.RowHeight() + 3});
  Application().ProcessMessages();
  EXPECT_FALSE(edit->ListVisible());
  EXPECT_EQ(edit->Text(), u"丙");
  q.Post();
  EXPECT_EQ(NameInTable(1), u"丙");
}

TEST_F(DataGridEditorListsTest, AReadOnlyColumnsListChangesNothingAndLeavingTheCellClosesIt) {
  TssDBGrid* g = Open(5);
  TssColumn* name = g->Columns()[1];
  name->PickList().Add(u"甲");
  name->SetReadOnly(true);
  TDBGridInplaceEdit* edit = EditAt(g, 1);
  ASSERT_NE(edit, nullptr);
  // The list opens for a read-only column as well; taking a row from it must not even put the
  // dataset into edit.
  Keys({{VK_DOWN, ssAlt}, {VK_DOWN, 0}, {VK_RETURN, 0}});
  EXPECT_EQ(q.FieldByName(u"NAME")->AsString(), u"name1");
  EXPECT_EQ(q.State(), dsBrowse);

  Keys({{VK_DOWN, ssAlt}});
  ASSERT_TRUE(edit->ListVisible());
  g->HideEditor();
  EXPECT_FALSE(edit->ListVisible()) << "the list goes with the editor";
}

TEST_F(DataGridEditorListsTest, TheEllipsisButtonAndCtrlEnterFireTheEditButtonEvent) {
  TssDBGrid* g = Open(5);
  g->Columns()[1]->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
  g->Columns()[2]->SetButtonStyle(TColumnButtonStyle::cbsNone);
  // The list has an entry to show that cbsNone wins over a filled pick list.
  g->Columns()[2]->PickList().Add(u"1");
  int clicks = 0;
  g->OnEditButtonClick = [&](TObject* sender) {
    EXPECT_EQ(sender, g);
    ++clicks;
  };
  TDBGridInplaceEdit* edit = EditAt(g, 1);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->EditStyle(), TEditStyle::esEllipsis);
  TRect button = edit->ButtonRect();
  THeadlessInput::ClickAt(edit, {button.Left + 3, button.Top + 3});
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 1);
  // Ctrl+Enter counts as a click on the button, and Alt+Down adds none.
  Keys({{VK_RETURN, ssCtrl}, {VK_DOWN, ssAlt}});
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(edit->ListVisible()) << "an ellipsis has no list";

  // The grid uses one editor for its columns, so the same pointer is checked after the move to
  // AMOUNT.
  g->SetSelectedIndex(2);
  g->Perform(WM_KEYDOWN, VK_F2);
  EXPECT_EQ(edit->EditStyle(), TEditStyle::esSimple) << "cbsNone shows no pick list";
  EXPECT_TRUE(edit->ButtonRect().IsEmpty());
}

TEST_F(DataGridEditorListsTest, ARightClickOnACellOfAColumnWithAMenuShowsThatMenu) {
  TssDBGrid* g = Open(5);
  auto menuWith = [&](const char16_t* caption) {
    auto* menu = new TPopupMenu(form.get());
    auto* item = new TMenuItem(menu);
    item->Caption = caption;
    menu->Items()->Add(item);
    return menu;
  };
  g->SetPopupMenu(menuWith(u"grid"));
  g->Columns()[1]->SetPopupMenu(menuWith(u"column"));
  std::vector<String> shown;
  UiDriver::SetScript([&](const TDialogReport& r) {
    // A menu is reported with its items as buttons, so the first caption tells which menu came up.
    // Returning no answer closes it without a choice.
    shown.push_back(r.Buttons.empty() ? String() : r.Buttons[0]);
    return std::optional<int>();
  });
  // Cell columns count the indicator as 0, so 2 is NAME and 3 is AMOUNT; row 0 is the title.
  for (auto [col, row] : {std::pair{2, 2}, std::pair{3, 2}, std::pair{2, 0}}) {
    TRect cell = g->CellRect(col, row);
    THeadlessInput::RightClickAt(g, {cell.Left + 4, cell.Top + 3});
    Application().ProcessMessages();
  }
  EXPECT_EQ(shown, (std::vector<String>{u"column", u"grid", u"grid"})) << "the title keeps the grid's menu";
}

TEST_F(DataGridEditorListsTest, ALookupFieldShowsItsResultAndItsListSetsTheKey) {
  // Open is not used here: the lookup field has to be added after the table is made and before the
  // dataset opens, and Open does both in one go.
  MakeTable(4);
  TField* label = AddLookupField();
  auto* g = new TssDBGrid(form.get());
  g->SetParent(form.get());
  g->SetBounds(0, 0, 600, 300);
  source.SetDataSet(&q);
  g->SetDataSource(&source);
  form->Show();
  OpenTable(q);
  ASSERT_EQ(q.FieldCount(), 4) << "the lookup field comes after the columns, across the opening";
  EXPECT_EQ(q.Fields()[3], label);
  EXPECT_EQ(label->FieldKind(), TFieldKind::fkLookup);
  EXPECT_EQ(label->AsString(), u"ten");
  q.Next();
  EXPECT_EQ(label->AsString(), u"twenty");
  q.Next();
  // From record 2 to record 4, whose AMOUNT of 40 has no partner.
  q.Next();
  EXPECT_TRUE(label->IsNull()) << "no AMOUNTS row for 40";
  EXPECT_EQ(lookup.RecNo(), 1) << "reading the lookup does not move its dataset";
  ASSERT_EQ(g->Columns().Count(), 4);
  EXPECT_EQ(g->Columns()[3]->FieldName(), u"LABEL");
  EXPECT_EQ(DrawnIds(g), Range(1, 4));

  q.First();
  TDBGridInplaceEdit* edit = EditAt(g, 3);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->EditStyle(), TEditStyle::esDataList);
  Keys({{VK_DOWN, ssAlt}});
  ASSERT_TRUE(edit->ListVisible());
  EXPECT_EQ(edit->PickList().Items(), (std::vector<String>{u"ten", u"twenty", u"thirty"}));
  EXPECT_EQ(edit->PickList().ItemIndex(), 0);
  // End marks the last row, "thirty". The list writes its key, 30, to AMOUNT, and the label
  // follows from that.
  Keys({{VK_END, 0}, {VK_RETURN, 0}});
  EXPECT_EQ(q.FieldByName(u"AMOUNT")->AsInteger(), 30) << "the key field takes the chosen row's key";
  EXPECT_EQ(label->AsString(), u"thirty");
  EXPECT_EQ(edit->Text(), u"thirty");
  q.Post();
  EXPECT_EQ(AmountInTable(1), 30);

  // Set through its text the field finds the key; a text that no row has is an error.
  q.Edit();
  label->SetText(u"twenty");
  EXPECT_EQ(q.FieldByName(u"AMOUNT")->AsInteger(), 20);
  EXPECT_THROW(label->SetText(u"forty"), EDatabaseError);
  // Drops the 20 just set, so the stored 30 stays and the dataset is back in browse.
  q.Cancel();
  EXPECT_THROW(q.Locate(u"LABEL", Variant(String(u"ten")), 0), EDatabaseError) << "a lookup field holds no column";

  // Read-only key: the lookup column offers no list.
  q.FieldByName(u"AMOUNT")->SetReadOnly(true);
  EXPECT_FALSE(label->CanModify());
  // The editor is closed and opened again so that it takes its style from the changed field.
  g->HideEditor();
  g->Perform(WM_KEYDOWN, VK_F2);
  EXPECT_EQ(edit->EditStyle(), TEditStyle::esSimple);
}

}  // namespace
}  // namespace wz
