/*
 * Feeds key and mouse events to the widgets and compares the text, signals, ranges and pixels that
 * result. The key tests share one line edit whose handler, installed with OnKeyPress, notes a
 * character in "seen" before changing it; each table row resets the edit and then runs its
 * KeyAction functions in order. The track bar, shape and painting tests build a widget of their
 * own and connect to its signals only once its starting state is set. The PaintBoxMouse tests
 * collect three signals as strings in one list, so the order of events is compared along with
 * their content.
 */
#include "platform/controls.h"

#include "platform/message_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A line edit whose key handler turns "." into ",", discards "x", turns "#" into Backspace and
// lets everything else pass; it notes every character it is shown.
class KeyFilterTest : public testing::Test {
protected:
    void SetUp() override {
        edit = std::make_unique<QLineEdit>();
        // The note is made before the change, so "seen" holds what was typed and the edit what
        // came of it: "." leaves "." in one and "," in the other. A "!" throws, which the test of
        // handler errors relies on.
        OnKeyPress(edit.get(), [this](char32_t& key) {
            seen += QString::fromUcs4(&key, 1);
            if (key == U'.')
                key = U',';
            else if (key == U'x')
                key = 0;
            else if (key == U'#')
                key = U'\b';
            else if (key == U'!')
                throw std::runtime_error("Грешка в клавиша");
        });
        edit->show();
        edit->setFocus();
    }

    std::unique_ptr<QLineEdit> edit;
    QString seen;
};

using KeyAction = std::function<void(QLineEdit&)>;

KeyAction Type(const char* text) {
    // The function keeps the pointer, not a copy, so the text must outlive it, as string literals
    // do.
    return [text](QLineEdit& edit) { QTest::keyClicks(&edit, text); };
}
KeyAction Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [key, modifiers](QLineEdit& edit) { QTest::keyClick(&edit, key, modifiers); };
}
// A key as the window system may report it, with its text (X11 gives Delete the text "\x7f").
KeyAction Send(Qt::Key key, const char* text) {
    return [key, text](QLineEdit& edit) {
        // QString reads the text as UTF-8, so a single event can carry several characters, or one
        // that takes two UTF-16 units.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(text));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(text));
        QCoreApplication::sendEvent(&edit, &press);
        QCoreApplication::sendEvent(&edit, &release);
    };
}
KeyAction SelectAll() {
    return [](QLineEdit& edit) { edit.selectAll(); };
}
KeyAction CursorAt(int position) {
    return [position](QLineEdit& edit) { edit.setCursorPosition(position); };
}

