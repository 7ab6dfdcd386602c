// The window at start: its controls, the plot state, the first picture, the size rule and which
// paints redraw.
#include "plot/view.h"
#include "tests/plot/picture.h"
#include "tests/window/window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>
#include <string>
#include <vector>

namespace {

using WindowTest = WindowFixture;

// Gives the text a control shows, whichever kind it is. The cast to QAbstractButton covers push
// buttons, check boxes and radio buttons alike, and a combo box gives its chosen entry. Any other
// widget, such as the slider, the panel or the plot area, gives an empty string, which is what
// their rows in StartControls hold.
QString TextOf(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* list = qobject_cast<QComboBox*>(control)) return list->currentText();
    return {};
}

// None marks a control whose checked state is not compared; On and Off may stand only in rows of
// buttons, because the test casts those to QAbstractButton without a null check.
enum class Check { None, On, Off };

// One control's expected state at start. The control is held as a function of the form, since the
// table is built before any window exists and each test has a window of its own.
struct ControlRow {
    const char* name;
    std::function<QWidget*(TForm1&)> control;
    const char* text;
    QRect geometry; // a label sized to its text gives only its top-left corner (size 0 x 0)
    bool enabled;
    Check check;
};

// Fills the first two fields of a ControlRow from one member name: CONTROL(Edit1) gives "Edit1"
// and a lambda that returns form.Edit1.
#define CONTROL(name) #name, [](TForm1 & form) -> QWidget* { return form.name; }

// Positions are relative to each control's parent widget, as QWidget::geometry gives them, so
// Label10 at 1, 1 need not lie at the window's corner.
const std::vector<ControlRow> StartControls = {
    {CONTROL(Panel1), "", {0, 0, 161, 19}, true, Check::None},
    {CONTROL(Label10), "x=?, y=?", {1, 1, 160, 17}, true, Check::None},
    {CONTROL(Button3), "/\\", {48, 32, 25, 25}, true, Check::None},
    {CONTROL(Button7), "+", {112, 40, 33, 25}, true, Check::None},
    {CONTROL(Button5), "<", {24, 56, 27, 25}, true, Check::None},
    {CONTROL(Button6), ">", {72, 56, 25, 25}, true, Check::None},
    {CONTROL(Button4), "\\/", {48, 80, 25, 25}, true, Check::None},
    {CONTROL(Button8), "-", {112, 80, 33, 25}, true, Check::None},
    {CONTROL(CheckBox1), "Скала", {8, 112, 97, 17}, true, Check::On},
    {CONTROL(RadioButton1), "Числа по x", {8, 136, 113, 17}, true, Check::On},
    {CONTROL(RadioButton2), "Стойности на пи по х", {8, 152, 129, 17}, true, Check::Off},
    {CONTROL(Edit1), "4", {136, 176, 17, 22}, false, Check::None},
    {CONTROL(Label1), "Точност на скалата по х: n/", {0, 184, 0, 0}, false, Check::None},
    {CONTROL(ComboBox2), "Графика 1", {16, 208, 81, 22}, true, Check::None},
    {CONTROL(Shape1), "", {112, 208, 41, 41}, true, Check::None},
    {CONTROL(CheckBox2), "Скрита", {16, 240, 73, 17}, true, Check::Off},
    {CONTROL(Label2), "Израз:", {16, 256, 0, 0}, true, Check::None},
    {CONTROL(Edit2), "sin(x)", {16, 272, 121, 22}, true, Check::None},
    {CONTROL(Button9), "Съхрани графиката", {16, 296, 137, 17}, true, Check::None},
    {CONTROL(ComboBox1), "k", {96, 336, 49, 22}, true, Check::None},
    {CONTROL(Label3), "променливи: x и", {8, 344, 0, 0}, true, Check::None},
    {CONTROL(Edit3), "0", {96, 360, 33, 22}, true, Check::None},
    {CONTROL(Label6), "k", {8, 368, 0, 0}, true, Check::None},
    {CONTROL(Label4), " е минимум ", {16, 368, 0, 0}, true, Check::None},
    {CONTROL(Edit5), "1", {96, 384, 33, 22}, true, Check::None},
    {CONTROL(Label5), "със стъпка", {8, 392, 0, 0}, true, Check::None},
    {CONTROL(Edit4), "5", {96, 408, 33, 22}, true, Check::None},
    {CONTROL(Label9), "брой стъпки:", {8, 416, 0, 0}, true, Check::None},
    {CONTROL(Button2), "Съхрани променливата", {16, 440, 137, 17}, true, Check::None},
    {CONTROL(TrackBar1), "", {8, 464, 150, 45}, true, Check::None},
    {CONTROL(Label7), "k=", {56, 504, 0, 0}, true, Check::None},
    {CONTROL(Label8), "0", {80, 504, 0, 0}, true, Check::None},
    {CONTROL(Button1), "Начертай", {40, 536, 75, 25}, true, Check::None},
    {CONTROL(Button10), "Помощ", {40, 568, 75, 25}, true, Check::None},
    {CONTROL(rav), "", {168, 0, 702, 621}, true, Check::None},
};

