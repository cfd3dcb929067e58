#include <gtest/gtest.h>

#include "platform/vcl/style_service.h"

#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/cursors.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "ui/controls/ss_ui_config.h"
#include "ui/grids/ss_grids.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

// The moves a user makes with the mouse, called directly.
class TMovableGrid : public TssStringGrid {
public:
  using TCustomGrid::MoveColumn;
  using TCustomGrid::MoveRow;
  using TssStringGrid::TssStringGrid;
};

class SsGridTest : public VclTest {
protected:
  TMovableGrid* MakeGrid(TForm* form) {
    auto* grid = new TMovableGrid(form);
    grid->SetParent(form);
    grid->SetBorderStyle(TBorderStyle::bsNone);
    grid->SetScrollBars(TScrollStyle::ssNone);
    grid->SetBounds(0, 0, 330, 130);
    return grid;
  }
  // The grid's client pixel in the form's picture, painted once per test unless Repaint.
  TColor At(TForm* form, TControl* grid, int x, int y) {
    if (!shot || repaint) shot = form->WindowImage();
    repaint = false;
    TPoint o = grid->ClientOrigin();
    return shot->Canvas().Pixel(o.X - form->Left() + x, o.Y - form->Top() + y);
  }
  TBitmap* shot = nullptr;
  bool repaint = true;
};

TEST_F(SsGridTest, ColoursFallThroughCellColumnRowAndStoreOnlyRealDifferences) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  EXPECT_EQ(grid->Options(), 0x801F);
  EXPECT_EQ(grid->GetCellColor(0, 0), grid->FixedColor());
  EXPECT_EQ(grid->GetCellColor(1, 1), grid->Color());
  EXPECT_EQ(grid->GetColColor(0), grid->FixedColor());
  EXPECT_EQ(grid->GetRowColor(2), grid->Color());

  auto& cells = grid->CellInfo();
  auto stored = [&](int c, int r) {
    cells.Col = c;
    cells.Row = r;
    return cells.Color();
  };
  grid->SetCellColor(2, 2, grid->Color());
  EXPECT_EQ(stored(2, 2), kColorNotSet);
  grid->SetCellColor(2, 2, clYellow);
  EXPECT_EQ(stored(2, 2), clYellow);
  grid->SetColColor(3, clRed);
  grid->SetCellColor(3, 2, clRed);
  EXPECT_EQ(stored(3, 2), kColorNotSet);  // the column gives it already
  EXPECT_EQ(grid->GetCellColor(3, 2), clRed);
  EXPECT_EQ(grid->GetCellColor(3, 0), grid->FixedColor());  // the header keeps the fixed colour
  grid->SetFixedColor(clGreen);
  EXPECT_EQ(grid->GetCellColor(3, 0), clGreen);
  EXPECT_EQ(grid->GetCellColor(2, 2), clYellow);

  // Moving a column takes its colour and its cells along; moving a row only its cells.
  grid->SetCells(2, 2, u"c");
  grid->MoveColumn(3, 1);
  EXPECT_EQ(grid->GetColColor(1), clRed);
  EXPECT_EQ(grid->GetCellColor(3, 2), clYellow);
  EXPECT_EQ(grid->Cells(3, 2), u"c");
  grid->SetRowColor(4, clBlue);
  grid->MoveRow(2, 4);
  EXPECT_EQ(grid->GetCellColor(3, 4), clYellow);
  EXPECT_EQ(grid->GetRowColor(4), clBlue);
  EXPECT_EQ(grid->Cells(3, 4), u"c");
  grid->MoveRow(4, 2);
  grid->MoveColumn(1, 3);

  grid->SetColCount(3);  // the removed columns' attributes go with them
  grid->SetColCount(5);
  EXPECT_EQ(grid->GetCellColor(3, 2), grid->Color());
}

