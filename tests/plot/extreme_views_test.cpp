// Views far from the ordinary: the origin a million or a billion pixels away, a zoom of 10^12,
// every π denominator, curve values at the edge of the 64-bit sample rounding. A redraw of each
// ends (the test finishing is the proof of bounded time) with no error but those the program
// reports on purpose, and a curve far outside the area is clipped, never wrapped into it.

#include "plot/view.h"
#include "tests/plot/picture.h"
#include "tests/window/window_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char* const NoError = "";
const char* const Invalid = "Invalid floating point operation";
const char* const ZeroDivide = "Floating point division by zero";
const char* const Overflow = "Floating point overflow";

enum class Scale { Off, Whole, Pi };

struct ExtremeView {
    std::string name;
    std::int32_t originX, originY;
    double zoom;
    Scale scale;
    std::string denominator; // the π scale's N, as its box holds it
    std::string formula;     // of slot 1, drawn in red
    std::string error;       // the message the redraw ends with, empty for none
};

// Test names and failure messages show a row by its name.
void PrintTo(const ExtremeView& view, std::ostream* out) {
    *out << view.name;
}

std::vector<ExtremeView> ExtremeViews() {
    std::vector<ExtremeView> views = {
        {"Origin1e6Right", 1'000'000, 315, 10, Scale::Whole, "4", "sin(x)", NoError},
        {"Origin1e6LeftBelow", -1'000'000, 1'000'000, 10, Scale::Whole, "4", "x", NoError},
        {"Origin1e9Right", 1'000'000'000, 315, 10, Scale::Whole, "4", "sin(x)", NoError},
        {"Origin1e9Above", 235, -1'000'000'000, 10, Scale::Whole, "4", "x*x", NoError},
        {"Origin1e9LeftPi", -1'000'000'000, 315, 10, Scale::Pi, "9", "sin(x)", NoError},
        {"OriginAtTheLimits", 2147483647, -2147483647 - 1, 10, Scale::Off, "4", "x", NoError},
        {"Zoom1e12", 235, 315, 1e12, Scale::Whole, "4", "sin(x)", NoError},
        {"Zoom1e12Pi", 235, 315, 1e12, Scale::Pi, "9", "1e12*x", NoError},
        {"Zoom1e12Origin1e9", 1'000'000'000, -1'000'000'000, 1e12, Scale::Pi, "7", "x", NoError},
        // Samples are rounded to three decimals through a signed 64-bit integer: 2^63 / 1000 is
        // about 9223372036854775.8.
        {"SampleJustInside", 235, 315, 1410.0 / 21, Scale::Whole, "4", "9223372036854775", NoError},
        {"SampleJustInsideBelow", 235, 315, 1410.0 / 21, Scale::Whole, "4", "-9223372036854775",
         NoError},
        {"SampleJustOutside", 235, 315, 1410.0 / 21, Scale::Whole, "4", "9223372036854776",
         Invalid},
        {"SampleJustOutsideBelow", 235, 315, 1410.0 / 21, Scale::Whole, "4", "-9223372036854776",
         Invalid},
        {"SampleBeyondExtended", 235, 315, 1410.0 / 21, Scale::Whole, "4", "1e4931", Overflow},
        {"ExpPassesTheRounding", -2000, 315, 1410.0 / 21, Scale::Whole, "4", "exp(x)", Invalid},
        {"DenominatorZero", 235, 315, 1410.0 / 21, Scale::Pi, "0", "x", ZeroDivide},
        {"DenominatorEmpty", 235, 315, 1410.0 / 21, Scale::Pi, "", "x",
         "'' is not a valid integer value"},
    };
    for (int n = 1; n <= 9; ++n) {
        const std::string digit = std::to_string(n);
        views.push_back({"PiOver" + digit, 235, 315, 1410.0 / 21, Scale::Pi, digit, "x", NoError});
        views.push_back(
            {"PiOver" + digit + "Origin1e6", -1'000'000, 315, 10, Scale::Pi, digit, "x", NoError});
    }
    return views;
}

class ExtremeViewTest : public WindowFixture, public testing::WithParamInterface<ExtremeView> {
protected:
    // The view, scale and slot 1 of the row, set without running any handler.
    void Apply(const ExtremeView& view) {
        OriginX = view.originX;
        OriginY = view.originY;
        PixelsPerUnit = view.zoom;
        const QSignalBlocker blockEdit(form->Edit1);
        form->CheckBox1->setChecked(view.scale != Scale::Off);
        form->RadioButton1->setChecked(view.scale != Scale::Pi);
        form->RadioButton2->setChecked(view.scale == Scale::Pi);
        form->Edit1->setText(QString::fromStdString(view.denominator));
        WindowWork.PiDenominator = view.denominator;
        Graphs[1] = {true, Red, view.formula};
    }
};

TEST_P(ExtremeViewTest, RedrawEndsWithOnlyTheReportedErrors) {
    const ExtremeView& view = GetParam();
    Apply(view);
    EXPECT_EQ(RedrawError(), view.error);
    EXPECT_GE(PixelsPerUnit, 10.0);
}

INSTANTIATE_TEST_SUITE_P(Views, ExtremeViewTest, testing::ValuesIn(ExtremeViews()),
                         [](const testing::TestParamInfo<ExtremeView>& info) {
                             return info.param.name;
                         });

// The columns of the plot area that hold a red pixel.
std::vector<int> RedColumns() {
    std::vector<int> columns;
    for (int x = 0; x < Picture().width(); ++x)
        for (int y = 0; y < Picture().height(); ++y)
            if (PixelAt(x, y) == Red) {
                columns.push_back(x);
                break;
            }
    return columns;
}

using FarCurveTest = WindowFixture;

// A curve whose values lie far above or below the area draws nothing inside it; one that passes
// through the area at a huge slope is a vertical stroke at the origin's column, not a scatter of
// wrapped segments.
TEST_F(FarCurveTest, FarSegmentsAreClippedNotWrapped) {
    struct Case {
        const char* formula;
        bool strokeAtOrigin; // otherwise nothing red at all
    } const cases[] = {
        {"9223372036854775", false},
        {"-9223372036854775", false},
        {"1e12", false},
        {"1e12*x", true},
        {"-1e15*x", true},
    };
    for (const Case& c : cases) {
        Graphs[1] = {true, Red, c.formula};
        ASSERT_NO_THROW(Redraw()) << c.formula;
        const std::vector<int> columns = RedColumns();
        if (!c.strokeAtOrigin) {
            EXPECT_TRUE(columns.empty()) << c.formula;
            continue;
        }
        ASSERT_FALSE(columns.empty()) << c.formula;
        EXPECT_GE(columns.front(), OriginX - 1) << c.formula;
        EXPECT_LE(columns.back(), OriginX + 1) << c.formula;
        for (int y = 0; y < Picture().height(); ++y) {
            bool red = false;
            for (const int x : columns)
                red = red || PixelAt(x, y) == Red;
            ASSERT_TRUE(red) << c.formula << ": row " << y << " of the stroke is missing";
        }
    }
}

// The black pixels of one row or one column of the picture.
std::vector<bool> BlackAlong(bool row, int at) {
    std::vector<bool> black;
    const int length = row ? Picture().width() : Picture().height();
    for (int i = 0; i < length; ++i)
        black.push_back(row ? PixelAt(i, at) == clBlack : PixelAt(at, i) == clBlack);
    return black;
}

using FarOriginTest = WindowFixture;

// At zoom 10 a shift of the origin by a multiple of 10 pixels moves every tick onto the column (or
// row) of another: the ticks of a far origin that reach the area stand exactly where those of the
// near one do. Row 316 holds the x ticks under the axis at row 315, column 234 the y ticks left of
// the axis at column 235; no label reaches either.
TEST_F(FarOriginTest, TicksStandWhereThoseOfTheNearOriginDo) {
    struct Case {
        const char* name;
        std::int32_t shiftX, shiftY;
    } const cases[] = {
        {"1e6 right", 1'000'000, 0},     {"1e9 left", -1'000'000'000, 0},
        {"1e6 below", 0, 1'000'000},     {"1e9 above", 0, -1'000'000'000},
        {"1e9 below", 0, 1'000'000'000},
    };
    Graphs[1].Visible = false;
    for (const Case& c : cases) {
        const bool alongRow = c.shiftX != 0;
        const int at = alongRow ? 316 : 234;
        OriginX = 235;
        OriginY = 315;
        PixelsPerUnit = 10;
        Redraw();
        const std::vector<bool> near = BlackAlong(alongRow, at);
        OriginX += c.shiftX;
        OriginY += c.shiftY;
        Redraw();
        EXPECT_EQ(BlackAlong(alongRow, at), near) << c.name;
        EXPECT_EQ(std::count(near.begin(), near.end(), true), alongRow ? 70 : 62)
            << c.name; // one every 10 pixels
    }
}

} // namespace