// Needs a screen on which the window fits at its laid-out place; on a smaller one it is moved or
// shrunk when it opens.
TEST_F(WindowTest, ControlsStartAsTheFormLaysThemOut) {
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Графиките на Тилмо"));
    EXPECT_EQ(form->pos(), QPoint(214, 139));
    EXPECT_EQ(form->Width(), 890);
    EXPECT_EQ(form->Height(), 656);
    for (const ControlRow& row : StartControls) {
        SCOPED_TRACE(row.name);
        QWidget* control = row.control(*form);
        EXPECT_EQ(TextOf(control), QString::fromUtf8(row.text));
        // A width of 0 marks a label sized to its text. Its size depends on the font in use, so
        // only its position is compared.
        if (row.geometry.width() > 0) {
            EXPECT_EQ(control->geometry(), row.geometry);
        } else {
            EXPECT_EQ(control->pos(), row.geometry.topLeft());
        }
        EXPECT_EQ(control->isEnabled(), row.enabled);
        if (row.check != Check::None) {
            EXPECT_EQ(qobject_cast<QAbstractButton*>(control)->isChecked(), row.check == Check::On);
        }
    }
}

TEST_F(WindowTest, ListsSliderAndFontsAreThoseOfTheForm) {
    // Joins the entries into one string, so that a single comparison checks their number, order
    // and text.
    const auto items = [](QComboBox* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts.join('|').toStdString();
    };
    EXPECT_EQ(items(form->ComboBox2), "Графика 1|Графика 2|Графика 3|Графика 4");
    EXPECT_EQ(items(form->ComboBox1), "k|l|m|n");
    EXPECT_FALSE(form->ComboBox2->isEditable());
    EXPECT_FALSE(form->ComboBox1->isEditable());
    EXPECT_EQ(form->Edit1->maxLength(), 1);

    EXPECT_EQ(form->TrackBar1->orientation(), Qt::Horizontal);
    EXPECT_EQ(form->TrackBar1->minimum(), 0);
    EXPECT_EQ(form->TrackBar1->maximum(), 5);
    EXPECT_EQ(form->TrackBar1->Position(), 0);
    EXPECT_EQ(form->TrackBar1->tickPosition(), QSlider::TicksBothSides);
    EXPECT_EQ(form->TrackBar1->singleStep(), 1);
    EXPECT_EQ(form->TrackBar1->pageStep(), 2);
    EXPECT_EQ(form->Shape1->BrushColor(), clBlack);
    EXPECT_EQ(form->ColorDialog1.Color(), clBlack);

    // QFont::family returns the name that was asked for, not that of the font found for it, so
    // these rows hold even where a family is not installed.
    const struct {
        const char* name;
        QFont font;
        const char* family;
        int pixels;
    } fonts[] = {
        {"window", form->font(), "Times New Roman", 11},
        {"Edit2", form->Edit2->font(), "Times New Roman", 11},
        {"Label10", form->Label10->font(), "Times New Roman", 15},
        {"Label7", form->Label7->font(), "MS Sans Serif", 19},
        {"Label8", form->Label8->font(), "MS Sans Serif", 19},
        {"rav", PlotFont(), "Times New Roman", 13},
    };
    for (const auto& row : fonts) {
        EXPECT_EQ(row.font.family(), row.family) << row.name;
        EXPECT_EQ(row.font.pixelSize(), row.pixels) << row.name;
    }
    // The plot area's canvas writes in that font: it measures text as a canvas in it does.
    TCanvas reference;
    // Measuring on a second canvas avoids fixed numbers, which would depend on the fonts
    // installed.
    reference.SetFont(PlotFont());
    const std::string sample = "Графика 1: f(x)=sin(x) -0123456789";
    EXPECT_EQ(form->rav->Canvas().TextWidth(sample), reference.TextWidth(sample));
    EXPECT_EQ(form->rav->Canvas().TextHeight(), reference.TextHeight());
}

