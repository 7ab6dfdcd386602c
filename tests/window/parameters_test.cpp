// The parameter list, the three parameter boxes, storing and the slider, driven through the
// window's controls.

#include "control_input.h"
#include "plot/plot_canvas.h"
#include "plot/view.h"
#include "tests/plot/picture.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

namespace {

class ParametersTest : public WindowFixture {
protected:
    // Fills the boxes (the filters have their own test) and stores them.
    void Store(const QString& minimum, const QString& count, const QString& step) {
        form->Edit3->setText(minimum);
        form->Edit4->setText(count);
        form->Edit5->setText(step);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
    }
    std::uint64_t Slide(int position) {
        return RedrawsDuring([&] { form->TrackBar1->setValue(position); });
    }
    void ExpectValue(char letter, double value) {
        EXPECT_EQ(Params[letter].Value, value);
        EXPECT_EQ(Values[ValueIndex(letter)], value);
    }
};

// The value is minimum + step × position; the curves are redrawn once, then the value is shown.
TEST_F(ParametersTest, SliderSetsTheValueRedrawsAndShowsIt) {
    struct Case {
        const char *minimum, *count, *step;
        int position;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {"0", "5", "1", 3, 3, "3"},
        {"-2", "8", "0,5", 8, 2, "2"},
        {"-2", "8", "0,5", 1, -1.5, "-1,5"},
        // Formed in extended and stored as a double: not 0.7, but shown with 15 digits.
        {"0,1", "5", "0,2", 3, double(Extended(0.1) + Extended(0.2) * 3), "0,7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " + " << c.step << " * " << c.position);
        Store(c.minimum, c.count, c.step);
        form->TrackBar1->setValue(0);
        EXPECT_EQ(Slide(c.position), 1u);
        ExpectValue('k', c.value);
        EXPECT_EQ(form->Label8->text(), c.shown);
    }
}

// A curve that uses k follows the slider.
TEST_F(ParametersTest, CurvesAreDrawnWithTheNewValue) {
    Graphs[1] = {true, Red, "k"};
    Slide(3);
    const int column = OriginX + 100;
    EXPECT_TRUE(PixelIs(*form, column, int(ToPixelY(3)), Red));
    EXPECT_FALSE(PixelIs(*form, column, int(ToPixelY(0)), Red));
}

// The curve's label shows the value the slider has just set, with the separator in force. The
// label is compared with the same text written on a canvas of its own; its top row is left out,
// since the curve y = k runs along it.
TEST_F(ParametersTest, CurveLabelShowsTheNewValue) {
    Graphs[1] = {true, Red, "k"};
    Store("0", "5", "0,5");
    Slide(5);
    const std::string label = "f(x)=2,5";
    TCanvas expected;
    expected.SetFont(PlotFont());
    const int width = expected.TextWidth(label), height = expected.TextHeight();
    expected.Resize(width, height);
    expected.FillRect(0, 0, width, height);
    expected.SetFontColor(Red);
    expected.TextOut(0, 0, label);

    const QPoint at(form->rav->Width() / 3 * 2 - 100, int(ToPixelY(2.5)));
    const QImage shown = form->rav->Canvas().Image().copy(at.x(), at.y() + 1, width, height - 1);
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              expected.Image().copy(0, 1, width, height - 1).convertToFormat(QImage::Format_RGB32));
}

// Storing doesn't touch the value: it changes only when the slider moves.
TEST_F(ParametersTest, StoringKeepsTheValueUntilTheSliderMoves) {
    Slide(3);
    Retype(form->Edit3, "10");
    EXPECT_EQ(RedrawsDuring([&] { QTest::mouseClick(form->Button2, Qt::LeftButton); }), 1u);
    EXPECT_EQ(Params['k'].Min, 10);
    ExpectValue('k', 3);
    EXPECT_EQ(form->Label8->text(), "3");
    Slide(4);
    ExpectValue('k', 14);
}

// A count below the position moves the slider, which sets the value and redraws inside the store;
// the store then redraws again.
TEST_F(ParametersTest, StoredCountThatMovesTheSliderRedrawsTwice) {
    Slide(4);
    Retype(form->Edit3, "1");
    Retype(form->Edit4, "2");
    Retype(form->Edit5, "3");
    EXPECT_EQ(RedrawsDuring([&] { QTest::mouseClick(form->Button2, Qt::LeftButton); }), 2u);
    EXPECT_EQ(form->TrackBar1->maximum(), 2);
    EXPECT_EQ(form->TrackBar1->Position(), 2);
    ExpectValue('k', 7);
    EXPECT_EQ(form->Label8->text(), "7");
}

// A box that doesn't read ends the store at that box: the fields before it are stored, the rest and
// the slider's range are not, and nothing is redrawn.
TEST_F(ParametersTest, StoreStopsAtTheFirstBoxThatDoesNotRead) {
    struct Case {
        QString minimum, count, step;
        const char* message;
        double storedMin;
        int storedCount;
    };
    const Case cases[] = {
        {"-", "7", "2", "'-' is not a valid floating point value.", 0, 5},
        {"1-2", "7", "2", "'1-2' is not a valid floating point value.", 0, 5},
        {"1" + QString(400, QLatin1Char('0')), "7", "2", "Floating point overflow.", 0, 5},
        {"3", "2147483648", "2", "'2147483648' is not a valid integer value.", 3, 5},
        {"3", "7", ",", "',' is not a valid floating point value.", 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Params['k'] = TParamRec{};
        messages.Clear();
        Retype(form->Edit3, c.minimum);
        Retype(form->Edit4, c.count);
        Retype(form->Edit5, c.step);
        EXPECT_EQ(RedrawsDuring([&] { QTest::mouseClick(form->Button2, Qt::LeftButton); }), 0u);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].Kind, MessageKind::Error);
        EXPECT_EQ(messages.Messages()[0].Text, c.message);
        EXPECT_EQ(Params['k'].Min, c.storedMin);
        EXPECT_EQ(Params['k'].Count, c.storedCount);
        EXPECT_EQ(Params['k'].Step, 1);
        EXPECT_EQ(form->TrackBar1->maximum(), 5);
    }
}

