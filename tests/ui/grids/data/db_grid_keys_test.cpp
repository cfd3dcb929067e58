/*
 * Sends keys and mouse actions to the data grid and checks where the cursor, the selection, the
 * editor and the dataset end up. Questions and menus are answered by a script that also records
 * them, so a test can tell what was asked and not just what happened. Shift and Ctrl are pressed
 * on the shared keyboard state around a message, because the message itself does not carry them.
 * Deletions and insertions are confirmed by reading the table with a separate query.
 */
#include <gtest/gtest.h>

#include "platform/vcl/cursors.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/ime.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/win/os_profile.h"
#include "tests/ui/grids/data/data_grid_fixture.h"

namespace wz {
namespace {

using test::DataGridTest;

class DataGridKeysTest : public DataGridTest {
protected:
  // The script refers to variables of the finished test, so it goes before the base tear-down
  // pumps messages.
  void TearDown() override {
    UiDriver::SetScript(nullptr);
    DataGridTest::TearDown();
  }
  // Every confirmation is recorded and answered with the button at `answer` (none: closed).
  void AnswerWith(std::optional<int>& answer) {
    // The answer is read at the moment a dialog comes up. A test can therefore change its variable
    // between two keys, and the variable has to live as long as dialogs may appear.
    UiDriver::SetScript([&](const TDialogReport& r) {
      asked.push_back(r);
      return answer;
    });
  }
  void KeyWithCtrl(TssDBGrid* g, uint16_t key) {
    // Released straight after the key, so that the next message is not taken for another Ctrl
    // combination.
    TKeyboard::Instance().KeyEvent(VK_CONTROL, true);
    g->Perform(WM_KEYDOWN, key);
    TKeyboard::Instance().KeyEvent(VK_CONTROL, false);
  }
  std::vector<int> IdsInTable() {
    // A query of its own shows what is stored, whatever the grid's dataset has in its buffers.
    TFDQuery t;
    t.SetConnection(&con);
    t.SetSQLText(u"SELECT ID FROM NUMS ORDER BY ID");
    t.Open();
    std::vector<int> ids;
    for (; !t.Eof(); t.Next()) ids.push_back(t.Fields()[0]->AsInteger());
    return ids;
  }
  static std::vector<int> Without(std::vector<int> ids, std::initializer_list<int> gone) {
    // Works on a copy and removes by value, so ids that are not present do no harm.
    for (int id : gone) std::erase(ids, id);
    return ids;
  }
  std::vector<TDialogReport> asked;
};

TEST_F(DataGridKeysTest, CtrlDeleteDeletesOnlyWhatTheConfirmationAllows) {
  TssDBGrid* g = Open(12);
  g->SetFocus();
  // The answer is an index into the buttons, here OK and キャンセル.
  std::optional<int> answer = 1;  // Cancel
  AnswerWith(answer);
  q.MoveBy(4);  // ID 5
  KeyWithCtrl(g, VK_DELETE);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Title, u"確認");
  EXPECT_EQ(asked[0].Text, u"レコードを削除しますか？");
  EXPECT_EQ(asked[0].Buttons, (std::vector<String>{u"OK", u"キャンセル"}));
  EXPECT_EQ(IdsInTable(), Range(1, 12));
  answer = std::nullopt;  // closed with Alt+F4
  KeyWithCtrl(g, VK_DELETE);
  EXPECT_EQ(IdsInTable(), Range(1, 12));
  answer = 0;  // OK
  KeyWithCtrl(g, VK_DELETE);
  EXPECT_EQ(IdsInTable(), Without(Range(1, 12), {5}));

  // Two selected rows are asked for together and both go.
  g->SetOptions(g->Options() | dgMultiSelect);
  q.First();
  g->SelectedRows().SetCurrentRowSelected(true);
  q.MoveBy(2);  // ID 3
  g->SelectedRows().SetCurrentRowSelected(true);
  KeyWithCtrl(g, VK_DELETE);
  // Three single questions came before; the two selected rows add one question together, not one
  // each.
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[3].Text, u"選択されたレコードをすべて削除してよいですか？");
  EXPECT_EQ(IdsInTable(), Without(Range(1, 12), {1, 3, 5}));
  // The bookmarks of deleted rows must not stay behind in the selection.
  EXPECT_EQ(g->SelectedRows().Count(), 0);

