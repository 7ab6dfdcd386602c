// Curves whose value at 0 is a limit: the engine's functions keep their digits for a tiny x, so the
// curve goes through x = 0 at its limit, with no message, in the views where a formula that lost
// them drew a point at 0 or stopped with an error.

#include "tests/plot/picture.h"
#include "tests/window/control_input.h"
#include "tests/window/window_fixture.h"

#include <cmath>

namespace {

class CurvesAtZeroTest : public WindowFixture {
protected:
    // The program's start-up view at its first size: the plot area 705 pixels wide, the origin at
    // (235, 315), 1410/21 pixels per unit.
    void StartUpView() {
        form->rav->SetWidth(705);
        OriginX = 235;
        OriginY = 315;
        PixelsPerUnit = 1410.0 / 21;
    }
};

// The start-up view zoomed in by 358 notches of the wheel (783.14 pixels per unit), each notch
// drawing the curve, then moved down by as many pixels as one unit takes, so that y = 1 lies on
// the row the x axis had: near x = 0 the curve is one flat line on that row.
TEST_F(CurvesAtZeroTest, FlatAtOneThroughZeroAtHighZoom) {
    for (const char* formula : {"sh(x)/x", "th(x)/x", "x*cth(x)"}) {
        SCOPED_TRACE(formula);
        StartUpView();
        const int startX = OriginX, startY = OriginY;
        Graphs[1] = {true, Red, formula};
        messages.Clear();
        Wheel(form->rav, 358 * 120);
        QCoreApplication::processEvents();
        ASSERT_NEAR(PixelsPerUnit, 783.14, 0.01);
        EXPECT_TRUE(messages.Messages().empty());
        OriginY = startY + static_cast<int>(std::lround(PixelsPerUnit));
        ASSERT_EQ(RedrawError(), "");
        for (int x = startX - 40; x <= startX + 40; ++x) {
            int red = 0;
            for (int y = 0; y < Picture().height(); ++y)
                if (PixelAt(x, y) == Red) {
                    ++red;
                    EXPECT_NEAR(y, startY, 1) << "column " << x - startX << " from x = 0";
                }
            EXPECT_GE(red, 1) << "column " << x - startX << " from x = 0";
        }
    }
}

// sh(x) - x keeps the digits that sh x has: at the start-up view no sample is 0 - x over x^3,
// which grew past what a sample can hold.
TEST_F(CurvesAtZeroTest, DifferenceFromTheSeriesDrawsAtTheStartUpView) {
    StartUpView();
    Graphs[1] = {true, Red, "(sh(x)-x)/x^3"};
    EXPECT_EQ(RedrawError(), "");
}

} // namespace
