// The conversion between units and pixels, and the visible range.
#include "plot/device_lines.h"
#include "tests/window/window_fixture.h"

#include <cmath>

namespace {

using ViewTest = WindowFixture;

// The view is computed from the laid-out 705 x 473 and then kept while the area becomes 702 x 621.
TEST_F(ViewTest, StartUpRangeIsThatOfTheLaidOutView) {
    const double ppu = 1410.0 / 21;
    EXPECT_NEAR(MinX(), -3.5, 1e-14);
    EXPECT_NEAR(MaxX(), 467 / ppu, 1e-14);
    EXPECT_NEAR(MaxY(), 315 / ppu, 1e-14);
    EXPECT_NEAR(MinY(), -306 / ppu, 1e-14);
}

TEST_F(ViewTest, ConversionsRoundHalvesToTheEvenPixel) {
    PixelsPerUnit = 10;
    const struct {
        double units;
        Extended column, row;
    } cases[] = {
        {0.25, 238, 312},  // 237.5 and 312.5
        {0.75, 242, 308},  // 242.5 and 307.5
        {-0.25, 232, 318}, // 232.5 and 317.5
        {-0.75, 228, 322}, // 227.5 and 322.5
        {0.26, 238, 312},  {-1, 225, 325}, {0, 235, 315},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToPixelX(c.units), c.column) << "x = " << c.units;
        EXPECT_EQ(ToPixelY(c.units), c.row) << "y = " << c.units;
        for (const int column : {int(c.column) - 1, int(c.column), int(c.column) + 1})
            EXPECT_EQ(WindowWork.View.PixelXRightOf(c.units, column), ToPixelX(c.units) > column)
                << "x = " << c.units << " against column " << column;
    }
}

// Far outside the 64-bit range a pixel position stays a whole number for the canvas to clip.
TEST_F(ViewTest, PixelsFarOutsideStayWholeAndFinite) {
    PixelsPerUnit = 1e9;
    for (const double units : {1e12, -1e12, 1e300, -1e300}) {
        for (const Extended pixel : {ToPixelX(units), ToPixelY(units)}) {
            EXPECT_TRUE(std::isfinite(pixel)) << units;
            EXPECT_EQ(pixel, std::nearbyint(pixel)) << units;
            EXPECT_NEAR(double(std::fabs(pixel) / (std::fabs(Extended(units)) * 1e9)), 1, 1e-12)
                << units;
        }
    }
}

// The edges are whole pixels: MaxX belongs to the column one past the last, MinY to the row one
// past the last; outside the area the range leaves 0 out.
TEST_F(ViewTest, RangeFollowsOriginAndArea) {
    PixelsPerUnit = 10;
    const struct {
        std::int32_t originX, originY;
        double minX, maxX, minY, maxY;
    } cases[] = {
        {0, 0, 0, 70.2, -62.1, 0},
        {-50, 700, 5, 75.2, 7.9, 70},
        {2147483647, -2147483647 - 1, -214748364.7, -214748294.5, -214748426.9, -214748364.8},
    };
    for (const auto& c : cases) {
        OriginX = c.originX;
        OriginY = c.originY;
        SCOPED_TRACE(std::to_string(c.originX) + ", " + std::to_string(c.originY));
        EXPECT_DOUBLE_EQ(MinX(), c.minX);
        EXPECT_DOUBLE_EQ(MaxX(), c.maxX);
        EXPECT_DOUBLE_EQ(MinY(), c.minY);
        EXPECT_DOUBLE_EQ(MaxY(), c.maxY);
    }
}

// A curve's lines, each end converted once, colour what each line converted and drawn alone does:
// chained or not, with ends far beyond the whole-number range, on scaled screens too.
TEST_F(ViewTest, CurveLinesDrawAsEachLineAlone) {
    PixelsPerUnit = 10;
    const struct {
        double x1, y1, x2, y2;
    } lines[] = {{-3, 1, -2.5, 4},     {-2.5, 4, -2, -1e300}, {-2, -1e300, 0.3, 2},
                 {0.3, 2, 0.35, 2.05}, {0.4, -3, 1, 1e15},    {1, 1e15, 1.1, 0},
                 {1.1, 0, 1.1, 0},     {1.1, 0, 40, 0.5}};
    TCanvas& canvas = form->rav->Canvas();
    const auto clear = [&] {
        canvas.SetBrushColor(clWhite);
        canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
    };
    for (const double ratio : {1.0, 2.0}) {
        canvas.SetDevicePixelRatio(ratio);
        canvas.SetPenColor(clBlack);
        clear();
        DeviceLines curve(canvas, WindowWork.View, ratio);
        for (const auto& l : lines)
            curve.Line(l.x1, l.y1, l.x2, l.y2);
        curve.Flush();
        const QImage drawn = canvas.Image().copy();
        clear();
        const DeviceScale scale(WindowWork.View, ratio);
        for (const auto& l : lines) {
            const ExactSegment segment{scale.ToDeviceX(l.x1), scale.ToDeviceY(l.y1),
                                       scale.ToDeviceX(l.x2), scale.ToDeviceY(l.y2)};
            canvas.DrawRun({{}, std::span(&segment, 1)});
        }
        QImage blank(drawn.size(), drawn.format());
        blank.fill(Qt::white);
        EXPECT_NE(drawn, blank) << "ratio " << ratio;
        EXPECT_EQ(drawn, canvas.Image()) << "ratio " << ratio;
    }
}

} // namespace
