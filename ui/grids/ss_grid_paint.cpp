/*
 * Paints the grid: first the lines of the fixed corner, the two fixed bands and the scrolling
 * body, then the cells of the same four areas, and at the end the row focus, the empty space and
 * the drag marks. Columns and rows may have lines of their own and cells may have outer and inner
 * borders, so much of the arithmetic places lines of differing widths against the cell edges. Cell
 * backgrounds are cut back to spare lines painted earlier. The line walk and the cell walk must
 * step alike over hidden cells and spacing, or lines and cells would drift apart.
 */
#include <algorithm>

#include "platform/vcl/canvas.h"
#include "platform/vcl/gdi.h"
#include "ui/grids/ss_grids.h"

namespace wz {

namespace {
void DrawPenLine(TCanvas& Canvas, const TPen& Pen, int Width, int X1, int Y1, int X2, int Y2) {
  if (Width <= 0) return;
  TBrush saved = Canvas.Brush;
  // Only the pen's colour is used. The width is the caller's, since a border may be drawn with the
  // width of the grid line under it.
  Canvas.Brush = TBrush{Pen.Color, TBrushStyle::bsSolid};
  // A pen of width w is centred on the line: it covers w pixels from w / 2 before it.
  int from = (X1 == X2 ? X1 : Y1) - Width / 2;
  // Equal X means a vertical line. FillRect leaves out the far edges, so width 3 at X 10 covers 9
  // to 11, and the line stops just before the greater Y.
  if (X1 == X2)
    Canvas.FillRect({from, std::min(Y1, Y2), from + Width, std::max(Y1, Y2)});
  else
    Canvas.FillRect({std::min(X1, X2), from, std::max(X1, X2), from + Width});
  Canvas.Brush = saved;
}
}  // namespace

// Grid lines of one area; a column's or row's own pen replaces the grid line after it.
void TssCustomGrid::DrawOwnLines(TCanvas& Canvas, const TGridDrawInfo& Info, bool DoHorz, bool DoVert, int ACol,
                                 int ARow, const TRect& Bounds, TColor OnColor, TColor OffColor) {
  if (Bounds.Left == Bounds.Right || Bounds.Top == Bounds.Bottom) return;
  // The walk: each cell's line sits after it, spaced by the grid line width.
  auto walk = [&](const TGridAxisDrawInfo& a, int first, bool vertical, bool wanted) {
    int spacing = a.EffectiveLineWidth;
    // Without the body option for this direction nothing is drawn, in the fixed bands either.
    if (!(FOptions & (vertical ? goVertLine : goHorzLine))) return;
    // An unwanted line is still painted, in OffColor, so the gap between cells takes the
    // background the caller passed.
    TPen grid{wanted ? OnColor : OffColor, GridLineWidth()};
    int start = vertical ? Bounds.Left : Bounds.Top;
    // One spacing beyond the bounds, so that the line after a cell ending exactly at the edge is
    // still reached.
    int end = (vertical ? Bounds.Right : Bounds.Bottom) + spacing;
    int minor1 = vertical ? Bounds.Top : Bounds.Left, minor2 = vertical ? Bounds.Bottom : Bounds.Right;
    // Vertical lines cross the fixed rows when the area starts at the top, horizontal ones the
    // fixed columns when it starts at the left. There, own lines need the fixed line option as
    // well.
    bool fixedBand = vertical ? (Bounds.Top == 0 && FixedRows() > 0) : (Bounds.Left == 0 && FixedCols() > 0);
    bool ownAllowed = !fixedBand || (FOptions & (vertical ? goFixedVertLine : goFixedHorzLine));
    // Scrolling columns start FColOffset further left, the same shift Paint gives their cells.
    int pos = start - (vertical && first >= FixedCols() ? FColOffset : 0);
    for (int cell = first; cell < a.GridCellCount && cell <= a.LastFullVisibleCell + 1; ++cell) {
      int extent = AxisExtent(a, cell);
      // A hidden cell takes neither a line nor spacing, as in DrawSsCells.
      if (extent == 0) continue;
      pos += extent;
      if (pos > end) break;
      TPen pen = grid;
      // The middle of the gap after the cell: with spacing 3 the centre is pos + 1, and the line
      // fills pos to pos + 2.
      int width = spacing, at = pos + spacing / 2;
      if (ownAllowed && HasOwnLine(vertical, cell)) {
        pen = vertical ? EffectiveColLine(cell) : EffectiveRowLine(cell);
        int pw = pen.Width;
        width = pw;
        // A cell smaller than its own pen falls back to the grid line width but keeps the pen's
        // colour. Otherwise the centre moves so that a thin line sits at the far side of the gap
        // and a wide one grows back into the cell: with pos 20, spacing 4 and a pen of 2 cover 22
        // and 23, while spacing 1 and a pen of 3 cover 18 to 20.
        if (extent < pw)
          width = GridLineWidth();
        else if (pw < spacing)
          at += (spacing - pw) / 2 + (pw > 1 && (spacing - pw) % 2 ? 1 : 0);
        else if (pw > spacing)
          at -= (pw - spacing) / 2 + (pw > 2 && (pw - spacing) % 2 ? 1 : 0);
      } else if (spacing == 0)
        width = 0;
      if (vertical)
        DrawPenLine(Canvas, pen, width, at, minor1, at, minor2);
      else
        DrawPenLine(Canvas, pen, width, minor1, at, minor2, at);
      pos += spacing;
    }
  };
  // The direction drawn last wins at the crossings. Unwanted horizontal lines go first, so their
  // background colour does not cut the vertical ones. Info.Vert is the axis of rows and so gives
  // the horizontal lines.
  if (!DoHorz) {
    walk(Info.Vert, ARow, false, DoHorz);
    walk(Info.Horz, ACol, true, DoVert);
  } else {
    walk(Info.Horz, ACol, true, DoVert);
    walk(Info.Vert, ARow, false, DoHorz);
  }
}

// Inner lines: a frame inside the cell with each set side's own pen.
void TssCustomGrid::DrawCellLines(TCanvas& Canvas, int ACol, int ARow, const TRect& Cell, bool Editing) {
  int L = Cell.Left, T = Cell.Top, R = Cell.Right, B = Cell.Bottom;
  bool horz = FOptions & goHorzLine, vert = FOptions & goVertLine;
  int EV = FOptions & (goFixedVertLine | goVertLine) ? GridLineWidth() : 0;
  int EH = FOptions & (goFixedHorzLine | goHorzLine) ? GridLineWidth() : 0;
  // The width of the grid line beside the cell: an own line's, else the given one.
  auto beside = [this](bool IsColumn, int Index, int Width) {
    return Index >= 0 && HasOwnLine(IsColumn, Index) ? LineWidthOf(IsColumn, Index) : Width;
  };
  // Offset from R to the centre of the line right of the cell. With EH 1 and a line of 3 it is -1,
  // so the line covers R - 2 to R, the pixels DrawOwnLines fills for such a column.
  auto c = [EH](int w) { return std::min(EH - w + 1, EH == 1 ? 0 : 1); };
  // The same for the bottom line, but subtracted from B: with EV 1 and a line of 3 it is 1, which
  // covers B - 2 to B.
  auto s = [EV](int w) { return EV == 1 ? std::max(w - 2, 0) : w == 1 ? 1 - EV : w - EV - 1; };
  // The side of a cell's outer line, or nullptr (also for a cell outside the grid).
  auto side = [this](int ACol, int ARow, const TPen* (TssCellLine::*Side)() const) -> const TPen* {
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return nullptr;
    TssCellLine* line = CellOuterLineOf(ACol, ARow);
    return line ? (line->*Side)() : nullptr;
  };
  // Borders are drawn with the width of the grid line they lie on, not the pen's own.
  auto draw = [&Canvas](const TPen* Pen, int Width, int X1, int Y1, int X2, int Y2) {
    if (Pen) DrawPenLine(Canvas, *Pen, Width, X1, Y1, X2, Y2);
  };
  if (Editing) {
    // Around the editor only the right and bottom borders, whatever the options.
    int wD = beside(false, ARow, EV), wL = beside(true, ACol - 1, EH), wR = beside(true, ACol, EH);
    // How far the bottom line stops short of R; a negative value runs past it. With EV 1, a bottom
    // line of 3 and a right line of 1, v is 2 and the line ends at R - 2.
    int v = EV == 1 ? std::max(wD - wR, -1) : wR < wD ? wR - wD + 1 : EV - wD - 1;
    // How far the right line stops short of B, nonzero only when it is wider than the bottom one:
    // 3 against 1 gives 1.
    int z = wD < wR && wR > 1 ? wR - wD - 1 : wD < wR && wR == 1 ? wR - wD : 0;
    if (const TPen* p = side(ACol, ARow, &TssCellLine::RightLine))
      draw(p, wR, R + c(wR), T, R + c(wR), B - z);
    else if (const TPen* q = side(ACol + 1, ARow, &TssCellLine::LeftLine)) {
      // The cell's own right line was absent, so the left line of the next cell stands in; without
      // vertical grid lines it moves one pixel inside.
      int m = vert ? c(wR) : -1;
      draw(q, wR, R + m, T, R + m, B - z);
    }
    if (const TPen* p = side(ACol, ARow, &TssCellLine::BottomLine))
      draw(p, wD, L + wD - wL - 1, B - s(wD), R - v, B - s(wD));
    else if (const TPen* q = side(ACol, ARow + 1, &TssCellLine::UpperLine)) {
      int y3 = horz ? s(wD) : 0;
      draw(q, wD, L + wD - wL - 1, B - y3, R - v, B - y3);
    }
    // The left, upper and inner lines are left out while the editor is open.
    return;
  }
  // With the grid lines of a direction switched off, the width falls back to 1, not 0, because
  // DrawPenLine skips a width of 0 and the cell's borders would vanish.
  int wU = beside(false, ARow - 1, horz ? EV : 1), wD = beside(false, ARow, horz ? EV : 1);
  int wL = beside(true, ACol - 1, vert ? EH : 1), wR = beside(true, ACol, vert ? EH : 1);
  int v = EV == 1 ? std::max(wD - wR, -1) : wR < wD ? wR - wD + 1 : EV - wD - 1;
  int z = wD < wR && wR > 1 ? wR - wD - 1 : wD < wR && wR == 1 ? wR - wD : 0;
  // A shared border is drawn with the line of the cell to the left or above.
  {
    const TPen* p = ACol > 0 ? side(ACol - 1, ARow, &TssCellLine::RightLine) : nullptr;
    if (!p) p = side(ACol, ARow, &TssCellLine::LeftLine);
    // Puts the line over the gap before the cell: a width of 1 covers L - 1, and a width of 3 has
    // its centre at L - 2 and covers L - 3 to L - 1.
    int k = (ACol > 0 && !vert) ? 1 : wL != 1 ? wL - 1 : 1;
    draw(p, wL, L - k, T, L - k, B);
  }
  {
    const TPen* p = ARow > 0 ? side(ACol, ARow - 1, &TssCellLine::BottomLine) : nullptr;
    if (!p) p = side(ACol, ARow, &TssCellLine::UpperLine);
    // Starts the upper line further left to take in the corner with the left line: with both
    // widths 1, g is 1 and the line begins at L - 1.
    int g = vert ? wL - wU + 1 : 0;
    // Without horizontal grid lines there is no gap above, so a line of width 1 lies on the cell's
    // first pixel row.
    int y = horz ? (wU != 1 ? wU - 1 : 1) : 0;
    int h;
    // h is how far the upper line runs past R. Where it is wider than the right line, the
    // difference less one is added: 3 against 1 gives 1.
    if (ARow > 0)
      h = !vert ? 1 : wR < wU ? wU - wR - 1 : EV == 1 ? 0 : EV - wU;
    else {
      h = !vert || EV == 1 ? 0 : EV - wU;
      if (wR < wU) h = wU - wR - 1;
    }
    draw(p, wU, L - g, T - y, R + h, T - y);
  }
  {
    const TPen* p = side(ACol, ARow, &TssCellLine::RightLine);
    bool mine = p != nullptr;
    // In the fixed columns the next cell's left line does not stand in for a missing right one.
    if (!p && ACol >= FixedCols()) p = side(ACol + 1, ARow, &TssCellLine::LeftLine);
    // Without vertical grid lines the cell's own line lies on its last pixel column, and the
    // neighbour's lies one past R.
    int m = vert ? c(wR) : mine ? -1 : 1;
    draw(p, wR, R + m, T, R + m, B - z);
  }
  {
    const TPen* p = side(ACol, ARow, &TssCellLine::BottomLine);
    bool mine = p != nullptr;
    if (!p && ARow >= FixedRows()) p = side(ACol, ARow + 1, &TssCellLine::UpperLine);
    int y2 = horz ? s(wD) : -1;
    // Without vertical grid lines the cell's own bottom line ends at R, and one taken from the
    // cell below runs one pixel further.
    int d = vert ? v : mine ? 0 : -1;
    draw(p, wD, L + wD - wL - 1, B - y2, R - d, B - y2);
  }
  TssCellLine* inner = CellInnerLineOf(ACol, ARow);
  if (!inner) return;
  // Room the row's and the column's own lines take from the inner frame: with a grid line of 1 and
  // own lines of 3, vB is 2 and vR is 3.
  int vB = 0, vR = 0;
  if (horz && HasOwnLine(false, ARow)) {
    int pw = LineWidthOf(false, ARow);
    vB = pw < EV ? EV - pw : pw - EV;
  }
  if (HasOwnLine(true, ACol)) vR = LineWidthOf(true, ACol) - GridLineWidth() + 1;
  // All four edges are settled before drawing, because each line ends at the positions of its
  // neighbours. A side without a pen keeps the cell's edge.
  int iL = L, iT = T, iR = R, iB = B;
  // A wider pen moves inwards, since DrawPenLine centres it: a left pen of 3 gives L + 2 and
  // covers L + 1 to L + 3.
  if (const TPen* p = inner->LeftLine(); p && p->Width != 1) iL = L + p->Width - 1;
  if (const TPen* p = inner->UpperLine()) {
    if (!horz)
      iT = T + p->Width;
    else if (p->Width != 1)
      iT = T + p->Width - 1;
  }
  if (const TPen* p = inner->RightLine()) {
    if (vert) {
      iR = R - vR - 1;
      if (p->Width != 1) iR = iR + 1 - p->Width;
    } else
      iR = R - 2;
  }
  if (const TPen* p = inner->BottomLine()) {
    iB = B - vB;
    iB = p->Width == 1 ? iB - 1 : iB + 1 - p->Width;
  }
  if (const TPen* p = inner->LeftLine()) DrawPenLine(Canvas, *p, p->Width, iL, iT, iL, iB);
  if (const TPen* p = inner->UpperLine()) DrawPenLine(Canvas, *p, p->Width, iL, iT, iR, iT);
  // The upper and bottom lines stop just before iR, so the right line takes the corners; the extra
  // pixel reaches the row of the bottom line.
  if (const TPen* p = inner->RightLine()) DrawPenLine(Canvas, *p, p->Width, iR, iT, iR, iB + 1);
  if (const TPen* p = inner->BottomLine()) DrawPenLine(Canvas, *p, p->Width, iL, iB, iR, iB);
}

// The bottom edge gives way to the row's own line and the cell's outer bottom line (the spacing
// of columns is taken here, as the drawing always did), the right edge likewise with columns.
void TssCustomGrid::CorrectForOwnLines(TRect& D, int ACol, int ARow, bool FixedColBand, bool FixedRowBand, int EV,
                                       int EH) {
  TssCellLine* outer = CellOuterLineOf(ACol, ARow);
  auto correct = [&](bool IsColumn, int& Edge, int Spacing) {
    int index = IsColumn ? ACol : ARow;
    bool own = HasOwnLine(IsColumn, index);
    int pw = own ? LineWidthOf(IsColumn, index) : 0;
    // Column edges depend on the band of fixed rows and row edges on that of fixed columns,
    // because those are the bands their lines cross. With spacing 1 and an own line of 3 the edge
    // moves back by 2.
    if (IsColumn ? FixedRowBand : FixedColBand) {
      if (own && (FOptions & (IsColumn ? goFixedVertLine : goFixedHorzLine)) && Spacing != 0) Edge += Spacing - pw;
      return;
    }
    if (!(FOptions & (IsColumn ? goVertLine : goHorzLine)) || !(own || outer)) return;
    const TPen* side = outer ? (IsColumn ? outer->RightLine() : outer->BottomLine()) : nullptr;
    // The wider of the border and the own line decides. With 3 over a spacing of 1 the edge moves
    // back by 2, clearing R - 2 to R for the line; an equal width leaves it, and 0 lets the
    // background run across the spacing.
    int I = std::max(side ? side->Width : 0, pw);
    if (I > Spacing)
      Edge -= I - Spacing;
    else if (I != 0 && I < Spacing)
      Edge -= Spacing - I;
    else if (I == 0 && Spacing > 0)
      Edge += Spacing;
  };
  correct(false, D.Bottom, EV);
  correct(true, D.Right, EH);
}

void TssCustomGrid::DrawSsCells(TCanvas& Canvas, const TGridDrawInfo& Info, int ACol, int ARow, int StartX, int StartY,
                                int StopX, int StopY, TGridDrawState IncludeState) {
  TGridRect sel = Selection();
  bool focused = IsActiveControl();
  int ev = Info.Horz.EffectiveLineWidth, eh = Info.Vert.EffectiveLineWidth;
  TRect where;
  where.Top = StartY;
  for (int row = ARow; where.Top < StopY && row < RowCount(); ++row) {
    where.Left = StartX;
    where.Bottom = where.Top + RowHeights(row);
    for (int col = ACol; where.Left < StopX && col < ColCount(); ++col) {
      where.Right = where.Left + ColWidths(col);
      // Hidden columns and cells outside the clip rectangle are skipped, but where still advances
      // below.
      if (where.Right > where.Left && !where.Intersect(Canvas.ClipRect()).IsEmpty()) {
        TGridDrawState state = IncludeState;
        // The current cell counts as focused only while the grid is the active control.
        if (focused && row == Row() && col == Col()) state |= gdFocused;
        if (PointInGridRect(col, row, sel)) state |= gdSelected;
        // The drawing rectangle gives way to the own lines of its column and row.
        TRect d = where;
        CorrectForOwnLines(d, col, row, StartX == 0 && FixedCols() > 0, StartY == 0 && FixedRows() > 0, ev, eh);
        bool editing = (state & gdFocused) && (FOptions & goEditing) && FEditorMode;
        if (editing) {
          // The editor covers the cell: only its background and its lines.
          Canvas.Brush = TBrush{EditorFillColor(), TBrushStyle::bsSolid};
          Canvas.FillRect(LineCellRect(col, row));
          if (FDefaultDrawing) DrawCellLines(Canvas, col, row, where, true);
        } else {
          if (FDefaultDrawing) {
            Canvas.Font = EffectiveCellFont(col, row);
            // The focused cell of a selection keeps its normal colours unless goDrawFocusSelected
            // or goRowSelect is set.
            if ((state & gdSelected) && (FOptions & goCanReverse) &&
                (!(state & gdFocused) || (FOptions & (goDrawFocusSelected | goRowSelect)))) {
              Canvas.Brush = TBrush{clHighlight, TBrushStyle::bsSolid};
              Canvas.Font.SetColor(clHighlightText);
            } else
              Canvas.Brush = TBrush{GetCellColor(col, row), TBrushStyle::bsSolid};
            // Fills the corrected rectangle, not the whole cell: the own lines were painted before
            // the cells and would be covered.
            Canvas.FillRect(d);
          }
          // Called with default drawing off as well; font, brush and background are then left to
          // it.
          DrawCell(col, row, d, state);
          if (FDefaultDrawing && Ctl3D() && (state & gdFixed) && (FOptions & (goFixedVertLine | goFixedHorzLine))) {
            // A line of width 0 takes away the edges that touch it.
            uint32_t f1 = 0, f2 = 0;
            if (FOptions & goFixedVertLine) {
              if (!ZeroWidthLine(true, col)) f1 |= BF_RIGHT;
              if (!ZeroWidthLine(true, EarlierShown(true, col))) f2 |= BF_LEFT;
            }
            if (FOptions & goFixedHorzLine) {
              if (!ZeroWidthLine(false, row)) f1 |= BF_BOTTOM;
              if (!ZeroWidthLine(false, EarlierShown(false, row))) f2 |= BF_TOP;
            }
            TRect r = d;
            // Without a right edge the rectangle reaches over the spacing after the cell, and the
            // edges drawn next follow the larger rectangle.
            if (!(f1 & BF_RIGHT))
              r.Right += ev;
            else if (!(f1 & BF_BOTTOM))
              r.Bottom += eh;
            DrawEdge(Canvas.Handle(), r, BDR_RAISEDINNER, f1);
            DrawEdge(Canvas.Handle(), r, BDR_RAISEDINNER, f2);
          }
          // With row selection Paint draws one focus rectangle around the whole selection instead.
          if (FDefaultDrawing && (state & gdFocused) &&
              (FOptions & (goEditing | goAlwaysShowEditor)) != (goEditing | goAlwaysShowEditor) &&
              !(FOptions & goRowSelect))
            DrawFocusRect(Canvas.Handle(), d);
          // Comes last, over background and content, and takes the uncorrected cell, since its
          // offsets allow for the own lines themselves.
          if (FDefaultDrawing) DrawCellLines(Canvas, col, row, where, false);
        }
      }
      // Only a visible column is followed by spacing, matching the walk in DrawOwnLines.
      if (ColWidths(col) != 0) where.Left = where.Right + ev;
    }
    if (RowHeights(row) != 0) where.Top = where.Bottom + eh;
  }
}

void TssCustomGrid::Paint() {
  TCanvas& canvas = Canvas();
  FInternalColor = Color();
  // Silver lines would not show on a silver grid, so they turn gray there.
  TColor lineColor = ColorToRGB(Color()) == ColorToRGB(clSilver) ? clGray : clSilver;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  const TGridAxisDrawInfo &h = info.Horz, &v = info.Vert;
  TPen savedPen = canvas.Pen;
  bool fixedHorz = FOptions & goFixedHorzLine, fixedVert = FOptions & goFixedVertLine;
  if (h.EffectiveLineWidth > 0 || v.EffectiveLineWidth > 0) {
    DrawOwnLines(canvas, info, fixedHorz, fixedVert, 0, 0, {0, 0, h.FixedBoundary, v.FixedBoundary}, clBlack,
                 FixedColor());
    DrawOwnLines(canvas, info, fixedHorz, fixedVert, LeftCol(), 0,
                 {h.FixedBoundary, 0, h.GridBoundary, v.FixedBoundary}, clBlack, FixedColor());
    DrawOwnLines(canvas, info, fixedHorz, fixedVert, 0, TopRow(), {0, v.FixedBoundary, h.FixedBoundary, v.GridBoundary},
                 clBlack, FixedColor());
  }
  // Runs with a line width of 0 too if a line option is set, since a column's or row's own line
  // can still have a width.
  if (h.EffectiveLineWidth > 0 || v.EffectiveLineWidth > 0 || (FOptions & (goVertLine | goHorzLine)))
    DrawOwnLines(canvas, info, FOptions & goHorzLine, FOptions & goVertLine, LeftCol(), TopRow(),
                 {h.FixedBoundary, v.FixedBoundary, h.GridBoundary, v.GridBoundary}, lineColor, FInternalColor);
  canvas.Pen = savedPen;
  // The cells follow the lines area by area. The first three areas are marked gdFixed, which the
  // raised edges depend on.
  DrawSsCells(canvas, info, 0, 0, 0, 0, h.FixedBoundary, v.FixedBoundary, gdFixed);
  DrawSsCells(canvas, info, LeftCol(), 0, h.FixedBoundary - FColOffset, 0, h.GridBoundary, v.FixedBoundary, gdFixed);
  DrawSsCells(canvas, info, 0, TopRow(), 0, v.FixedBoundary, h.FixedBoundary, v.GridBoundary, gdFixed);
  DrawSsCells(canvas, info, LeftCol(), TopRow(), h.FixedBoundary - FColOffset, v.FixedBoundary, h.GridBoundary,
              v.GridBoundary, 0);
  canvas.Pen = savedPen;
  if ((FOptions & goRowSelect) && FDefaultDrawing && Focused())
    DrawFocusRect(canvas.Handle(), GridRectToScreenRect(Selection(), false));
  canvas.Brush = TBrush{FInternalColor, TBrushStyle::bsSolid};
  // The right strip stops at the last row's boundary and the bottom strip spans the full width, so
  // the corner is filled once.
  if (h.GridBoundary < h.GridExtent) canvas.FillRect({h.GridBoundary, 0, h.GridExtent, v.GridBoundary});
  if (v.GridBoundary < v.GridExtent) canvas.FillRect({0, v.GridBoundary, h.GridExtent, v.GridExtent});
  PaintDragMarks(canvas, info);
}

}  // namespace wz
