// A full paint, headless, of an 800 x 600 form holding 100 controls (labels, edits and buttons).
#include <benchmark/benchmark.h>

#include "platform/vcl/application.h"
#include "tools/uishow/sample_form.h"

namespace {

void BM_FullPaint800x600With100Controls(benchmark::State& state) {
  auto form = wz::MakeGridForm(800, 600, 100);
  form->Show();
  wz::Application().ProcessMessages();
  for (auto _ : state) {
    form->Invalidate();
    benchmark::DoNotOptimize(form->WindowImage());
  }
}
BENCHMARK(BM_FullPaint800x600With100Controls)->Unit(benchmark::kMillisecond);

}  // namespace
