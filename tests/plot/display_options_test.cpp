// The grid and the curves drawn only where defined, on the real window's picture at the start-up
// view (the plot area 702 x 621, the origin at (235, 315), 67 pixels to the unit).
#include "plot/axes.h"
#include "tests/plot/picture.h"
#include "tests/window/window_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

class DisplayOptionsTest : public WindowFixture {
protected:
    void Show(std::initializer_list<std::pair<int, grafika>> shown) {
        Graphs = GraphTable{};
        for (const auto& [slot, graph] : shown)
            Graphs[slot] = graph;
    }
    static int Column(double x) { return int(ToPixelX(x)); }
    static int Row(double y) { return int(ToPixelY(y)); }
    // Whether the column holds the colour in the rows of [low, high] in units.
    static bool ColumnHolds(int column, double low, double high, TColor color) {
        for (int row = std::max(0, Row(high)); row <= std::min(Picture().height() - 1, Row(low));
             ++row)
            if (PixelAt(column, row) == color) return true;
        return false;
    }
    // The curve passes through (x, y): its colour within two pixels of the point's row.
    static bool PassesThrough(double x, double y, TColor color) {
        const double pixel = 2.0 / PixelsPerUnit;
        return ColumnHolds(Column(x), y - pixel, y + pixel, color);
    }
    // A left-button drag of the plane through the real mouse events.
    void Pan(QPoint from, QPoint to) {
        QTest::mousePress(form->rav, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), form->rav->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->rav, &move);
        QTest::mouseRelease(form->rav, Qt::LeftButton, Qt::NoModifier, to);
        QCoreApplication::processEvents();
    }
};

// Rows at every whole y and columns at every whole x (away from the axes and the curve), and
// nothing between them; the axes and the curve lie over the grid.
TEST_F(DisplayOptionsTest, TheGridLiesAtTheTicksUnderTheAxesAndCurves) {
    Show({{1, {true, Red, "sin(x)"}}});
    WindowWork.Display.Grid = true;
    Redraw();
    for (int i = int(std::ceil(MinY())); i <= int(std::floor(MaxY())); ++i) {
        if (i == 0) continue; // the x axis
        EXPECT_EQ(PixelAt(Column(5.5), Row(i)), GridColor) << "row of y = " << i;
        EXPECT_TRUE(IsWhite(Column(5.5), Row(i + 0.5))) << "between y = " << i << " and the next";
    }
    for (int i = int(std::ceil(MinX())); i <= int(std::floor(MaxX())); ++i) {
        if (i == 0) continue; // the y axis
        EXPECT_EQ(PixelAt(Column(i), Row(-3.5)), GridColor) << "column of x = " << i;
        EXPECT_TRUE(IsWhite(Column(i + 0.5), Row(-3.5))) << "between x = " << i << " and the next";
    }
    EXPECT_EQ(PixelAt(Column(0), Row(2)), clBlack) << "the y axis over the row of 2";
    EXPECT_EQ(PixelAt(Column(3), Row(0)), clBlack) << "the x axis over the column of 3";
    // sin(2) = 0.909: the curve crosses the grey column of 2, over it.
    EXPECT_TRUE(PassesThrough(2, std::sin(2.0), Red));
}

// On the π scale the columns stand at the multiples of π/N; without the scale there is no grid.
TEST_F(DisplayOptionsTest, TheGridFollowsThePiScaleAndGoesWithTheScale) {
    Show({});
    WindowWork.Display.Grid = true;
    form->RadioButton2->click();
    form->Edit1->setText("3");
    Redraw();
    for (int k = -3; k <= 6; ++k) {
        if (k == 0) continue;
        EXPECT_EQ(PixelAt(Column(k * Pi / 3), Row(-3.5)), GridColor) << "column of " << k << "π/3";
    }
    EXPECT_TRUE(IsWhite(Column(2), Row(-3.5))) << "no column at a whole number";

    form->CheckBox1->setChecked(false);
    Redraw();
    const QImage withGrid = Picture();
    WindowWork.Display.Grid = false;
    Redraw();
    EXPECT_TRUE(Picture() == withGrid);
}

// The option off draws today's picture: the same pixels before and after it was on.
TEST_F(DisplayOptionsTest, EachOptionOffDrawsThePictureAsBefore) {
    Show({{1, {true, Red, "tg(x)"}}, {2, {true, Blue, "x^2-2"}}});
    Redraw();
    const QImage before = Picture();
    for (auto turn : {&DisplayOptions::Grid, &DisplayOptions::WhereDefined, &DisplayOptions::Dashes,
                      &DisplayOptions::Points}) {
        WindowWork.Display.*turn = true;
        Redraw();
        WindowWork.Display.*turn = false;
        Redraw();
        EXPECT_TRUE(Picture() == before);
    }
}

// The points as dots in their graph's colour, a later slot's over an earlier one's: filled at a
// zero, the y axis and a crossing (in the smaller slot's colour), a ring around an extremum, open
// inside.
TEST_F(DisplayOptionsTest, ThePointsAreDotsAndRings) {
    Show({{1, {true, Red, "x^2-2*x"}}, {2, {true, Blue, "x+1"}}});
    WindowWork.Display.Points = true;
    Redraw();
    const auto filled = [](double x, double y, TColor color) {
        for (int dx = -2; dx <= 2; ++dx)
            if (PixelAt(Column(x) + dx, Row(y)) != color) return false;
        return true;
    };
    EXPECT_TRUE(filled(0, 0, Red)) << "the zero at 0, on the y axis";
    EXPECT_TRUE(filled(2, 0, Red)) << "the zero at 2";
    EXPECT_TRUE(filled(-1, 0, Blue)) << "the line's zero";
    EXPECT_TRUE(filled(0, 1, Blue)) << "the line's y axis point";
    EXPECT_TRUE(filled((3 - std::sqrt(13.0)) / 2, (5 - std::sqrt(13.0)) / 2, Red))
        << "the crossing, in the smaller slot's colour";
    // The minimum at (1, -1): a ring four pixels out, white inside beside the curve.
    EXPECT_EQ(PixelAt(Column(1) + 4, Row(-1)), Red);
    EXPECT_EQ(PixelAt(Column(1) - 4, Row(-1)), Red);
    EXPECT_EQ(PixelAt(Column(1) + 2, Row(-1) + 2), clWhite);
    // No dot where there is no point.
    EXPECT_NE(PixelAt(Column(1.5) + 3, Row(-0.75)), Red);
}