TEST_F(SsGridTest, FontsAndLinesEqualToTheInheritedOnesAreNotStored) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  TFont f = grid->Font();
  grid->SetColFont(1, f);
  EXPECT_FALSE(grid->IsSetColFont(1));
  f.SetColor(clRed);
  grid->SetColFont(1, f);
  EXPECT_TRUE(grid->IsSetColFont(1));
  EXPECT_EQ(grid->EffectiveCellFont(1, 3).Color(), clRed);
  grid->SetCellFont(1, 3, f);
  EXPECT_FALSE(grid->IsSetCellFont(1, 3));
  grid->RowFont(2).SetStyle(fsBold);  // a change to the copy is stored for that row
  EXPECT_TRUE(grid->IsSetRowFont(2));
  EXPECT_EQ(grid->EffectiveCellFont(3, 2).Style(), fsBold);
  EXPECT_EQ(grid->EffectiveCellFont(1, 2).Color(), clRed);  // the column's font comes first
  grid->SetColLine(7, TPen{clRed, 3});                      // beyond the columns: ignored
  grid->SetColLine(1, grid->DefLine());
  EXPECT_FALSE(grid->HasOwnLine(true, 1));
  grid->SetColLine(2, TPen{clRed, 3});
  EXPECT_EQ(grid->LineWidthOf(true, 2), 3);
  EXPECT_EQ(grid->LineWidthOf(true, 1), 1);
  // A change to the handed-out line is stored for that column or row at once.
  grid->ColLine(3).SetWidth(4);
  EXPECT_EQ(grid->LineWidthOf(true, 3), 4);
  grid->RowLine(2).SetColor(clBlue);
  EXPECT_EQ(grid->EffectiveRowLine(2).Color, clBlue);
  grid->ColLine(3).Assign(grid->DefLine());  // the canvas pen again: no line of its own
  EXPECT_FALSE(grid->HasOwnLine(true, 3));
  grid->ColLine(7).SetWidth(5);  // beyond the columns: ignored
  EXPECT_FALSE(grid->HasOwnLine(true, 7));
  grid->ColInfo().Col = 9;
  EXPECT_THROW(grid->ColInfo().Alignment(), EListError);
}

TEST_F(SsGridTest, CellLinesReadWithTheirNeighboursAndAChangedSideIsStored) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  grid->SetRowLine(0, TPen{clBlue, 2});
  TssCellLine& line = grid->CellOuterLine(1, 1);
  EXPECT_FALSE(grid->IsSetCellLine(1, 1));
  ASSERT_NE(line.UpperLine(), nullptr);
  EXPECT_EQ(line.UpperLine()->Color, clBlue);  // the row above's own line
  EXPECT_TRUE(SameGridPen(*line.RightLine(), grid->DefLine()));
  TPen red{clRed, 2};
  line.SetRightLine(&red);
  ASSERT_TRUE(grid->IsSetCellLine(1, 1));
  TssCellLine* stored = grid->CellOuterLineOf(1, 1);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->RightLine()->Color, clRed);
  EXPECT_EQ(stored->UpperLine()->Color, clBlue);  // all four sides are stored
  TssCellLine empty(nullptr);
  grid->SetCellOuterLine(1, 1, empty);  // a line without sides changes nothing
  EXPECT_TRUE(grid->IsSetCellLine(1, 1));
}

TEST_F(SsGridTest, OwnLinesMoveTheCellRectangle) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  form->Show();
  TRect plain = grid->BoxRect(2, 2, 2, 2);
  grid->SetColLine(2, TPen{clRed, 3});
  grid->SetRowLine(2, TPen{clBlue, 0});
  TRect r = grid->CellRect(2, 2);
  EXPECT_EQ(r.Right, plain.Right - 2);
  EXPECT_EQ(r.Bottom, plain.Bottom - 1);
}