TEST_F(KeyFilterTest, TypedCharactersPassAreReplacedOrDiscarded) {
    struct Case {
        const char* name;
        const char* start;
        // 32767 is QLineEdit's own default, so rows with that value set no tighter limit.
        int maxLength;
        std::vector<KeyAction> actions;
        const char* expectedText;
        const char* expectedSeen;
        // Counts textChanged signals, not characters. Typing "." over the selected "abc" must give
        // 1: the text goes straight to "," without an empty state in between. The undo row gives
        // 2, one for "1," and one for the return to "1".
        int expectedChanges;
    };
    // What a key does to the edit and whether the handler saw it are checked apart. In the arrows
    // row the cursor starts after "12", Left puts it between the two digits and "3" makes "132",
    // yet "seen" holds just "3". In the row with the text "x.😀a" the "x" is dropped and the
    // remaining ",😀a" arrives as one change.
    const Case cases[] = {
        {"kept", "", 32767, {Type("12")}, "12", "12", 2},
        {"replaced", "1", 32767, {Type(".5")}, "1,5", ".5", 2},
        {"discarded", "1", 32767, {Type("x")}, "1", "x", 0},
        {"replacement takes the selection's place",
         "abc",
         32767,
         {SelectAll(), Type(".")},
         ",",
         ".",
         1},
        {"replacement keeps to the maximum length", "123", 3, {Type(".")}, "123", ".", 0},
        {"replacement undone like typing",
         "1",
         32767,
         {Type("."), Press(Qt::Key_Z, Qt::ControlModifier)},
         "1",
         ".",
         2},
        {"replaced by Backspace", "12", 32767, {Type("#")}, "1", "#", 1},
        {"Backspace reaches the handler", "12", 32767, {Press(Qt::Key_Backspace)}, "1", "\b", 1},
        {"Delete does not", "12", 32767, {CursorAt(0), Press(Qt::Key_Delete)}, "2", "", 1},
        {"Delete with its character does not",
         "12",
         32767,
         {CursorAt(0), Send(Qt::Key_Delete, "\x7f")},
         "2",
         "",
         1},
        {"a character beyond 16 bits passes whole",
         "1",
         32767,
         {Send(Qt::Key_unknown, "😀")},
         "1😀",
         "😀",
         1},
        {"each character of a longer key text goes through",
         "1",
         32767,
         {Send(Qt::Key_unknown, "x.😀a")},
         "1,😀a",
         "x.😀a",
         1},
        {"a key text wholly discarded", "1", 32767, {Send(Qt::Key_unknown, "xx")}, "1", "xx", 0},
        {"arrows do not", "12", 32767, {Press(Qt::Key_Left), Type("3")}, "132", "3", 1},
        {"shortcuts do not",
         "12",
         32767,
         {Press(Qt::Key_A, Qt::ControlModifier), Type("5")},
         "5",
         "5",
         1},
        {"Return, Tab and Escape do not",
         "1",
         32767,
         {Press(Qt::Key_Return), Press(Qt::Key_Escape), Press(Qt::Key_Tab)},
         "1",
         "",
         0},
    };
    for (const Case& c : cases) {
        // The limit is set before the text because QLineEdit cuts its text to the limit in force:
        // the 3 of one row must not shorten the start of the next.
        edit->setMaxLength(c.maxLength);
        // setText also puts the cursor at the end and empties the undo history, so Ctrl+Z in a row
        // cannot bring back the text of an earlier one.
        edit->setText(c.start);
        edit->setFocus();
        seen.clear();
        // Created after the start text is set, so that change is not counted.
        QSignalSpy changes(edit.get(), &QLineEdit::textChanged);
        for (const KeyAction& action : c.actions)
            action(*edit);
        EXPECT_EQ(edit->text(), QString(c.expectedText)) << c.name;
        EXPECT_EQ(seen, QString(c.expectedSeen)) << c.name;
        EXPECT_EQ(changes.count(), c.expectedChanges) << c.name;
    }
}

TEST_F(KeyFilterTest, HandlerErrorDiscardsTheKeyAndShowsTheError) {
    MessageRecorder messages;
    edit->setText("1");
    // The exception must stop short of Qt's event dispatch. The "2" typed after it shows that the
    // edit still takes keys and that the handler is still usable.
    QTest::keyClicks(edit.get(), "!2");
    EXPECT_EQ(edit->text(), QString("12"));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Kind, MessageKind::Error);
    // The thrown text has no full stop; the message shown ends with one.
    EXPECT_EQ(messages.Messages()[0].Text, "Грешка в клавиша.");
}

TEST_F(KeyFilterTest, NewHandlerReplacesTheOldAndEmptyOneRemovesIt) {
    // The fixture's handler would turn "." into ",", so the result "A." proves that it was
    // replaced and not merely followed by the new one. The lower-case "b" below proves the same
    // for the removal.
    OnKeyPress(edit.get(), [](char32_t& key) { key = QChar::toUpper(key); });
    QTest::keyClicks(edit.get(), "a.");
    EXPECT_EQ(edit->text(), QString("A."));
    OnKeyPress(edit.get(), {});
    QTest::keyClicks(edit.get(), "b");
    EXPECT_EQ(edit->text(), QString("A.b"));
}

