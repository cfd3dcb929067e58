// The record-number grid's line pens and its painting.
#include <algorithm>
#include <optional>

#include "platform/data/data_source.h"
#include "platform/rtl/scoped_value.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/gdi.h"
#include "ui/grids/data/ss_db_grid.h"
#include "ui/grids/ss_grid_attributes.h"

namespace wz {

namespace {

// A line keeps its own pen only where it differs from the grid's.
void StoreLinePen(std::optional<TPen>& Line, const TPen& Value, const TPen& GridPen) {
  if (SameGridPen(Value, GridPen))
    Line.reset();
  else
    Line = Value;
}

}  // namespace

// The pen is kept even while no dataset is active or dgColLines is off; only the width change
// waits on those two. An index past the last column, or a grid with FSmoothScroll off, leaves
// everything as it was.
void TssDBGrid::SetColLine(int index, const TPen& Value) {
  if (index >= ColCount() || !FSmoothScroll) return;
  TssDBGridColInfo::Rec* rec = FssGridColInfo.At(index);
  if (!rec) return;
  StoreLinePen(rec->Line, Value, Canvas().Pen);
  TDataSet* ds = DataLink().DataSet();
  // The new width starts from the column's DefaultWidths, not its present width, so setting pens
  // again and again doesn't add up. With a default of 64, a pen of 3 gives 66 and a later pen of 1
  // gives 64 again.
  if ((Options() & dgColLines) && ds && ds->Active())
    WithoutDataChange([&] { SetColWidths(index, rec->DefaultWidths + (Value.Width >= 2 ? Value.Width - 1 : 0)); });
  Invalidate();
}

// One scratch pen serves all columns. Each call loads it afresh and ties its changes to the new
// index, so finish with one column before asking for another.
TScratchPen& TssDBGrid::GetColLineProp(int index) {
  const TPen* pen = FssGridColInfo.Line(index);
  return FColLIne.Load(pen ? *pen : Canvas().Pen, [this, index](const TPen& p) { SetColLine(index, p); });
}

// `index` counts rows in FssGridRowInfo, not rows on screen. All rows share one height, so a pen
// here can change the height of the whole grid.
void TssDBGrid::SetRowLine(int index, const TPen& Value) {
  if (index >= FssGridRowInfo.Count() || !FSmoothScroll) return;
  TssDBGridRowInfo::Rec* rec = FssGridRowInfo.At(index);
  if (!rec) return;
  StoreLinePen(rec->Line, Value, Canvas().Pen);
  TDataSet* ds = DataLink().DataSet();
  // UpdateRowHeightFromPens stands first so that it runs even without an active dataset. When the
  // widest pen has changed, the row count is worked out before the scroll bar and the top row,
  // since a new height changes how many rows fit.
  if (UpdateRowHeightFromPens() && ds && ds->Active()) {
    UpdateRowCount();
    UpdateScrollBar();
    TopRowFromRecordNumber();
  }
  Invalidate();
}

TScratchPen& TssDBGrid::GetRowLineProp(int index) {
  const TPen* pen = FssGridRowInfo.Line(index);
  return FRowLine.Load(pen ? *pen : Canvas().Pen, [this, index](const TPen& p) { SetRowLine(index, p); });
}

// Makes room for the widest row pen in the one default height. With FDefaultRowHeights 17 and pens
// of 1 and 3, the height becomes 17 + 3 - 1 = 19; widths below 2 leave it at 17. The result tells
// whether the widest pen changed, which can be so while the height stays the same, as from 0 to 1.
// Each call walks every row entry.
bool TssDBGrid::UpdateRowHeightFromPens() {
  if (!FSmoothScroll || !(Options() & dgRowLines)) return false;
  int widest = 0;
  for (int i = 0; i < FssGridRowInfo.Count(); ++i)
    if (const TPen* pen = FssGridRowInfo.Line(i)) widest = std::max(widest, pen->Width);
  bool changed = widest != FMaxRowLine;
  FMaxRowLine = widest;
  // While FDefaultRowHeights is still 0 there is no base to add to, so only FMaxRowLine is
  // recorded.
  if (FDefaultRowHeights != 0)
    SetDefaultRowHeight(FMaxRowLine < 2 ? FDefaultRowHeights : FDefaultRowHeights + FMaxRowLine - 1);
  return changed;
}

TssDBGrid::PaintColors TssDBGrid::Colors() const {
  PaintColors c;
  // Silver lines would vanish on a silver grid, so gray takes their place there.
  c.Line = Color() == clSilver ? clGray : clSilver;
  c.Cell = Color();
  c.FixedLine = FUseFixedLineColor ? FFixedLineColor : clBlack;
  c.Fixed = FixedColor();
  return c;
}

int TssDBGrid::ExtentAt(bool Vertical, int Index) const { return Vertical ? ColWidths(Index) : RowHeightAt(Index); }

void TssDBGrid::DrawAxis(TCanvas& Canvas, const TGridAxisDrawInfo& Axis, const TGridAxisDrawInfo&, bool Vertical,
                         int First, const TRect& Bounds, TColor Color) {
  int W = Axis.EffectiveLineWidth;
  bool option = Vertical ? (Options() & dgColLines) : (Options() & dgRowLines);
  Canvas.Pen.Width = GridLineWidth();
  Canvas.Pen.Color = Color;
  Canvas.Pen.Style = TPenStyle::psSolid;
  int start = Vertical ? Bounds.Left : Bounds.Top;
  int end = Vertical ? Bounds.Right : Bounds.Bottom;
  int lo = Vertical ? Bounds.Top : Bounds.Left;
  int hi = Vertical ? Bounds.Bottom : Bounds.Right;
  int cell = First;
  // Rows are bounded by the row entries, not RowCount(), because `First` may be FTopRow, which
  // goes far beyond the number of rows on screen.
  int limit = Vertical ? ColCount() : FssGridRowInfo.Count();
  int pos = start + W / 2 + ExtentAt(Vertical, cell);
  while (pos <= end + W && cell < limit) {
    TPen saved = Canvas.Pen;
    int x = pos;
    const TPen* own = Vertical ? FssGridColInfo.Line(cell) : FssGridRowInfo.Line(cell);
    if (own) {
      Canvas.Pen = *own;
      int extent = ExtentAt(Vertical, cell);
      int w = own->Width;
      // A pen is stroked centred on its coordinate, so a width other than the grid's needs a
      // shift. A pen of 3 on a grid line of 1 at 64 moves back by 1 and covers 62 to 64: it
      // thickens into its own cell and leaves the next one alone. A cell narrower than its pen
      // gets the plain line width instead.
      if (extent < w) {
        Canvas.Pen.Width = GridLineWidth();
      } else if (w < W) {
        x += (W - w) / 2 + (w > 1 && (W - w) % 2 ? 1 : 0);
      } else if (w > W) {
        x -= (w - W) / 2 + (w > 2 && (w - W) % 2 ? 1 : 0);
      }
    }
    // Width 0 stands for no line at all. It has to be tested here, since GDI draws a pen of width
    // 0 one pixel wide.
    if (Canvas.Pen.Width != 0 && option) {
      if (Vertical) {
        Canvas.MoveTo(x, lo);
        Canvas.LineTo(x, hi);
      } else {
        Canvas.MoveTo(lo, x);
        Canvas.LineTo(hi, x);
      }
    }
    // Puts the plain grid pen back, so that a cell's own pen doesn't carry over to the next cell.
    Canvas.Pen = saved;
    ++cell;
    if (cell >= limit) break;
    int next = ExtentAt(Vertical, cell);
    pos += next + (next != 0 ? W : 0);
  }
}

void TssDBGrid::DrawLines(TCanvas& Canvas, const TGridDrawInfo& Info, bool DoHorz, bool DoVert, int FirstCol,
                          int FirstRow, const TRect& Bounds, TColor OnColor, TColor OffColor) {
  if (Bounds.IsEmpty()) return;
  TColor vertColor = (Options() & dgColLines) ? OnColor : OffColor;
  TColor horzColor = (Options() & dgRowLines) ? OnColor : OffColor;
  auto vert = [&] { DrawAxis(Canvas, Info.Horz, Info.Vert, true, FirstCol, Bounds, vertColor); };
  auto horz = [&] { DrawAxis(Canvas, Info.Vert, Info.Horz, false, FirstRow, Bounds, horzColor); };
  // DoHorz settles which lines lie on top where they cross: the horizontal ones when it is true,
  // the vertical ones otherwise.
  if (DoHorz) {
    if (DoVert) vert();
    horz();
  } else {
    horz();
    if (DoVert) vert();
  }
}

void TssDBGrid::DrawCells(TCanvas& Canvas, const TGridDrawInfo& Info, int FirstCol, int FirstRow, int StartX,
                          int StartY, int StopX, int StopY, TColor Color, TGridDrawState State, uint32_t EdgeOuter,
                          uint32_t EdgeInner) {
  int Wh = Info.Vert.EffectiveLineWidth, Wv = Info.Horz.EffectiveLineWidth;
  // Two row counters run side by side: `i` is the record-space row that finds heights and pens,
  // `j` the screen row that DrawCell and the selection understand. With FTitleOffset 1 and FTopRow
  // 41, the third data row has i = 43 and j = 3.
  int i = FirstRow, j = FirstRow < FTitleOffset ? 0 : FTitleOffset;
  int y = StartY;
  TGridRect sel = Selection();
  bool focusedGrid = Focused();
  TRect clip = Canvas.ClipRect();
  while (y < StopY && i < FssGridRowInfo.Count()) {
    int height = RowHeightAt(i);
    int x = StartX;
    for (int col = FirstCol; x < StopX && col < ColCount(); ++col) {
      int width = ColWidths(col);
      TRect r{x, y, x + width, y + height};
      const TPen* rowPen = FssGridRowInfo.Line(i);
      if (height != 0 && rowPen && (Options() & dgRowLines) && rowPen->Width != Wh)
        r.Bottom = r.Top + height + Wh - rowPen->Width;
      const TPen* colPen = FssGridColInfo.Line(col);
      if (colPen && (Options() & dgColLines) && colPen->Width != Wv) r.Right = r.Left + width + Wv - colPen->Width;
      if (!r.Intersect(clip).IsEmpty()) {
        TGridDrawState state = State;
        int screenRow = FirstRow < FTitleOffset ? i : j;
        if (focusedGrid && col == this->Col() && screenRow == Row()) state |= gdFocused;
        if (PointInGridRect(col, j, sel)) state |= gdSelected;
        // Under an open in-place editor the cell is only filled with the editor's colour, so its
        // text isn't painted beneath the editor.
        if ((state & gdFocused) && (Options() & dgEditing) && EditorMode() && FInplaceEdit) {
          Canvas.Brush.Color = FInplaceEdit->Edit().Color();
          Canvas.FillRect(r);
        } else {
          DrawCell(col, FirstRow < FTitleOffset ? 0 : j, r, state);
          if ((State & gdFixed) && Ctl3D() && (EdgeOuter | EdgeInner)) {
            uint32_t outer = EdgeOuter, inner = EdgeInner;
            TRect edge = r;
            if (!(outer & BF_RIGHT))
              edge.Right += Wv;
            else if (!(outer & BF_BOTTOM))
              edge.Bottom += Wh;
            // A line of width 0 takes the raised edge along on both its sides: the cell before it
            // loses its right or bottom edge, the cell after it its left or top one, and the two
            // look joined. `outer` and `inner` are copies, so other cells keep their edges.
            if (colPen && colPen->Width == 0) outer &= ~BF_RIGHT;
            const TPen* prevCol = FssGridColInfo.Line(col - 1);
            if (prevCol && prevCol->Width == 0) inner &= ~BF_LEFT;
            if (rowPen && rowPen->Width == 0) outer &= ~BF_BOTTOM;
            const TPen* prevRow = FssGridRowInfo.Line(i - 1);
            if (prevRow && prevRow->Width == 0) inner &= ~BF_TOP;
            if (FixedCell3D()) {
              TRect e1 = edge, e2 = edge;
              DrawEdge(Canvas.Handle(), e1, BDR_RAISEDINNER, outer);
              DrawEdge(Canvas.Handle(), e2, BDR_RAISEDINNER, inner);
            }
          }
        }
      }
      // A column of width 0 takes no line slot either, just as in DrawAxis.
      x += width + (width != 0 ? Wv : 0);
    }
    y += height + Wh;
    ++i;
    ++j;
  }
  (void)Color;
}

void TssDBGrid::DrawFixedLines(TCanvas& Canvas) {
  if (GridLineWidth() == 0) return;
  TPen saved = Canvas.Pen;
  Canvas.Pen.Width = GridLineWidth();
  Canvas.Pen.Color = FFixedLineColor;
  Canvas.Pen.Style = TPenStyle::psSolid;
  int h = Canvas.Pen.Width / 2;
  bool both = (Options() & dgColLines) && (Options() & dgRowLines);
  // With both kinds of line shown, the horizontal one runs on by a pen's width to fill the corner
  // where it meets the vertical one.
  int e = both ? Canvas.Pen.Width : 0;
  auto lines = [&](int col, int row) {
    TRect r = CellRect(col, row);
    if (r.IsEmpty()) return;
    if (Options() & dgColLines) {
      Canvas.MoveTo(r.Right + h, r.Top);
      Canvas.LineTo(r.Right + h, r.Bottom);
    }
    if (Options() & dgRowLines) {
      Canvas.MoveTo(r.Left, r.Bottom + h);
      Canvas.LineTo(r.Right + e, r.Bottom + h);
    }
  };
  for (int col = 0; col < FixedCols(); ++col)
    for (int row = 0; row < RowCount(); ++row) lines(col, row);
  // Starts after the fixed columns, whose cells the loop above has already covered for every row.
  for (int row = 0; row < FixedRows(); ++row)
    for (int col = FixedCols(); col < ColCount(); ++col) lines(col, row);
  Canvas.Pen = saved;
}

void TssDBGrid::Paint() {
  TCanvas& canvas = Canvas();
  if (!FSmoothScroll) {
    TssVirtualDBGrid::Paint();
    if (FUseFixedLineColor && (Options() & (dgColLines | dgRowLines))) DrawFixedLines(canvas);
    return;
  }
  PaintColors colors = Colors();
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TRect client = ClientRect();
  int firstCol = LeftCol();
  bool anyWidth = info.Horz.EffectiveLineWidth > 0 || info.Vert.EffectiveLineWidth > 0;
  bool anyOption = Options() & (dgColLines | dgRowLines);
  // The four bands meet at the fixed boundaries. The corner and title start at row 0, the
  // indicator and data bands at FTopRow, which indexes the row entries and not the screen.
  TRect data{info.Horz.FixedBoundary, info.Vert.FixedBoundary, info.Horz.GridBoundary, info.Vert.GridBoundary};
  TRect corner{0, 0, info.Horz.FixedBoundary, info.Vert.FixedBoundary};
  TRect title{info.Horz.FixedBoundary, 0, info.Horz.GridBoundary, info.Vert.FixedBoundary};
  TRect indicator{0, info.Vert.FixedBoundary, info.Horz.FixedBoundary, info.Vert.GridBoundary};
  bool rows = Options() & dgRowLines;
  if (anyWidth) {
    DrawLines(canvas, info, rows, true, firstCol, FTopRow, data, colors.Line, colors.Cell);
    DrawLines(canvas, info, true, true, 0, 0, corner, colors.FixedLine, colors.Fixed);
    DrawLines(canvas, info, true, true, firstCol, 0, title, colors.FixedLine, colors.Fixed);
    DrawLines(canvas, info, true, true, 0, FTopRow, indicator, colors.FixedLine, colors.Fixed);
  } else if (anyOption) {
    DrawLines(canvas, info, rows, true, firstCol, FTopRow, data, colors.Line, colors.Cell);
  }
  uint32_t outer = ((Options() & dgColLines) ? BF_RIGHT : 0) | (rows ? BF_BOTTOM : 0);
  uint32_t inner = ((Options() & dgColLines) ? BF_LEFT : 0) | (rows ? BF_TOP : 0);
  DrawCells(canvas, info, 0, 0, 0, 0, info.Horz.FixedBoundary, info.Vert.FixedBoundary, colors.Fixed, gdFixed, outer,
            inner);
  DrawCells(canvas, info, firstCol, 0, info.Horz.FixedBoundary, 0, info.Horz.GridBoundary, info.Vert.FixedBoundary,
            colors.Fixed, gdFixed, outer, inner);
  DrawCells(canvas, info, 0, FTopRow, 0, info.Vert.FixedBoundary, info.Horz.FixedBoundary, info.Vert.GridBoundary,
            colors.Fixed, gdFixed, outer, inner);
  DrawCells(canvas, info, firstCol, FTopRow, info.Horz.FixedBoundary, info.Vert.FixedBoundary, info.Horz.GridBoundary,
            info.Vert.GridBoundary, colors.Cell, 0, 0, 0);
  // The title band's lines once more, over its cells.
  if (anyWidth) DrawLines(canvas, info, true, true, firstCol, 0, title, colors.FixedLine, colors.Fixed);
  // DrawFocusRect inverts the pixels it touches, so it must come after the cells and run just
  // once; a second call would wipe the frame out.
  if ((Options() & dgRowSelect) && Focused()) {
    TRect focus = BoxRect(firstCol, Row(), ColCount() - 1, Row());
    DrawFocusRect(canvas.Handle(), focus);
  }
  // Fills what the cells don't reach. The right-hand strip ends at the last row and the lower one
  // spans the full width, so the two don't overlap.
  canvas.Brush.Color = Color();
  if (info.Horz.GridBoundary < client.Right)
    canvas.FillRect({info.Horz.GridBoundary, 0, client.Right, info.Vert.GridBoundary});
  if (info.Vert.GridBoundary < client.Bottom) canvas.FillRect({0, info.Vert.GridBoundary, client.Right, client.Bottom});
}

// The override of FFixedCell3D ends with this call, which matters because DrawCells asks
// FixedCell3D() straight afterwards to decide on the edges.
void TssDBGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  if (!FSmoothScroll) return TssVirtualDBGrid::DrawCell(ACol, ARow, ARect, AState);
  // The cell pass draws the raised edges itself, over the pens of the neighbouring lines.
  ScopedValue flat(TssCustomDBGrid::FFixedCell3D, false);
  TssVirtualDBGrid::DrawCell(ACol, ARow, ARect, AState);
}

// DY is replaced in this mode. In a cell 17 high with text 13 high the offset becomes 4; text
// taller than the cell gets a negative offset and loses its top, not its bottom. DrawCells has
// already taken the row pen's share off ARect, so the text stays above a thick line.
void TssDBGrid::WriteText(TCanvas& ACanvas, const TRect& ARect, int DX, int DY, const String& Text,
                          TAlignment Alignment, bool ARightToLeft) {
  if (!FSmoothScroll) return TssVirtualDBGrid::WriteText(ACanvas, ARect, DX, DY, Text, Alignment, ARightToLeft);
  // At the bottom of the cell, where the editor sits too.
  int top = ARect.Bottom - ACanvas.TextMetrics().tmHeight;  // a line's height, without laying it out
  TssVirtualDBGrid::WriteText(ACanvas, ARect, DX, top - ARect.Top, Text, Alignment, ARightToLeft);
}

}  // namespace wz