// Only pasting brings a minus into the count box: the count is stored, the slider ignores it.
TEST_F(ParametersTest, NegativeCountIsStoredButTheSliderKeepsItsRange) {
    PasteOver(form->Edit4, "-3");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(Params['k'].Count, -3);
    EXPECT_EQ(form->TrackBar1->minimum(), 0);
    EXPECT_EQ(form->TrackBar1->maximum(), 5);
}

// Choosing "l" after "k" shows l's numbers; the slider keeps its range and position, and its next
// move sets l from l's minimum and step.
TEST_F(ParametersTest, ChoosingAnotherVariableShowsItsNumbers) {
    Store("1", "8", "2");
    Slide(6);
    Params['l'] = {4.5, 0.5, 0.25, 3};
    EXPECT_EQ(RedrawsDuring([&] { Choose(form->ComboBox1, 1); }), 0u);
    EXPECT_EQ(form->Label6->text(), "l");
    EXPECT_EQ(form->Label7->text(), "l=");
    EXPECT_EQ(form->Edit3->text(), "0,5");
    EXPECT_EQ(form->Edit4->text(), "3");
    EXPECT_EQ(form->Edit5->text(), "0,25");
    EXPECT_EQ(form->Label8->text(), "4,5");
    EXPECT_EQ(form->TrackBar1->maximum(), 8);
    EXPECT_EQ(form->TrackBar1->Position(), 6);
    EXPECT_EQ(Params['l'].Value, 4.5);

    Slide(2);
    ExpectValue('l', 1);
    ExpectValue('k', 13);
}

