// Panning, zooming, dragging and the coordinate readout, driven through the window's controls.

#include "control_input.h"
#include "tests/plot/picture.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

class NavigationTest : public WindowFixture {
protected:
    // Slot 1's curve in red, so that it can be told from the axes.
    void RedSine() {
        Graphs[1].Color = Red;
        Redraw();
    }
    // Every redraw now fails at its first sample (the view starts left of 0).
    void BreakRedraw() { Graphs[1].Formula = "sqrt(x)"; }

    QPushButton* ButtonNamed(const char* name) {
        for (QPushButton* button : {form->Button3, form->Button4, form->Button5, form->Button6})
            if (button->text() == QString::fromUtf8(name)) return button;
        return nullptr;
    }
};

struct PanCase {
    const char* caption;
    int dx, dy;
};

TEST_F(NavigationTest, ArrowButtonsMoveTheOriginTenPixelsAndRedrawOnce) {
    const PanCase cases[] = {{"/\\", 0, 10}, {"\\/", 0, -10}, {"<", 10, 0}, {">", -10, 0}};
    for (const PanCase& c : cases) {
        SCOPED_TRACE(c.caption);
        QPushButton* button = ButtonNamed(c.caption);
        ASSERT_NE(button, nullptr);
        const std::int32_t x = OriginX, y = OriginY;
        EXPECT_EQ(RedrawsDuring([&] { QTest::mouseClick(button, Qt::LeftButton); }), 1u);
        EXPECT_EQ(OriginX, x + c.dx);
        EXPECT_EQ(OriginY, y + c.dy);
    }
}

