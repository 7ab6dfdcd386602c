#include "window/lesson_window.h"

#include "numbers/numbers.h"
#include "window/form1.h"
#include "window/window_plot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The two choices of the x labels, as their handlers leave them; neither checked for none.
void ShowXLabels(XScale labels) {
    TForm1& form = *Form1;
    const QSignalBlocker block1(form.RadioButton1);
    const QSignalBlocker block2(form.RadioButton2);
    form.RadioButton1->setAutoExclusive(false);
    form.RadioButton2->setAutoExclusive(false);
    form.RadioButton1->setChecked(labels == XScale::Numbers);
    form.RadioButton2->setChecked(labels == XScale::PiFractions);
    form.RadioButton1->setAutoExclusive(true);
    form.RadioButton2->setAutoExclusive(true);
    const bool pi = labels == XScale::PiFractions;
    form.Label1->setEnabled(pi);
    form.Edit1->setEnabled(pi);
}

// The parameter boxes and labels as choosing the slider's parameter shows them, but with the
// texts the boxes were stored from ("1,50", where choosing shows the number's "1,5"), and the
// slider at its place in the parameter's range; moving it by program works out no value.
void ShowSlider(char letter, std::int32_t position) {
    TForm1& form = *Form1;
    form.ComboBox1->setCurrentIndex(letter - 'k');
    form.ComboBox1Change();
    const TParamRec& param = WindowWork.Params[letter];
    form.Edit3->setText(QString::fromStdString(param.MinBox()));
    form.Edit4->setText(QString::fromStdString(param.CountBox()));
    form.Edit5->setText(QString::fromStdString(param.StepBox()));
    const QSignalBlocker block(form.TrackBar1);
    form.TrackBar1->SetMin(0);
    form.TrackBar1->SetMax(WindowWork.Params[letter].Count);
    form.TrackBar1->setValue(position);
}

} // namespace

Lesson WindowLesson() {
    Lesson lesson{WindowWork, Form1->TrackBar1->Position(), Form1->PlayChoice};
    PlotView& view = lesson.work.View;
    view.Width = view.Height = 0;
    view.Ratio = 1;
    return lesson;
}

void ShowLesson(const Lesson& lesson, int editorSlot) {
    TForm1& form = *Form1;
    const PlotView area = WindowWork.View;
    WindowWork = lesson.work;
    WindowWork.View.Width = area.Width;
    WindowWork.View.Height = area.Height;
    WindowWork.View.Ratio = area.Ratio;
    {
        const QSignalBlocker blockScale(form.CheckBox1);
        const QSignalBlocker blockPi(form.Edit1);
        form.CheckBox1->setChecked(lesson.work.Scale);
        form.Edit1->setText(QString::fromStdString(lesson.work.PiDenominator));
    }
    ShowXLabels(lesson.work.XLabels);
    form.ComboBox2->setCurrentIndex(editorSlot - 1);
    form.ComboBox2Change();
    ShowSlider(lesson.work.Slider, lesson.SliderPosition);
    form.PlayChoice = lesson.Play;
    form.ShowPlayItems();
    // A window not shown yet (a lesson named at start-up) draws at its first paint: drawing now
    // too would show a formula's error twice.
    if (form.isVisible()) Redraw();
}