TEST(TrackBar, RangeRulesAndPositionReports) {
    enum class Bound { Min, Max };
    struct Case {
        const char* name;
        int position;
        Bound bound;
        int value;
        int expectedMin, expectedMax, expectedPosition;
        // The positions reported while the bound changes, in order; empty when the slider stays
        // where it was.
        std::vector<int> expectedReports;
    };
    // All rows start from the range 0 to 5. A bound that would cross the other one is ignored,
    // while one equal to it is taken. With the slider at 4, a maximum of 2 gives the range 0 to 2,
    // moves the slider to 2 and reports 2 once; with the slider at 2, a maximum of 8 only widens
    // the range.
    const Case cases[] = {
        {"maximum below minimum ignored", 3, Bound::Max, -1, 0, 5, 3, {}},
        {"minimum above maximum ignored", 3, Bound::Min, 6, 0, 5, 3, {}},
        {"maximum below position moves it", 4, Bound::Max, 2, 0, 2, 2, {2}},
        {"minimum above position moves it", 1, Bound::Min, 3, 3, 5, 3, {3}},
        {"maximum equal to minimum", 3, Bound::Max, 0, 0, 0, 0, {0}},
        {"minimum equal to maximum", 3, Bound::Min, 5, 5, 5, 5, {5}},
        {"position inside the new range stays unreported", 2, Bound::Max, 8, 0, 8, 2, {}},
        {"negative minimum", 2, Bound::Min, -4, -4, 5, 2, {}},
    };
    for (const Case& c : cases) {
        TTrackBar bar(nullptr);
        bar.SetMin(0);
        bar.SetMax(5);
        bar.setValue(c.position);
        std::vector<int> reports;
        // Connected after the starting position is set, so that only moves caused by the new bound
        // are collected.
        QObject::connect(&bar, &QSlider::valueChanged,
                         [&](int value) { reports.push_back(value); });
        if (c.bound == Bound::Min)
            bar.SetMin(c.value);
        else
            bar.SetMax(c.value);
        EXPECT_EQ(bar.minimum(), c.expectedMin) << c.name;
        EXPECT_EQ(bar.maximum(), c.expectedMax) << c.name;
        EXPECT_EQ(bar.Position(), c.expectedPosition) << c.name;
        EXPECT_EQ(reports, c.expectedReports) << c.name;
    }
}

// A tick at every position while they stay 3 pixels apart, fewer beyond: a range of any size
// paints in the time the slider's width allows (a tick at each of two billion positions froze
// every paint of the window).
TEST(TrackBar, TicksStayApartForAnyRange) {
    // At 3 pixels a tick, 150 pixels have room for 50 steps. A range of 0 to 50 therefore keeps a
    // tick at each position, and 0 to 51 is the first that must thin them: an interval of 1 would
    // give 51 steps, an interval of 2 gives 25.
    constexpr int Width = 150;
    struct Case {
        int minimum, maximum;
        bool tickAtEveryPosition;
    } const cases[] = {
        {0, 5, true},     {0, 50, true},          {0, 51, false},
        {0, 1000, false}, {0, 2147483647, false}, {-2147483647 - 1, 2147483647, false},
    };
    for (const Case& c : cases) {
        TTrackBar bar(nullptr);
        bar.setGeometry(0, 0, Width, 45);
        bar.SetMax(c.maximum);
        bar.SetMin(c.minimum);
        // Widened before subtracting, because the full int range spans 4294967295 positions and
        // would overflow an int.
        const std::int64_t positions = std::int64_t(c.maximum) - c.minimum;
        if (c.tickAtEveryPosition)
            EXPECT_EQ(bar.tickInterval(), 1) << c.maximum;
        else
            EXPECT_LE(positions / bar.tickInterval(), Width / 3) << c.minimum << ".." << c.maximum;
        // Grabbing makes the slider paint, so a cost that grew with the range would show up here.
        EXPECT_FALSE(bar.grab().isNull()) << c.minimum << ".." << c.maximum;
    }
}

struct ShapePress {
    Qt::MouseButton button;
    int x, y;
    bool operator==(const ShapePress&) const = default;
};
// googletest uses this to print a press when the comparison fails; without it the message would
// show the raw bytes of the object.
std::ostream& operator<<(std::ostream& out, const ShapePress& press) {
    return out << "button " << press.button << " at " << press.x << ", " << press.y;
}

TEST(Shape, AnyButtonPressIsReportedWithItsPosition) {
    TShape shape(nullptr);
    shape.resize(41, 41);
    shape.show();
    std::vector<ShapePress> presses;
    QObject::connect(&shape, &TShape::MouseDown, [&](Qt::MouseButton button, int x, int y) {
        presses.push_back({button, x, y});
    });
    QTest::mousePress(&shape, Qt::RightButton, {}, QPoint(5, 6));
    QTest::mouseRelease(&shape, Qt::RightButton, {}, QPoint(5, 6));
    QTest::mousePress(&shape, Qt::MiddleButton, {}, QPoint(30, 2));
    QTest::mouseRelease(&shape, Qt::MiddleButton, {}, QPoint(30, 2));
    // In a shape 41 pixels high, 40 is the last row, so a press on the very edge must be reported
    // too.
    QTest::mousePress(&shape, Qt::LeftButton, {}, QPoint(0, 40));
    QTest::mouseRelease(&shape, Qt::LeftButton, {}, QPoint(0, 40));
    EXPECT_EQ(presses,
              (std::vector<ShapePress>{
                  {Qt::RightButton, 5, 6}, {Qt::MiddleButton, 30, 2}, {Qt::LeftButton, 0, 40}}));
}