TEST_F(SsGridTest, ExitVetoKeepsTheCellAndEnterFiresForTheNewCell) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  std::vector<std::pair<int, int>> entered, exited;
  bool allow = true;
  grid->OnEnterCell = [&](TObject*, int c, int r) { entered.emplace_back(c, r); };
  grid->OnExitCell = [&](TObject*, int c, int r, bool& can) {
    exited.emplace_back(c, r);
    can = allow;
  };
  form->Show();
  grid->SetFocus();  // entering by keyboard fires the enter event for the current cell
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0], std::make_pair(1, 1));
  grid->SetCol(2);
  EXPECT_EQ(exited.back(), std::make_pair(1, 1));
  EXPECT_EQ(entered.back(), std::make_pair(2, 1));
  allow = false;
  grid->SetCol(3);
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(entered.size(), 2u);

  // A vetoed exit also keeps the focus: OnExit does not fire, and the focus coming back enters
  // nothing.
  auto* other = new TEdit(form.get());
  other->SetParent(form.get());
  other->SetBounds(0, 200, 80, 24);
  int exits = 0, enters = 0;
  grid->OnExit = [&](TObject*) { ++exits; };
  grid->OnEnter = [&](TObject*) { ++enters; };
  size_t asked = exited.size();
  other->SetFocus();
  EXPECT_EQ(exited.size(), asked + 1) << "leaving asks the current cell";
  EXPECT_TRUE(grid->Focused());
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(enters, 0);
  EXPECT_EQ(entered.size(), 2u);

  // Under goRowSelect a move within the row neither exits nor enters a cell.
  allow = true;
  grid->SetOptions(grid->Options() | goRowSelect);
  size_t exitsBefore = exited.size(), entersBefore = entered.size();
  grid->SetCol(3);
  EXPECT_EQ(exited.size(), exitsBefore);
  EXPECT_EQ(entered.size(), entersBefore);
  grid->SetRow(2);
  EXPECT_EQ(exited.size(), exitsBefore + 1);
  EXPECT_EQ(entered.back(), std::make_pair(grid->FixedCols(), 2));
}

TEST_F(SsGridTest, AClickIntoTheGridEntersTheClickedCellOnceAndTheWheelMovesTheRow) {
  auto form = ShownForm();
  auto* other = new TEdit(form.get());
  other->SetParent(form.get());
  other->SetBounds(0, 200, 80, 24);
  auto* grid = MakeGrid(form.get());
  std::vector<std::pair<int, int>> entered;
  int exits = 0;
  grid->OnEnterCell = [&](TObject*, int c, int r) { entered.emplace_back(c, r); };
  grid->OnExitCell = [&](TObject*, int, int, bool&) { ++exits; };
  form->Show();
  other->SetFocus();
  TRect cell = grid->CellRect(2, 3);
  THeadlessInput::ClickAt(grid, {cell.Left + 5, cell.Top + 5});
  Application().ProcessMessages();
  EXPECT_EQ(entered, (std::vector<std::pair<int, int>>{{2, 3}}));
  EXPECT_EQ(exits, 0);
  ASSERT_TRUE(grid->Focused());
  auto wheel = [&](int delta) {
    return SendMessage(grid->Handle(), WM_MOUSEWHEEL, static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16, 0);
  };
  EXPECT_EQ(wheel(-120), 1);  // no vertical scroll bar: the current row moves
  EXPECT_EQ(grid->Row(), 4);
  EXPECT_EQ(wheel(-120), 1);  // at the last row nothing moves, but the wheel was handled
  EXPECT_EQ(grid->Row(), 4);
  EXPECT_EQ(wheel(120), 1);
  EXPECT_EQ(grid->Row(), 3);
}

