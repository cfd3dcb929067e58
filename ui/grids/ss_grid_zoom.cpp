/*
 * Carries the column widths, row heights, own fonts and header labels of grids through a change of
 * form size. For the zoom engine, two parts record design extents, scale or restore them step by
 * step, and for string grids mark fonts before the zoom and resize them after it. For the scale
 * recorder, a third part collects the grids, measures them when recording ends, and computes each
 * later size from those measurements. All three are registered as factories during static
 * initialisation. The font passes move the cursors of the grid's attribute stores, so a cursor set
 * earlier does not survive them.
 */
#include "ui/grids/ss_grid_zoom.h"

#include <algorithm>
#include <memory>

#include "ui/controls/ss_label.h"
#include "ui/forms/form_resize.h"
#include "ui/forms/scale_ctrl.h"
#include "ui/grids/data/ss_db_grid.h"
#include "ui/grids/ss_grids.h"

namespace wz {

std::vector<int> ColWidthsOf(const TCustomGrid& Grid) {
  std::vector<int> v(Grid.ColCount());
  for (int i = 0; i < Grid.ColCount(); ++i) v[i] = Grid.ColWidths(i);
  return v;
}

std::vector<int> RowHeightsOf(const TCustomGrid& Grid) {
  std::vector<int> v(Grid.RowCount());
  for (int i = 0; i < Grid.RowCount(); ++i) v[i] = Grid.RowHeights(i);
  return v;
}

// A list recorded with another column count is applied as far as both reach; columns added since
// then keep their present width.
void SetColWidthsFrom(TCustomGrid& Grid, const std::vector<int>& Widths) {
  int n = std::min(Grid.ColCount(), static_cast<int>(Widths.size()));
  for (int i = 0; i < n; ++i) Grid.SetColWidths(i, Widths[i]);
}

void SetRowHeightsFrom(TCustomGrid& Grid, const std::vector<int>& Heights) {
  int n = std::min(Grid.RowCount(), static_cast<int>(Heights.size()));
  for (int i = 0; i < n; ++i) Grid.SetRowHeights(i, Heights[i]);
}

// The product is formed in 64 bits and the quotient truncated, so steps do not reverse exactly: a
// width of 65 goes from 800 to 1024 as 83 and comes back as 64. Old must not be 0.
void ScaleGridExtents(TCustomGrid& Grid, int New, int Old) {
  for (int i = 0; i < Grid.ColCount(); ++i)
    Grid.SetColWidths(i, static_cast<int>(int64_t{New} * Grid.ColWidths(i) / Old));
  for (int i = 0; i < Grid.RowCount(); ++i)
    Grid.SetRowHeights(i, static_cast<int>(int64_t{New} * Grid.RowHeights(i) / Old));
}

namespace {

// The store's font at its cursor, when it has one of the grid font's size.
bool SameSize(const TFont* Own, const TFont& GridFont) { return Own && Own->Size() == GridFont.Size(); }

// Works for the row, column and cell stores alike, as each offers Font and SetFont at its cursor.
// An entry without an own font stays that way and goes on inheriting.
template <class Store>
void Resize(Store& S, int Size) {
  if (!S.Font()) return;
  TFont f = *S.Font();
  f.SetSize(Size);
  S.SetFont(&f);
}

}  // namespace

// Has to run while the grid font still has its old size, since the comparison means nothing
// afterwards. With a grid font of size 9, an own font of size 9 is marked and one of size 12 is
// not; an entry without an own font is not marked either. Marks from an earlier zoom are replaced.
void MarkGridFonts(TssCustomGrid& Grid, TssGridInfo_& Info) {
  const TFont& font = Grid.Font();
  TssGridRowInfo& rows = Grid.RowInfo();
  Info.bNotRowFontChg.assign(rows.Count(), false);
  for (int r = 0; r < rows.Count(); ++r) {
    rows.Row = r;
    Info.bNotRowFontChg[r] = SameSize(rows.Font(), font);
  }
  TssGridColInfo& cols = Grid.ColInfo();
  Info.bNotColFontChg.assign(cols.Count(), false);
  for (int c = 0; c < cols.Count(); ++c) {
    cols.Col = c;
    Info.bNotColFontChg[c] = SameSize(cols.Font(), font);
  }
  TssGridCellInfo& cells = Grid.CellInfo();
  Info.bNotCellFontChg.assign(cells.ColCount(), std::vector<bool>(cells.RowCount(), false));
  for (int c = 0; c < cells.ColCount(); ++c)
    for (int r = 0; r < cells.RowCount(); ++r) {
      cells.Col = c;
      cells.Row = r;
      Info.bNotCellFontChg[c][r] = SameSize(cells.Font(), font);
    }
}

// Runs once the grid font has its final size. Rows or columns may have come or gone since the
// marking, so every loop stops at the shorter of store and marks.
void ApplyGridFontMarks(TssCustomGrid& Grid, TssGridInfo_& Info) {
  int size = Grid.Font().Size();
  TssGridRowInfo& rows = Grid.RowInfo();
  for (int r = 0; r < std::min(rows.Count(), static_cast<int>(Info.bNotRowFontChg.size())); ++r) {
    rows.Row = r;
    if (Info.bNotRowFontChg[r]) Resize(rows, size);
  }
  TssGridColInfo& cols = Grid.ColInfo();
  for (int c = 0; c < std::min(cols.Count(), static_cast<int>(Info.bNotColFontChg.size())); ++c) {
    cols.Col = c;
    if (Info.bNotColFontChg[c]) Resize(cols, size);
  }
  TssGridCellInfo& cells = Grid.CellInfo();
  for (int c = 0; c < std::min(cells.ColCount(), static_cast<int>(Info.bNotCellFontChg.size())); ++c)
    for (int r = 0; r < std::min(cells.RowCount(), static_cast<int>(Info.bNotCellFontChg[c].size())); ++r) {
      cells.Col = c;
      cells.Row = r;
      if (Info.bNotCellFontChg[c][r]) Resize(cells, size);
    }
  // The fonts went straight into the stores, past the grid's setters that would have asked for a
  // repaint.
  Grid.Invalidate();
}

namespace {

// The zoom engine's part: design extents per string grid, scaled in each step when the form
// zooms its grids, and the font marks around the whole zoom.
class TStringGridZoomPart : public TssZoomPart {
public:
  explicit TStringGridZoomPart(TssCustomResize& Engine) : fEngine(Engine) {}