// At the 32-bit limit the origin stays put instead of wrapping round to the far side.
TEST_F(NavigationTest, OriginStopsAtTheLimitsOfItsRange) {
    form->CheckBox1->setChecked(false); // no ticks to walk out to the far origin
    struct Case {
        const char* caption;
        std::int32_t startX, startY, endX, endY;
    };
    const Case cases[] = {
        {"<", Int32Max - 3, 0, Int32Max, 0},
        {">", Int32Min + 3, 0, Int32Min, 0},
        {"/\\", 0, Int32Max - 3, 0, Int32Max},
        {"\\/", 0, Int32Min + 3, 0, Int32Min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        OriginX = c.startX;
        OriginY = c.startY;
        QTest::mouseClick(ButtonNamed(c.caption), Qt::LeftButton);
        EXPECT_EQ(OriginX, c.endX);
        EXPECT_EQ(OriginY, c.endY);
    }

    OriginX = Int32Max - 3;
    OriginY = Int32Min + 3;
    QTest::mousePress(form->rav, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(form->rav, QPoint(140, 60));
    QTest::mouseRelease(form->rav, Qt::LeftButton, {}, QPoint(140, 60));
    EXPECT_EQ(OriginX, Int32Max);
    EXPECT_EQ(OriginY, Int32Min);
}

struct ZoomCase {
    const char* name;
    std::function<void(TForm1&)> act;
    double change;
    std::uint64_t redraws;
};

TEST_F(NavigationTest, PlusMinusAndWheelZoomInStepsOfTwo) {
    // "+" acts on the press of any button: a right or middle click is no click of a button.
    const ZoomCase cases[] = {
        {"+ left click", [](TForm1& f) { QTest::mouseClick(f.Button7, Qt::LeftButton); }, 2, 1},
        {"+ right click", [](TForm1& f) { QTest::mouseClick(f.Button7, Qt::RightButton); }, 2, 1},
        {"+ middle click", [](TForm1& f) { QTest::mouseClick(f.Button7, Qt::MiddleButton); }, 2, 1},
        {"+ double click",
         [](TForm1& f) {
             QTest::mouseClick(f.Button7, Qt::LeftButton);
             QTest::mouseDClick(f.Button7, Qt::LeftButton);
             QTest::mouseRelease(f.Button7, Qt::LeftButton);
         },
         4, 2},
        {"+ from the keyboard", [](TForm1& f) { QTest::keyClick(f.Button7, Qt::Key_Space); }, 0, 0},
        {"- click", [](TForm1& f) { QTest::mouseClick(f.Button8, Qt::LeftButton); }, -2, 1},
        {"- right click", [](TForm1& f) { QTest::mouseClick(f.Button8, Qt::RightButton); }, 0, 0},
        {"wheel up over the plot", [](TForm1& f) { Wheel(f.rav, 120); }, 2, 1},
        {"wheel down over the formula box", [](TForm1& f) { Wheel(f.Edit2, -120); }, -2, 1},
        {"two notches at once", [](TForm1& f) { Wheel(f.Button1, 240); }, 4, 2},
        // Qt's X11 platform turns a vertical turn with Alt held into a horizontal one.
        {"Alt with the wheel up",
         [](TForm1& f) { Wheel(f.rav, 120, Qt::AltModifier, Qt::Horizontal); }, 2, 1},
        {"Alt with the wheel down",
         [](TForm1& f) { Wheel(f.Edit2, -120, Qt::AltModifier, Qt::Horizontal); }, -2, 1},
        {"Ctrl with the wheel", [](TForm1& f) { Wheel(f.rav, 120, Qt::ControlModifier); }, 2, 1},
        {"a sideways swipe", [](TForm1& f) { Wheel(f.rav, 120, {}, Qt::Horizontal); }, 0, 0},
        {"two half notches",
         [](TForm1& f) {
             Wheel(f.rav, 60);
             Wheel(f.rav, 60);
         },
         2, 1},
        {"half a notch", [](TForm1& f) { Wheel(f.rav, -60); }, 0, 0}, // last: it leaves a half
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        PixelsPerUnit = 20;
        EXPECT_EQ(RedrawsDuring([&] { c.act(*form); }), c.redraws);
        EXPECT_DOUBLE_EQ(PixelsPerUnit, 20 + c.change);
    }
}

// Turning the wheel over a list or the slider zooms; neither scrolls.
TEST_F(NavigationTest, WheelOverAListOrTheSliderOnlyZooms) {
    for (QWidget* control :
         {static_cast<QWidget*>(form->ComboBox1), static_cast<QWidget*>(form->ComboBox2),
          static_cast<QWidget*>(form->TrackBar1)}) {
        SCOPED_TRACE(control->metaObject()->className());
        const double zoom = PixelsPerUnit;
        Wheel(control, -120);
        EXPECT_DOUBLE_EQ(PixelsPerUnit, zoom - 2);
    }
    EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form->ComboBox2->currentIndex(), 0);
    EXPECT_EQ(form->TrackBar1->Position(), 0);
}

// Below 10 pixels per unit the redraw raises the zoom to 10; from there the steps are even.
TEST_F(NavigationTest, ZoomingOutStopsAtTen) {
    const ZoomCase cases[] = {
        {"-", [](TForm1& f) { QTest::mouseClick(f.Button8, Qt::LeftButton); }, -2, 1},
        {"wheel", [](TForm1& f) { Wheel(f.ComboBox2, -120); }, -2, 1},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        PixelsPerUnit = 11;
        EXPECT_EQ(RedrawsDuring([&] { c.act(*form); }), 1u);
        EXPECT_EQ(PixelsPerUnit, 10);
        EXPECT_EQ(RedrawsDuring([&] { c.act(*form); }), 1u);
        EXPECT_EQ(PixelsPerUnit, 10);
        QTest::mouseClick(form->Button7, Qt::LeftButton);
        EXPECT_EQ(PixelsPerUnit, 12);
    }
}

// The plane follows the pointer, whichever button holds it: the grabbed point of the curve stays
// under the pointer, and the readout keeps showing its coordinates.
TEST_F(NavigationTest, DraggingKeepsTheGrabbedPointUnderThePointer) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        RedSine();
        const int column = OriginX + 60;
        const QPoint grab(column, RowOf(*form, column, Red));
        ASSERT_GE(grab.y(), 0);
        const std::int32_t x = OriginX, y = OriginY;

        EXPECT_EQ(RedrawsDuring([&] { QTest::mousePress(form->rav, button, {}, grab); }), 0u);
        EXPECT_EQ(RedrawsDuring([&] { QTest::mouseMove(form->rav, grab + QPoint(15, 7)); }), 1u);
        const QString readout = form->Label10->text();
        const QPoint drop = grab + QPoint(40, -20);
        EXPECT_EQ(RedrawsDuring([&] { QTest::mouseMove(form->rav, drop); }), 1u);
        QTest::mouseRelease(form->rav, button, {}, drop);

        EXPECT_EQ(OriginX, x + 40);
        EXPECT_EQ(OriginY, y - 20);
        EXPECT_TRUE(PixelIs(*form, drop.x(), drop.y(), Red));
        EXPECT_EQ(form->Label10->text(), readout);

        EXPECT_EQ(RedrawsDuring([&] { Hover(form->rav, drop + QPoint(30, 30)); }), 0u);
        EXPECT_EQ(OriginX, x + 40);
        OriginX = x;
        OriginY = y;
    }
}