TEST_F(SsGridTest, RowViewsWriteCellsRefuseShapeChangesAndCloseTheEditorInABatch) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  grid->SetOptions(grid->Options() | goEditing);
  form->Show();
  grid->SetFocus();
  TssStringGridStrings& row = grid->Rows(1);
  EXPECT_EQ(row.Count(), 5);
  row.Put(0, u"a");
  EXPECT_EQ(row.Add(u"z"), 1);
  EXPECT_EQ(grid->Cells(1, 1), u"z");
  try {
    row.Insert(0, u"x");
    FAIL();
  } catch (const EInvalidGridOperation& e) {
    EXPECT_EQ(e.Message(), u"グリッドの行を追加/削除することはできません");
  }
  for (int i = 2; i < 5; ++i) row.Put(i, u"-");
  EXPECT_EQ(row.Add(u"y"), -1);  // full
  EXPECT_EQ(grid->Cols(2).Get(1), u"-");
  grid->SetEditorMode(true);
  ASSERT_TRUE(grid->EditorMode());
  row.BeginUpdate();
  row.Clear();
  row.EndUpdate();
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(1, 1), u"");
}

TEST_F(SsGridTest, FixedCellsKeepTheirMouseEventsFromTheHandlerButStillSizeColumns) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  grid->SetOptions(grid->Options() | goColSizing);
  grid->DisableFixedCellEvent = dfeMouse;
  int downs = 0;
  grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
  form->Show();
  auto mouse = [&](uint32_t msg, int x, int y) {
    SendMessage(grid->Handle(), msg, 0, MakeLParam(static_cast<int16_t>(x), static_cast<int16_t>(y)));
  };
  mouse(WM_LBUTTONDOWN, 129, 10);  // the sizing zone right of column 1, in the fixed row
  mouse(WM_MOUSEMOVE, 139, 10);
  mouse(WM_LBUTTONUP, 139, 10);
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(grid->ColWidths(1), 74);
  mouse(WM_LBUTTONDOWN, 139, 10);  // dragged far beyond the client area
  mouse(WM_MOUSEMOVE, 900, 10);
  mouse(WM_LBUTTONUP, 900, 10);
  EXPECT_EQ(grid->ColWidths(1), 330 - (64 + 1) - 1);  // the client less the fixed column, one wider, less 1
  mouse(WM_LBUTTONDOWN, 100, 40);                     // an ordinary cell
  mouse(WM_LBUTTONUP, 100, 40);
  EXPECT_EQ(downs, 1);
  grid->DisableFixedCellEvent = 0;
  mouse(WM_LBUTTONDOWN, 10, 10);
  mouse(WM_LBUTTONUP, 10, 10);
  EXPECT_EQ(downs, 2);
}

TEST_F(SsGridTest, ThePointerShowsSplitCursorsOverSizingZonesAndTheDragCursorWhileMoving) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  grid->SetOptions(grid->Options() | goColSizing | goRowSizing | goColMoving);
  form->Show();
  auto over = [&](TPoint p) {
    THeadlessInput::MoveTo(grid, p);
    Application().ProcessMessages();
    return GetCursor();
  };
  struct Case {
    TPoint at;
    HCURSOR cursor;
  } cases[] = {
      {{129, 10}, CursorHandle(crHSplit)},  // right border of column 1, in the fixed row
      {{10, 49}, CursorHandle(crVSplit)},   // lower border of row 1, in the fixed column
      {{100, 40}, IDC_ARROW},               // an ordinary cell
      {{129, 40}, IDC_ARROW},               // a column border below the fixed row sizes nothing
  };
  for (const Case& c : cases) EXPECT_EQ(over(c.at), c.cursor) << c.at.X << "," << c.at.Y;
  grid->SetOptions(grid->Options() & ~goColSizing);
  EXPECT_EQ(over({129, 10}), IDC_ARROW) << "without column sizing";

  // A title pressed and dragged moves its column under the drag cursor; the release gives the
  // point's cursor back.
  over({100, 10});
  auto post = [&](uint32_t msg, int x, int y) {
    PostMessage(grid->Handle(), msg, msg == WM_LBUTTONUP ? 0 : 0x0001,  // the left button held
                MakeLParam(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    Application().ProcessMessages();
  };
  post(WM_LBUTTONDOWN, 100, 10);
  EXPECT_EQ(GetCursor(), CursorHandle(crDrag));
  over({230, 10});
  EXPECT_EQ(GetCursor(), CursorHandle(crDrag));
  post(WM_LBUTTONUP, 230, 10);
  EXPECT_EQ(GetCursor(), IDC_ARROW);
}

TEST_F(SsGridTest, EnterTogglesTheEditorAndOnlyLatinCharactersOpenIt) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  grid->SetOptions(grid->Options() | goEditing);
  form->Show();
  grid->SetFocus();
  SendMessage(grid->Handle(), WM_CHAR, u'あ', 0);
  EXPECT_FALSE(grid->EditorMode());
  THeadlessInput::KeyStroke(VK_RETURN);
  Application().ProcessMessages();
  EXPECT_TRUE(grid->EditorMode());
  THeadlessInput::KeyStroke(VK_RETURN);  // the editor hands Enter to the grid, which closes it
  Application().ProcessMessages();
  EXPECT_FALSE(grid->EditorMode());
  grid->SetOptions(grid->Options() | goAlwaysShowEditor);
  THeadlessInput::KeyStroke(VK_RETURN);  // passed on unchanged: the editor stays
  Application().ProcessMessages();
  EXPECT_TRUE(grid->EditorMode());
}