  // The extents at this moment become the design extents that Scale puts back at 800, so recording
  // must come before the first zoom step.
  bool Record(TComponent* Component) override {
    auto* grid = dynamic_cast<TssStringGrid*>(Component);
    if (!grid) return false;
    TssGridInfo_ info;
    info.widths = ColWidthsOf(*grid);
    info.height = RowHeightsOf(*grid);
    fOrgGridInfo.emplace_back(grid, std::move(info));
    return true;
  }

  // False means the component was not recorded here. A recorded grid gives true even when the form
  // does not zoom its grids and nothing changes. Old comes before New here, but ScaleGridExtents
  // takes New first.
  bool Scale(TComponent* Component, int Old, int New) override {
    TssGridInfo_* info = Find(Component);
    if (!info) return false;
    if (!fEngine.GridScaled()) return true;
    auto* grid = static_cast<TssStringGrid*>(Component);
    // At the design width the recorded values are set instead of being computed, which removes
    // what truncation lost on the way: the column that came back as 64 is 65 again.
    if (New == 800) {
      SetColWidthsFrom(*grid, info->widths);
      SetRowHeightsFrom(*grid, info->height);
    } else {
      ScaleGridExtents(*grid, New, Old);
    }
    return true;
  }

  void BeginZoom(bool) override {
    ForEachGrid([](TssStringGrid* grid, TssGridInfo_& info) { MarkGridFonts(*grid, info); });
  }
  void EndZoom() override {
    ForEachGrid([](TssStringGrid* grid, TssGridInfo_& info) { ApplyGridFontMarks(*grid, info); });
  }

private:
  // The pointer leads into fOrgGridInfo, so it is good only until the next Record, which may move
  // the elements.
  TssGridInfo_* Find(TComponent* Component) {
    for (auto& [grid, info] : fOrgGridInfo)
      if (grid == Component) return &info;
    return nullptr;
  }
  // Over the grids the owner still has (one freed meanwhile is left alone).
  template <class F>
  void ForEachGrid(F&& Do) {
    // Walking the owner's present components means a recorded pointer is only compared here; the
    // grid that Do receives comes from the owner's list.
    TComponent* owner = fEngine.OwnedComponent();
    for (int i = 0; i < owner->ComponentCount(); ++i)
      if (TssGridInfo_* info = Find(owner->Components(i))) Do(static_cast<TssStringGrid*>(owner->Components(i)), *info);
  }