  // A read-only grid neither asks nor deletes; without the option nothing is asked.
  g->SetReadOnly(true);
  KeyWithCtrl(g, VK_DELETE);
  EXPECT_EQ(asked.size(), 4u);
  EXPECT_EQ(IdsInTable(), Without(Range(1, 12), {1, 3, 5}));
  g->SetReadOnly(false);
  // Without dgConfirmDelete the deletion itself still works; it just happens at once.
  g->SetOptions(g->Options() & ~dgConfirmDelete);
  q.First();  // ID 2
  KeyWithCtrl(g, VK_DELETE);
  EXPECT_EQ(asked.size(), 4u);
  EXPECT_EQ(IdsInTable(), Without(Range(1, 12), {1, 2, 3, 5}));
}

TEST_F(DataGridKeysTest, NavigationKeysMoveBetweenColumnsAndRecords) {
  struct Case {
    const char* what;
    int startCol;  // 0 ID, 1 NAME, 2 AMOUNT; the cursor on record 5 of records 1..10 on screen
    uint16_t key;
    uint16_t modifier;  // 0, VK_SHIFT or VK_CONTROL
    int recNo, col;
  };
  // Expected columns count from 0 without the indicator. Tab past AMOUNT goes on at ID of the next
  // record, from 5 to 6, and Shift+Tab before ID goes to AMOUNT of record 4.
  const Case cases[] = {
      {"Tab", 1, VK_TAB, 0, 5, 2},
      {"Tab wraps to the next record", 2, VK_TAB, 0, 6, 0},
      {"Shift+Tab", 1, VK_TAB, VK_SHIFT, 5, 0},
      {"Shift+Tab wraps to the previous record", 0, VK_TAB, VK_SHIFT, 4, 2},
      {"Home", 1, VK_HOME, 0, 5, 0},
      {"End", 1, VK_END, 0, 5, 2},
      {"Left", 1, VK_LEFT, 0, 5, 0},
      {"Right", 1, VK_RIGHT, 0, 5, 2},
      {"Ctrl+Home", 1, VK_HOME, VK_CONTROL, 1, 1},
      {"Ctrl+End", 1, VK_END, VK_CONTROL, 30, 1},
      {"Ctrl+Up: first record on screen", 1, VK_UP, VK_CONTROL, 1, 1},
      {"Ctrl+Down: last record on screen", 1, VK_DOWN, VK_CONTROL, 10, 1},
      {"Ctrl+Left", 1, VK_LEFT, VK_CONTROL, 5, 0},
      {"Ctrl+Right", 1, VK_RIGHT, VK_CONTROL, 5, 2},
      {"Page Down", 1, VK_NEXT, 0, 15, 1},
      {"Up", 1, VK_UP, 0, 4, 1},
  };
  TssDBGrid* g = Open(30);
  g->SetFocus();
  for (const Case& c : cases) {
    // Going to the first record brings records 1 to 10 back on screen before the cursor moves to
    // 5. Ctrl+Up, Ctrl+Down and Page Down depend on that view: Page Down moves ten records, from 5
    // to 15.
    q.First();
    q.MoveBy(4);
    g->SetSelectedIndex(c.startCol);
    if (c.modifier) TKeyboard::Instance().KeyEvent(c.modifier, true);
    g->Perform(WM_KEYDOWN, c.key);
    if (c.modifier) TKeyboard::Instance().KeyEvent(c.modifier, false);
    EXPECT_EQ(q.RecNo(), c.recNo) << c.what;
    EXPECT_EQ(g->SelectedIndex(), c.col) << c.what;
  }
}

TEST_F(DataGridKeysTest, AClickMovesToTheRecordAndCtrlClickTogglesItsSelection) {
  TssDBGrid* g = Open(30);
  ThumbTo(g, 15);  // records 11..20 on screen
  auto click = [&](int col, int row, bool ctrl) {
    TRect r = g->CellRect(col, row);
    if (ctrl) TKeyboard::Instance().KeyEvent(VK_CONTROL, true);
    // The position is packed with y in the high word and x in the low one. Ctrl is not in the
    // message and is taken from the keyboard state.
    g->Perform(WM_LBUTTONDOWN, 0, (r.Top + 3) << 16 | (r.Left + 3));
    g->Perform(WM_LBUTTONUP, 0, (r.Top + 3) << 16 | (r.Left + 3));
    if (ctrl) TKeyboard::Instance().KeyEvent(VK_CONTROL, false);
  };
  // The rows are read from what the grid draws, so the checks below do not depend on how the thumb
  // position was turned into a view.
  std::vector<int> firstShown = DrawnIds(g);
  ASSERT_FALSE(firstShown.empty());
  // Cell column 3 is selected index 2 because of the indicator, and row 8 is item 7 of the list
  // because of the title row.
  click(3, 8, false);  // AMOUNT of the eighth row
  EXPECT_EQ(q.RecNo(), firstShown[7]);
  EXPECT_EQ(g->SelectedIndex(), 2);
  EXPECT_EQ(DrawnIds(g), firstShown);  // the view stays

  g->SetOptions(g->Options() | dgMultiSelect);
  click(1, 2, false);  // selects only that row
  click(1, 4, true);   // adds one
  EXPECT_EQ(g->SelectedRows().Count(), 2);
  click(1, 4, true);  // and takes it away again
  EXPECT_EQ(g->SelectedRows().Count(), 1);
  // Taking a row out of the selection still leaves the cursor on it.
  EXPECT_EQ(q.RecNo(), firstShown[3]);
}

