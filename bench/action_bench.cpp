// Whole actions on the real window, from the input event to the backing store holding the new
// picture: a click on ">", a slider step, a wheel notch. Each reports the pixels painted into the
// backing store per action, in all and as a share of the plot area. Their CPU time is the whole
// process's: Qt may hand part of a paint to its worker threads.

#include "bench/action_scene.h"
#include "window/window_plot.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <benchmark/benchmark.h>

namespace {

// Ends a run with an error when the scene met a message or the screen lost the canvas's picture.
void Check(benchmark::State& state, ActionScene& scene) {
    if (!scene.Messages().empty())
        state.SkipWithError(scene.Messages().front().Text.c_str());
    else if (!scene.ScreenShowsCanvas())
        state.SkipWithError("the backing store does not show the canvas");
}

void ReportPainted(benchmark::State& state, const ActionScene& scene, std::int64_t before) {
    const double perAction = double(scene.PaintedArea() - before) / double(state.iterations());
    state.counters["painted_px"] = perAction;
    state.counters["painted_share"] = perAction / scene.PlotArea();
}

// Runs action(i) for the i-th iteration (from 0) and shows its picture. Out of line, so that a
// profiler can single out the actions from the setting up and the checking of their scene.
template <class Action>
[[gnu::noinline]] void TimedActions(benchmark::State& state, ActionScene& scene, Action action) {
    int count = 0;
    for (auto _ : state) {
        action(count++);
        scene.ShowOnScreen();
    }
}

template <class Action>
void RunActions(benchmark::State& state, ActionScene& scene, Action action) {
    const std::int64_t before = scene.PaintedArea();
    TimedActions(state, scene, action);
    ReportPainted(state, scene, before);
    Check(state, scene);
}

// Whether the i-th of a back-and-forth series of actions, `run` one way then `run` the other,
// goes forward: the scene comes back to where it started instead of drifting away.
bool Forward(int i, int run) {
    return i % (2 * run) < run;
}

// Eight clicks on ">", then eight on "<" (the same handler the other way).
void BM_PanAction(benchmark::State& state) {
    ActionScene scene(int(state.range(0)), int(state.range(1)));
    QPushButton* right = scene.Form().Button6;
    QPushButton* left = scene.Form().Button5;
    RunActions(state, scene,
               [&](int i) { QTest::mouseClick(Forward(i, 8) ? right : left, Qt::LeftButton); });
}
BENCHMARK(BM_PanAction)->Args({1920, 1080})->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// k runs from 1 to 5 in steps of 0.5, the slider going back and forth over its range; the second
// and third curves use k, the other two do not.
void BM_SliderAction(benchmark::State& state) {
    ActionScene scene(int(state.range(0)), int(state.range(1)));
    TForm1& form = scene.Form();
    Graphs[2].Formula = "x^2-k*x+1";
    form.ComboBox1->setCurrentIndex(0);
    form.Edit3->setText("1");
    form.Edit5->setText("0,5");
    form.Edit4->setText("8");
    form.Button2->click();
    scene.ShowOnScreen();
    RunActions(state, scene, [&](int i) {
        QTest::keyClick(form.TrackBar1, Forward(i, 8) ? Qt::Key_Right : Qt::Key_Left);
    });
}
BENCHMARK(BM_SliderAction)
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// Eight notches in, eight out, over the plot area.
void BM_WheelAction(benchmark::State& state) {
    ActionScene scene(int(state.range(0)), int(state.range(1)));
    QWidget* plot = scene.Form().rav;
    const QPointF at(plot->width() / 2, plot->height() / 2);
    RunActions(state, scene, [&](int i) {
        const QPoint delta(0, Forward(i, 8) ? 120 : -120);
        QWheelEvent wheel(at, plot->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(plot, &wheel);
    });
}
BENCHMARK(BM_WheelAction)
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

} // namespace