TEST(Shape, PaintsItsColourInsideAOnePixelBlackOutline) {
    TShape shape(nullptr);
    shape.resize(10, 8);
    shape.SetBrushColor(RGBToColor(200, 10, 20));
    const QImage picture = shape.grab().toImage();
    const QRgb black = qRgb(0, 0, 0), fill = qRgb(200, 10, 20);
    // The four corners and a point on each side; the inner points below include (1, 1) and (8, 6),
    // opposite corners of the area inside the outline, so an outline two pixels wide would fail.
    for (const QPoint edge : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 7), QPoint(9, 7), QPoint(5, 0),
                              QPoint(0, 4), QPoint(9, 4), QPoint(5, 7)})
        EXPECT_EQ(picture.pixel(edge), black) << edge.x() << ", " << edge.y();
    for (const QPoint inner : {QPoint(1, 1), QPoint(8, 6), QPoint(5, 4)})
        EXPECT_EQ(picture.pixel(inner), fill) << inner.x() << ", " << inner.y();
}

TEST(PaintBox, LogicalSizeBelowZeroLeavesAnEmptyWidgetAndCanvas) {
    struct Case {
        int width, height;
        QSize widget;
        int canvasWidth, canvasHeight;
    };
    // The box keeps the width and height it was given, even negative ones. The widget raises each
    // side to zero on its own, but the canvas loses both sides as soon as one has no extent: -5 x
    // 20 gives a widget of 0 x 20 and a canvas of 0 x 0.
    const Case cases[] = {{30, 20, {30, 20}, 30, 20},
                          {-5, 20, {0, 20}, 0, 0},
                          {30, -1, {30, 0}, 0, 0},
                          {0, 0, {0, 0}, 0, 0}};
    for (const Case& c : cases) {
        TPaintBox box(nullptr);
        box.SetWidth(c.width);
        box.SetHeight(c.height);
        const std::string row = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(box.Width(), c.width) << row;
        EXPECT_EQ(box.Height(), c.height) << row;
        EXPECT_EQ(box.size(), c.widget) << row;
        EXPECT_EQ(box.Canvas().Width(), c.canvasWidth) << row;
        EXPECT_EQ(box.Canvas().Height(), c.canvasHeight) << row;
    }
}

// Sizes the box 20 x 10 and paints its canvas blue with a red line from (0, fromY) to (20, toY).
TCanvas& PaintBlueWithRedLine(TPaintBox& box, int fromY, int toY) {
    box.SetWidth(20);
    box.SetHeight(10);
    TCanvas& canvas = box.Canvas();
    canvas.SetBrushColor(RGBToColor(0, 0, 255));
    canvas.FillRect(0, 0, 20, 10);
    canvas.SetPenColor(RGBToColor(255, 0, 0));
    canvas.MoveTo(0, fromY);
    canvas.LineTo(20, toY);
    return canvas;
}

TEST(PaintBox, PaintShowsTheCanvasImage) {
    TPaintBox box(nullptr);
    const TCanvas& canvas = PaintBlueWithRedLine(box, 5, 5);
    // QImage equality takes the pixel format into account, so the grabbed picture is converted
    // before it is compared.
    EXPECT_EQ(box.grab().toImage().convertToFormat(QImage::Format_RGB32), canvas.Image());
}