TEST_F(NavigationTest, PressAndReleaseWithoutMoveChangeNothing) {
    const std::int32_t x = OriginX, y = OriginY;
    EXPECT_EQ(RedrawsDuring([&] {
                  QTest::mouseClick(form->rav, Qt::LeftButton, {}, QPoint(50, 50));
                  Hover(form->rav, QPoint(80, 90));
              }),
              0u);
    EXPECT_EQ(OriginX, x);
    EXPECT_EQ(OriginY, y);
    EXPECT_FALSE(Dragging);
}

struct ReadoutCase {
    char separator;
    int right, up; // pixels from the origin
    const char* shown;
};

// Two decimals, halves to even, with the separator in force; y grows upwards.
TEST_F(NavigationTest, ReadoutShowsUnitsRoundedToTwoDecimals) {
    const ReadoutCase cases[] = {
        {',', 2, 3, "x=0,12, y=0,19"}, {',', 6, -8, "x=0,38, y=-0,5"},
        {',', -2, 0, "x=-0,12, y=0"},  {',', 20, -8, "x=1,25, y=-0,5"},
        {'.', 2, 3, "x=0.12, y=0.19"}, {',', 32, 16, "x=2, y=1"},
    };
    EXPECT_EQ(form->Label10->text(), "x=?, y=?");
    PixelsPerUnit = 16;
    for (const ReadoutCase& c : cases) {
        SCOPED_TRACE(c.shown);
        SetDecimalSeparator(c.separator);
        EXPECT_EQ(
            RedrawsDuring([&] { Hover(form->rav, QPoint(OriginX + c.right, OriginY - c.up)); }),
            0u);
        EXPECT_EQ(form->Label10->text(), c.shown);
    }
}

TEST_F(NavigationTest, PanAndZoomLeaveTheReadoutAsItWas) {
    Hover(form->rav, QPoint(OriginX, OriginY));
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    Wheel(form->rav, 120);
    EXPECT_EQ(form->Label10->text(), "x=0, y=0");
}

// A failing redraw leaves the change in force; the drag step's readout is then not written.
TEST_F(NavigationTest, FailingRedrawKeepsTheMove) {
    BreakRedraw();
    const std::int32_t x = OriginX;
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    EXPECT_EQ(OriginX, x + 10);

    QTest::mousePress(form->rav, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(form->rav, QPoint(105, 100));
    QTest::mouseRelease(form->rav, Qt::LeftButton, {}, QPoint(105, 100));
    EXPECT_EQ(OriginX, x + 15);
    EXPECT_EQ(form->Label10->text(), "x=?, y=?");
    ASSERT_FALSE(messages.Messages().empty());
    for (const ShownMessage& message : messages.Messages())
        EXPECT_EQ(message.Text, "Invalid floating point operation.");
}

} // namespace

using DragMeetsBoxTest = RealBoxesFixture;