TEST_F(SsGridTest, EditorIsAStripAtTheBottomOfTheCellInTheFocusColour) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  grid->SetOptions(grid->Options() | goEditing);
  grid->Font().SetHeight(-12);
  grid->SetCells(1, 1, u"x");
  form->Show();
  grid->SetFocus();
  THeadlessInput::TypeText(u"a");
  Application().ProcessMessages();
  TCustomMaskEdit* edit = grid->InplaceEditor();
  ASSERT_NE(edit, nullptr);
  TRect cell = grid->CellRect(1, 1);  // 64 by 24
  ASSERT_EQ(cell.Width(), 64);
  ASSERT_EQ(cell.Height(), 24);
  EXPECT_EQ(edit->BoundsRect(), (TRect{cell.Left + 2, cell.Bottom - 14, cell.Left + 62, cell.Bottom}));
  EXPECT_EQ(edit->Text(), u"a");
  EXPECT_EQ(grid->Cells(1, 1), u"a");
  EXPECT_EQ(edit->Color(), TssUIConfig::GetInstance().ActiveEditBackColor());
  repaint = true;
  // The cell under the editor shows the focus colour too.
  EXPECT_EQ(At(form.get(), grid, cell.Left + 1, cell.Top + 2),
            TColor(ColorToRGB(TssUIConfig::GetInstance().ActiveEditBackColor())));
  edit->SetReadOnly(true);
  EXPECT_EQ(edit->Color(), grid->GetCellColor(1, 1));
  EXPECT_EQ(grid->EditorFillColor(), grid->GetCellColor(1, 1));
  // Under a custom style a read-only editor's cell takes the style's edit colour, unless the
  // editor leaves its client to itself.
  TStyleManager::TEST_InstallTestStyle();
  EXPECT_EQ(grid->EditorFillColor(), TColor(TStyleManager::GetSystemColor(5)));
  edit->SetStyleElements(seFont | seBorder);
  EXPECT_EQ(grid->EditorFillColor(), grid->GetCellColor(1, 1));
  edit->SetStyleElements(seFont | seClient | seBorder);
  edit->SetReadOnly(false);
  EXPECT_EQ(grid->EditorFillColor(), grid->EditorColor());
  TStyleManager::TEST_RemoveTestStyle();
  edit->SetReadOnly(true);

  grid->SetRowHeights(2, 10);  // too low for the font: hidden, but keys still arrive
  grid->SetRow(2);
  grid->SetEditorMode(true);
  EXPECT_FALSE(edit->Visible());
  EXPECT_TRUE(edit->Focused());
}

