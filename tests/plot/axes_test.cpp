// The axes, the zoom floor, the ticks and labels in whole numbers and in fractions of pi.
#include "plot/axes.h"
#include "plot/plot_canvas.h"
#include "plot/view.h"
#include "tests/plot/picture.h"
#include "tests/window/window_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr Extended Pi = 3.14159265358979323846264338327950288L;

// The axes alone: no curve drawn over them.
class AxesTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Graphs[1].Visible = false;
    }
    // Without running the box's change handler, which would redraw by itself.
    void ChoosePiScale(const char* denominator) {
        form->RadioButton2->setChecked(true);
        const QSignalBlocker quiet(form->Edit1);
        form->Edit1->setText(denominator);
        WindowWork.PiDenominator = denominator;
    }
};

TEST_F(AxesTest, ZoomIsRaisedToTenBeforeDrawing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double zoom, after;
    } cases[] = {
        {8, 10},   {1410.0 / 21 - 58, 10}, {-4, 10}, {0, 10}, {nan, 10}, {10, 10}, {12, 12},
        {1e9, 1e9}};
    for (const bool scale : {true, false}) {
        form->CheckBox1->setChecked(scale);
        for (const auto& c : cases) {
            PixelsPerUnit = c.zoom;
            Redraw();
            EXPECT_EQ(PixelsPerUnit, c.after) << "zoom " << c.zoom << ", scale " << scale;
        }
    }
}

// With the scale off the picture is the two axes across the whole area, wherever the origin is.
TEST_F(AxesTest, ScaleOffDrawsOnlyTheAxes) {
    form->CheckBox1->setChecked(false);
    const struct {
        std::int32_t x, y;
    } origins[] = {{235, 315}, {-50, 315}, {235, 700}, {701, 620}, {0, 0}};
    for (const auto& origin : origins) {
        OriginX = origin.x;
        OriginY = origin.y;
        Redraw();
        for (int y = 0; y < Picture().height(); ++y)
            for (int x = 0; x < Picture().width(); ++x) {
                const TColor expected = x == origin.x || y == origin.y ? clBlack : clWhite;
                ASSERT_EQ(PixelAt(x, y), expected)
                    << "pixel (" << x << ", " << y << ") with the origin at " << origin.x << ", "
                    << origin.y;
            }
    }
}

// A y tick reaches 0.05 units left of the axis and 0.06 right of it, the end not coloured; its
// label starts at 0.07, centred on the tick's row.
TEST_F(AxesTest, YTickColumnsAndLabelColumn) {
    const struct {
        double zoom;
        int first, last, label;
    } cases[] = {{10, 234, 235, 236}, {1410.0 / 21, 232, 238, 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom));
        PixelsPerUnit = c.zoom;
        Redraw();
        const int row = int(ToPixelY(1));
        for (int x = c.first - 2; x < c.label; ++x) {
            const bool onTick = (x >= c.first && x <= c.last) || x == OriginX;
            EXPECT_EQ(PixelAt(x, row), onTick ? clBlack : clWhite) << "column " << x;
        }
        // At zoom 10 the label of the tick above covers the top of this one's box; its lower
        // part, from 2 rows above the tick's row, is this label's alone.
        const int top = row - TextH() / 2;
        EXPECT_EQ(RegionDiffers(TextOnBlank(c.label, top, "1"),
                                QRect(c.label, row - 2, TextW("1"), top + TextH() - row + 2)),
                  "");
    }
}

// Whole-number x labels stand centred under their ticks, 5 rows below the axis.
TEST_F(AxesTest, WholeNumberXLabelsAreCentredUnderTheTicks) {
    Redraw();
    for (const int i : {1, 2, -1, -3}) {
        const std::string text = std::to_string(i);
        const int left = int(ToPixelX(i)) - TextW(text) / 2;
        EXPECT_EQ(
            RegionDiffers(TextOnBlank(left, 320, text), QRect(left, 320, TextW(text), TextH())), "")
            << text;
    }
}

