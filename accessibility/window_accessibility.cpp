#include "accessibility/window_accessibility.h"

#include "accessibility/accessible_texts.h"
#include "accessibility/plot_description.h"
#include "accessibility/trace_cursor.h"
#include "numbers/numbers.h"
#include "window/form1.h"
#include "window/window_plot.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <array>
#include <cmath>
#include <utility>

namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The colour swatch: a button that names its colour; pressing it opens the colour dialog, as a
// click does.
class SwatchAccessible : public QAccessibleWidget {
public:
    explicit SwatchAccessible(TShape* swatch) : QAccessibleWidget(swatch, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction())
            emit static_cast<TShape*>(widget())->MouseDown(Qt::LeftButton, 0, 0);
    }
};

// The slider: its value is the parameter's, as the window shows it ("k = 2,5"), in the units of
// the parameter: a screen reader that sets a value sets the position that gives it.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(TTrackBar* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value || kind == QAccessible::Description)
            return Text(
                AccessibleText::SliderValue(Form1->ChosenLetter(), FloatToStr(Param().Value)));
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return Param().Value; }
    void setCurrentValue(const QVariant& value) override {
        if (Param().Step == 0) return;
        Slider()->setValue(int(std::lround((value.toDouble() - Param().Min) / Param().Step)));
    }
    QVariant maximumValue() const override { return At(Slider()->maximum()); }
    QVariant minimumValue() const override { return At(Slider()->minimum()); }
    QVariant minimumStepSize() const override { return Param().Step; }

private:
    TTrackBar* Slider() const { return static_cast<TTrackBar*>(widget()); }
    static const TParamRec& Param() { return Params[Form1->ChosenLetter()]; }
    // The value the slider gives at a position.
    static double At(int position) { return Param().Min + Param().Step * position; }
};

// What the plot area says as the user works in it (the trace cursor's place, the view after a
// pan): an object of its own that takes the screen reader's focus. A screen reader speaks an
// object as the focus reaches it, but not a changed text of the object it is on, so two of them
// take turns, each new text on the other.
class PlotWords : public QAccessibleInterface {
public:
    PlotWords(QAccessibleInterface* plot, const bool& current) : plot_(plot), current_(current) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return plot_->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return plot_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? words_ : QString();
    }
    void setText(QAccessible::Text, const QString& words) override { words_ = words; }
    QRect rect() const override { return plot_->rect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.focused = current_ && plot_->state().focused;
        state.readOnly = true;
        return state;
    }

private:
    QAccessibleInterface* plot_;
    const bool& current_;
    QString words_;
};