// The box copies its rows straight into an image it is rendered into: at the place the render
// asks for, inside its parent, and only within the region asked for.
TEST(PaintBox, RenderedIntoAnImageTheCanvasLandsWhereTheBoxIs) {
    QWidget parent;
    parent.resize(60, 40);
    TPaintBox box(&parent);
    box.move(11, 5);
    // The diagonal line changes along both axes, so a copy shifted sideways or up and down does
    // not match; a horizontal line would hide a sideways shift.
    const TCanvas& canvas = PaintBlueWithRedLine(box, 0, 10);
    const QRgb paper = qRgb(1, 2, 3);
    const struct {
        const char* name;
        QPoint offset;
        QRegion source; // of the parent; empty for all of it
    } cases[] = {
        {"whole", {0, 0}, {}},
        {"moved", {7, 3}, {}},
        {"part of the box", {2, 1}, QRegion(15, 7, 9, 5)},
    };
    for (const auto& c : cases) {
        QImage image(80, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(paper);
        parent.render(&image, c.offset, c.source, QWidget::DrawChildren);
        // The source region's top-left corner goes to the offset.
        const QPoint origin = c.offset - c.source.boundingRect().topLeft();
        const QRect boxArea(QPoint(11, 5), QSize(20, 10));
        // The canvas can appear only where the box and the region asked for overlap.
        const QRegion shown = c.source.isEmpty() ? QRegion(boxArea) : c.source & boxArea;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Goes back from the image to the parent's coordinates. For "part of the box" the
                // origin is (2, 1) - (15, 7) = (-13, -6), so image pixel (2, 1) is (15, 7) in the
                // parent and (4, 2) on the canvas. An empty region has its top-left corner at (0,
                // 0), which leaves the offset alone.
                const QPoint inParent = QPoint(x, y) - origin;
                if (shown.contains(inParent)) {
                    ASSERT_EQ(image.pixel(x, y), canvas.Image().pixel(inParent - boxArea.topLeft()))
                        << c.name << " at " << x << "," << y;
                } else if (!c.source.isEmpty() && !c.source.contains(inParent)) {
                    // Outside the region asked for, the image must keep its fill. Pixels inside
                    // the region but beside the box are left unchecked.
                    ASSERT_EQ(image.pixel(x, y), paper) << c.name << " at " << x << "," << y;
                }
            }
    }
}

class PaintBoxMouse : public testing::Test {
protected:
    void SetUp() override {
        box.SetWidth(100);
        box.SetHeight(80);
        box.show();
        // A window is not on screen as soon as show returns. If it never gets there, this fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QObject::connect(&box, &TPaintBox::MouseDown, [this](Qt::MouseButton b, int x, int y) {
            // The button is written as its enum number; the tests build their expected strings
            // with the same conversion, so they do not depend on the values.
            events.push_back("down " + std::to_string(b) + " " + Position(x, y));
        });
        QObject::connect(&box, &TPaintBox::MouseMove,
                         [this](int x, int y) { events.push_back("move " + Position(x, y)); });
        QObject::connect(&box, &TPaintBox::MouseUp, [this](Qt::MouseButton b, int x, int y) {
            events.push_back("up " + std::to_string(b) + " " + Position(x, y));
        });
    }
    static std::string Position(int x, int y) {
        return std::to_string(x) + "," + std::to_string(y);
    }

    TPaintBox box{nullptr};
    std::vector<std::string> events;
};

TEST_F(PaintBoxMouse, ReportsEveryButtonAndMovesWithoutAButton) {
    // Sent directly: QTest drops a move to where the pointer already is.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 12), box.mapToGlobal(QPointF(10, 12)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Qt does not deliver a move with no button held to a widget without mouse tracking, so this
    // one is reported only if the box has tracking on.
    QCoreApplication::sendEvent(&box, &move);
    QTest::mousePress(&box, Qt::RightButton, {}, QPoint(20, 22));
    // Released one pixel away from the press, to show that the release reports its own position.
    QTest::mouseRelease(&box, Qt::RightButton, {}, QPoint(21, 23));
    QTest::mousePress(&box, Qt::MiddleButton, {}, QPoint(3, 4));
    QTest::mouseRelease(&box, Qt::MiddleButton, {}, QPoint(3, 4));
    const std::string right = std::to_string(Qt::RightButton);
    const std::string middle = std::to_string(Qt::MiddleButton);
    EXPECT_EQ(events, (std::vector<std::string>{"move 10,12", "down " + right + " 20,22",
                                                "up " + right + " 21,23", "down " + middle + " 3,4",
                                                "up " + middle + " 3,4"}));
}

TEST_F(PaintBoxMouse, FractionalPositionsAreRounded) {
    // The two fractions round in opposite directions, to 13 and 7: cutting them off would give 12
    // and rounding up would give 8.
    const QPointF at(12.6, 7.4);
    QMouseEvent press(QEvent::MouseButtonPress, at, box.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &press);
    EXPECT_EQ(events,
              (std::vector<std::string>{"down " + std::to_string(Qt::LeftButton) + " 13,7"}));
}

} // namespace