TEST_F(DataGridKeysTest, ARightClickAsksTheContextPopupHandlerBeforeTheMenuShows) {
  TssDBGrid* g = Open(30);
  auto* menu = new TPopupMenu(form.get());
  auto* item = new TMenuItem(menu);
  item->Caption = u"行削除";
  menu->Items()->Add(item);
  g->SetPopupMenu(menu);
  // No answer closes the menu without choosing its item.
  std::optional<int> none;
  AnswerWith(none);
  std::vector<TPoint> points;
  bool keep = true;
  // The handler is asked both times. Setting handled to true keeps the menu from showing, and the
  // position it receives is in the grid's own coordinates.
  g->OnContextPopup = [&](TObject* sender, TPoint pos, bool& handled) {
    EXPECT_EQ(sender, g);
    points.push_back(pos);
    handled = keep;
  };
  TRect cell = g->CellRect(2, 3);
  const TPoint at{cell.Left + 5, cell.Top + 4};
  for (bool handled : {true, false}) {
    keep = handled;
    // Emptied in each round, so the count tells of that click alone; the menu of the second round
    // is left for the check below.
    asked.clear();
    THeadlessInput::RightClickAt(g, at);
    Application().ProcessMessages();
    EXPECT_EQ(asked.size(), handled ? 0u : 1u) << handled;
  }
  EXPECT_EQ(points, (std::vector<TPoint>{at, at}));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Buttons, std::vector<String>{u"行削除"});
}

TEST_F(DataGridKeysTest, ATitleBorderShowsTheSplitCursorWhileColumnsMayBeResized) {
  TssDBGrid* g = Open(30);
  TRect title = g->CellRect(2, 0);
  // The cursor is set in answer to the mouse message, so the messages are pumped before it is
  // read.
  auto over = [&](TPoint p) {
    THeadlessInput::MoveTo(g, p);
    Application().ProcessMessages();
    return GetCursor();
  };
  ASSERT_TRUE(g->Options() & dgColumnResize);
  // Right is the first pixel after the cell, which is the line between the two columns.
  EXPECT_EQ(over({title.Right, title.Top + 3}), CursorHandle(crHSplit));
  EXPECT_EQ(over({title.Left + 5, title.Top + 3}), IDC_ARROW);
  EXPECT_EQ(over({title.Right, g->CellRect(2, 3).Top + 3}), IDC_ARROW) << "a data row's border";
  g->SetOptions(g->Options() & ~dgColumnResize);
  EXPECT_EQ(over({title.Right, title.Top + 3}), IDC_ARROW);
}