TEST_F(SsGridTest, PaintPutsOwnLinesAndTextWhereTheyBelong) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  grid->SetColLine(2, TPen{clRed, 3});
  grid->SetCells(4, 1, u"A");
  grid->SetCells(3, 1, u"A\r\nB");
  form->Show();
  TRect c2 = grid->CellRect(2, 2);
  // The red line right of column 2 is three pixels wide and takes them from the cell, in the scrolling
  // area and in the fixed-column band.
  for (int y : {c2.Top + 5, 10})
    for (int dx = 0; dx < 3; ++dx) EXPECT_EQ(At(form.get(), grid, c2.Right + dx, y), clRed) << dx;
  EXPECT_NE(At(form.get(), grid, c2.Right - 1, c2.Top + 5), clRed);
  EXPECT_NE(At(form.get(), grid, c2.Right + 3, c2.Top + 5), clRed);
  EXPECT_EQ(At(form.get(), grid, 129, c2.Top + 5), TColor(ColorToRGB(clSilver)));
  // Single-line text sits at the bottom of its cell, multi-line text starts at the top.
  auto inkRows = [&](int col) {
    TRect r = grid->CellRect(col, 1);
    int first = -1, last = -1;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (At(form.get(), grid, x, y) == clBlack) {
          if (first < 0) first = y - r.Top;
          last = y - r.Top;
        }
    return std::make_pair(first, last);
  };
  auto single = inkRows(4), multi = inkRows(3);
  EXPECT_GT(single.first, 5);
  EXPECT_LT(multi.first, single.first);
  // The first line centred by its own alignment, the second by the column's.
  grid->SetRowHeights(1, 40);
  grid->MultiLine(3, 1, 0).SetAlignment(TAlignment::taCenter);
  EXPECT_FALSE(grid->MultiLine(3, 1, 0).DefaultAlignment());
  EXPECT_TRUE(grid->MultiLine(3, 1, 1).DefaultAlignment());
  repaint = true;
  TRect r = grid->CellRect(3, 1);
  auto inkLeft = [&](int top, int bottom) {
    for (int x = r.Left; x < r.Right; ++x)
      for (int y = r.Top + top; y < r.Top + bottom; ++y)
        if (At(form.get(), grid, x, y) == clBlack) return x - r.Left;
    return -1;
  };
  int lineHeight = grid->Canvas().TextHeight(u"a");
  int firstLeft = inkLeft(3, 3 + lineHeight), secondLeft = inkLeft(3 + lineHeight, 3 + 2 * lineHeight);
  EXPECT_GT(firstLeft, 20);
  EXPECT_GE(secondLeft, 3);
  EXPECT_LT(secondLeft, 8);
  form->WindowImage()->SaveToPng(WZ_BINARY_DIR "/ss_string_grid_lines.png");
  form->WindowImage()->SaveToPng(WZ_BINARY_DIR "/ss_string_grid.png");
}

// Outer lines are drawn on the grid line they border, at that line's width; a border two cells
// share is drawn with the line of the cell to the left or above.
TEST_F(SsGridTest, TheCellsLineListWritesTheCellAtOnce) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  grid->SetMultiItems(1, 1, {u"x", u"y"});
  EXPECT_EQ(grid->Cells(1, 1), u"x\r\ny\r\n");
  grid->SetCells(2, 2, u"a\nb");  // a lone line feed counts as a line break
  TCellLines& lines = grid->MultiItems(2, 2);
  EXPECT_EQ(lines.Lines(), (std::vector<String>{u"a", u"b"}));
  lines.Add(u"c");
  EXPECT_EQ(grid->Cells(2, 2), u"a\r\nb\r\nc\r\n");
  lines.SetStrings(0, u"A");
  lines.Delete(1);
  EXPECT_EQ(grid->Cells(2, 2), u"A\r\nc\r\n");
  EXPECT_THROW(lines.Delete(5), EListError);
  EXPECT_EQ(grid->Cells(2, 2), u"A\r\nc\r\n");
  grid->MultiItems(3, 3).Clear();
  EXPECT_EQ(grid->Cells(3, 3), u"");
  EXPECT_EQ(grid->Cells(2, 2), u"A\r\nc\r\n") << "the list follows the cell last addressed";
}

