// The program's own curves at the ratios of screens and printers: a straight line, or any rising
// or falling curve, inks one run of rows in each device column, meeting its neighbours' runs, with
// no hook and no step back, thin or thick.
#include "platform/canvas.h"
#include "plot/curves.h"
#include "plot/plot_canvas.h"
#include "plot/redraw.h"
#include "plot/work.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr TColor Red = RGBToColor(255, 0, 0);

// The rows of a colour in each column of the image left of column `end`, top to bottom.
std::map<int, std::vector<int>> Columns(const QImage& image, TColor color, int end) {
    std::map<int, std::vector<int>> columns;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < end; ++x)
            if (line[x] == ToQColor(color).rgb()) columns[x].push_back(y);
    }
    return columns;
}

// The first column where the stroke is not one run meeting its neighbour's, or where an edge of
// it steps back against the curve's direction; empty when there is none.
std::string StrokeFault(const std::map<int, std::vector<int>>& columns) {
    int lastTop = 0, lastBottom = 0, lastColumn = -2, direction = 0;
    for (const auto& [x, rows] : columns) {
        const int top = rows.front(), bottom = rows.back();
        const std::string column = "column " + std::to_string(x);
        if (bottom - top + 1 != int(rows.size())) return column + " holds more than one run";
        if (lastColumn == x - 1) {
            if (top > lastBottom + 1 || bottom < lastTop - 1) return column + " is cut off";
            for (const int step : {top - lastTop, bottom - lastBottom}) {
                if (step != 0 && direction == 0) direction = step > 0 ? 1 : -1;
                if (step * direction < 0) return column + " steps back";
            }
        }
        lastTop = top;
        lastBottom = bottom;
        lastColumn = x;
    }
    return "";
}

// The lines of the worksheet that showed a staircase at 300 dpi, and a few curves on a side of
// their turning points.
TEST(ScaledLines, RisingAndFallingCurvesAreOneRunPerColumnAtEveryRatio) {
    RegisterFontSubstitutes();
    SetDecimalSeparator('.');
    const char* const formulas[] = {"-x",      "-1.5*x-2",  "-3*x-4", "-0.5*x+3",  "0.7*x",
                                    "2.2*x+1", "(x+3)^2/2", "exp(x)", "-sqrt(x+4)"};
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.125, 6.25})
        for (const auto lines : {DisplayOptions::Width::Thin, DisplayOptions::Width::Thick})
            for (const char* formula : formulas) {
                // The 8 cm x 6 cm of a worksheet at 96 dpi.
                Work work = StartWork(302, 227);
                work.Graphs[1] = {true, Red, formula};
                work.Display.Lines = lines;
                TCanvas canvas;
                SetUpPlotCanvas(canvas);
                canvas.SetDevicePixelRatio(ratio);
                canvas.Resize(work.View.Width, work.View.Height);
                CurveMemory curves;
                Redraw(work, canvas, curves, [](const std::string&) {});
                // Left of the label, which lies over the curve from its column on; the parabola
                // only right of its vertex.
                const int labelColumn = (work.View.Width / 3) * 2 - 100;
                const int end = int(std::floor(labelColumn * ratio)) - 1;
                std::map<int, std::vector<int>> columns = Columns(canvas.Image(), Red, end);
                const double vertex = work.View.OriginX - 3 * work.View.PixelsPerUnit;
                if (std::string(formula) == "(x+3)^2/2")
                    std::erase_if(columns, [&](const auto& column) {
                        return column.first < (vertex + 2) * ratio;
                    });
                ASSERT_GT(columns.size(), 20u) << formula;
                EXPECT_EQ(StrokeFault(columns), "")
                    << formula << ", " << int(lines) << " wide at ratio " << ratio;
            }
}

} // namespace
