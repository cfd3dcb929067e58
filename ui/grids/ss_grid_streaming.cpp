// The grid's column widths, row heights and attributes in form files, beyond its published
// properties. Values read back go through the attribute setters, so normalisation applies again.
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"
#include "ui/grids/ss_grids.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

// The position of a name in this list is the number of the pen style, both ways: psDot at index 2
// is written for style 2 and read back as style 2. Moving a name or inserting one in the middle
// would change the lines in form files already saved.
const std::vector<const char16_t*> kPenStyleNames = {u"psSolid",      u"psDash",  u"psDot",        u"psDashDot",
                                                     u"psDashDotDot", u"psClear", u"psInsideFrame"};

// The attributes are kept for every cell, so a form file may size a grid to this many cells at
// most (more is a blow-up of memory, not a form).
constexpr int64_t kMaxFileCells = 1 << 20;

// The product is taken in 64 bits, so two large int counts cannot overflow before the comparison.
// 1024 x 1024 cells equal the limit and pass; 1024 x 1025 throw.
void CheckFileCells(int64_t cols, int64_t rows) {
  if (cols * rows > kMaxFileCells) throw EPropertyError(u"Invalid property value");
}

// The form file's style bits.
constexpr int kBold = 1, kItalic = 16, kUnderline = 256, kStrikeOut = 4096;