TEST_F(SsGridTest, FixedCellsLoseTheRaisedEdgesThatTouchALineOfWidthZero) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  form->Show();
  TColor light = TColor(ColorToRGB(clBtnHighlight)), dark = TColor(ColorToRGB(clBtnShadow));
  auto edges = [&] {
    repaint = true;
    TRect title = grid->CellRect(1, 0), corner = grid->CellRect(0, 0), side = grid->CellRect(0, 1);
    return std::vector<bool>{At(form.get(), grid, title.Left, title.Top + 5) == light,        // title's left
                             At(form.get(), grid, corner.Right - 1, corner.Top + 5) == dark,  // corner's right
                             At(form.get(), grid, side.Left + 5, side.Top) == light};         // side's top
  };
  EXPECT_EQ(edges(), (std::vector<bool>{true, true, true}));
  grid->SetColLine(0, TPen{clBlack, 0});
  EXPECT_EQ(edges(), (std::vector<bool>{false, false, true})) << "both sides of the column's line";
  grid->SetColLine(0, grid->DefLine());
  grid->SetRowLine(0, TPen{clBlack, 0});
  EXPECT_EQ(edges(), (std::vector<bool>{true, true, false}));
  grid->SetRowLine(0, grid->DefLine());
  grid->SetCtl3D(false);
  EXPECT_EQ(edges(), (std::vector<bool>{false, false, false})) << "flat without Ctl3D";
}

TEST_F(SsGridTest, OuterLinesTakeTheGridLineAndTheLeftOrUpperCellsLineWins) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  grid->SetOptions(grid->Options() | goEditing);
  auto sides = [&](int col, int row, std::initializer_list<std::pair<TssCellLine::Side, TPen>> set) {
    TssCellLine line(nullptr);
    for (const auto& [side, pen] : set) line.SetLine(side, &pen);
    grid->SetCellOuterLine(col, row, line);
  };
  const TPen red{clRed, 3}, blue{clBlue, 1}, lime{clLime, 1}, yellow{clYellow, 1}, maroon{clMaroon, 1};
  sides(2, 2, {{TssCellLine::RightSide, red}});
  sides(3, 2, {{TssCellLine::LeftSide, blue}});
  sides(3, 3, {{TssCellLine::LeftSide, blue}});
  sides(0, 1, {{TssCellLine::RightSide, lime}});  // a fixed cell
  sides(1, 1, {{TssCellLine::LeftSide, yellow}, {TssCellLine::UpperSide, yellow}, {TssCellLine::BottomSide, maroon}});
  form->Show();
  TRect c22 = grid->CellRect(2, 2), c33 = grid->CellRect(3, 3), c11 = grid->CellRect(1, 1);
  struct Case {
    int x, y;
    TColor color;
  } cases[] = {
      {c22.Right, c22.Top + 5, clRed},         // (2, 2)'s right line, not (3, 2)'s left one
      {c22.Right + 1, c22.Top + 5, clWindow},  // one pixel: the width of the grid line
      {c22.Right - 1, c22.Top + 5, clWindow},
      {c33.Left - 1, c33.Top + 5, clBlue},  // no right line beside it: its own left line
      {c11.Left - 1, c11.Top + 5, clLime},  // the fixed cell's line, never the neighbour's
      {c11.Left + 5, c11.Top - 1, clYellow},
      {c11.Left + 5, c11.Bottom, clMaroon},
      {c11.Left - 1, c11.Bottom, clMaroon},  // the bottom line reaches under the left grid line
  };
  for (const Case& c : cases)
    EXPECT_EQ(At(form.get(), grid, c.x, c.y), TColor(ColorToRGB(c.color))) << c.x << "," << c.y;

  // The cell being edited keeps its right and bottom borders around the editor, nothing else.
  sides(1, 1, {{TssCellLine::RightSide, red}, {TssCellLine::UpperSide, yellow}, {TssCellLine::BottomSide, maroon}});
  grid->SetFocus();
  grid->SetEditorMode(true);
  ASSERT_TRUE(grid->EditorMode());
  repaint = true;
  EXPECT_EQ(At(form.get(), grid, c11.Right, c11.Top + 3), clRed);
  EXPECT_EQ(At(form.get(), grid, c11.Left + 5, c11.Bottom), clMaroon);
  EXPECT_NE(At(form.get(), grid, c11.Left + 5, c11.Top - 1), clYellow);
  grid->SetEditorMode(false);
  repaint = true;
  EXPECT_EQ(At(form.get(), grid, c11.Left + 5, c11.Top - 1), clYellow);
}