  TssCustomResize& fEngine;
  std::vector<std::pair<TssStringGrid*, TssGridInfo_>> fOrgGridInfo;
};

// The zoom engine's part for data grids: the design column widths, put back at 800 when the form
// zooms its grids (other steps leave the widths to the scaling of the form).
class TDBGridZoomPart : public TssZoomPart {
public:
  explicit TDBGridZoomPart(TssCustomResize& Engine) : fEngine(Engine) {}

  bool Record(TComponent* Component) override {
    auto* grid = dynamic_cast<TssDBGrid*>(Component);
    if (!grid) return false;
    TssDBGridInfo_ info;
    for (int i = 0; i < grid->Columns().Count(); ++i) info.widths.push_back(grid->Columns()[i]->Width());
    fOrgDBGridInfo.emplace_back(grid, std::move(info));
    return true;
  }

  bool Scale(TComponent* Component, int, int New) override {
    auto found = std::find_if(fOrgDBGridInfo.begin(), fOrgDBGridInfo.end(),
                              [Component](const auto& e) { return e.first == Component; });
    if (found == fOrgDBGridInfo.end()) return false;
    // The grid is known, so the answer is true, but only the step to 800 sets widths.
    if (!fEngine.GridScaled() || New != 800) return true;
    TssDBGrid* grid = found->first;
    const std::vector<int>& widths = found->second.widths;
    // Columns may have been added or removed since the recording; those without a recorded width
    // are left as they are.
    for (int i = 0; i < std::min(grid->Columns().Count(), static_cast<int>(widths.size())); ++i)
      grid->Columns()[i]->SetWidth(widths[i]);
    return true;
  }

private:
  TssCustomResize& fEngine;
  std::vector<std::pair<TssDBGrid*, TssDBGridInfo_>> fOrgDBGridInfo;
};

// The scale recorder's part: each string grid's default and actual extents against its client
// size, and the labels that head its columns; each data grid's column widths.
class TGridScalePart : public TScaleCtrlPart {
public:
  void Record(TComponent* Component) override {
    if (auto* data = dynamic_cast<TssDBGrid*>(Component)) {
      lstGd.push_back({data, 1, 0, 0, data->FieldCount(), 0, {}});
      return;
    }
    auto* grid = dynamic_cast<TssStringGrid*>(Component);
    if (!grid) return;
    GridEntry entry{grid, 0, grid->DefaultColWidth(), grid->DefaultRowHeight(), grid->ColCount(), grid->RowCount(), {}};
    // Labels belong to the grid when they have the same owner and a parent of the same name. They
    // are kept in the owner's component order, and PlaceLabels takes the n-th one as the heading
    // of column n.
    if (TComponent* dialog = grid->Owner(); dialog && grid->Parent())
      for (int i = 0; i < dialog->ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TssLabel*>(dialog->Components(i)))
          if (label->Parent() && label->Parent()->Name() == grid->Parent()->Name()) entry.Labels.push_back(label);
    lstGd.push_back(std::move(entry));
  }

  // Adds exactly one size entry per recorded grid. A second call would append another set, and
  // Apply would then refuse the unequal lists.
  void EndRecord() override {
    for (const GridEntry& e : lstGd) {
      SizeEntry size{e.Grid->ClientWidth(), e.Grid->ClientHeight(), {}, {}};
      if (e.Kind == 0) {
        size.Widths = ColWidthsOf(*e.Grid);
        size.Heights = RowHeightsOf(*e.Grid);
      } else {
        TssDBGridColumns& columns = static_cast<TssDBGrid*>(e.Grid)->Columns();
        for (int i = 0; i < std::min(e.ColCount, columns.Count()); ++i) size.Widths.push_back(columns[i]->Width());
      }
      lstCellScl.push_back(std::move(size));
    }
  }

