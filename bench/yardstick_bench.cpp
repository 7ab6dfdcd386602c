// The redraw scene drawn by the yardstick, the obvious double-precision design, for comparison
// with BM_Redraw.

#include "bench/redraw_scene.h"
#include "bench/yardstick_redraw.h"
#include "plot/plot_canvas.h"

#include <benchmark/benchmark.h>

namespace {

void BM_YardstickRedraw(benchmark::State& state) {
    RedrawScene scene(int(state.range(0)), int(state.range(1)));
    QImage image(int(state.range(0)), int(state.range(1)), QImage::Format_RGB32);
    YardstickRedraw yardstick(image, PlotFont(), 4);
    for (auto _ : state)
        yardstick.Redraw();
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_YardstickRedraw)->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace
