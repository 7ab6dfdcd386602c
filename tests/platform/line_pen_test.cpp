// Curves at every device pixel ratio: a curve is one sample per device column, joined by short
// segments that run level, steep or anything between. However each of them runs, the stroke is the
// one-pixel line under a square pen as wide as the line, and so a rising or falling curve inks one
// run of rows in each column, meeting the runs of its neighbours, with no hook and no step back.
#include "platform/canvas.h"

#include <QImage>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>; // (column, row)

constexpr TColor Ink = RGBToColor(200, 30, 40);

// The ratios of screens and printers: 300 dpi is 3.125, 600 dpi 6.25.
constexpr double Ratios[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.125, 6.25};

struct Curve {
    std::string name;
    // Device row at device column x of a curve through the middle of a w x h image.
    std::function<long double(long double x, long double w, long double h)> row;
    bool monotone;
};

long double Line(long double slope, long double x, long double w, long double h) {
    return h / 2 - slope * (x - w / 2);
}

const std::vector<Curve>& Curves() {
    static const std::vector<Curve> curves = [] {
        std::vector<Curve> all;
        for (const long double slope :
             {0.0L, 0.1L, 0.5L, 0.75L, 1.0L, 1.25L, 1.5L, 2.5L, 3.0L, 9.0L, 40.0L})
            for (const int sign : {1, -1}) {
                all.push_back({"slope " + std::to_string(double(sign * slope)),
                               [slope, sign](long double x, long double w, long double h) {
                                   return Line(sign * slope, x, w, h);
                               },
                               true});
            }
        all.push_back(
            {"right half of a parabola",
             [](long double x, long double, long double h) { return h - 1 - x * x / (h / 3); },
             true});
        all.push_back({"exponential",
                       [](long double x, long double w, long double h) {
                           return h - 1 - std::exp(x / w * 4) * h / 60;
                       },
                       true});
        all.push_back({"sine",
                       [](long double x, long double w, long double h) {
                           return h / 2 - std::sin(x / w * 9) * h / 3;
                       },
                       false});
        return all;
    }();
    return curves;
}

// The samples of a curve on the device's pixels: one per column, each rounded to its row.
std::vector<DeviceSegment> Segments(const Curve& curve, int width, int height) {
    std::vector<DeviceSegment> segments;
    const auto row = [&](int x) {
        return std::int64_t(std::nearbyint(curve.row(x, width, height)));
    };
    for (int x = 0; x < width; ++x)
        segments.push_back({x, row(x), x + 1, row(x + 1)});
    return segments;
}

// The one-pixel line of a segment, worked out on its own: step i along the major axis, the nearest
// whole number to i * a / b across it (halves away from the start), the end left out.
Pixels OnePixelLine(const DeviceSegment& s) {
    const std::int64_t dx = s.toX - s.fromX, dy = s.toY - s.fromY;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t b = std::max(std::llabs(dx), std::llabs(dy));
    const std::int64_t a = std::min(std::llabs(dx), std::llabs(dy));
    Pixels pixels;
    for (std::int64_t i = 0; i < b; ++i) {
        const std::int64_t across = (2 * i * a + b) / (2 * b);
        const std::int64_t x =
            xMajor ? s.fromX + (dx > 0 ? i : -i) : s.fromX + (dx >= 0 ? across : -across);
        const std::int64_t y =
            xMajor ? s.fromY + (dy >= 0 ? across : -across) : s.fromY + (dy > 0 ? i : -i);
        pixels.insert({int(x), int(y)});
    }
    return pixels;
}

// The exact picture: every pixel of the one-pixel lines grown into a square of width pixels, the
// thin line's width (a logical pixel's worth) on and below or right of it and a wider one centred
// there; within the image.
Pixels Expected(const std::vector<DeviceSegment>& segments, int width, int thin, QSize size) {
    const int first = -(std::max(width - thin, 0) / 2);
    Pixels expected;
    for (const DeviceSegment& segment : segments)
        for (const auto& [x, y] : OnePixelLine(segment))
            for (int down = first; down < first + width; ++down)
                for (int right = first; right < first + width; ++right)
                    if (QRect(QPoint(), size).contains(x + right, y + down))
                        expected.insert({x + right, y + down});
    return expected;
}

Pixels Inked(const QImage& image) {
    Pixels inked;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == ToQColor(Ink).rgb()) inked.insert({x, y});
    }
    return inked;
}

// Where a rising or falling stroke goes wrong: a column whose rows are not one run, a run that
// does not meet its neighbour's, or an edge that steps back against the curve's direction.
std::string StrokeFault(const Pixels& inked) {
    std::map<int, std::vector<int>> columns;
    for (const auto& [x, y] : inked)
        columns[x].push_back(y);
    int lastTop = 0, lastBottom = 0, lastColumn = -2, direction = 0;
    for (const auto& [x, rows] : columns) {
        const int top = rows.front(), bottom = rows.back();
        if (bottom - top + 1 != int(rows.size()))
            return "column " + std::to_string(x) + " holds more than one run";
        if (lastColumn == x - 1) {
            if (top > lastBottom + 1 || bottom < lastTop - 1)
                return "column " + std::to_string(x) + " does not meet column " +
                       std::to_string(x - 1);
            for (const int step : {top - lastTop, bottom - lastBottom}) {
                if (step != 0 && direction == 0) direction = step > 0 ? 1 : -1;
                if (step * direction < 0) return "column " + std::to_string(x) + " steps back";
            }
        }
        lastTop = top;
        lastBottom = bottom;
        lastColumn = x;
    }
    return "";
}

TEST(LinePen, CurvesAreTheOnePixelLineUnderASquarePenAtEveryRatio) {
    for (const double ratio : Ratios)
        for (const int logicalWidth : {1, 2, 3})
            for (const Curve& curve : Curves()) {
                TCanvas canvas;
                canvas.Resize(64, 48);
                canvas.SetDevicePixelRatio(ratio);
                canvas.SetPenColor(Ink);
                canvas.SetLineStyle(logicalWidth, Dash::Solid);
                const QSize size = canvas.Image().size();
                const std::vector<DeviceSegment> segments =
                    Segments(curve, size.width(), size.height());
                canvas.DrawRun({segments, {}});
                const int width = int(std::lround(logicalWidth * ratio));
                const Pixels inked = Inked(canvas.Image());
                std::ostringstream where;
                where << curve.name << ", width " << logicalWidth << " at ratio " << ratio;
                ASSERT_EQ(inked, Expected(segments, width, canvas.LineWidth(), size))
                    << where.str();
                if (curve.monotone) {
                    EXPECT_EQ(StrokeFault(inked), "") << where.str();
                }
            }
}

} // namespace