TEST_F(DataGridKeysTest, ShiftArrowsSelectFromTheAnchorToTheCursor) {
  TssDBGrid* g = Open(12);
  g->SetFocus();
  g->SetOptions(g->Options() | dgMultiSelect);
  auto selectedIds = [&] {
    std::vector<int> ids;
    // The walk moves the dataset's cursor, so the place is kept and restored, or the next
    // Shift+arrow would start from the end. Moving through the dataset like this leaves the
    // selection alone; the keys are what change it.
    TBookmark here = q.GetBookmark();
    for (q.First(); !q.Eof(); q.Next())
      if (g->SelectedRows().CurrentRowSelected()) ids.push_back(q.FieldByName(u"ID")->AsInteger());
    q.GotoBookmark(here);
    return ids;
  };
  auto shiftKey = [&](uint16_t key) {
    TKeyboard::Instance().KeyEvent(VK_SHIFT, true);
    g->Perform(WM_KEYDOWN, key);
    TKeyboard::Instance().KeyEvent(VK_SHIFT, false);
  };
  q.MoveBy(4);  // ID 5
  shiftKey(VK_DOWN);
  shiftKey(VK_DOWN);
  EXPECT_EQ(selectedIds(), Range(5, 3));
  // The anchor stays at 5 throughout: the cursor at 6 leaves 5 and 6 selected, and the cursor at 4
  // selects 4 and 5.
  shiftKey(VK_UP);  // back towards the anchor
  EXPECT_EQ(selectedIds(), Range(5, 2));
  shiftKey(VK_UP);
  shiftKey(VK_UP);  // past the anchor, the other way
  EXPECT_EQ(selectedIds(), Range(4, 2));
  // The cursor goes from 4 to 5, and 5 becomes the anchor of the next selection.
  g->Perform(WM_KEYDOWN, VK_DOWN);  // without Shift the selection goes
  EXPECT_TRUE(selectedIds().empty());
  shiftKey(VK_DOWN);  // a new selection from the new place
  EXPECT_EQ(selectedIds(), Range(5, 2));
}