// Each typed character is let through, changed or refused; '\b' is Backspace.
TEST_F(ParametersTest, BoxFiltersTakeCharacterByCharacter) {
    struct Case {
        QLineEdit* TForm1::*box;
        char separator;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {&TForm1::Edit3, ',', "1.5", "1,5"},   {&TForm1::Edit3, ',', "1.5.,", "1,5"},
        {&TForm1::Edit3, ',', "1,5,", "1,5"},  {&TForm1::Edit3, ',', "-1-2", "-1-2"},
        {&TForm1::Edit3, ',', "a+ x*e", "7"},  {&TForm1::Edit3, ',', "1\b2", "02"},
        {&TForm1::Edit3, '.', "1,5,.", "1.5"}, {&TForm1::Edit5, ',', "-2.5", "2,5"},
        {&TForm1::Edit5, ',', "0", "1"},       {&TForm1::Edit5, '.', "2,5", "2.5"},
        {&TForm1::Edit4, ',', "12", "12"},     {&TForm1::Edit4, ',', "a-,.3", "3"},
        {&TForm1::Edit4, ',', "-", "7"},       {&TForm1::Edit4, ',', "1\b", "0"},
        {&TForm1::Edit3, ',', "😀", "7"},       {&TForm1::Edit5, ',', "𝑥", "7"},
        {&TForm1::Edit4, ',', "1😀2𝑥", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetDecimalSeparator(c.separator);
        QLineEdit* box = form.get()->*c.box;
        box->setText("7");
        Retype(box, c.typed);
        EXPECT_EQ(box->text(), c.shown);
    }
}

// A box emptied shows what it would be read as: 0 for minimum and count, 1 for the step.
TEST_F(ParametersTest, EmptiedBoxesAreRefilled) {
    struct Case {
        const char* name;
        QLineEdit* TForm1::*box;
        const char* shown;
    };
    const Case cases[] = {{"minimum", &TForm1::Edit3, "0"},
                          {"count", &TForm1::Edit4, "0"},
                          {"step", &TForm1::Edit5, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = form.get()->*c.box;
        box->setText("7");
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(box->text(), c.shown);
    }
}

// Only a step of exactly "0" becomes 1; another text of value zero is stored as 0, and the slider
// then gives every position the minimum.
TEST_F(ParametersTest, ZeroStep) {
    Retype(form->Edit5, ",0");
    QTest::keyClick(form->Edit5, Qt::Key_Home);
    Type(form->Edit5, "0");
    EXPECT_EQ(form->Edit5->text(), "0,0");
    Retype(form->Edit3, "2");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(Params['k'].Step, 0);
    Slide(4);
    ExpectValue('k', 2);

    Choose(form->ComboBox1, 1);
    Choose(form->ComboBox1, 0);
    EXPECT_EQ(form->Edit5->text(), "1");
}

// The value is set before the redraw and shown after it: a failing redraw leaves the old text.
TEST_F(ParametersTest, FailingRedrawLeavesTheShownValue) {
    Graphs[1].Formula = "sqrt(x)";
    Slide(3);
    ExpectValue('k', 3);
    EXPECT_EQ(form->Label8->text(), "0");
    ASSERT_FALSE(messages.Messages().empty());
    EXPECT_EQ(messages.Messages()[0].Text, "Invalid floating point operation.");
}

// Enter in any of the three boxes stores all three as the store button does: one redraw, and a
// box that does not read gives the button's message with nothing redrawn.
TEST_F(ParametersTest, EnterInAParametersBoxStoresItsBoxes) {
    for (QLineEdit* box : {form->Edit3, form->Edit4, form->Edit5}) {
        SCOPED_TRACE(box->objectName().toStdString());
        Params['k'] = TParamRec{};
        Retype(form->Edit3, "10");
        Retype(form->Edit4, "7");
        Retype(form->Edit5, "2");
        box->setFocus();
        EXPECT_EQ(RedrawsDuring([&] { QTest::keyClick(box, Qt::Key_Return); }), 1u);
        EXPECT_EQ(Params['k'].Min, 10);
        EXPECT_EQ(Params['k'].Count, 7);
        EXPECT_EQ(Params['k'].Step, 2);
        EXPECT_EQ(form->TrackBar1->maximum(), 7);
    }
    Retype(form->Edit3, "-");
    EXPECT_EQ(RedrawsDuring([&] { QTest::keyClick(form->Edit3, Qt::Key_Enter); }), 0u);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Text, "'-' is not a valid floating point value.");
}

} // namespace
