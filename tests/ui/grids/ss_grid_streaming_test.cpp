/*
 * Takes string grids through their stored form in both directions: attributes written to a
 * property writer and read into a second grid, and form file text parsed by the form reader.
 * Colours, fonts and lines travel as flat lists in which each record starts with its column, its
 * row or both. Only what differs from the inherited or default value is expected in the output.
 * The remaining tests cover malformed lists, whose errors must tell their place, and the limit on
 * the number of cells.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/written_properties.h"

#include "platform/vcl/form_reader.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "ui/grids/ss_grids.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

using GridStreamingTest = VclTest;

// The form owns the grid, so no test deletes it. With 4 by 4 cells, index 3 is the last valid
// column and row in the tests that use this helper.
TssStringGrid* NewGrid(TForm* form) {
  auto* grid = new TssStringGrid(form);
  grid->SetParent(form);
  grid->SetColCount(4);
  grid->SetRowCount(4);
  return grid;
}

TPen Pen(TColor color, int width, TPenStyle style = TPenStyle::psSolid) { return TPen{color, width, style}; }

// What a grid writes into its form file and reads back: every attribute again, normalised again.
TEST_F(GridStreamingTest, AttributesAndExtentsSurviveTheFormFileRoundTrip) {
  auto form = ShownForm();
  TssStringGrid& g = *NewGrid(form.get());
  g.SetColWidths(2, 90);
  g.SetColColor(2, clRed);
  g.SetRowColor(3, clYellow);
  g.SetCellColor(1, 2, g.Color());  // what the cell inherits: nothing stored
  g.SetCellColor(3, 1, clLime);
  // Starting from a copy of the grid's font leaves just the attributes set below to differ from
  // it.
  TFont bold = g.Font();
  bold.SetStyle(fsBold | fsUnderline);
  bold.SetName(u"ＭＳ Ｐゴシック");
  bold.SetPitch(TFontPitch::fpVariable);
  g.SetColFont(1, bold);
  TFont big = g.Font();
  big.SetHeight(-20);
  g.SetCellFont(3, 3, big);
  g.SetColLine(1, Pen(clBlue, 3, TPenStyle::psDash));
  g.SetRowLine(2, Pen(clGreen, 2));
  // Built apart from any grid, with two of its four sides set; the other two stay null and must
  // still be null after reading.
  TssCellLine line(nullptr);
  TPen upper = Pen(clRed, 2), right = Pen(clNavy, 1, TPenStyle::psDot);
  line.SetUpperLine(&upper);
  line.SetRightLine(&right);
  g.SetCellOuterLine(1, 1, line);

  TPropertyWriter writer;
  g.DefineProperties(writer);
  std::vector<String> names;
  for (const auto& [name, value] : writer.Values()) names.push_back(name);
  // The order of the names is part of the check. RowHeights and RowFont are absent because nothing
  // here changed them.
  EXPECT_EQ(names, (std::vector<String>{u"ColWidths", u"ColColor", u"RowColor", u"CellColor", u"ColFont", u"CellFont",
                                        u"ColLine", u"RowLine", u"CellOuterLine"}));
  // Bold plus underline is 257; the header cells of the red column and the yellow row keep the
  // fixed colour as their own.
  EXPECT_EQ(writer.Find(u"ColFont")->Members.back(), u"257");
  // The list holds triples of column, row and colour, column by column: (0, 3) and (2, 0) with the
  // fixed colour, then (3, 1) with lime. Cell (1, 2) is missing since it was given the colour it
  // inherits.
  const String fixed = AsciiToString(std::to_string(g.FixedColor()));
  EXPECT_EQ(writer.Find(u"CellColor")->Members, (std::vector<String>{u"0", u"3", fixed, u"2", u"0", fixed, u"3", u"1",
                                                                     AsciiToString(std::to_string(clLime))}));
  // One record per set side, with six values each: column, row, side, colour, style and width. Two
  // sides make 12.
  EXPECT_EQ(writer.Find(u"CellOuterLine")->Members.size(), 2u * 6);

  TssStringGrid& h = *NewGrid(form.get());
  // The values go back in the order they were written, and each name must be recognised by the
  // reading grid.
  for (const auto& [name, value] : writer.Values()) ASSERT_TRUE(h.ReadProperty(name, value)) << ToUtf8(name);
  EXPECT_EQ(h.ColWidths(2), 90);
  EXPECT_EQ(h.ColWidths(1), h.DefaultColWidth());
  // Comparing all 16 cells also covers those that store nothing and must resolve to the same
  // inherited colour in both grids.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_EQ(h.GetCellColor(c, r), g.GetCellColor(c, r)) << c << "," << r;
  EXPECT_TRUE(h.EffectiveColFont(1).SameAs(bold));
  EXPECT_EQ(h.EffectiveCellFont(3, 3).Height(), -20);
  EXPECT_EQ(h.EffectiveColLine(1).Width, 3);
  EXPECT_EQ(h.EffectiveColLine(1).Style, TPenStyle::psDash);
  EXPECT_EQ(h.EffectiveRowLine(2).Color, clGreen);
  TssCellLine* read = h.CellOuterLineOf(1, 1);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->UpperLine()->Color, clRed);
  EXPECT_EQ(read->RightLine()->Style, TPenStyle::psDot);
  EXPECT_EQ(read->LeftLine(), nullptr);

  // Without FSaveCellExtents nothing is written.
  g.FSaveCellExtents = false;
  // A fresh writer is needed, as the first one still holds the values written above.
  TPropertyWriter none;
  g.DefineProperties(none);
  EXPECT_TRUE(none.Values().empty());
}

// Gives the root object in the form texts below a form class of the same name.
class TGridForm : public TForm {
  WZ_CLASS(TGridForm, TForm)
public:
  using TForm::TForm;
};

// The form file's own spelling: lists in parentheses, fonts with default pitch, a line per cell
// gathered from its side records.
TEST_F(GridStreamingTest, AGridReadFromAFormFile) {
  // The RowFont record reads row 2, charset 128, colour 255, height -14, name, pitch 0, style
  // 4097. The style is 4096 for strikeout plus 1 for bold, just as 257 elsewhere is 256 for
  // underline plus 1 for bold.
  const char16_t* text =
      uR"(object fmGrid: TGridForm
  object sgList: TssStringGrid
    ColCount = 3
    RowCount = 3
    DoubleBufferAllDraw = True
    ColWidths = (
      30
      40
      50)
    RowFont = (
      2 128 255 -14 'ＭＳ ゴシック' 0 4097)
    CellOuterLine = (
      1 1 0 255 'psSolid' 2
      1 1 3 65280 'psDash' 1
      2 2 1 0 'psSolid' 1)
  end
end
)";
  TGridForm form(nullptr);
  TFormReader reader(&form);
  reader.Read(text);
  reader.Finish();
  auto* grid = dynamic_cast<TssStringGrid*>(form.FindComponent(u"sgList"));
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->DoubleBufferAllDraw());
  EXPECT_EQ(grid->ColWidths(0), 30);
  EXPECT_EQ(grid->ColWidths(2), 50);
  const TFont& row = grid->EffectiveRowFont(2);
  EXPECT_EQ(row.Style(), fsBold | fsStrikeOut);
  EXPECT_EQ(row.Pitch(), TFontPitch::fpDefault);
  EXPECT_EQ(row.Charset(), SHIFTJIS_CHARSET);
  EXPECT_EQ(row.Height(), -14);
  // Two records name cell (1, 1), for sides 0 and 3, and both end up in one line object. No record
  // gives its bottom side, so that one stays null.
  ASSERT_NE(grid->CellOuterLineOf(1, 1), nullptr);
  EXPECT_EQ(grid->CellOuterLineOf(1, 1)->RightLine()->Style, TPenStyle::psDash);
  EXPECT_EQ(grid->CellOuterLineOf(1, 1)->BottomLine(), nullptr);
  ASSERT_NE(grid->CellOuterLineOf(2, 2), nullptr);
  // Side 1 is the bottom line, and colour 0 is black.
  EXPECT_EQ(grid->CellOuterLineOf(2, 2)->BottomLine()->Color, clBlack);
}

TEST_F(GridStreamingTest, BadListsInAFormFileAreReadErrorsWithTheirPlace) {
  // The cases are an unknown pen style, a column index without its colour, text where a number
  // belongs, and a nested list.
  struct Case {
    const char16_t* property;
    const char16_t* message;
    bool named = true;  // the grid and property are named (not for errors of the file's syntax)
  } cases[] = {
      {u"ColLine = (1 'psWavy' 255 1)", u"Invalid property value psWavy"},
      {u"ColColor = (1)", u"Invalid property value"},
      {u"RowHeights = ('x')", u"Invalid property value"},
      {u"ColWidths = (1 (2))", u"a list inside a list", false},
  };
  for (const Case& c : cases) {
    TGridForm form(nullptr);
    TFormReader reader(&form);
    String text =
        String(u"object fmGrid: TGridForm\n  object sgList: TssStringGrid\n    ") + c.property + u"\n  end\nend\n";
    try {
      reader.Read(text);
      // Records the missing error and lets the loop go on, where FAIL would leave the test at the
      // first bad case.
      ADD_FAILURE() << ToUtf8(c.property);
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message().find(u"line 3"), String::npos) << ToUtf8(e.Message());
      if (c.named) {
        EXPECT_NE(e.Message().find(u"sgList"), String::npos) << ToUtf8(e.Message());
      }
      EXPECT_NE(e.Message().find(c.message), String::npos) << ToUtf8(e.Message());
    }
  }
}

TEST_F(GridStreamingTest, TheGridsExtentsAndSwitchesAreWrittenOnlyWhenChanged) {
  // A null change means a grid left as constructed. The two lists name properties that must and
  // must not appear in the output.
  struct Case {
    const char* what;
    std::function<void(TssStringGrid*)> change;
    std::vector<std::string> written, notWritten;
  };
  const Case cases[] = {
      {"as made",
       nullptr,
       {},
       {"ColCount", "RowCount", "FixedCols", "FixedRows", "DefaultColWidth", "DefaultRowHeight", "Color", "TabStop",
        "DoubleBufferAllDraw", "ColWidths", "FixedColor", "DefaultDrawing", "GridLineWidth", "Options", "ScrollBars",
        "BorderStyle"}},
      {"changed",
       [](TssStringGrid* g) {
         // Each value has to differ from the grid's default, or the property would rightly stay
         // unwritten. TabStop is not touched and so must still be absent.
         g->SetColCount(7);
         g->SetRowCount(3);
         g->SetFixedCols(0);
         g->SetFixedRows(2);
         g->SetDefaultColWidth(40);
         g->SetDefaultRowHeight(18);
         g->SetColor(clYellow);
         g->SetDoubleBufferAllDraw(true);
         g->SetFixedColor(clSilver);
         g->SetGridLineWidth(2);
         // Adds one flag to the present options, so the set differs from the default by goEditing
         // alone.
         g->SetOptions(g->Options() | goEditing);
         g->SetScrollBars(TScrollStyle::ssVertical);
       },
       {"ColCount", "RowCount", "FixedCols", "FixedRows", "DefaultColWidth", "DefaultRowHeight", "Color",
        "DoubleBufferAllDraw", "FixedColor", "GridLineWidth", "Options", "ScrollBars"},
       {"TabStop"}},
  };
  for (const Case& c : cases) {
    TForm form(nullptr);
    form.SetName(u"fmGrid");
    auto* g = new TssStringGrid(&form);
    g->SetName(u"grdList");
    g->SetParent(&form);
    // Calling an empty std::function would throw, so the untouched case has to skip this.
    if (c.change) c.change(g);
    test::ExpectWrittenProperties(g, c.written, c.notWritten, c.what);
  }
}

// A form file sizes a grid to a million cells at most, in either order of its counts: every cell
// keeps attributes, so a larger one is a read error rather than gigabytes of memory.
TEST_F(GridStreamingTest, AFormFileCannotSizeAGridBeyondAMillionCells) {
  // 2 * 600000 is 1200000 cells, over the limit. Both orders are tried because the counts arrive
  // one at a time, and neither may slip through by coming first.
  const char* texts[] = {
      "object f: TForm\n  object g: TssStringGrid\n    ColCount = 2\n    RowCount = 600000\n  end\nend\n",
      "object f: TForm\n  object g: TssStringGrid\n    RowCount = 600000\n    ColCount = 2\n  end\nend\n",
  };
  for (const char* text : texts) {
    TForm form(nullptr);
    try {
      TFormReader reader(&form);
      reader.Read(FromUtf8(text));
      ADD_FAILURE() << text;
    } catch (const EReadError& e) {
      // The size is refused with the same message as any other bad value, not with a memory error.
      EXPECT_NE(e.Message().find(u"Invalid property value"), String::npos) << ToUtf8(e.Message());
    }
  }
  TForm form(nullptr);
  TFormReader reader(&form);
  // 2 * 500000 is exactly a million cells, which is still accepted: the limit itself is allowed.
  reader.Read(u"object f: TForm\n  object g: TssStringGrid\n    ColCount = 2\n    RowCount = 500000\n  end\nend\n");
  EXPECT_EQ(dynamic_cast<TssStringGrid*>(form.FindComponent(u"g"))->RowCount(), 500000);
}

}  // namespace
}  // namespace wz