struct DefinedCase {
    const char* formula;
    double (*f)(double);
    double undefinedBelow; // no sample left of it is defined
    std::vector<double> poles;
    std::vector<double> drawnAt;
};

// Each formula alone: no error, nothing drawn where it is undefined, no line across a pole, the
// curve where it is defined.
TEST_F(DisplayOptionsTest, WhereDefinedDrawsTheDefinedPartsAndNoPoleLine) {
    const std::vector<DefinedCase> cases = {
        {"sqrt(x)", [](double x) { return std::sqrt(x); }, 0, {}, {0.5, 2, 4, 6.5}},
        {"ln(x)", [](double x) { return std::log(x); }, 0, {}, {0.2, 1, 2.5, 6}},
        {"tg(x)",
         [](double x) { return std::tan(x); },
         MinX(),
         {-Pi / 2, Pi / 2, 3 * Pi / 2},
         {-3, -1, 0.5, 2, 4, 6}},
        {"1/(x-1)", [](double x) { return 1 / (x - 1); }, MinX(), {1}, {-3, 0, 0.7, 1.3, 5}},
    };
    form->CheckBox1->setChecked(false);
    WindowWork.Display.WhereDefined = true;
    for (const DefinedCase& c : cases) {
        SCOPED_TRACE(c.formula);
        Show({{1, {true, Red, c.formula}}});
        EXPECT_EQ(RedrawError(), "");
        for (int column = 0; Column(c.undefinedBelow) - column > 1; ++column)
            EXPECT_FALSE(ColumnHolds(column, MinY(), MaxY(), Red)) << "column " << column;
        for (const double pole : c.poles)
            for (int column = Column(pole) - 1; column <= Column(pole) + 1; ++column)
                EXPECT_FALSE(ColumnHolds(column, -3, 3, Red)) << "a line at the pole " << pole;
        for (const double x : c.drawnAt)
            EXPECT_TRUE(PassesThrough(x, c.f(x), Red)) << "at x = " << x;
    }
    EXPECT_TRUE(messages.Messages().empty());

    // With the option off the same poles are joined across: the test sees a pole line.
    WindowWork.Display.WhereDefined = false;
    Show({{1, {true, Red, "tg(x)"}}});
    EXPECT_EQ(RedrawError(), "");
    EXPECT_TRUE(ColumnHolds(Column(Pi / 2), -3, 3, Red) ||
                ColumnHolds(Column(Pi / 2) + 1, -3, 3, Red));
}

// All four at once: the graphs after sqrt(x) and ln(x) are drawn, a pan shows no box, and a
// formula that does not parse still gets its one box per redraw.
TEST_F(DisplayOptionsTest, WhereDefinedDrawsTheLaterGraphsAndAPanShowsNoBox) {
    Show({{1, {true, Red, "sqrt(x)"}},
          {2, {true, Green, "ln(x)"}},
          {3, {true, Blue, "tg(x)"}},
          {4, {true, clBlack, "1/(x-1)"}}});
    WindowWork.Display.WhereDefined = true;
    form->repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(PassesThrough(4, 2, Red));
    EXPECT_TRUE(PassesThrough(std::exp(1.0), 1, Green));
    EXPECT_TRUE(PassesThrough(-2, std::tan(-2.0), Blue));
    EXPECT_TRUE(PassesThrough(-2, -1.0 / 3, clBlack));
    for (const QPoint to : {QPoint(450, 300), QPoint(200, 250), QPoint(300, 400)})
        EXPECT_GE(RedrawsDuring([&] { Pan(QPoint(300, 300), to); }), 1u);
    EXPECT_NE(OriginX, 235) << "the pans moved the plane";
    EXPECT_TRUE(messages.Messages().empty());

    Graphs[2].Formula = "2x";
    messages.Clear();
    EXPECT_EQ(RedrawError(), "");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Text, "Грешка във формулата на Графика 2");
}

// Slot 4's label column lies at x = -2.49, where sqrt(x) is undefined: the label goes to the first
// sample drawn right of it, at x = 0, its box hanging from that sample's row.
TEST_F(DisplayOptionsTest, WhereDefinedPutsTheLabelAtTheFirstDrawnSample) {
    Show({{4, {true, Red, "sqrt(x)"}}});
    const std::string label = "f(x)=sqrt(x)";
    const int column = 68;
    EXPECT_EQ(RedrawError(), "Invalid floating point operation");
    EXPECT_FALSE(ColumnHolds(column + 2, MinY(), MaxY(), Red)) << "no label with the option off";

    WindowWork.Display.WhereDefined = true;
    EXPECT_EQ(RedrawError(), "");
    bool found = false;
    for (int row = Row(std::sqrt(1.0 / 67)); row <= Row(0) && !found; ++row)
        found = RegionDiffers(TextOnBlank(column, row, label, Red),
                              QRect(column, row, TextW(label), TextH())) == "";
    EXPECT_TRUE(found) << "the label hangs from the row of sqrt(x) at the first sample from 0";
}

} // namespace