TEST_F(DataGridKeysTest, InsertAndAppendOnlyWhereTheGridMayEdit) {
  TssDBGrid* g = Open(12);
  g->SetFocus();
  g->SetReadOnly(true);
  g->Perform(WM_KEYDOWN, VK_INSERT);
  EXPECT_EQ(q.State(), dsBrowse);
  // On the last record Down has nowhere to go, which is the case where an editing grid would
  // append.
  q.Last();
  g->Perform(WM_KEYDOWN, VK_DOWN);  // Down on the last record appends only in an editing grid
  EXPECT_EQ(q.State(), dsBrowse);
  g->SetReadOnly(false);
  // Being writable is not enough: without dgEditing the keys add nothing either.
  g->SetOptions(g->Options() & ~dgEditing);
  g->Perform(WM_KEYDOWN, VK_INSERT);
  EXPECT_EQ(q.State(), dsBrowse);

  g->SetOptions(g->Options() | dgEditing);
  // The cursor has stayed on the last record, so the same key now appends.
  g->Perform(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(q.State(), dsInsert);
  g->Perform(WM_KEYDOWN, VK_UP);  // an appended record left unchanged goes again
  EXPECT_EQ(q.State(), dsBrowse);
  EXPECT_EQ(q.RecordCount(), 12);
  q.First();
  g->Perform(WM_KEYDOWN, VK_INSERT);
  EXPECT_EQ(q.State(), dsInsert);
  // Escape cancels the inserted record, and the table keeps its twelve rows.
  g->Perform(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(q.State(), dsBrowse);
  EXPECT_EQ(IdsInTable(), Range(1, 12));
}

TEST_F(DataGridKeysTest, TheEditorSitsOnTheBottomOfItsCellInsideTheLinePens) {
  TssDBGrid* g = Open(30);
  g->SetFocus();
  g->SetSelectedIndex(1);
  g->Perform(WM_KEYDOWN, VK_F2);
  ASSERT_TRUE(g->EditorMode());
  TCustomMaskEdit* edit = g->InplaceEditor();
  ASSERT_TRUE(edit->Visible());
  // A 12 px font: 14 px high on the cell's bottom, one pixel narrower than the cell.
  TRect cell = g->CellRect(2, 1);
  // A cell ending at right 100 and bottom 40 gives an editor from 26 to 40 that ends at 99.
  EXPECT_EQ(edit->BoundsRect(), (TRect{cell.Left, cell.Bottom - 14, cell.Right - 1, cell.Bottom}));

  // A 3 px pen on the column and on the record's line take their extra pixels from the editor.
  TPen wide;
  wide.Color = clRed;
  wide.Width = 3;
  // Column 2 is NAME, with the indicator counted as 0, and row 1 below is the first record under
  // the title.
  g->SetColLine(2, wide);
  EXPECT_EQ(g->Col(), 2);  // the relayout keeps the current column
  g->SetRowLine(1, wide);  // the first record
  // Closed and opened again so that the editor is placed by the new lines. A pen of 3 is 2 wider
  // than the usual line, so the cell that ends at 100 and 40 now gives an editor from 24 to 38
  // that ends at 97.
  g->HideEditor();
  g->Perform(WM_KEYDOWN, VK_F2);
  cell = g->CellRect(2, 1);
  EXPECT_EQ(edit->BoundsRect(), (TRect{cell.Left, cell.Bottom - 2 - 14, cell.Right - 2 - 1, cell.Bottom - 2}));
}

TEST_F(DataGridKeysTest, EnterSpreadsTheEditorOverTheCellAndCtrlEnterClicksAnEllipsis) {
  TssDBGrid* g = Open(30);
  g->Columns()[2]->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
  int clicks = 0, chars = 0;
  g->OnEditButtonClick = [&](TObject*) { ++clicks; };
  g->OnKeyPress = [&](TObject*, char16_t&) { ++chars; };
  g->SetFocus();
  // The first round presses plain Enter in a simple column, the second Ctrl+Enter in one with an
  // ellipsis. Both must spread the editor over the cell.
  for (int col : {1, 2}) {
    g->SetSelectedIndex(col);
    // Closing the editor first makes the second round start from the one-line size again, not from
    // the spread one.
    g->HideEditor();
    g->Perform(WM_KEYDOWN, VK_F2);
    TCustomMaskEdit* edit = g->InplaceEditor();
    TRect cell = g->CellRect(col + 1, 1);
    ASSERT_EQ(edit->BoundsRect(), (TRect{cell.Left, cell.Bottom - 14, cell.Right - 1, cell.Bottom})) << col;
    if (col == 1) {
      edit->Perform(WM_KEYDOWN, VK_RETURN);
      EXPECT_EQ(clicks, 0);
    } else {
      // Sent as real input rather than straight to the editor, so that a character produced by the
      // stroke would reach the grid's key handler and be counted.
      THeadlessInput::KeyStroke(VK_RETURN, ssCtrl);
      Application().ProcessMessages();
      EXPECT_EQ(clicks, 1);
      EXPECT_EQ(chars, 0) << "Ctrl+Enter types nothing into the grid";
    }
    EXPECT_EQ(edit->BoundsRect(), g->EditorRect(col + 1, 1)) << col;
    EXPECT_EQ(g->EditorRect(col + 1, 1), cell) << "no pens: the whole cell";
  }
}

TEST_F(DataGridKeysTest, TheInputMethodFollowsTheColumnOnFarEastSystems) {
  struct Case {
    uint16_t language;
    TImeMode onName, onId;
  };
  // A column without a mode of its own gives the grid's back; elsewhere nothing is touched.
  const Case cases[] = {{0x0411, TImeMode::imHira, TImeMode::imSAlpha},
                        {0x0412, TImeMode::imHira, TImeMode::imSAlpha},
                        {0x0409, TImeMode::imClose, TImeMode::imClose}};
  TssDBGrid* g = Open(5);
  g->SetFocus();
  g->SetImeMode(TImeMode::imSAlpha);
  g->Columns()[1]->SetImeMode(TImeMode::imHira);  // NAME
  for (const Case& c : cases) {
    // The profile is read, changed in its language alone and written back, which keeps its other
    // settings.
    TOsProfile profile = OsProfile::Get();
    profile.SystemLanguage = c.language;
    OsProfile::Set(profile);
    // A known starting mode: where the grid leaves the input method alone, this value has to be
    // found again after both moves.
    TInputContexts::Instance().SetMode(g->Handle(), TImeMode::imClose);
    // A round ends on column 0, so this is a real change of column each time, and the mode follows
    // such changes.
    g->SetSelectedIndex(1);
    EXPECT_EQ(TInputContexts::Instance().Mode(g->Handle()), c.onName) << c.language;
    g->SetSelectedIndex(0);
    EXPECT_EQ(TInputContexts::Instance().Mode(g->Handle()), c.onId) << c.language;
  }
  EXPECT_EQ(g->Columns()[0]->ImeMode(), TImeMode::imSAlpha);  // the grid's, read through the column
}

TEST_F(DataGridKeysTest, AKoreanSystemAlwaysShowsTheEditor) {
  TOsProfile profile = OsProfile::Get();
  profile.SystemLanguage = 0x0412;
  OsProfile::Set(profile);
  // The language is looked at while a grid is being built, so the profile has to be set before,
  // and a grid that already exists keeps its options.
  TssDBGrid korean(nullptr);
  EXPECT_EQ(korean.Options(), kDefaultDBGridOptions | dgAlwaysShowEditor);
  profile.SystemLanguage = 0x0411;
  OsProfile::Set(profile);
  TssDBGrid japanese(nullptr);
  EXPECT_EQ(japanese.Options(), kDefaultDBGridOptions);
}

}  // namespace
}  // namespace wz