// An inner line of width 1 on all four sides: left at L, top at T, right at R - 1, bottom at B - 1;
// without vertical lines the right one moves to R - 2.
TEST_F(SsGridTest, InnerLinesFrameTheCellInside) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  TssCellLine line(nullptr);
  const TPen red{clRed, 1};
  for (auto side : {TssCellLine::UpperSide, TssCellLine::BottomSide, TssCellLine::LeftSide, TssCellLine::RightSide})
    line.SetLine(side, &red);
  grid->SetCellInnerLine(2, 2, line);
  form->Show();
  TRect c = grid->CellRect(2, 2);
  for (auto [x, y] :
       {std::pair{c.Left, c.Top + 5}, {c.Left + 5, c.Top}, {c.Right - 1, c.Top + 5}, {c.Left + 5, c.Bottom - 1}})
    EXPECT_EQ(At(form.get(), grid, x, y), clRed) << x << "," << y;
  EXPECT_NE(At(form.get(), grid, c.Left + 5, c.Top + 5), clRed);
  grid->SetOptions(grid->Options() & ~goVertLine);
  repaint = true;
  c = grid->CellRect(2, 2);
  EXPECT_EQ(At(form.get(), grid, c.Right - 2, c.Top + 5), clRed);
  EXPECT_NE(At(form.get(), grid, c.Right - 1, c.Top + 5), clRed);
}

// The cell's fill gives way to its row's own line and its outer lines: a line thinner than the
// grid line leaves the difference unfilled, a cell with an outer line but none along the bottom
// fills over the grid line.
TEST_F(SsGridTest, CellFillsGiveWayToOwnAndOuterLines) {
  auto form = ShownForm();
  auto* grid = MakeGrid(form.get());
  grid->SetGridLineWidth(3);
  grid->SetCellColor(2, 2, clRed);
  grid->SetCellColor(3, 2, clRed);
  grid->SetRowLine(2, TPen{clBlue, 1});
  grid->SetCellColor(2, 1, clLime);
  TssCellLine line(nullptr);
  const TPen upper{clNavy, 1};
  line.SetUpperLine(&upper);
  grid->SetCellOuterLine(2, 1, line);
  form->Show();
  // The cells' own rectangles, without the corrections for lines.
  TRect c22 = grid->TCustomGrid::CellRect(2, 2), c21 = grid->TCustomGrid::CellRect(2, 1);
  EXPECT_EQ(At(form.get(), grid, c22.Left + 5, c22.Bottom - 3), clRed);
  EXPECT_NE(At(form.get(), grid, c22.Left + 5, c22.Bottom - 1), clRed);   // B - (3 - 1)
  EXPECT_EQ(At(form.get(), grid, c21.Left + 5, c21.Bottom + 1), clLime);  // over the grid line
}

}  // namespace
}  // namespace wz