  // Every size is derived from the recorded one, never from the present one, so applying
  // repeatedly adds up no rounding. A column of 100 recorded at a client width of 400 becomes 150
  // at 600.
  void Apply() override {
    if (lstCellScl.size() != lstGd.size()) return;  // the recording broke off before the sizes
    for (size_t i = 0; i < lstGd.size(); ++i) {
      const GridEntry& e = lstGd[i];
      const SizeEntry& s = lstCellScl[i];
      if (e.Kind == 1) {
        TssDBGridColumns& columns = static_cast<TssDBGrid*>(e.Grid)->Columns();
        for (int c = 0; c < std::min(columns.Count(), static_cast<int>(s.Widths.size())); ++c)
          columns[c]->SetWidth(ScaleProportion(s.Widths[c], e.Grid->ClientWidth(), s.ClientWidth));
        continue;
      }
      TssStringGrid& g = *static_cast<TssStringGrid*>(e.Grid);
      // The defaults go first because in the VCL a new default extent replaces the individual
      // ones, which the loops below then set again.
      g.SetDefaultColWidth(ScaleProportion(e.DefaultColWidth, g.ClientWidth(), s.ClientWidth));
      g.SetDefaultRowHeight(ScaleProportion(e.DefaultRowHeight, g.ClientHeight(), s.ClientHeight));
      for (int c = 0; c < std::min(g.ColCount(), static_cast<int>(s.Widths.size())); ++c)
        g.SetColWidths(c, ScaleProportion(s.Widths[c], g.ClientWidth(), s.ClientWidth));
      for (int r = 0; r < std::min(g.RowCount(), static_cast<int>(s.Heights.size())); ++r)
        g.SetRowHeights(r, ScaleProportion(s.Heights[r], g.ClientHeight(), s.ClientHeight));
      // Fitting adds up the new extents and the labels take the new widths, so both have to follow
      // the loops above.
      FitToCells(g);
      PlaceLabels(e);
    }
  }

private:
  struct GridEntry {
    TCustomGrid* Grid;
    int Kind;  // 0: a string grid, 1: a data grid (column count: its field count)
    int DefaultColWidth, DefaultRowHeight, ColCount, RowCount;
    std::vector<TssLabel*> Labels;
  };
  struct SizeEntry {
    int ClientWidth, ClientHeight;
    std::vector<int> Widths, Heights;
  };

  // The client area just holds the visible cells, one pixel of line each; a grid whose rows do
  // not all fit keeps the room of its frame and bar. Fixed rows and columns count with the
  // visible ones, so that a grid with a header row keeps all its rows through every reapply.
  static void FitToCells(TssStringGrid& g) {
    int rows = g.FixedRows() + g.VisibleRowCount();
    // Example: with 1 fixed and 4 visible rows of 5 everything fits and the allowance is 0. With
    // 10 rows, a grid 300 wide with a client width of 280 gets 20 extra. It is measured before the
    // height changes below.
    int allowance = rows != g.RowCount() ? g.Width() - g.ClientWidth() : 0;
    int height = 0;
    for (int r = 0; r < std::min(rows, g.RowCount()); ++r) height += g.RowHeights(r) + 1;
    g.SetClientHeight(height);
    // Counted after the new height is set, so the visible columns are those of the grid as it now
    // stands.
    int cols = std::min(g.FixedCols() + g.VisibleColCount(), g.ColCount());
    int width = allowance;
    for (int c = 0; c < cols; ++c) width += g.ColWidths(c) + 1;
    g.SetClientWidth(width);
  }

  static void PlaceLabels(const GridEntry& e) {
    TCustomGrid& g = *e.Grid;
    // With Left 10, a border, columns of 64 and a grid line of 1, the labels start at 12, 77 and
    // 142. Labels beyond the last column are not moved.
    int x = g.Left() + (g.BorderStyle() != TBorderStyle::bsNone ? 2 : 0);
    for (size_t c = 0; c < e.Labels.size() && static_cast<int>(c) < g.ColCount(); ++c) {
      TssLabel* label = e.Labels[c];
      label->SetLeft(x);
      label->SetWidth(g.ColWidths(static_cast<int>(c)));
      x = label->Left() + label->Width() + g.GridLineWidth();
    }
  }

  std::vector<GridEntry> lstGd;
  std::vector<SizeEntry> lstCellScl;
};

const bool kRegistered = [] {
  // Each engine gets a part of its own, so recorded grids are not shared between forms.
  RegisterZoomPart([](TssCustomResize& engine) { return std::make_unique<TStringGridZoomPart>(engine); });
  RegisterZoomPart([](TssCustomResize& engine) { return std::make_unique<TDBGridZoomPart>(engine); });
  RegisterScaleCtrlPart([] { return std::make_unique<TGridScalePart>(); });
  return true;
}();

}  // namespace

// A call from another unit ties this one into the program. Linked from a static library without
// such a reference, it could be left out and its registrations would not run.
bool StringGridZoomRegistered() { return kRegistered; }

}  // namespace wz
