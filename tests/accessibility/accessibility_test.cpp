// The window as a screen reader reads it through Qt's accessibility interfaces: names and roles,
// the slider's value, the plot area's description and what it says, and the plot area from the
// keyboard with its trace cursor.

#include "accessibility/accessible_texts.h"
#include "accessibility/plot_description.h"
#include "accessibility/trace_cursor.h"
#include "tests/plot/picture.h"
#include "tests/window/control_input.h"
#include "tests/window/window_fixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Qt keeps ownership of the interface, so callers never delete it. The result is null for an
// object that has none; the helpers below dereference it directly and so expect a widget that Qt
// can describe.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

std::string Name(QObject* object) {
    return Accessible(object)->text(QAccessible::Name).toStdString();
}

// Asks the plot area anew at each call, so a test that changes the work directly has to redraw
// before it calls this.
std::string Description() {
    return Accessible(Form1->rav)->text(QAccessible::Description).toStdString();
}

// One character from U+0400 to U+04FF is enough, so a mixed name such as "Минимум на k" passes
// with its Latin letter.
bool HasCyrillic(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")));
}

class AccessibilityTest : public WindowFixture {
protected:
    // Stores a formula through the controls, as a user does. Slots count from 1 and list rows from
    // 0, so slot 3 is row 2. The slot is chosen before the text is typed, because the box edits
    // whichever slot the list shows.
    void StoreFormula(int slot, const char* formula) {
        Choose(form->ComboBox2, slot - 1);
        form->ComboBox2Change();
        Retype(form->Edit2, QString::fromUtf8(formula));
        QTest::mouseClick(form->Button9, Qt::LeftButton);
    }
};

