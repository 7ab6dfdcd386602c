// Redraw of the real window's plot area, as every drag step, wheel notch and slider step does it:
// each after a change of view, so that no curve's samples from the redraw before are reused.

#include "bench/redraw_scene.h"
#include "window/window_plot.h"

#include <benchmark/benchmark.h>

namespace {

void RunRedraws(benchmark::State& state, RedrawScene& scene) {
    for (auto _ : state) {
        WindowCurves.ForgetSamples();
        Redraw();
    }
    if (!scene.Messages().empty()) state.SkipWithError(scene.Messages().front().Text.c_str());
    benchmark::DoNotOptimize(scene.Form().rav->Canvas().Image().constBits());
}

void BM_Redraw(benchmark::State& state) {
    RedrawScene scene(int(state.range(0)), int(state.range(1)));
    RunRedraws(state, scene);
}
BENCHMARK(BM_Redraw)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

// The same logical area on a screen of device pixel ratio range(2): four times the pixels at 2,
// and a sample per device column. Named as the family above, with the ratio as a third argument.
void BM_RedrawScaled(benchmark::State& state) {
    RedrawScene scene(int(state.range(0)), int(state.range(1)), double(state.range(2)));
    RunRedraws(state, scene);
}
BENCHMARK(BM_RedrawScaled)->Name("BM_Redraw")->Args({1920, 1080, 2})->Unit(benchmark::kMicrosecond);

// The origin a million pixels left of and above the area: every tick between it and the area is
// walked, and nothing of the axes or the curves is in sight.
void BM_RedrawFarOrigin(benchmark::State& state) {
    RedrawScene scene(1920, 1080);
    OriginX = -1'000'000;
    OriginY = -1'000'000;
    RunRedraws(state, scene);
}
BENCHMARK(BM_RedrawFarOrigin)->Unit(benchmark::kMicrosecond);

} // namespace