// The lambda runs once while static objects are initialised, and its bool result only gives the
// variable something to hold. The standard classes have to be registered before the grid's own
// entries are added.
const bool kRegistered = [] {
  RegisterStandardClasses();  // the control's rules first
  TPropRegistrar<TssCustomGrid> p;
  p.Bool(
      u"Ctl3D", [](TssCustomGrid* g, bool v) { g->SetCtl3D(v); }, [](const TssCustomGrid* g) { return g->Ctl3D(); });
  p.Default(u"Ctl3D", PropBool(true));
  p.Int(
      u"ColCount",
      [](TssCustomGrid* g, int v) {
        // Checked before the setter, because SetColCount resizes the cell store at once. The other
        // dimension counts as it stands at this moment: with 5 rows, 209715 columns pass (1048575
        // cells) and 209716 are refused.
        CheckFileCells(v, g->RowCount());
        g->SetColCount(v);
      },
      [](const TssCustomGrid* g) { return g->ColCount(); });
  p.Int(
      u"RowCount",
      [](TssCustomGrid* g, int v) {
        // The same check from the other side, so whichever of the two counts comes second is
        // measured against the first one already applied.
        CheckFileCells(g->ColCount(), v);
        g->SetRowCount(v);
      },
      [](const TssCustomGrid* g) { return g->RowCount(); });
  p.Int(
      u"FixedCols", [](TssCustomGrid* g, int v) { g->SetFixedCols(v); },
      [](const TssCustomGrid* g) { return g->FixedCols(); });
  p.Int(
      u"FixedRows", [](TssCustomGrid* g, int v) { g->SetFixedRows(v); },
      [](const TssCustomGrid* g) { return g->FixedRows(); });
  p.Int(
      u"DefaultColWidth", [](TssCustomGrid* g, int v) { g->SetDefaultColWidth(v); },
      [](const TssCustomGrid* g) { return g->DefaultColWidth(); });
  p.Int(
      u"DefaultRowHeight", [](TssCustomGrid* g, int v) { g->SetDefaultRowHeight(v); },
      [](const TssCustomGrid* g) { return g->DefaultRowHeight(); });
  p.Color(
      u"FixedColor", [](TssCustomGrid* g, TColor v) { g->SetFixedColor(v); },
      [](const TssCustomGrid* g) { return g->FixedColor(); });
  p.Bool(
      u"DefaultDrawing", [](TssCustomGrid* g, bool v) { g->SetDefaultDrawing(v); },
      [](const TssCustomGrid* g) { return g->DefaultDrawing(); });
  p.Int(
      u"GridLineWidth", [](TssCustomGrid* g, int v) { g->SetGridLineWidth(v); },
      [](const TssCustomGrid* g) { return g->GridLineWidth(); });
  // The set reaches the setter as one int that is cast to TGridOptions, so the order of these
  // names decides which option a name switches. They have to stay in the order of the option bits.
  const std::vector<const char16_t*> options = {
      u"goFixedVertLine",     u"goFixedHorzLine", u"goVertLine",  u"goHorzLine",         u"goRangeSelect",
      u"goDrawFocusSelected", u"goRowSizing",     u"goColSizing", u"goRowMoving",        u"goColMoving",
      u"goEditing",           u"goTabs",          u"goRowSelect", u"goAlwaysShowEditor", u"goThumbTracking"};
  p.Set(
      u"Options", options, [](TssCustomGrid* g, int v) { g->SetOptions(static_cast<TGridOptions>(v)); },
      [](const TssCustomGrid* g) { return static_cast<int>(g->Options()); });
  p.Enum(
      u"ScrollBars", {u"ssNone", u"ssHorizontal", u"ssVertical", u"ssBoth"},
      [](TssCustomGrid* g, int v) { g->SetScrollBars(static_cast<TScrollStyle>(v)); },
      [](const TssCustomGrid* g) { return static_cast<int>(g->ScrollBars()); });
  p.Enum(
      u"BorderStyle", {u"bsNone", u"bsSingle"},
      [](TssCustomGrid* g, int v) { g->SetBorderStyle(static_cast<TBorderStyle>(v)); },
      [](const TssCustomGrid* g) { return static_cast<int>(g->BorderStyle()); });
  p.Defaults({{u"FixedColor", TPropValue::OfIdent(u"clBtnFace")},
              {u"DefaultDrawing", PropBool(true)},
              {u"GridLineWidth", TPropValue::OfInt(1)},
              {u"Options", TPropValue::OfSet({u"goFixedVertLine", u"goFixedHorzLine", u"goVertLine", u"goHorzLine",
                                              u"goRangeSelect"})},
              {u"ScrollBars", TPropValue::OfIdent(u"ssBoth")},
              {u"BorderStyle", TPropValue::OfIdent(u"bsSingle")}});
  p.Defaults({{u"ColCount", TPropValue::OfInt(5)},
              {u"RowCount", TPropValue::OfInt(5)},
              {u"FixedCols", TPropValue::OfInt(1)},
              {u"FixedRows", TPropValue::OfInt(1)},
              {u"DefaultColWidth", TPropValue::OfInt(64)},
              {u"DefaultRowHeight", TPropValue::OfInt(24)},
              {u"Color", TPropValue::OfIdent(u"clWindow")},
              {u"TabStop", PropBool(true)}});
  TPropRegistrar<TssStringGrid> s;
  s.Bool(
      u"DoubleBufferAllDraw", [](TssStringGrid* g, bool v) { g->SetDoubleBufferAllDraw(v); },
      [](const TssStringGrid* g) { return g->DoubleBufferAllDraw(); });
  s.Default(u"DoubleBufferAllDraw", PropBool(false));
  RegisterClass(TssStringGrid::StaticClass(), [](TComponent* o) { return new TssStringGrid(o); });
  return true;
}();

// Appends six values in the order ReadFont takes them: charset, colour, height, name, pitch,
// style. The style is recoded into the file's own bits, so bold and underlined is 1 + 256 = 257
// whatever values fsBold and fsUnderline have in memory.
void AddFont(std::vector<TPropValue>& Out, const TFont& F) {
  int style = (F.Style() & fsBold ? kBold : 0) | (F.Style() & fsItalic ? kItalic : 0) |
              (F.Style() & fsUnderline ? kUnderline : 0) | (F.Style() & fsStrikeOut ? kStrikeOut : 0);
  for (TPropValue v :
       {TPropValue::OfInt(F.Charset()), TPropValue::OfInt(F.Color()), TPropValue::OfInt(F.Height()),
        TPropValue::OfText(F.Name()), TPropValue::OfInt(static_cast<int>(F.Pitch())), TPropValue::OfInt(style)})
    Out.push_back(std::move(v));
}

// Each call on the reader moves it on by one value, so these reads must keep the order of AddFont.
// Starting from a copy of Base keeps whatever the six values do not carry.
TFont ReadFont(TPropListReader& In, const TFont& Base) {
  TFont f = Base;
  f.SetCharset(static_cast<uint8_t>(In.Integer()));
  f.SetColor(static_cast<TColor>(In.Integer()));
  f.SetHeight(static_cast<int>(In.Integer()));
  f.SetName(In.Text());
  int pitch = static_cast<int>(In.Integer());
  // Pitch 0 and numbers the enum does not know leave the pitch of Base in place instead of casting
  // an arbitrary number.
  if (pitch == 1 || pitch == 2) f.SetPitch(static_cast<TFontPitch>(pitch));
  int style = static_cast<int>(In.Integer());
  f.SetStyle((style & kBold ? fsBold : 0) | (style & kItalic ? fsItalic : 0) | (style & kUnderline ? fsUnderline : 0) |
             (style & kStrikeOut ? fsStrikeOut : 0));
  return f;
}

// There are two layouts: column and row lines are stored as style, colour, width, cell lines as
// colour, style, width. StyleFirst has to fit the list being read, or a name would be read where a
// number stands.
TPen ReadPen(TPropListReader& In, bool StyleFirst) {
  TPen pen;
  if (StyleFirst) pen.Style = static_cast<TPenStyle>(EnumValue(kPenStyleNames, In.Text()));
  pen.Color = static_cast<TColor>(In.Integer());
  if (!StyleFirst) pen.Style = static_cast<TPenStyle>(EnumValue(kPenStyleNames, In.Text()));
  pen.Width = static_cast<int>(In.Integer());
  return pen;
}

int ToInt(int64_t v) { return static_cast<int>(v); }

}  // namespace

