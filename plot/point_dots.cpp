#include "plot/point_dots.h"

#include "plot/redraw.h"
#include "plot/work_points.h"

#include <array>
#include <utility>

namespace {

// The rows of a filled dot of radius 3.5 logical pixels: half its width at each row from the
// centre.
constexpr std::array<int, 4> DotHalfWidths{3, 3, 2, 1};

void FillDot(TCanvas& canvas, int x, int y) {
    for (int row = -3; row <= 3; ++row) {
        const int half = DotHalfWidths[std::size_t(row < 0 ? -row : row)];
        canvas.FillRect(x - half, y + row, x + half + 1, y + row + 1);
    }
}

// An octagon of radius 4 around the point, open in the middle so that the curve shows through.
void DrawRing(TCanvas& canvas, int x, int y) {
    constexpr std::array<std::pair<int, int>, 8> corners{
        {{4, 0}, {3, 3}, {0, 4}, {-3, 3}, {-4, 0}, {-3, -3}, {0, -4}, {3, -3}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto [x1, y1] = corners[i];
        const auto [x2, y2] = corners[(i + 1) % corners.size()];
        canvas.DrawLine(x + x1, y + y1, x + x2, y + y2);
    }
}

} // namespace

void DrawPointDots(const Plot& plot) {
    const ViewPoints found =
        PointsOfWork(plot.work, plot.canvas.DevicePixelRatio(), Naming::NumbersOnly);
    TCanvas& canvas = plot.canvas;
    canvas.SetLineStyle(1, Dash::Solid);
    for (const CurvePoint& point : found.points) {
        const TColor color = plot.work.Graphs[point.slot].Color;
        const int x = int(plot.View().ToPixelX(double(point.x)));
        const int y = int(plot.View().ToPixelY(double(point.y)));
        if (point.kind == PointKind::Maximum || point.kind == PointKind::Minimum) {
            canvas.SetPenColor(color);
            DrawRing(canvas, x, y);
        } else {
            canvas.SetBrushColor(color);
            FillDot(canvas, x, y);
        }
    }
    canvas.SetBrushColor(clWhite);
    canvas.SetPenColor(clBlack);
}