TEST_F(AccessibilityTest, EveryControlHasABulgarianNameAndItsRole) {
    using Role = QAccessible::Role;
    // The expected names hold for the start state, with slot 1 and parameter k chosen in the two
    // lists. A new control gets a row here, with a null name where just the script and the role
    // matter.
    const struct {
        QWidget* control;
        Role role;
        const char* name; // nullptr: any Bulgarian name
    } controls[] = {
        {form->Button3, Role::Button, "Нагоре"},
        {form->Button4, Role::Button, "Надолу"},
        {form->Button5, Role::Button, "Наляво"},
        {form->Button6, Role::Button, "Надясно"},
        {form->Button7, Role::Button, "Увеличи"},
        {form->Button8, Role::Button, "Намали"},
        {form->CheckBox1, Role::CheckBox, nullptr},
        {form->RadioButton1, Role::RadioButton, "Числа по x"},
        {form->RadioButton2, Role::RadioButton, "Стойности на пи по х"},
        {form->Edit1, Role::EditableText, nullptr},
        {form->ComboBox2, Role::ComboBox, "Графика за редактиране"},
        {form->Shape1, Role::Button, "Цвят на Графика 1: черен"},
        {form->CheckBox2, Role::CheckBox, "Скрита: Графика 1"},
        {form->Edit2, Role::EditableText, "Израз на Графика 1"},
        {form->Button9, Role::Button, "Съхрани графиката"},
        {form->ComboBox1, Role::ComboBox, "Параметър за редактиране"},
        {form->Edit3, Role::EditableText, "Минимум на k"},
        {form->Edit5, Role::EditableText, "Стъпка на k"},
        {form->Edit4, Role::EditableText, "Брой стъпки на k"},
        {form->Button2, Role::Button, "Съхрани променливата"},
        {form->TrackBar1, Role::Slider, "Плъзгач на k"},
        {form->Button1, Role::Button, "Начертай"},
        {form->Button10, Role::Button, "Помощ"},
        {form->rav, Role::Canvas, "Графики"},
        {form->Panel1, Role::NoRole, "Координати"},
    };
    for (const auto& row : controls) {
        QAccessibleInterface* accessible = Accessible(row.control);
        // Stops the test on null, since the lines below dereference the pointer. The message gives
        // the widget's class, as no accessible name can be read at this point.
        ASSERT_NE(accessible, nullptr) << row.control->metaObject()->className();
        // A list's name on Linux is the item it shows; what it is for is its description.
        const bool list = form->ComboBox2 == row.control || form->ComboBox1 == row.control;
        const QString name =
            list ? accessible->text(QAccessible::Description) : accessible->text(QAccessible::Name);
        SCOPED_TRACE(name.toStdString());
        // NoRole in the table marks a row whose role is left unchecked; the coordinates panel uses
        // it.
        if (row.role != Role::NoRole) {
            EXPECT_EQ(accessible->role(), row.role);
        }
        // Applies to the named rows too, so a wrong expected text in the table cannot hide a name
        // without Cyrillic.
        EXPECT_TRUE(HasCyrillic(name));
        if (row.name) {
            EXPECT_EQ(name.toStdString(), row.name);
        }
    }
    // The readout says what it shows; the swatch is pressed as a button is.
    EXPECT_EQ(Accessible(form->Label10)->text(QAccessible::Description).toStdString(),
              "Координати");
    // Compares the whole list, so an additional action on the swatch fails as well as a missing
    // press.
    EXPECT_EQ(Accessible(form->Shape1)->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
}

// The colour is written before slot 3 is chosen, so the swatch's name has to pick it up on that
// change. Row 2 means slot 3 in the first list and m in the second, counting k, l, m from 0.
TEST_F(AccessibilityTest, NamesFollowTheSlotTheParameterAndTheColourBeingEdited) {
    Graphs[3].Color = Red;
    Choose(form->ComboBox2, 2);
    form->ComboBox2Change();
    EXPECT_EQ(Name(form->Edit2), "Израз на Графика 3");
    EXPECT_EQ(Name(form->CheckBox2), "Скрита: Графика 3");
    EXPECT_EQ(Name(form->Shape1), "Цвят на Графика 3: червен");

    Choose(form->ComboBox1, 2);
    form->ComboBox1Change();
    EXPECT_EQ(Name(form->Edit3), "Минимум на m");
    EXPECT_EQ(Name(form->Edit5), "Стъпка на m");
    EXPECT_EQ(Name(form->Edit4), "Брой стъпки на m");
    EXPECT_EQ(Name(form->TrackBar1), "Плъзгач на m");
}

// Rows such as 230, 20, 10 check that a mixed colour still gets the name of a neighbour instead of
// needing an exact match. On failure the colour is printed in hexadecimal.
TEST(ColourName, IsTheNearestNamedColour) {
    const struct {
        TColor color;
        const char* name;
    } cases[] = {
        {clBlack, "черен"},
        {clWhite, "бял"},
        {Red, "червен"},
        {RGBToColor(230, 20, 10), "червен"},
        {Green, "зелен"},
        {Blue, "син"},
        {RGBToColor(0, 0, 120), "тъмносин"},
        {RGBToColor(250, 250, 20), "жълт"},
        {RGBToColor(255, 160, 0), "оранжев"},
        {RGBToColor(130, 130, 130), "сив"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessibleText::ColourName(c.color), c.name) << std::hex << c.color;
}

// Stores minimum -2, step 0.5 and 8 steps, then checks that the spoken text, the numeric value and
// the labels agree at several positions. The boxes take a decimal comma.
TEST_F(AccessibilityTest, SliderValueTextFollowsTheSlider) {
    form->Edit3->setText("-2");
    form->Edit5->setText("0,5");
    form->Edit4->setText("8");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QAccessibleInterface* slider = Accessible(form->TrackBar1);
    ASSERT_NE(slider->valueInterface(), nullptr);
    EXPECT_EQ(slider->text(QAccessible::Value).toStdString(), "k = 0");
    // The value is minimum + step * position: 3 gives -2 + 1.5 = -0.5, 8 gives the upper end 2,
    // and 1 gives -1.5. Going up and then down shows that the text follows both ways.
    for (const auto& [position, shown] :
         {std::pair{3, "k = -0,5"}, std::pair{8, "k = 2"}, std::pair{1, "k = -1,5"}}) {
        form->TrackBar1->setValue(position);
        EXPECT_EQ(slider->text(QAccessible::Value).toStdString(), shown);
        EXPECT_EQ(slider->text(QAccessible::Description).toStdString(), shown);
        EXPECT_EQ(slider->valueInterface()->currentValue().toDouble(), Params['k'].Value);
        // The two labels together read "k=-0,5" without spaces, so the spaces are taken out of the
        // expected text before comparing.
        EXPECT_EQ(form->Label7->text() + form->Label8->text(),
                  QString::fromUtf8(shown).remove(' '));
    }
    // The value's range in the parameter's units, and a value set as a screen reader sets it.
    EXPECT_EQ(slider->valueInterface()->minimumValue().toDouble(), -2.0);
    EXPECT_EQ(slider->valueInterface()->maximumValue().toDouble(), 2.0);
    EXPECT_EQ(slider->valueInterface()->minimumStepSize().toDouble(), 0.5);
    // The way back from value to position: (0.5 - -2) / 0.5 = 5.
    slider->valueInterface()->setCurrentValue(0.5);
    EXPECT_EQ(form->TrackBar1->value(), 5);
    EXPECT_EQ(slider->text(QAccessible::Value).toStdString(), "k = 0,5");
}

TEST_F(AccessibilityTest, PlotDescriptionNamesTheViewAndEachSlot) {
    EXPECT_EQ(Description(),
              "Изглед: x от -3,5 до 6,96, y от -4,56 до 4,69. Графика 1: f(x) = "
              "sin(x), черен цвят, цялата е в изгледа. Графика 2: скрита. Графика 3: "
              "скрита. Графика 4: скрита.");

    // The fields are visible, colour and formula, in that order. With k = 2.5, graph 2 reaches 2.5
    // * 3.5^2 = 30.625 at the left edge, far above the top at 4.69; graph 3 stays at -10, below
    // the bottom at -4.56. Graph 4 holds a lone space, which must be told as empty and not as an
    // error.
    Graphs[2] = {true, Red, "k*x^2"};
    Graphs[3] = {true, Blue, "-10+0*x"};
    Graphs[4] = {true, Green, " "};
    Params['k'].Value = 2.5;
    // The slots and the parameter were written past the controls, so the redraw has to be asked
    // for here.
    Redraw();
    const std::string text = Description();
    EXPECT_NE(text.find("Графика 2: f(x) = k*x^2, k = 2,5, червен цвят, излиза над изгледа."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Графика 3: f(x) = -10+0*x, син цвят, не се вижда в изгледа."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Графика 4: празна."), std::string::npos) << text;
}

// A pan, a zoom, a stored formula and a slider step each change the description. (That each redraw
// tells the screen reader so needs a live accessibility bus: accessibility.atspi checks it.)
TEST_F(AccessibilityTest, DescriptionChangesWithEachRedraw) {
    std::string before = Description();
    // The steps build on each other and their order matters: the slider step needs the formula
    // stored before it. With k = 0 the curve k*x^2 is flat and fits the view; position 1 makes k =
    // 0 + 1 * 1 = 1, and the curve leaves at the top.
    const struct {
        const char* what;
        std::function<void()> action;
        const char* expected;
    } steps[] = {
        {"pan", [&] { QTest::mouseClick(form->Button5, Qt::LeftButton); }, ""},
        {"zoom", [&] { QTest::mouseClick(form->Button8, Qt::LeftButton); }, ""},
        {"store", [&] { StoreFormula(1, "k*x^2"); }, "f(x) = k*x^2, k = 0, черен цвят, цялата"},
        {"slider step", [&] { form->TrackBar1->setValue(1); },
         "f(x) = k*x^2, k = 1, черен цвят, излиза над изгледа"},
    };
    // Reads the bounds when called, so it gives the sentence for the view as it stands after the
    // step.
    const auto view = [] {
        return "Изглед: x от " + TwoDecimals(MinX()) + " до " + TwoDecimals(MaxX()) + ", y от " +
               TwoDecimals(MinY()) + " до " + TwoDecimals(MaxY()) + ".";
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        const std::string after = Description();
        EXPECT_NE(after, before);
        // Searching backwards from position 0 can match at the start alone, so this asks whether
        // the description begins with the current view.
        EXPECT_EQ(after.rfind(view(), 0), 0u) << after;
        EXPECT_NE(after.find(step.expected), std::string::npos) << after;
        // Each step is measured against the one before it, so a step that changes nothing fails
        // even if earlier ones did change the text.
        before = after;
    }
}

// Two kinds of failure side by side. "x+" does not parse, and the redraw goes on to the next slot;
// sqrt(x) parses but fails at the first sample, x = -3.5, and that ends the redraw. The error
// expected from the redraw is therefore that of slot 3.
TEST_F(AccessibilityTest, DescriptionNamesWhereAGraphStopsAndWhy) {
    Graphs[2] = {true, Red, "x+"};
    Graphs[3] = {true, Blue, "sqrt(x)"};
    Graphs[4] = {true, Green, "x"};
    EXPECT_EQ(RedrawError(), "Invalid floating point operation");
    const std::string text = Description();
    EXPECT_NE(text.find("Графика 1: f(x) = sin(x), черен цвят, цялата е в изгледа."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Графика 2: f(x) = x+, червен цвят, формулата не може да се прочете."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Графика 3: f(x) = sqrt(x), син цвят, спира при x = -3,5 с грешка: "
                        "Invalid floating point operation."),
              std::string::npos)
        << text;
    // The error ends the redraw: the slot after it is not drawn.
    EXPECT_NE(text.find("Графика 4: f(x) = x, зелен цвят, не е начертана."), std::string::npos)
        << text;
}

// With "Особени точки" on, each graph's points in the view: a handful in words, exact where they
// can be, then how many more; with it off the description stays as it was.
TEST_F(AccessibilityTest, DescriptionNamesThePointsWhenTheyAreShown) {
    // In this view x^2-1 has six points: two zeros, a minimum, the y axis and two crossings with
    // sin(x). Five are named from the left, grouped by kind, and the crossing near x = 1.41 is the
    // one left over. sin(x) names five of its own; π, 3π/2 and 2π are the three more, and the
    // crossings are told with graph 1 alone.
    Graphs[1] = {true, clBlack, "x^2-1"};
    Graphs[2] = {true, Red, "sin(x)"};
    Redraw();
    // Taken before the option is switched on, to show that no zeros are mentioned without it.
    const std::string without = Description();
    EXPECT_EQ(without.find("нул"), std::string::npos) << without;
    WindowWork.Display.Points = true;
    Redraw();
    const std::string text = Description();
    EXPECT_NE(text.find("Графика 1: f(x) = x^2-1, черен цвят, излиза над изгледа; нули при "
                        "x = -1 и x = 1; пресича Графика 2 при x = ≈-0,63673265080528"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("; минимум при x = 0, y = -1; пресича оста y при y = -1; и още 1 точка."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Графика 2: f(x) = sin(x), червен цвят, цялата е в изгледа; нули при "
                        "x = -π и x = 0; минимум при x = -π/2, y = -1; пресича оста y при y = 0; "
                        "максимум при x = π/2, y = 1; и още 3 точки."),
              std::string::npos)
        << text;
}

class TraceCursorTest : public AccessibilityTest {
protected:
    // The window must be active, because a widget in an inactive window does not report the focus
    // and the tests below rely on hasFocus and on key presses. The base set-up runs first, as the
    // form is used right after it.
    void SetUp() override {
        AccessibilityTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Events are processed after the key, so that work posted by its handler is done before the
    // caller checks the result.
    void Press(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(to, Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }
    TraceCursor& Cursor() { return *form->findChild<TraceCursor*>(); }
    // Gives the first widget found inside the plot area, or null if there is none, so the mark is
    // taken to be the first child there.
    QWidget* Mark() {
        for (QWidget* child : form->rav->findChildren<QWidget*>())
            return child;
        return nullptr;
    }
    // The column of the cursor among the curve's samples.
    std::size_t Column() {
        // Uses a pixel ratio of 1 and compares doubles exactly: the cursor must stand on one of
        // the curve's own samples, not merely near one. A column found here also indexes the
        // sample values of that curve.
        const std::vector<double> columns = SamplePositions(WindowWork.View, 1);
        const auto at = std::find(columns.begin(), columns.end(), *Cursor().X());
        EXPECT_NE(at, columns.end());
        return std::size_t(at - columns.begin());
    }
};

// Page Down and Page Up walk the cursor from point to point of the edited graph, each point once
// even where several share an x; the readout and the screen reader say the point in words.
TEST_F(TraceCursorTest, PageDownAndUpGoFromPointToPoint) {
    form->rav->setFocus();
    QCoreApplication::processEvents();
    // Presses a key, checks that the readout shows the same words as the cursor speaks, and
    // returns those words for the comparison.
    const auto press = [&](int key) {
        Press(form->rav, key);
        EXPECT_EQ(form->Label10->text().toStdString(), Cursor().Spoken());
        return Cursor().Spoken();
    };
    // The walk starts at x = 0, so the first step right is the maximum at π/2. On the way back, 0
    // is both a crossing of the y axis and a zero; each gets its own key press although x does not
    // change.
    EXPECT_EQ(press(Qt::Key_PageDown), "Графика 1, максимум: x = π/2, y = 1");
    // The words give the exact x while the cursor stands on a sample column, hence a tolerance of
    // half a pixel.
    EXPECT_NEAR(*Cursor().X(), 1.5708, 0.5 / PixelsPerUnit);
    EXPECT_EQ(press(Qt::Key_PageDown), "Графика 1, нула: x = π, y = 0");
    EXPECT_EQ(press(Qt::Key_PageUp), "Графика 1, максимум: x = π/2, y = 1");
    EXPECT_EQ(press(Qt::Key_PageUp), "Графика 1, ос y: x = 0, y = 0");
    EXPECT_EQ(press(Qt::Key_PageUp), "Графика 1, нула: x = 0, y = 0");
    EXPECT_EQ(press(Qt::Key_PageUp), "Графика 1, минимум: x = -π/2, y = -1");
    EXPECT_EQ(press(Qt::Key_PageUp), "Графика 1, нула: x = -π, y = 0");
    // The next point to the left would be at -3π/2, about -4.71, outside a view that begins at
    // -3.5, so the cursor reports that nothing is there.
    Press(form->rav, Qt::Key_PageUp);
    EXPECT_EQ(Cursor().Spoken(), "Няма точка вляво");
}

// F6 has to remember the widget it came from, so the test starts in the formula box and expects to
// return there. Arriving on the plot already places the cursor at x = 0 and fills the readout.
TEST_F(TraceCursorTest, F6PutsTheFocusOnThePlotAndBack) {
    form->Edit2->setFocus();
    Press(form->Edit2, Qt::Key_F6);
    EXPECT_TRUE(form->rav->hasFocus());
    EXPECT_TRUE(Accessible(form->rav)->state().focused);
    EXPECT_EQ(form->Label10->text().toStdString(), "x=0, y=0");
    Press(form->rav, Qt::Key_F6);
    EXPECT_TRUE(form->Edit2->hasFocus());
    // Tab goes on from where the focus came back, as before.
    Press(form->Edit2, Qt::Key_Tab);
    EXPECT_TRUE(form->Edit3->hasFocus());
}

// Compares four things after each move: the cursor's column, the sample drawn there, the readout
// and the spoken words.
TEST_F(TraceCursorTest, ShiftArrowsWalkTheCurveAndTheReadoutAndSpeechAgreeWithIt) {
    Press(form->Button1, Qt::Key_F6);
    const std::size_t home = Column();
    const std::vector<double>& samples = WindowCurves.Of(1).samples.Values();
    const struct {
        Qt::Key key;
        int steps;
    } moves[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 1}, {Qt::Key_Right, 1}, {Qt::Key_Left, 1}};
    // Signed, so that a move to the left can subtract. The moves lead to home + 1, + 2, + 3 and
    // back to + 2.
    std::ptrdiff_t expected = std::ptrdiff_t(home);
    for (const auto& move : moves) {
        Press(form->rav, move.key, Qt::ShiftModifier);
        expected += move.key == Qt::Key_Right ? move.steps : -move.steps;
        // Stops here on a mismatch, as the column is used as an index into the samples just below.
        ASSERT_EQ(Column(), std::size_t(expected));
        const double x = *Cursor().X(), y = samples[Column()];
        EXPECT_NEAR(y, std::sin(x), 0.0005);
        // Built from the stored sample and not from sin(x), so the readout has to tell what the
        // curve was drawn with.
        const std::string readout = "x=" + TwoDecimals(x) + ", y=" + TwoDecimals(y);
        EXPECT_EQ(form->Label10->text().toStdString(), readout);
        EXPECT_EQ(Cursor().Spoken(), "Графика 1: " + readout);
        // The plot area's words are what was just said (the screen reader's focus goes to them).
        EXPECT_EQ(Accessible(form->rav)->child(0)->text(QAccessible::Name).toStdString(),
                  Cursor().Spoken());
    }
    // Two columns right of home: 0.0298 units at the start zoom.
    EXPECT_EQ(form->Label10->text().toStdString(), "x=0,03, y=0,03");
}

// Home means x = 0 while the view contains it. The cursor is first moved one column away, so that
// the key has something to do.
TEST_F(TraceCursorTest, HomeGoesToZeroOrToTheMiddleOfTheView) {
    Press(form->Button1, Qt::Key_F6);
    Press(form->rav, Qt::Key_Right, Qt::ShiftModifier);
    Press(form->rav, Qt::Key_Home);
    EXPECT_NEAR(*Cursor().X(), 0.0, 1e-12);
    OriginX = -200; // the view now begins right of 0
    Redraw();
    Press(form->rav, Qt::Key_Home);
    const double middle = (MinX() + MaxX()) / 2;
    // The exact middle may fall between two samples, so the cursor may be up to one pixel away
    // from it.
    EXPECT_NEAR(*Cursor().X(), middle, 1 / PixelsPerUnit);
}

TEST_F(TraceCursorTest, ArrowsAndPlusMinusMoveTheViewExactlyAsTheButtons) {
    const struct {
        Qt::Key key;
        QPushButton* button;
    } pairs[] = {{Qt::Key_Up, form->Button3},   {Qt::Key_Down, form->Button4},
                 {Qt::Key_Left, form->Button5}, {Qt::Key_Right, form->Button6},
                 {Qt::Key_Plus, form->Button7}, {Qt::Key_Minus, form->Button8}};
    Press(form->Button1, Qt::Key_F6);
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.button->accessibleName().toStdString());
        // Kept so that the key can start from the same view as the button; otherwise the second
        // move would add to the first.
        const PlotView start = WindowWork.View;
        // "+" acts on the press of a mouse button.
        const auto click = [&] {
            if (pair.button == form->Button7)
                QTest::mousePress(pair.button, Qt::LeftButton);
            else
                QTest::mouseClick(pair.button, Qt::LeftButton);
        };
        // Exactly one redraw is required of the button and later of the key, so an action that
        // moves the view twice or redraws needlessly fails even if the final view is right.
        EXPECT_EQ(RedrawsDuring(click), 1u);
        const PlotView byButton = WindowWork.View;
        // The view is read while the button is still down, and the release follows outside the
        // counted part.
        if (pair.button == form->Button7) QTest::mouseRelease(pair.button, Qt::LeftButton);
        WindowWork.View = start;
        // Gives the focus back to the plot area before the key is sent, whatever the mouse did to
        // it.
        form->rav->setFocus();
        EXPECT_EQ(RedrawsDuring([&] { Press(form->rav, pair.key); }), 1u);
        EXPECT_EQ(WindowWork.View, byButton);
        // The view after the move is heard.
        EXPECT_EQ(Accessible(form->rav)->child(0)->text(QAccessible::Name).toStdString(),
                  Description());
    }
}

// The mark shows while the plot area has the focus; the picture itself never holds it.
TEST_F(TraceCursorTest, MarkShowsOnlyWithTheFocusAndLeavesThePictureAlone) {
    // A deep copy, so later painting on the picture cannot change the image it is compared with.
    const QImage before = Picture().copy();
    Press(form->Button1, Qt::Key_F6);
    Press(form->rav, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_NE(Mark(), nullptr);
    EXPECT_TRUE(Mark()->isVisible());
    const QPoint centre = Mark()->geometry().center();
    // The mark's centre is compared with the pixel position cut to a whole number, the cast
    // dropping the fraction.
    EXPECT_EQ(centre.x(), int(ToPixelX(*Cursor().X())));
    EXPECT_EQ(Picture(), before);
    Press(form->rav, Qt::Key_F6);
    EXPECT_FALSE(Mark()->isVisible());
}

// sqrt(0) exists, but the curve ended at its first failing sample, left of 0, so the cursor at 0
// has no value to tell and gives the error instead.
TEST_F(TraceCursorTest, TellsWhereTheGraphHasNoValueOrNothingToTrace) {
    StoreFormula(1, "sqrt(x)");
    // Storing sqrt(x) redraws and fails at the left edge; what was recorded of that is dropped
    // before the cursor is used.
    messages.Clear();
    Press(form->Button1, Qt::Key_F6);
    Press(form->rav, Qt::Key_Home);
    EXPECT_EQ(Cursor().Spoken(),
              "Графика 1: x=0, y=?: няма стойност, Invalid floating point operation");
    EXPECT_EQ(form->Label10->text().toStdString(), "x=0, y=?");

    // The cursor follows the slot chosen in the list, row 1 being slot 2, and a hidden slot is
    // told as such instead of being traced.
    Choose(form->ComboBox2, 1); // hidden slot 2
    Press(form->rav, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Cursor().Spoken(), "Графика 2: скрита");
}

} // namespace
