// The view that shows a rectangle: the whole rectangle inside the plot area, at one scale, centred
// to within a pixel; and the rectangles that no view shows.

#include "plot/view_rectangle.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ViewRectangle, ShowsTheWholeRectangleCentred) {
    const PlaneRectangle rectangles[] = {{-1, 1, -1, 1},
                                         {-3.5L, 7, -5, 2},
                                         {0, 0.001L, 1000, 1000.5L},
                                         {-20, 20, -1, 1},
                                         {2.25L, 2.75L, -40, -39}};
    for (const PlaneRectangle& r : rectangles)
        for (const auto& [width, height] : {std::pair{401, 201}, std::pair{705, 473}}) {
            PlotView area;
            area.Width = width;
            area.Height = height;
            const PlotView view = ViewShowing(r, area);
            const std::string name = std::to_string(double(r.MinX)) + " " +
                                     std::to_string(double(r.MaxY)) + " at " +
                                     std::to_string(width);
            EXPECT_LE(view.MinX(), r.MinX) << name;
            EXPECT_GE(view.MaxX(), r.MaxX) << name;
            EXPECT_LE(view.MinY(), r.MinY) << name;
            EXPECT_GE(view.MaxY(), r.MaxY) << name;
            // One of the axes is filled but for a pixel, and the centre is within a pixel.
            const double filled = std::max((r.MaxX - r.MinX) * view.PixelsPerUnit / (width - 1),
                                           (r.MaxY - r.MinY) * view.PixelsPerUnit / (height - 1));
            EXPECT_NEAR(filled, 1, 1e-9) << name;
            EXPECT_NEAR(double(view.PixelPositionX(double((r.MinX + r.MaxX) / 2))), width / 2.0,
                        0.5)
                << name;
            EXPECT_NEAR(double(view.PixelPositionY(double((r.MinY + r.MaxY) / 2))), height / 2.0,
                        0.5)
                << name;
        }
}

TEST(ViewRectangle, RefusesWhatNoViewShows) {
    PlotView area;
    area.Width = 705;
    area.Height = 473;
    const PlaneRectangle bad[] = {
        {1, 0, 0, 1}, {0, 1, 1, 1}, {0, NAN, 0, 1}, {-100, 100, 0, 1}, {1e15L, 1e15L + 1, 0, 1}};
    for (const PlaneRectangle& r : bad)
        EXPECT_THROW(ViewShowing(r, area), EViewRectangle) << double(r.MinX);
}