// A box that opens during a drag takes the button's release, as it does for a person who lets go
// while the box is shown: the drag ends with the box, and plain pointer moves afterwards pan
// nothing and open no further box.
TEST_F(DragMeetsBoxTest, ABoxEndsTheDrag) {
    struct Case {
        const char* formula;
        MessageKind kind;
        const char* message;
    };
    const Case cases[] = {
        {"2x", MessageKind::Plain, "Грешка във формулата на Графика 1"},
        {"ln(x)", MessageKind::Error, "Invalid floating point operation."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Retype(form->Edit2, QString::fromUtf8(c.formula));
        QTest::mouseClick(form->Button9, Qt::LeftButton);
        ASSERT_EQ(boxes.Boxes().size(), 1u);

        const QPoint grab(300, 200), dropped = grab + QPoint(20, 10);
        WindowPress(form->rav, Qt::LeftButton, grab);
        boxes.SetBeforeAnswer([&] { WindowRelease(form->rav, Qt::LeftButton, dropped); });
        WindowMove(form->rav, dropped);
        boxes.SetBeforeAnswer({});
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(boxes.Boxes()[1].Kind, c.kind);
        EXPECT_EQ(boxes.Boxes()[1].Text, c.message);

        const std::int32_t x = OriginX, y = OriginY;
        for (int step = 1; step <= 3; ++step)
            WindowMove(form->rav, dropped + QPoint(15 * step, -5 * step));
        EXPECT_EQ(OriginX, x);
        EXPECT_EQ(OriginY, y);
        EXPECT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_FALSE(Dragging);
        boxes.Clear();
    }
}

// Opens the plot area's menu with a right click at `at` and clicks its item, as a person does.
void ChooseFromMenu(TForm1& form, QPoint at, QAction* item) {
    QTest::mouseClick(form.rav, Qt::RightButton, Qt::NoModifier, at);
    ASSERT_TRUE(form.PopupMenu1->isVisible());
    QTest::mouseClick(form.PopupMenu1, Qt::LeftButton, Qt::NoModifier,
                      form.PopupMenu1->actionGeometry(item).center());
    EXPECT_FALSE(form.PopupMenu1->isVisible());
}

// "Начален изглед" and Ctrl+0 bring back the origin and zoom of start-up with one redraw, and the
// picture of start-up with them; the slots stay as stored.
TEST_F(NavigationTest, StartViewBringsBackTheStartUpOriginAndZoom) {
    const PlotView start = WindowWork.View;
    const QImage startPicture = Picture();
    const std::function<void()> ways[] = {
        [&] { ChooseFromMenu(*form, QPoint(300, 200), form->StartViewItem); },
        [&] { QTest::keyClick(form->Button1, Qt::Key_0, Qt::ControlModifier); },
        [&] { QTest::keyClick(form->Edit2, Qt::Key_0, Qt::ControlModifier); },
    };
    for (const auto& way : ways) {
        form->activateWindow(); // the shortcut is the window's
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        Wheel(form->rav, 120);
        ASSERT_NE(WindowWork.View, start);
        EXPECT_EQ(RedrawsDuring(way), 1u);
        EXPECT_EQ(OriginX, start.OriginX);
        EXPECT_EQ(OriginY, start.OriginY);
        EXPECT_EQ(PixelsPerUnit, start.PixelsPerUnit);
        EXPECT_EQ(Picture(), startPicture);
    }
    EXPECT_EQ(Graphs[1].Formula, "sin(x)");
}

// With the points shown, the pointer near a dot snaps the readout to the point in words; a press
// there and "Копирай координатите" copy that text. Away from the dots, and with the points off, the
// readout is the coordinates as always.
TEST_F(NavigationTest, ThePointerNearADotSnapsTheReadoutToThePoint) {
    SetDecimalSeparator(',');
    Graphs[1] = {true, clBlack, "sin(x)"};
    WindowWork.Display.Points = true;
    Redraw();
    const auto at = [](double x, double y) {
        return QPoint(int(ToPixelX(x)) + 2, int(ToPixelY(y)) - 1); // a little off the dot
    };
    const double pi = 3.14159265358979323846;
    const struct {
        QPoint where;
        const char* shown;
    } cases[] = {
        {at(pi / 2, 1), "Графика 1, максимум: x = π/2, y = 1"},
        {at(pi, 0), "Графика 1, нула: x = π, y = 0"},
        {at(-pi / 2, -1), "Графика 1, минимум: x = -π/2, y = -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Hover(form->rav, c.where);
        EXPECT_EQ(form->Label10->text(), c.shown);
        QApplication::clipboard()->clear();
        QTest::mouseClick(form->rav, Qt::LeftButton, Qt::NoModifier, c.where);
        EXPECT_EQ(QApplication::clipboard()->text(), c.shown);
        QApplication::clipboard()->clear();
        ChooseFromMenu(*form, c.where, form->CopyCoordinatesItem);
        EXPECT_EQ(QApplication::clipboard()->text(), c.shown);
    }
    Hover(form->rav, at(pi / 4, 0.5));
    EXPECT_TRUE(form->Label10->text().startsWith("x=")) << form->Label10->text().toStdString();
    WindowWork.Display.Points = false;
    Redraw();
    Hover(form->rav, cases[0].where);
    EXPECT_TRUE(form->Label10->text().startsWith("x=")) << form->Label10->text().toStdString();
}

// "Копирай координатите" puts on the clipboard the point where the menu was opened, in the
// readout's words: two decimals, the separator in force.
TEST_F(NavigationTest, CopyCoordinatesCopiesThePointWhereTheMenuOpenedAsTheReadoutShowsIt) {
    PixelsPerUnit = 16;
    Redraw();
    const struct {
        char separator;
        int right, up;
        const char* copied;
    } cases[] = {
        {',', 20, -8, "x=1,25, y=-0,5"}, {'.', 2, 3, "x=0.12, y=0.19"}, {',', 0, 0, "x=0, y=0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copied);
        SetDecimalSeparator(c.separator);
        const QPoint at(OriginX + c.right, OriginY - c.up);
        Hover(form->rav, at);
        EXPECT_EQ(form->Label10->text(), c.copied);
        QApplication::clipboard()->clear();
        ChooseFromMenu(*form, at, form->CopyCoordinatesItem);
        EXPECT_EQ(QApplication::clipboard()->text(), c.copied);
    }
}