void TssCustomGrid::DefineProperties(TPropertyWriter& Writer) const {
  (void)kRegistered;
  TCustomGrid::DefineProperties(Writer);
  // Without FSaveCellExtents only the base grid's entries are written. ReadProperty tests the same
  // flag, so both directions agree on who handles these names.
  if (!FSaveCellExtents) return;
  // Reading the stores moves their cursors; the grid's state stays as it is.
  auto& self = const_cast<TssCustomGrid&>(*this);
  // An empty list writes no entry at all. A filled one is moved into the value, which leaves the
  // shared vector v free to collect the next attribute.
  auto write = [&Writer](const char16_t* Name, std::vector<TPropValue>& Items) {
    if (!Items.empty()) Writer.Write(Name, TPropValue::OfList(std::move(Items)));
  };
  std::vector<TPropValue> v;
  // The widths are stored by position, one for each column from 0 on and without an index, so a
  // gap cannot be expressed and hidden columns need their 0 as well.
  if (ColWidthsArray().Present()) {
    for (int i = 0; i < ColCount(); ++i) v.push_back(TPropValue::OfInt(ColWidths(i)));
    write(u"ColWidths", v);
  }
  if (RowHeightsArray().Present()) {
    for (int i = 0; i < RowCount(); ++i) v.push_back(TPropValue::OfInt(RowHeights(i)));
    write(u"RowHeights", v);
  }
  TssGridColInfo& cols = self.FssGridColInfo;
  TssGridRowInfo& rows = self.FssGridRowInfo;
  TssGridCellInfo& cells = *self.FssGridCellInfo;
  // The stores answer for the column, row or cell under their cursor and take no index themselves.
  // These helpers therefore set the cursor before each call of Do.
  auto eachCol = [&](auto&& Do) {
    for (int c = 0; c < cols.Count(); ++c) {
      cols.Col = c;
      Do(c);
    }
  };
  auto eachRow = [&](auto&& Do) {
    for (int r = 0; r < rows.Count(); ++r) {
      rows.Row = r;
      Do(r);
    }
  };
  // Every cell is visited once, rows running fastest. All records a visit adds stay next to each
  // other, which ReadProperty needs to put the sides of one cell line together.
  auto eachCell = [&](auto&& Do) {
    for (int c = 0; c < cells.ColCount(); ++c)
      for (int r = 0; r < cells.RowCount(); ++r) {
        cells.Col = c;
        cells.Row = r;
        Do(c, r);
      }
  };
  auto ints = [&v](std::initializer_list<int64_t> Values) {
    for (int64_t i : Values) v.push_back(TPropValue::OfInt(i));
  };
  // Only colours actually set are written, as pairs of index and colour.
  eachCol([&](int c) {
    if (cols.Color() != kColorNotSet) ints({c, cols.Color()});
  });
  write(u"ColColor", v);
  eachRow([&](int r) {
    if (rows.Color() != kColorNotSet) ints({r, rows.Color()});
  });
  write(u"RowColor", v);
  // Cells come after columns and rows because SetCellColor drops a colour equal to the inherited
  // one. Take a red column 2 with a body cell in the grid's own colour: read before the column,
  // the cell's colour would count as inherited and be dropped, and the cell would turn red later.
  eachCell([&](int c, int r) {
    if (cells.Color() != kColorNotSet) ints({c, r, cells.Color()});
  });
  write(u"CellColor", v);
  // A column or row font takes seven values, the index and the six of AddFont; a cell font takes
  // eight, as it has two indexes.
  eachCol([&](int c) {
    if (const TFont* f = cols.Font()) {
      ints({c});
      AddFont(v, *f);
    }
  });
  write(u"ColFont", v);
  eachRow([&](int r) {
    if (const TFont* f = rows.Font()) {
      ints({r});
      AddFont(v, *f);
    }
  });
  write(u"RowFont", v);
  eachCell([&](int c, int r) {
    if (const TFont* f = cells.Font()) {
      ints({c, r});
      AddFont(v, *f);
    }
  });
  write(u"CellFont", v);
  // The record is index, style name, colour, width, the layout ReadPen expects with StyleFirst
  // true.
  auto line = [&](int Index, const TPen& Pen) {
    ints({Index});
    v.push_back(TPropValue::OfText(EnumName(kPenStyleNames, static_cast<int>(Pen.Style))));
    ints({Pen.Color, Pen.Width});
  };
  eachCol([&](int c) {
    if (const TPen* p = cols.Line()) line(c, *p);
  });
  write(u"ColLine", v);
  eachRow([&](int r) {
    if (const TPen* p = rows.Line()) line(r, *p);
  });
  write(u"RowLine", v);
  // Each side that has a pen gives one record of six values: column, row, side, colour, style
  // name, width. A cell with only an upper and a right pen gives two records, twelve values.
  auto sides = [&](int c, int r, const TssCellLine* Line) {
    if (!Line) return;
    for (int s = TssCellLine::UpperSide; s <= TssCellLine::RightSide; ++s)
      if (const TPen* p = Line->Line(static_cast<TssCellLine::Side>(s))) {
        ints({c, r, s, p->Color});
        v.push_back(TPropValue::OfText(EnumName(kPenStyleNames, static_cast<int>(p->Style))));
        ints({p->Width});
      }
  };
  eachCell([&](int c, int r) { sides(c, r, cells.CellOuterLine()); });
  write(u"CellOuterLine", v);
  eachCell([&](int c, int r) { sides(c, r, cells.CellInnerLine()); });
  write(u"CellInnerLine", v);
}

