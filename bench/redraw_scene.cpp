/*
 * Builds a window with a fixed plot: the constructor creates and sizes the form, then PutBenchPlot
 * writes graphs and parameters into the shared plot state and the scale into the form's controls.
 */
#include "bench/redraw_scene.h"

#include "accessibility/window_accessibility.h"
#include "bench/bench_formulas.h"
#include "window/window_plot.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr TColor SlotColors[] = {clBlack, RGBToColor(200, 0, 0), RGBToColor(0, 0, 200),
                                 RGBToColor(0, 140, 0)};

void SetParameter(char letter, double value) {
    Params[letter].Value = value;
}

} // namespace

void PutBenchPlot(TForm1& form) {
    // Slots count from 1, the arrays from 0.
    for (int slot = 1; slot <= BenchPlotFormulas; ++slot)
        Graphs[slot] = grafika{true, SlotColors[slot - 1], BenchFormulas[slot - 1].ours};
    SetParameter('k', BenchK);
    SetParameter('l', BenchL);
    form.RadioButton2->setChecked(true);
    form.Edit1->setText("4");
}

RedrawScene::RedrawScene(int width, int height, double ratio) {
    SetDecimalSeparator(',');
    form_ = std::make_unique<TForm1>();
    MakeAccessible(*form_);
    form_->rav->Canvas().SetDevicePixelRatio(ratio);
    form_->rav->SetWidth(width);
    form_->rav->SetHeight(height);
    PutBenchPlot(*form_);
}

// Members are destroyed in reverse order, so the recorder outlives the form.
RedrawScene::~RedrawScene() = default;