TEST_F(WindowTest, TabVisitsTheControlsInTheFormsOrder) {
    // Keyboard focus works only in the active window, so the window is activated and waited for
    // before Tab is sent.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Button1->setFocus();
    // Edit1 is disabled at start; the slider and the panel take no focus from Tab.
    const std::vector<QWidget*> expected = {
        form->Button1, form->CheckBox1, form->Button3,   form->Button4,      form->Button5,
        form->Button6, form->Button7,   form->Button8,   form->Edit2,        form->Edit3,
        form->Edit4,   form->Edit5,     form->ComboBox1, form->Button2,      form->ComboBox2,
        form->Button9, form->CheckBox2, form->Button10,  form->RadioButton1, form->Button1};
    // Starts with the control that has the focus before any Tab. The expected list ends with
    // Button1 again, so its 20 entries take 19 Tab presses and prove that the order closes into a
    // ring. RadioButton2 is absent: of a group of exclusive radio buttons, Tab stops at the
    // checked one.
    std::vector<QWidget*> visited = {QApplication::focusWidget()};
    while (visited.size() < expected.size()) {
        // The key goes to whichever control has the focus now, so each press continues from the
        // stop before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(visited[i], expected[i])
            << "Tab stop " << i << " is " << visited[i]->metaObject()->className() << " "
            << TextOf(visited[i]).toStdString();
}

TEST_F(WindowTest, StartStateIsThatOfFormCreate) {
    EXPECT_EQ(OriginX, 235);
    EXPECT_EQ(OriginY, 315);
    EXPECT_DOUBLE_EQ(PixelsPerUnit, 1410.0 / 21);
    EXPECT_FALSE(Dragging);
    // The same values as the texts of Edit3, Edit5 and Edit4 at start: minimum 0, step 1 and 5
    // steps.
    for (const char letter : {'k', 'l', 'm', 'n'}) {
        const TParamRec& p = Params[letter];
        EXPECT_TRUE(p.Value == 0 && p.Min == 0 && p.Step == 1 && p.Count == 5) << letter;
    }
    // Slots count from 1. The three hidden ones hold the formula "0", not an empty one.
    for (int slot = 1; slot <= 4; ++slot) {
        const grafika& g = Graphs[slot];
        EXPECT_EQ(g.Visible, slot == 1) << slot;
        EXPECT_EQ(g.Color, clBlack) << slot;
        EXPECT_EQ(g.Formula, slot == 1 ? "sin(x)" : "0") << slot;
    }
    EXPECT_EQ(form->ComboBox2->currentIndex(), 0);
    EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
    // The calculator knows x first, then the four parameters in the order of ComboBox1.
    EXPECT_EQ(form->Calc.Variables(), (std::vector<std::string>{"x", "k", "l", "m", "n"}));
}

// The first paint draws sin(x) over both axes and the whole-number scale.
TEST_F(WindowTest, StartPictureShowsSineItsLabelAndTheScale) {
    // Each row: a point of the curve in pixels, found within a pixel of where sin puts it.
    const struct {
        const char* point;
        int column;
        int row;
    } curve[] = {{"x = pi/2", 340, 248}, {"x = -pi/2", 130, 382}, {"x = 3pi/2", 551, 382}};
    // With the origin at 235, 315 and 1410 / 21 = 67.14 pixels a unit, x = pi/2 lies at 235 +
    // 105.5, column 340, and sin x = 1 at 315 - 67.14, row 248. At -pi/2 and 3pi/2 the sine is -1,
    // so the row is 315 + 67.14, or 382.
    for (const auto& p : curve) {
        bool found = false;
        for (int row = p.row - 1; row <= p.row + 1; ++row)
            found |= PixelAt(p.column, row) == clBlack;
        EXPECT_TRUE(found) << p.point;
        // White six pixels above and below shows that the black pixel belongs to a thin line and
        // not to a filled patch.
        EXPECT_TRUE(IsWhite(p.column, p.row - 6) && IsWhite(p.column, p.row + 6)) << p.point;
    }
    // The plot area is 702 x 621, so column 701 and row 620 are its last: both axes must reach
    // from edge to edge.
    EXPECT_EQ(PixelAt(0, 315), clBlack) << "x axis";
    EXPECT_EQ(PixelAt(701, 315), clBlack) << "x axis";
    EXPECT_EQ(PixelAt(235, 0), clBlack) << "y axis";
    EXPECT_EQ(PixelAt(235, 620), clBlack) << "y axis";

    // The label stands at slot 1's label column, 2 * (702 div 3) - 100, on the row of the first
    // sample right of it: x = 134 / (1410 / 21), sin x = 0.911, row 254. The rest of the curve
    // crosses the label's box afterwards, so the label's ink is compared where the curve is not.
    const std::string label = "f(x)=sin(x)";
    // The label drawn alone on a white picture, to compare the real one with.
    const QImage expected = TextOnBlank(368, 254, label);
    for (int y = 254; y < 254 + TextH(); ++y)
        for (int x = 368; x < 368 + TextW(label); ++x) {
            const bool ink = expected.pixel(x, y) != qRgb(255, 255, 255);
            // A black pixel is accepted, as the curve may have covered the label there. Any other
            // pixel must match exactly, so a missing label fails: its ink would be white in the
            // picture.
            if (ink && PixelAt(x, y) != clBlack) {
                ASSERT_EQ(Picture().pixel(x, y), expected.pixel(x, y)) << x << ", " << y;
            }
        }
    // The tick of 1 is at 235 + 67.14, column 302, and half the label's width is taken off to
    // centre it. The label's top is at row 320, 5 below the axis.
    EXPECT_EQ(RegionDiffers(TextOnBlank(302 - TextW("1") / 2, 320, "1"),
                            QRect(302 - TextW("1") / 2, 320, TextW("1"), TextH())),
              "")
        << "the x label 1 centred under its tick";
}

// The plot area ends 20 pixels short of the window's right edge and 35 short of its bottom edge,
// without a lower bound; the view stays where it was.
TEST_F(WindowTest, PlotAreaFollowsTheWindowSize) {
    // The plot sizes are for a column without a scroll bar: 1000 - 168 - 20 = 812 wide and 700 -
    // 35 = 665 high. At 188 x 35 nothing is left, and at 150 x 20 both sizes are negative.
    const struct {
        int width, height, plotWidth, plotHeight;
    } sizes[] = {{1000, 700, 812, 665}, {890, 656, 702, 621}, {188, 35, 0, 0}, {150, 20, -38, -15}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        // Width and Height count the window's frame while resize does not, so the frame is taken
        // off the size asked for.
        const QSize frame = form->frameGeometry().size() - form->size();
        const std::uint64_t redraws =
            RedrawsDuring([&] { form->resize(QSize(size.width, size.height) - frame); });
        ASSERT_EQ(form->Width(), size.width);
        ASSERT_EQ(form->Height(), size.height);
        // A window too short for the column of controls gives the column a scroll bar, and the
        // plot area starts right of it instead of at 168.
        const int bar = form->ControlColumn->verticalScrollBar()->isVisible()
                            ? form->ControlColumn->verticalScrollBar()->width()
                            : 0;
        // Button10, the lowest control in the table, ends at 568 + 25 = 593, so 600 lies just
        // above the height that the column needs.
        EXPECT_EQ(bar > 0, form->height() < 600);
        EXPECT_EQ(form->rav->Left(), 168 + bar);
        EXPECT_EQ(form->rav->Width(), size.plotWidth - bar);
        EXPECT_EQ(form->rav->Height(), size.plotHeight);
        // The repaint after the change redraws once; an empty plot area has nothing to paint.
        EXPECT_EQ(redraws, size.plotWidth > 0 && size.plotHeight > 0 ? 1u : 0u);
        // Called directly because an empty plot area gets no paint: a redraw must also cope with a
        // zero or negative size.
        EXPECT_NO_THROW(Redraw());
        // Neither the origin nor the scale follows the size, so a larger window shows more of the
        // plane instead of a larger picture.
        EXPECT_EQ(OriginX, 235);
        EXPECT_EQ(OriginY, 315);
        EXPECT_DOUBLE_EQ(PixelsPerUnit, 1410.0 / 21);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// An update only posts a paint, which RedrawsDuring counts by processing the pending events before
// it reads the counter again.
TEST_F(WindowTest, OnlyAPaintOfTheWindowRedraws) {
    EXPECT_EQ(RedrawsDuring([&] { form->update(); }), 1u) << "the whole window";
    EXPECT_EQ(RedrawsDuring([&] { form->Edit2->update(); }), 0u) << "one control";
    EXPECT_EQ(RedrawsDuring([&] { form->rav->ShowCanvas(); }), 0u) << "showing the picture";
    // Exactly one: the paint that brings the new picture to the window must not start a second
    // redraw.
    EXPECT_EQ(RedrawsDuring([&] { Redraw(); }), 1u) << "a redraw shows what it drew";
}

} // namespace
