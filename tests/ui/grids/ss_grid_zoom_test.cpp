#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "tests/ui/forms/forms_fixture.h"
#include "ui/controls/ss_label.h"
#include "ui/controls/ss_panel.h"
#include "ui/forms/form_resize.h"
#include "ui/forms/main_form_base.h"
#include "ui/forms/scale_ctrl.h"
#include "ui/grids/ss_grids.h"
#include "wzeinfo/errors.h"

namespace wz::test {
namespace {

// A frame as the zoom engine knows one: a window whose class descends from "TFrame".
class TFrame : public TWinControl {
  WZ_CLASS(TFrame, TWinControl)
public:
  using TWinControl::TWinControl;
};

TssStringGrid* PlaceGrid(TComponent* owner, TWinControl* parent, TRect bounds) {
  auto* grid = new TssStringGrid(owner);
  grid->SetParent(parent);
  grid->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  grid->SetColCount(3);
  grid->SetRowCount(6);
  grid->SetColWidths(0, 77);
  grid->SetColWidths(1, 100);
  grid->SetRowHeights(0, 30);
  grid->SetParentFont(false);
  grid->Font().SetHeight(-16);
  return grid;
}

// A dialog designed at 800 pixels with a string grid of columns 77, 100, 64 and a first row of
// 30 pixels, and a second grid of the same shape on a frame.
class TGridDialog : public TssDlgFmBase {
  WZ_CLASS(TGridDialog, TssDlgFmBase)
public:
  explicit TGridDialog(bool gridScaled) : TssDlgFmBase(nullptr) {
    SetBounds(10, 20, 800, 600);
    SetAutoGridScaled(gridScaled);
    grid = PlaceGrid(this, this, {20, 20, 420, 220});
    grid->SetCells(1, 1, u"社員番号");
    frame = new TFrame(this);
    frame->SetParent(this);
    frame->SetBounds(20, 300, 400, 200);
    framed = PlaceGrid(frame, frame, {0, 0, 400, 200});
    AfterConstruction();
  }
  TssStringGrid* grid;
  TFrame* frame;
  TssStringGrid* framed;
};

struct Extents {
  int col0, col1, col2, row0, row1;
  friend bool operator==(const Extents&, const Extents&) = default;
};
Extents ExtentsOf(const TssStringGrid& g) {
  return {g.ColWidths(0), g.ColWidths(1), g.ColWidths(2), g.RowHeights(0), g.RowHeights(1)};
}

using GridZoomTest = FormsTest;

// Every step goes through 800, truncating; 800 gives the design values back exactly. The grid on
// the frame follows its form.
TEST_F(GridZoomTest, GridScaledColumnsAndRowsFollowEachStepAndReturnAtTheDesignWidth) {
  TGridDialog form(true);
  const Extents design{77, 100, 64, 30, 24};
  ASSERT_EQ(ExtentsOf(*form.grid), design);
  struct Case {
    int width;
    Extents grid;
  } cases[] = {
      {1024, {98, 128, 81, 38, 30}},    // 77 * 1024 div 800 = 98.56 -> 98
      {1280, {123, 160, 102, 48, 38}},  // 1024 -> 800 (the design) -> 1280
      {640, {61, 80, 51, 24, 19}},      // 1280 -> 800 -> 640
      {800, design},
  };
  UseProfile([] {
    TOsProfile p = OsProfile::Windows2000();  // newer Windows keep their zoom for 640
    p.ScreenWidth = 1920;
    p.ScreenHeight = 1080;
    return p;
  }());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    form.ChangeSize(c.width);
    EXPECT_EQ(ExtentsOf(*form.grid), c.grid);
    EXPECT_EQ(ExtentsOf(*form.framed), c.grid);
  }
  form.ChangeSize(1024);
  form.ChangeSize(800);
  EXPECT_EQ(ExtentsOf(*form.grid), design);
}

TEST_F(GridZoomTest, WithoutGridScaledTheExtentsAreLeftAlone) {
  TGridDialog form(false);
  form.ChangeSize(1024);
  EXPECT_EQ(ExtentsOf(*form.grid), (Extents{77, 100, 64, 30, 24}));
  // The grid itself still scales with the form.
  EXPECT_EQ(form.grid->Width(), 512);
}

// Above 96 dpi the zoom to 1024 makes the grid's font one point smaller than scaled; own fonts of
// the grid font's size follow it, other own fonts keep their scaled size.
TEST_F(GridZoomTest, OwnFontsOfTheGridFontsSizeFollowTheGridFont) {
  TOsProfile dpi = OsProfile::Get();
  dpi.PixelsPerInch = 120;
  UseProfile(dpi);
  TGridDialog form(true);
  TssStringGrid& g = *form.grid;
  TFont red = g.Font();
  red.SetColor(clRed);
  g.SetColFont(1, red);  // the grid font's size
  TFont big = g.Font();
  big.SetHeight(-24);
  g.SetCellFont(2, 3, big);
  TFont blue = g.Font();
  blue.SetColor(clBlue);
  g.SetRowFont(2, blue);
  g.SetCellFont(0, 4, red);

  form.ChangeSize(1024);
  EXPECT_EQ(g.Font().Height(), -18);  // -16 * 1.28 = -20 (15 pt), one point smaller
  int size = g.Font().Size();
  EXPECT_EQ(size, 14);
  EXPECT_EQ(g.EffectiveColFont(1).Size(), size);  // not 15 as scaled
  EXPECT_EQ(g.EffectiveColFont(1).Color(), clRed);
  EXPECT_EQ(g.EffectiveRowFont(2).Size(), size);
  EXPECT_EQ(g.EffectiveCellFont(0, 4).Size(), size);
  EXPECT_EQ(g.EffectiveCellFont(2, 3).Height(), -31);  // -24 * 1.28, no mark
  EXPECT_EQ(form.framed->Font().Height(), -18);

  form.ChangeSize(800);
  EXPECT_EQ(g.Font().Height(), -16);
  EXPECT_EQ(g.EffectiveColFont(1).Height(), -16);
  EXPECT_EQ(g.EffectiveCellFont(0, 4).Height(), -16);
  EXPECT_EQ(g.EffectiveColFont(1).Color(), clRed);
}

// What the user sees: at 1024 the first vertical grid line stands after the 98-pixel column, and
// the cell text is drawn in the zoomed font.
TEST_F(GridZoomTest, TheZoomedGridIsPaintedWithItsNewExtents) {
  TGridDialog form(true);
  form.grid->SetBorderStyle(TBorderStyle::bsNone);
  form.Show(kStayTop, 0);
  form.ChangeSize(1024);
  TBitmap* image = form.WindowImage();
  image->SaveToPng(WZ_BINARY_DIR "/ss_string_grid_zoomed.png");
  TPoint o = form.grid->ClientOrigin();
  int x0 = o.X - form.Left(), y0 = o.Y - form.Top();
  TRect cell = form.grid->CellRect(1, 1);
  EXPECT_EQ(cell.Left, 98 + 1);
  EXPECT_EQ(cell.Width(), 128);
  EXPECT_EQ(cell.Height(), 30);
  TColor line = image->Canvas().Pixel(x0 + 98, y0 + 60);
  EXPECT_NE(line, image->Canvas().Pixel(x0 + 97, y0 + 60));
  EXPECT_EQ(line, image->Canvas().Pixel(x0 + 98, y0 + 90));
  // The text's ink in the zoomed cell reaches as high as the zoomed font is.
  TColor paper = image->Canvas().Pixel(x0 + cell.Left + 1, y0 + cell.Top + 1);
  int top = cell.Bottom, bottom = cell.Top;
  for (int y = cell.Top; y < cell.Bottom; ++y)
    for (int x = cell.Left; x < cell.Right; ++x)
      if (image->Canvas().Pixel(x0 + x, y0 + y) != paper) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_GE(bottom - top + 1, 15);  // -16 * 1.28: glyphs of about 20 pixels
}

// The scale recorder of the library's dialogs: extents in proportion to the client size, the grid
// fitted to its visible cells, the header labels over their columns.
class TLabelledDialog : public TssDlgFmBase {
  WZ_CLASS(TLabelledDialog, TssDlgFmBase)
public:
  TLabelledDialog() : TssDlgFmBase(nullptr) {
    SetBounds(0, 0, 800, 600);
    panel = new TssPanel(this);
    panel->SetParent(this);
    panel->SetName(u"pnlList");
    panel->SetBounds(0, 0, 700, 500);
    grid = new TssStringGrid(this);
    grid->SetParent(panel);
    grid->SetScrollBars(TScrollStyle::ssNone);
    grid->SetBounds(10, 40, 404, 204);  // client 400 x 200 inside the border
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetFixedCols(0);
    grid->SetColWidths(0, 50);
    grid->SetColWidths(1, 60);
    grid->SetColWidths(2, 70);
    for (int i = 0; i < 3; ++i) {
      labels[i] = new TssLabel(this);
      labels[i]->SetParent(panel);
    }
    other = new TssLabel(this);  // elsewhere: not a header
    other->SetParent(this);
    other->SetBounds(5, 5, 30, 15);
    AfterConstruction();
  }
  TssPanel* panel;
  TssStringGrid* grid;
  TssLabel* labels[3];
  TssLabel* other;
};

TEST_F(GridZoomTest, ScaleRecorderKeepsExtentsInProportionAndHeadersOverTheirColumns) {
  {
    // Reapplied at the recorded size: the headers go over columns 50, 60, 70 of a bordered grid
    // at Left 10, and the grid shrinks to its cells.
    TLabelledDialog form;
    TScaleCtrl recorder;
    recorder.StoreScaleInf(&form);
    recorder.ChgScale();
    EXPECT_EQ(form.labels[0]->Left(), 12);
    EXPECT_EQ(form.labels[1]->Left(), 63);
    EXPECT_EQ(form.labels[2]->Left(), 124);
    EXPECT_EQ(form.labels[2]->Width(), 70);
    EXPECT_EQ(form.other->Left(), 5);
    EXPECT_EQ(form.grid->ClientWidth(), 51 + 61 + 71);
    EXPECT_EQ(form.grid->ClientHeight(), 4 * 25);  // the header row counted with the others
    recorder.StoreScaleInf(&form);
    recorder.ChgScale();
    EXPECT_EQ(form.grid->ClientHeight(), 4 * 25);  // and kept on the next zoom
  }
  TLabelledDialog form;
  TssStringGrid& g = *form.grid;
  ASSERT_EQ(g.ClientWidth(), 400);
  TScaleCtrl recorder;
  recorder.StoreScaleInf(&form);
  g.SetBounds(10, 40, 516, 260);  // the dialog's zoom made the grid larger: client 512 x 256
  recorder.ChgScale();
  EXPECT_EQ(g.DefaultColWidth(), 81);          // 64 * 512 div 400
  EXPECT_EQ(g.DefaultRowHeight(), 30);         // 24 * 256 div 200
  EXPECT_EQ(g.ColWidths(0), 50 * 512 / 400);   // 64
  EXPECT_EQ(g.ColWidths(2), 70 * 512 / 400);   // 89
  EXPECT_EQ(g.RowHeights(0), 24 * 256 / 200);  // 30
  EXPECT_EQ(g.ClientWidth(), 64 + 1 + 76 + 1 + 89 + 1);
  EXPECT_EQ(g.ClientHeight(), 4 * (30 + 1));
  EXPECT_EQ(form.labels[1]->Left(), 12 + 64 + 1);
  EXPECT_EQ(form.labels[1]->Width(), 60 * 512 / 400);
}

TEST_F(GridZoomTest, ScaleRecorderWithMoreRowsThanFitKeepsTheRoomOfTheScrollBar) {
  TLabelledDialog form;
  TssStringGrid& g = *form.grid;
  form.Show(kStayTop, 0);
  g.SetScrollBars(TScrollStyle::ssVertical);
  g.SetRowCount(40);
  TScaleCtrl recorder;
  recorder.StoreScaleInf(&form);
  int allowance = g.Width() - g.ClientWidth();
  ASSERT_GT(allowance, 4);  // border and bar
  recorder.ChgScale();
  EXPECT_EQ(g.ClientWidth(), allowance + 51 + 61 + 71);
}

TEST_F(GridZoomTest, ScaleRecorderBrokenOffBeforeTheSizesLeavesTheGridsAlone) {
  static bool fail = false;
  struct TFailingPart : TScaleCtrlPart {
    void Record(TComponent* c) override {
      if (fail && dynamic_cast<TssLabel*>(c)) throw EInvalidOperation(u"broken label");
    }
    void Apply() override {}
  };
  static bool registered = [] {
    RegisterScaleCtrlPart([] { return std::make_unique<TFailingPart>(); });
    return true;
  }();
  (void)registered;
  TLabelledDialog form;
  TScaleCtrl recorder;
  fail = true;
  recorder.StoreScaleInf(&form);
  fail = false;
  UiDriver::ClearTerminateRequest();
  form.grid->SetBounds(10, 40, 804, 404);
  recorder.ChgScale();
  EXPECT_EQ(form.grid->ColWidths(0), 50);
  EXPECT_EQ(form.grid->ClientWidth(), 800);
}

}  // namespace
}  // namespace wz::test