bool TssCustomGrid::ReadProperty(const String& Name, const TPropValue& Value) {
  if (!FSaveCellExtents) return TCustomGrid::ReadProperty(Name, Value);
  TPropListReader in(Value);
  auto is = [&Name](const char16_t* n) { return SameIdent(Name, n); };
  if (is(u"ColWidths")) {
    // Stops at the shorter of grid and list. The column count must be set before this list
    // arrives, or the surplus widths are lost.
    for (int i = 0; i < ColCount() && !in.AtEnd(); ++i) SetColWidths(i, ToInt(in.Integer()));
  } else if (is(u"RowHeights")) {
    for (int i = 0; i < RowCount() && !in.AtEnd(); ++i) SetRowHeights(i, ToInt(in.Integer()));
  } else if (is(u"ColColor") || is(u"RowColor")) {
    while (!in.AtEnd()) {
      // Index and value are read in separate statements. Inside one argument list the order of two
      // reads would be up to the compiler.
      int index = ToInt(in.Integer());
      auto color = static_cast<TColor>(in.Integer());
      is(u"ColColor") ? SetColColor(index, color) : SetRowColor(index, color);
    }
  } else if (is(u"CellColor")) {
    while (!in.AtEnd()) {
      int c = ToInt(in.Integer()), r = ToInt(in.Integer());
      SetCellColor(c, r, static_cast<TColor>(in.Integer()));
    }
  } else if (is(u"ColFont") || is(u"RowFont")) {
    while (!in.AtEnd()) {
      int index = ToInt(in.Integer());
      // The grid's font is the base of the record and also what SetColFont and SetRowFont compare
      // with, so it has to be in place before these lists are read.
      TFont f = ReadFont(in, Font());
      is(u"ColFont") ? SetColFont(index, f) : SetRowFont(index, f);
    }
  } else if (is(u"CellFont")) {
    while (!in.AtEnd()) {
      int c = ToInt(in.Integer()), r = ToInt(in.Integer());
      SetCellFont(c, r, ReadFont(in, Font()));
    }
  } else if (is(u"ColLine") || is(u"RowLine")) {
    while (!in.AtEnd()) {
      int index = ToInt(in.Integer());
      TPen pen = ReadPen(in, true);
      is(u"ColLine") ? SetColLine(index, pen) : SetRowLine(index, pen);
    }
  } else if (is(u"CellOuterLine") || is(u"CellInnerLine")) {
    // Consecutive records of one cell make one line, stored when the next cell begins.
    bool outer = is(u"CellOuterLine");
    auto store = [this, outer](int c, int r, const TssCellLine& Line) {
      outer ? SetCellOuterLine(c, r, Line) : SetCellInnerLine(c, r, Line);
    };
    std::unique_ptr<TssCellLine> line;
    int lineCol = 0, lineRow = 0;
    while (!in.AtEnd()) {
      int c = ToInt(in.Integer()), r = ToInt(in.Integer()), side = ToInt(in.Integer());
      TPen pen = ReadPen(in, false);
      // For the records (1,1,upper), (1,1,left), (2,1,upper) the first two fill one line; the
      // third stores it for cell (1,1) and starts a new one. A cell that returns later in the list
      // starts afresh with only the sides named there.
      if (line && (c != lineCol || r != lineRow)) {
        store(lineCol, lineRow, *line);
        line.reset();
      }
      if (!line) {
        line = std::make_unique<TssCellLine>(this);
        lineCol = c;
        lineRow = r;
      }
      // The number is checked before it is cast to a side. On a throw the cells finished earlier
      // are already stored, while the line in progress is discarded.
      if (side < TssCellLine::UpperSide || side > TssCellLine::RightSide) throw EReadError(u"Invalid property value");
      line->SetLine(static_cast<TssCellLine::Side>(side), &pen);
    }
    // The last cell has no successor to trigger its storing; an empty list leaves line null and
    // stores nothing.
    if (line) store(lineCol, lineRow, *line);
  } else {
    return TCustomGrid::ReadProperty(Name, Value);
  }
  return true;
}

}  // namespace wz
