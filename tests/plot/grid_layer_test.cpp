// The grid lies in the canvas's background layer, drawn once for each view: a redraw that only
// moves a curve clears and shows only the tiles that the curves and labels drew on, and every
// picture is that of a redraw onto a fresh canvas.
#include "platform/canvas.h"
#include "plot/curves.h"
#include "plot/plot_canvas.h"
#include "plot/redraw.h"
#include "plot/work.h"

#include <QImage>
#include <QRegion>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr TColor Red = RGBToColor(255, 0, 0);

struct Target {
    TCanvas canvas;
    CurveMemory curves;

    Target(const Work& work, double ratio) {
        SetUpPlotCanvas(canvas);
        canvas.SetDevicePixelRatio(ratio);
        canvas.Resize(work.View.Width, work.View.Height);
    }
    QRegion Draw(Work& work) {
        Redraw(work, canvas, curves, [](const std::string&) {});
        return canvas.TakeChanged();
    }
};

// The pixels that differ between two pictures and lie outside region; 0 when the region holds
// every change.
int ChangesOutside(const QImage& before, const QImage& after, const QRegion& region) {
    int outside = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            outside += before.pixel(x, y) != after.pixel(x, y) && !region.contains(QPoint(x, y));
    return outside;
}

int Area(const QRegion& region) {
    int area = 0;
    for (const QRect& rect : region)
        area += rect.width() * rect.height();
    return area;
}

TEST(GridLayer, RedrawsOverTheGridAreThoseOfAFreshCanvasAndShowOnlyWhatTheCurvesChanged) {
    RegisterFontSubstitutes();
    SetDecimalSeparator('.');
    for (const double ratio : {1.0, 1.5}) {
        Work work = StartWork(400, 300);
        work.Display.Grid = true;
        work.Graphs[1] = {true, Red, "k*x^2-2"};
        Target target(work, ratio);
        target.Draw(work);
        // Each change of a kind: the slider, the view, the scale, the grid itself.
        const std::function<void()> changes[] = {
            [&] { work.Params['k'].Value = 0.5; },
            [&] { work.Params['k'].Value = 2; },
            [&] { work.View.OriginX += 7; },
            [&] { work.View.PixelsPerUnit *= 1.5; },
            [&] { work.XLabels = XScale::PiFractions; },
            [&] { work.Params['k'].Value = -1; },
            [&] { work.Display.Grid = false; },
            [&] { work.Params['k'].Value = 1; },
            [&] { work.Display.Grid = true; },
            [&] { work.Params['k'].Value = 3; },
        };
        for (std::size_t i = 0; i < std::size(changes); ++i) {
            const std::string where =
                "change " + std::to_string(i) + " at ratio " + std::to_string(ratio);
            const QImage before = target.canvas.Image().copy();
            const Work previous = work;
            changes[i]();
            const QRegion changed = target.Draw(work);
            Target fresh(work, ratio);
            fresh.Draw(work);
            ASSERT_TRUE(target.canvas.Image() == fresh.canvas.Image()) << where;
            EXPECT_EQ(ChangesOutside(before, target.canvas.Image(), changed), 0) << where;
            // Only the curve moved: the grid is not shown again.
            if (previous.View == work.View && previous.Display == work.Display &&
                previous.XLabels == work.XLabels) {
                EXPECT_LT(Area(changed), before.width() * before.height() / 2) << where;
            }
        }
    }
}

} // namespace
