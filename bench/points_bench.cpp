// The points of the four benchmark graphs over the redraw benchmarks' view (zeros, extrema, the
// crossing with the y axis and every crossing of two graphs, named exactly where they can be),
// against BM_Redraw of the same view: finding them costs at most one redraw.

#include "bench/redraw_scene.h"
#include "plot/work_points.h"
#include "window/window_plot.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Points(benchmark::State& state) {
    RedrawScene scene(int(state.range(0)), int(state.range(1)));
    Redraw(); // reads the scene's controls into the work
    std::size_t found = 0;
    for (auto _ : state) {
        const ViewPoints points = PointsOfWork(WindowWork, 1, Naming::NumbersOnly);
        found = points.points.size();
        benchmark::DoNotOptimize(points.points.data());
    }
    state.counters["points"] = double(found);
}
BENCHMARK(BM_Points)->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// A redraw with the points on: the picture and its points.
void BM_RedrawWithPoints(benchmark::State& state) {
    RedrawScene scene(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        WindowCurves.ForgetSamples();
        Redraw();
        benchmark::DoNotOptimize(PointsOfWork(WindowWork, 1, Naming::NumbersOnly).points.data());
    }
}
// The points named in exact forms too, as the command line and the words of the window want them.
void BM_PointsNamed(benchmark::State& state) {
    RedrawScene scene(int(state.range(0)), int(state.range(1)));
    Redraw();
    for (auto _ : state)
        benchmark::DoNotOptimize(PointsOfWork(WindowWork, 1).points.data());
}
BENCHMARK(BM_PointsNamed)->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_RedrawWithPoints)->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace
