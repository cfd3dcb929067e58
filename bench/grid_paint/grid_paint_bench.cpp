// A full repaint, headless, of a string grid showing 50 by 20 cells with text (one fixed row and
// column among them), and the same grid with own column lines and cell colours.
#include <benchmark/benchmark.h>

#include "platform/rtl/number_text.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "ui/grids/ss_grids.h"

namespace {

struct GridForm {
  std::unique_ptr<wz::TForm> form = std::make_unique<wz::TForm>(nullptr);
  wz::TssStringGrid* grid = new wz::TssStringGrid(form.get());
  GridForm() {
    grid->SetParent(form.get());
    grid->SetBorderStyle(wz::TBorderStyle::bsNone);
    grid->SetScrollBars(wz::TScrollStyle::ssNone);
    grid->SetColCount(50);
    grid->SetRowCount(20);
    grid->SetDefaultColWidth(48);
    grid->SetDefaultRowHeight(20);
    int width = 50 * 49, height = 20 * 21;
    grid->SetBounds(0, 0, width, height);
    form->SetClientSize(width, height);
    for (int r = 0; r < 20; ++r)
      for (int c = 0; c < 50; ++c) grid->SetCells(c, r, wz::IntToStr(r * 50 + c));
    form->Show();
    wz::Application().ProcessMessages();
  }
};

void Repaint(benchmark::State& state, GridForm& g) {
  for (auto _ : state) {
    g.grid->Invalidate();
    benchmark::DoNotOptimize(g.form->WindowImage());
  }
}

void BM_StringGrid50x20Repaint(benchmark::State& state) {
  GridForm g;
  Repaint(state, g);
}
BENCHMARK(BM_StringGrid50x20Repaint)->Unit(benchmark::kMillisecond);

void BM_StringGrid50x20RepaintWithOwnLinesAndColours(benchmark::State& state) {
  GridForm g;
  for (int c = 1; c < 50; c += 5) g.grid->SetColLine(c, wz::TPen{wz::clRed, 2});
  for (int r = 1; r < 20; r += 2) g.grid->SetRowColor(r, wz::clYellow);
  Repaint(state, g);
}
BENCHMARK(BM_StringGrid50x20RepaintWithOwnLinesAndColours)->Unit(benchmark::kMillisecond);

}  // namespace
