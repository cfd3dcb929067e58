/*
 * Paints the whole grid from one layout computed by CalcDrawInfo. Paint splits the client area
 * into four blocks (fixed corner, fixed rows, fixed columns, scrollable cells), draws the lines of
 * each block, then the cells, then fills what the cells leave free. The drag marks come last
 * because they are XORed onto the finished picture. All the steps share the canvas, so brush and
 * font are set again before they are relied on.
 */
#include <algorithm>

#include "platform/vcl/canvas.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/grids.h"

namespace wz {

// Draws the lines of one block, starting with cell ACol, ARow at the top left of Bounds. An axis
// whose lines are switched off in this block is still drawn, in OffColor, because the layout
// reserves the line's pixels and they would otherwise keep old contents.
void TCustomGrid::DrawLines(TCanvas& Canvas, const TGridDrawInfo& DrawInfo, bool DoHorz, bool DoVert, int ACol,
                            int ARow, const TRect& Bounds, TColor OnColor, TColor OffColor) {
  if (Bounds.Left == Bounds.Right || Bounds.Top == Bounds.Bottom) return;
  // Vertical lines stand between columns, horizontal lines between rows.
  auto axisLines = [&](const TGridAxisDrawInfo& a, int cell, bool vertical, bool useOnColor) {
    if (a.EffectiveLineWidth == 0) return;
    (void)useOnColor;
    int start = vertical ? Bounds.Left : Bounds.Top;
    int stopMajor = (vertical ? Bounds.Right : Bounds.Bottom) + a.EffectiveLineWidth;
    int minorStart = vertical ? Bounds.Top : Bounds.Left, minorStop = vertical ? Bounds.Bottom : Bounds.Right;
    // The first line lies just behind the first cell. With cells of 64 pixels and lines of 1,
    // starting at 0, the lines cover pixel 64, then pixel 129.
    int line = start + (a.EffectiveLineWidth >> 1) + AxisExtent(a, cell);
    if (vertical && cell >= FFixedCols) line -= FColOffset;
    do {
      // A pen of width w drawn along a line covers w pixels from its position on.
      int from = line - (a.EffectiveLineWidth >> 1);
      if (vertical)
        Canvas.FillRect({from, minorStart, from + FGridLineWidth, minorStop});
      else
        Canvas.FillRect({minorStart, from, minorStop, from + FGridLineWidth});
      // Cells of no extent get no line.
      do ++cell;
      while (AxisExtent(a, cell) == 0 && cell <= a.LastFullVisibleCell);
      line += AxisExtent(a, cell) + a.EffectiveLineWidth;
    } while (line <= stopMajor && cell <= a.LastFullVisibleCell);
  };
  // Saves the brush and puts it back, as lines are drawn by filling with a brush set for each
  // axis.
  auto withBrush = [&](auto&& draw) {
    TBrush saved = Canvas.Brush;
    draw();
    Canvas.Brush = saved;
  };
  withBrush([&] {
    auto lines = [&](const TGridAxisDrawInfo& a, int cell, bool vertical, bool on) {
      Canvas.Brush = TBrush{on ? OnColor : OffColor, TBrushStyle::bsSolid};
      axisLines(a, cell, vertical, on);
    };
    // The axis drawn last wins where lines cross. When horizontal lines are off they go first, so
    // the vertical ones are not broken by the background colour.
    if (!DoHorz) {
      lines(DrawInfo.Vert, ARow, false, DoHorz);
      lines(DrawInfo.Horz, ACol, true, DoVert);
    } else {
      lines(DrawInfo.Horz, ACol, true, DoVert);
      lines(DrawInfo.Vert, ARow, false, DoHorz);
    }
  });
}

// Walks the cells of one block from StartX, StartY until the stop edges or the last row and
// column. IncludeState is gdFixed for the fixed blocks and 0 for the scrollable one.
void TCustomGrid::DrawCells(TCanvas& Canvas, const TGridDrawInfo& DrawInfo, int ACol, int ARow, int StartX, int StartY,
                            int StopX, int StopY, TColor AColor, TGridDrawState IncludeState) {
  TGridRect sel = Selection();
  bool focused = IsActiveControl();
  uint32_t frame1 = 0, frame2 = 0;
  if (FOptions & goFixedVertLine) {
    frame1 = BF_RIGHT;
    frame2 = BF_LEFT;
  }
  if (FOptions & goFixedHorzLine) {
    frame1 |= BF_BOTTOM;
    frame2 |= BF_TOP;
  }
  TRect where;
  where.Top = StartY;
  for (int row = ARow; where.Top < StopY && row < FRowCount; ++row) {
    where.Left = StartX;
    where.Bottom = where.Top + RowHeights(row);
    for (int col = ACol; where.Left < StopX && col < FColCount; ++col) {
      where.Right = where.Left + ColWidths(col);
      // Cells of no width, and cells outside the clip, are passed over, but the position still
      // moves on below.
      if (where.Right > where.Left && !where.Intersect(Canvas.ClipRect()).IsEmpty()) {
        TGridDrawState state = IncludeState;
        if (focused && row == Row() && col == Col()) state |= gdFocused;
        if (PointInGridRect(col, row, sel)) state |= gdSelected;
        // The focused cell is left unpainted while the editor is open, as the editor stands in its
        // place.
        if (!(state & gdFocused) || !(FOptions & goEditing) || !FEditorMode) {
          if (FDefaultDrawing) {
            // Set anew for each cell, since the highlight colour below or a DrawCell override may
            // have changed the canvas font.
            Canvas.Font = Font();
            // The focused cell keeps its normal colours unless goDrawFocusSelected or goRowSelect
            // asks for the highlight.
            if ((state & gdSelected) && (!(state & gdFocused) || (FOptions & (goDrawFocusSelected | goRowSelect)))) {
              Canvas.Brush = TBrush{clHighlight, TBrushStyle::bsSolid};
              Canvas.Font.SetColor(clHighlightText);
            } else
              Canvas.Brush = TBrush{AColor, TBrushStyle::bsSolid};
            Canvas.FillRect(where);
          }
          DrawCell(col, row, where, state);
          if (FDefaultDrawing && (state & gdFixed) && (frame1 | frame2)) {
            TRect r = where;
            // Without a fixed vertical line the edge is widened over the pixels reserved for it,
            // so neighbouring raised cells meet without a gap.
            if (!(frame1 & BF_RIGHT))
              r.Right += DrawInfo.Horz.EffectiveLineWidth;
            else if (!(frame1 & BF_BOTTOM))
              r.Bottom += DrawInfo.Vert.EffectiveLineWidth;
            DrawEdge(Canvas.Handle(), r, BDR_RAISEDINNER, frame1);
            DrawEdge(Canvas.Handle(), r, BDR_RAISEDINNER, frame2);
          }
          if (FDefaultDrawing && (state & gdFocused) &&
              (FOptions & (goEditing | goAlwaysShowEditor)) != (goEditing | goAlwaysShowEditor) &&
              !(FOptions & goRowSelect))
            DrawFocusRect(Canvas.Handle(), where);
        }
      }
      where.Left = where.Right + DrawInfo.Horz.EffectiveLineWidth;
    }
    where.Top = where.Bottom + DrawInfo.Vert.EffectiveLineWidth;
  }
}

void TCustomGrid::Paint() {
  TCanvas& canvas = Canvas();
  // Silver lines would vanish on a silver grid, so that background gets gray ones.
  TColor lineColor = ColorToRGB(Color()) == ColorToRGB(clSilver) ? clGray : clSilver;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  const TGridAxisDrawInfo &h = info.Horz, &v = info.Vert;
  if (h.EffectiveLineWidth > 0 || v.EffectiveLineWidth > 0) {
    bool fixedHorz = FOptions & goFixedHorzLine, fixedVert = FOptions & goFixedVertLine;
    DrawLines(canvas, info, fixedHorz, fixedVert, 0, 0, {0, 0, h.FixedBoundary, v.FixedBoundary}, clBlack, FFixedColor);
    DrawLines(canvas, info, fixedHorz, fixedVert, LeftCol(), 0, {h.FixedBoundary, 0, h.GridBoundary, v.FixedBoundary},
              clBlack, FFixedColor);
    DrawLines(canvas, info, fixedHorz, fixedVert, 0, TopRow(), {0, v.FixedBoundary, h.FixedBoundary, v.GridBoundary},
              clBlack, FFixedColor);
    DrawLines(canvas, info, FOptions & goHorzLine, FOptions & goVertLine, LeftCol(), TopRow(),
              {h.FixedBoundary, v.FixedBoundary, h.GridBoundary, v.GridBoundary}, lineColor, Color());
  }
  DrawCells(canvas, info, 0, 0, 0, 0, h.FixedBoundary, v.FixedBoundary, FFixedColor, gdFixed);
  DrawCells(canvas, info, LeftCol(), 0, h.FixedBoundary - FColOffset, 0, h.GridBoundary, v.FixedBoundary, FFixedColor,
            gdFixed);
  DrawCells(canvas, info, 0, TopRow(), 0, v.FixedBoundary, h.FixedBoundary, v.GridBoundary, FFixedColor, gdFixed);
  DrawCells(canvas, info, LeftCol(), TopRow(), h.FixedBoundary - FColOffset, v.FixedBoundary, h.GridBoundary,
            v.GridBoundary, Color(), 0);
  // With row selection DrawCells draws no focus rectangle, so one is drawn here around the whole
  // selection.
  if ((FOptions & goRowSelect) && FDefaultDrawing && Focused())
    DrawFocusRect(canvas.Handle(), GridRectToScreenRect(Selection(), false));
  canvas.Brush = TBrush{Color(), TBrushStyle::bsSolid};
  // The right strip ends at the lowest row and the bottom strip takes the full width, so the
  // corner between them is filled by the second call.
  if (h.GridBoundary < h.GridExtent) canvas.FillRect({h.GridBoundary, 0, h.GridExtent, v.GridBoundary});
  if (v.GridBoundary < v.GridExtent) canvas.FillRect({0, v.GridBoundary, h.GridExtent, v.GridExtent});
  PaintDragMarks(canvas, info);
}

// XOR with white inverts what lies below, which keeps the dotted line visible on any colour.
// Nothing erases an old mark: the mouse handlers invalidate the grid and the next Paint starts
// from a clean picture.
void TCustomGrid::PaintDragMarks(TCanvas& Canvas, const TGridDrawInfo& DrawInfo) {
  auto dotted = [&](int x1, int y1, int x2, int y2, int width) {
    Canvas.Pen = TPen{clWhite, width, TPenStyle::psDot, TPenMode::pmXor};
    Canvas.MoveTo(x1, y1);
    Canvas.LineTo(x2, y2);
  };
  switch (FGridState) {
    case TGridState::gsColSizing: dotted(FSizingPos, 0, FSizingPos, DrawInfo.Vert.GridBoundary, 1); break;
    case TGridState::gsRowSizing: dotted(0, FSizingPos, DrawInfo.Horz.GridBoundary, FSizingPos, 1); break;
    case TGridState::gsColMoving:
    case TGridState::gsRowMoving: {
      bool cols = FGridState == TGridState::gsColMoving;
      TRect r = cols ? CellRect(FMovePos, 0) : CellRect(0, FMovePos);
      // The mark shows where the cell will land. Moving column 2 to 5 puts it behind the old
      // column 5, so the right edge is marked; moving 5 to 2 marks the left edge of column 2.
      bool forward = FMovePos > FMoveIndex;
      if (cols) {
        int x = forward ? r.Right : r.Left;
        dotted(x, 0, x, DrawInfo.Vert.GridBoundary, 5);
      } else {
        int y = forward ? r.Bottom : r.Top;
        dotted(0, y, DrawInfo.Horz.GridBoundary, y, 5);
      }
      break;
    }
    default: break;
  }
}

}  // namespace wz