// The plot area: "Графики", described in words from the last redraw. It reaches the focus only by
// F6; its one child is what it said last, and its trace cursor's mark is no object of its own.
class PlotAccessible : public QAccessibleWidget {
public:
    explicit PlotAccessible(TPaintBox* plot) : QAccessibleWidget(plot, QAccessible::Canvas) {
        for (std::size_t i = 0; i < words_.size(); ++i) {
            words_[i] = new PlotWords(this, current_[i]);
            ids_[i] = QAccessible::registerAccessibleInterface(words_[i]);
        }
        current_[0] = true;
    }
    ~PlotAccessible() override {
        for (const QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Says words where the focus is, if it is in the plot area.
    void Say(const QString& words) {
        const std::size_t next = current_[0] ? 1 : 0;
        words_[next]->setText(QAccessible::Name, words);
        current_[next] = true;
        current_[1 - next] = false;
        said_ = true;
        if (!widget()->hasFocus()) return;
        QAccessibleEvent focus(words_[next], QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return QString::fromUtf8(AccessibleText::Plot);
        case QAccessible::Description:
            return Text(DescribePlot(WindowWork, WindowCurves));
        default:
            return QAccessibleWidget::text(kind);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        return state;
    }
    // Nothing said yet, no words.
    int childCount() const override { return said_ ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && said_ ? words_[current_[0] ? 0 : 1] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == this->child(0) ? 0 : -1;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }

private:
    std::array<PlotWords*, 2> words_{};
    std::array<QAccessible::Id, 2> ids_{};
    std::array<bool, 2> current_{};
    bool said_ = false;
};

QAccessibleInterface* WindowControls(const QString& className, QObject* object) {
    if (className == QLatin1String("TShape"))
        return new SwatchAccessible(static_cast<TShape*>(object));
    if (className == QLatin1String("TTrackBar"))
        return new SliderAccessible(static_cast<TTrackBar*>(object));
    if (className == QLatin1String("TPaintBox"))
        return new PlotAccessible(static_cast<TPaintBox*>(object));
    return nullptr;
}

void Name(QWidget* control, const QString& name) {
    if (control->accessibleName() != name) control->setAccessibleName(name);
}

void Name(QWidget* control, const char* name) {
    Name(control, QString::fromUtf8(name));
}

// The names that follow the slot, the parameter and the colour being edited.
void NameEdited(TForm1& form) {
    const std::string slot = GraphTable::Name(form.ChosenSlot());
    Name(form.Edit2, Text(AccessibleText::FormulaBox(slot)));
    Name(form.CheckBox2, Text(AccessibleText::HiddenBox(slot)));
    Name(form.Shape1, Text(AccessibleText::ColourButton(slot, form.Shape1->BrushColor())));
    const char letter = form.ChosenLetter();
    Name(form.Edit3, Text(AccessibleText::MinimumBox(letter)));
    Name(form.Edit5, Text(AccessibleText::StepBox(letter)));
    Name(form.Edit4, Text(AccessibleText::CountBox(letter)));
    Name(form.TrackBar1, Text(AccessibleText::Slider(letter)));
}

void NameFixed(TForm1& form) {
    Name(form.Button3, AccessibleText::Up);
    Name(form.Button4, AccessibleText::Down);
    Name(form.Button5, AccessibleText::Left);
    Name(form.Button6, AccessibleText::Right);
    Name(form.Button7, AccessibleText::ZoomIn);
    Name(form.Button8, AccessibleText::ZoomOut);
    Name(form.CheckBox1, AccessibleText::Scale);
    Name(form.Edit1, AccessibleText::PiDigits);
    Name(form.Panel1, AccessibleText::Readout);
    form.Label10->setAccessibleDescription(QString::fromUtf8(AccessibleText::Readout));
    // A list's name on Linux is the item it shows; what the list is for is its description.
    for (auto [list, name] : {std::pair{form.ComboBox2, AccessibleText::SlotList},
                              std::pair{form.ComboBox1, AccessibleText::ParamList}}) {
        Name(list, name);
        list->setAccessibleDescription(QString::fromUtf8(name));
    }
}

// Has the screen reader say text where the focus is: in the plot area, the trace cursor's place.
void AnnounceOnPlot(TForm1& form, const std::string& text) {
    if (auto* plot = dynamic_cast<PlotAccessible*>(QAccessible::queryAccessibleInterface(form.rav)))
        plot->Say(Text(text));
}

void TellDescriptionChanged(TForm1& form) {
    QAccessibleEvent changed(form.rav, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

// While the slider plays, the plot changes at every step: the screen reader hears of it when the
// play stops.
void TellPlotRedrawn(TForm1& form, TraceCursor& cursor) {
    cursor.Redrawn();
    NameEdited(form);
    if (!form.SliderPlaying()) TellDescriptionChanged(form);
}

void TellPlayChanged(TForm1& form) {
    if (form.SliderPlaying()) {
        AnnounceOnPlot(form, AccessibleText::PlayStarted);
        return;
    }
    const char letter = form.ChosenLetter();
    AnnounceOnPlot(form, AccessibleText::PlayStopped(letter, FloatToStr(Params[letter].Value)));
    TellDescriptionChanged(form);
}

} // namespace

void MakeAccessible(TForm1& form) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(WindowControls);
        return true;
    }();
    (void)factoryInstalled;
    NameFixed(form);
    NameEdited(form);
    const auto rename = [&form] { NameEdited(form); };
    QObject::connect(form.ComboBox2, &QComboBox::currentIndexChanged, &form, rename);
    // After the slot's handler, which shows the slot's colour.
    QObject::connect(form.ComboBox2, &QComboBox::activated, &form, rename);
    QObject::connect(form.ComboBox1, &QComboBox::currentIndexChanged, &form, rename);
    // After the colour dialog, whose handler is bound first.
    QObject::connect(form.Shape1, &TShape::MouseDown, &form, rename);

    auto* cursor =
        new TraceCursor(form, [&form](const std::string& text) { AnnounceOnPlot(form, text); });
    QObject::connect(&form, &TForm1::PlotRedrawn, cursor,
                     [&form, cursor] { TellPlotRedrawn(form, *cursor); });
    QObject::connect(&form, &TForm1::PlayChanged, cursor, [&form] { TellPlayChanged(form); });
    auto* toPlot = new QShortcut(QKeySequence(Qt::Key_F6), &form);
    toPlot->setContext(Qt::WindowShortcut);
    QObject::connect(toPlot, &QShortcut::activated, cursor, &TraceCursor::ToggleFocus);
}
