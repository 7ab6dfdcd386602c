// Opening a lesson file with four formulas through the real window: the file read and checked,
// every control set and the plot drawn. Against BM_Redraw at the same size, the open costs the
// redraw and little more.

#include "bench/redraw_scene.h"
#include "document/lesson_file.h"
#include "window/lesson_window.h"
#include "window/window_plot.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_OpenLesson(benchmark::State& state) {
    RedrawScene scene(1920, 1080);
    QTemporaryDir folder;
    const std::string path = folder.filePath("урок.grafiki").toStdString();
    WriteLesson(path, WindowLesson());
    for (auto _ : state) {
        // A lesson opened is drawn from nothing: none of its curves was drawn before.
        WindowCurves.ForgetSamples();
        scene.Form().OpenLesson(path);
    }
    if (!scene.Messages().empty()) state.SkipWithError(scene.Messages().front().Text.c_str());
    benchmark::DoNotOptimize(scene.Form().rav->Canvas().Image().constBits());
}
BENCHMARK(BM_OpenLesson)->Unit(benchmark::kMicrosecond);

} // namespace