// The label of a/b times pi as the layout puts it, drawn on a blank area: a whole multiple on one
// line; a fraction with numerator 1 as the letter over a bar over b; any other fraction as a over
// the bar over b, followed by the letter; on the left a minus sign before it.
QImage ExpectedPiLabel(Extended P, Extended B, int a, int b, bool left) {
    TCanvas c;
    c.Resize(Form1->rav->Width(), Form1->rav->Height());
    c.SetFont(PlotFont());
    c.FillRect(0, 0, c.Width(), c.Height());
    const auto W = [&](const std::string& t) { return c.TextWidth(t); };
    const auto H = [&](const std::string&) { return c.TextHeight(); };
    const std::string A = std::to_string(a), D = std::to_string(b);
    if (b == 1) {
        const std::string t = (left ? "-" : "") + (a == 1 ? "" : A) + "n";
        c.TextOut(P - W(t) / 2, B + 5, t);
        return c.Image();
    }
    Extended barLeft, barEnd, minusLeft;
    if (a == 1) {
        c.TextOut(P - W("n") / 2, B + 5, "n");
        c.TextOut(P - W(D) / 2, B + 7 + H("n"), D);
        minusLeft = P - W("n") / 2 - W("-") - 2;
        barLeft = P - W("n") / 2;
        barEnd = P + W("n") / 2 + 1;
    } else {
        const Extended L = P - W(A + "n") / 2;
        c.TextOut(L, B + 5, A);
        c.TextOut(P - W(D + "n") / 2, B + 7 + H(A), D);
        c.TextOut(P - W(D + "n") / 2 + (3 * W(A)) / 2, B + 5 + H(A) / 2, "n");
        minusLeft = L - W("-") - 2;
        barLeft = L;
        barEnd = L + W(A) + 1;
    }
    if (left) c.TextOut(minusLeft, B + 5 + H(A) / 2, "-");
    c.MoveTo(barLeft, B + 5 + H("n"));
    c.LineTo(barEnd, B + 5 + H("n"));
    return c.Image();
}

TEST_F(AxesTest, PiLabelsAreReducedFractionsLaidOutUnderTheirTicks) {
    // k-th tick with denominator N, and the reduced fraction a/b of its label.
    const struct {
        int k, N, a, b;
    } cases[] = {
        {1, 4, 1, 4},  {2, 4, 1, 2},  {3, 4, 3, 4},  {4, 4, 1, 1},  {5, 4, 5, 4},  {6, 4, 3, 2},
        {7, 4, 7, 4},  {8, 4, 2, 1},  {-1, 4, 1, 4}, {-2, 4, 1, 2}, {-3, 4, 3, 4}, {-4, 4, 1, 1},
        {-6, 4, 3, 2}, {-7, 4, 7, 4}, {-8, 4, 2, 1}, {1, 1, 1, 1},  {2, 1, 2, 1},  {3, 1, 3, 1},
        {-1, 1, 1, 1}, {-2, 1, 2, 1}, {-3, 1, 3, 1}, {2, 3, 2, 3},  {-3, 3, 1, 1}, {3, 2, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("k = " + std::to_string(c.k) + ", N = " + std::to_string(c.N));
        ChoosePiScale(std::to_string(c.N).c_str());
        // Each tick in the middle of the area, so that the whole label is in view.
        const double s = double(c.k * Pi / c.N);
        OriginX = 351 - std::int32_t(std::lround(s * PixelsPerUnit));
        Redraw();
        const Extended P = ToPixelX(s);
        const Extended B = ToPixelY(0);
        // Below the tick (which ends on row B + 3), within reach of this label only.
        const QRect region(int(P) - 25, int(B) + 4, 51, 2 * TextH() + 8);
        EXPECT_EQ(RegionDiffers(ExpectedPiLabel(P, B, c.a, c.b, c.k < 0), region), "");
    }
}

// A few labels with their places worked out by hand from the layout, at 40 pixels per unit with
// the origin at (100, 300), in the screen font whose widths are checked first: "n" 7, "1" 7,
// "3" 7, "-" 4 pixels; every text 15 rows tall.
//   3pi/4 at 194.25 -> P = 194: numerator "3" from 194 - 13/2 = 188, bar on row 300 + 5 + 15 = 320
//   over columns 188 .. 188 + 7 (the end not coloured), "4" from 188 at row 322, "n" from
//   188 + 21/2 = 198 at row 305 + 7 = 312.
//   pi/4 at 131.42 -> P = 131: "n" from 131 - 3 = 128, bar over 128 .. 134 (P + 3 + 1 = 135 not
//   coloured), "4" from 131 - 3 = 128 at row 322.
//   -pi/2 at 37.17 -> P = 37: "n" from 34, "-" from 34 - 4 - 2 = 28 at row 305 + 7 = 312.
TEST_F(AxesTest, PiLabelsStandWhereTheLayoutPutsThemByHand) {
    ASSERT_EQ(TextW("n"), 7);
    ASSERT_EQ(TextW("1"), 7);
    ASSERT_EQ(TextW("3"), 7);
    ASSERT_EQ(TextW("-"), 4);
    ASSERT_EQ(TextH(), 15);
    ChoosePiScale("4");
    PixelsPerUnit = 40;
    OriginX = 100;
    OriginY = 300;
    Redraw();
    const auto inkOnRow = [](int row, int from, int to) {
        std::string ink;
        for (int x = from; x <= to; ++x)
            ink += PixelAt(x, row) == clWhite ? '.' : '#';
        return ink;
    };
    // Bars, on row 320 only: 3pi/4 over 188..195, pi/4 over 128..134 (2pi/4 = pi/2 at 163 too).
    EXPECT_EQ(inkOnRow(320, 186, 197), "..########..");
    EXPECT_EQ(inkOnRow(320, 126, 136), "..#######..");
    EXPECT_EQ(inkOnRow(321, 126, 197), std::string(72, '.'));
    const auto sameAsText = [](int left, int top, const char* text) {
        return RegionDiffers(TextOnBlank(left, top, text), QRect(left, top, TextW(text), TextH()));
    };
    EXPECT_EQ(sameAsText(188, 305, "3"), "");
    EXPECT_EQ(sameAsText(188, 322, "4"), "");
    EXPECT_EQ(sameAsText(198, 312, "n"), "");
    EXPECT_EQ(sameAsText(128, 305, "n"), "");
    EXPECT_EQ(sameAsText(128, 322, "4"), "");
    EXPECT_EQ(sameAsText(34, 305, "n"), "");
    EXPECT_EQ(sameAsText(28, 312, "-"), "");
}

// The denominator is read for every tick: a text that is no whole number, or 0, ends the redraw
// after the y scale, before any x tick and before the curves.
TEST_F(AxesTest, BadPiDenominatorStopsTheRedrawAfterTheYScale) {
    Graphs[1].Visible = true; // sin(x)
    const struct {
        const char* text;
        const char* message;
    } cases[] = {{"", "'' is not a valid integer value"},
                 {"x", "'x' is not a valid integer value"},
                 {"0", "Floating point division by zero"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Edit1 \"") + c.text + "\"");
        ChoosePiScale(c.text);
        try {
            Redraw();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(PixelAt(OriginX - 1, int(ToPixelY(-4))), clBlack) << "the last y tick";
        EXPECT_EQ(PixelAt(int(ToPixelX(double(Pi / 4))), OriginY - 2), clWhite) << "an x tick";
        EXPECT_EQ(PixelAt(340, 248), clWhite) << "the curve";
    }
    // Through a paint of the window, the error reaches the default error display.
    messages.Clear();
    form->repaint();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Kind, MessageKind::Error);
    EXPECT_EQ(messages.Messages()[0].Text, "Floating point division by zero.");
}

// With the scale off or whole numbers chosen the denominator is never read.
TEST_F(AxesTest, DenominatorIsReadOnlyForThePiScale) {
    form->Edit1->setText("");
    EXPECT_NO_THROW(Redraw());
    form->RadioButton2->setChecked(true);
    form->CheckBox1->setChecked(false);
    EXPECT_NO_THROW(Redraw());
}

TEST(ReduceFraction, GivesLowestTerms) {
    const struct {
        std::int32_t num, den, reducedNum, reducedDen;
    } cases[] = {
        {1, 4, 1, 4}, {2, 4, 1, 2},           {6, 4, 3, 2},
        {8, 4, 2, 1}, {4, 4, 1, 1},           {9, 6, 3, 2},
        {7, 9, 7, 9}, {999999, 9, 111111, 1}, {1000000, 9, 1000000, 9},
        {1, 1, 1, 1}, {12, 0, 1, 0},
    };
    for (const auto& c : cases) {
        std::int32_t num = c.num, den = c.den;
        ReduceFraction(num, den);
        EXPECT_EQ(num, c.reducedNum) << c.num << "/" << c.den;
        EXPECT_EQ(den, c.reducedDen) << c.num << "/" << c.den;
    }
}

} // namespace
