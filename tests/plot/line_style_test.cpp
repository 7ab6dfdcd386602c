// How curves and axes are drawn with the display options: exact vectors in a recording, the line
// width, and each slot's dashes, measured in the pixels and in the recorded SVG.
#include "platform/canvas.h"
#include "plot/curves.h"
#include "plot/picture.h"
#include "plot/plot_canvas.h"
#include "plot/work.h"
#include "tests/platform/recorded_svg.h"

#include <QBuffer>
#include <QSvgGenerator>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr TColor Red = RGBToColor(255, 0, 0);
constexpr TColor Blue = RGBToColor(0, 0, 255);
constexpr TColor Green = RGBToColor(0, 128, 0);
constexpr TColor Orange = RGBToColor(255, 128, 0);

// The start-up view on the laid-out plot area, every slot hidden.
Work EmptyWork() {
    Work work = StartWork(705, 473);
    work.Graphs[1].Visible = false;
    return work;
}

class LineStyleTest : public testing::Test {
protected:
    void SetUp() override {
        SetDecimalSeparator('.');
        RegisterFontSubstitutes();
    }

    // The work drawn on a canvas of its own at the given device pixel ratio.
    static QImage Draw(Work work, double ratio) {
        TCanvas canvas;
        SetUpPlotCanvas(canvas);
        canvas.SetDevicePixelRatio(ratio);
        work.View.Ratio = ratio;
        canvas.Resize(work.View.Width, work.View.Height);
        CurveMemory curves;
        PlotPicture picture(work, canvas, curves);
        EXPECT_EQ(picture.Draw(), RedrawMessages{});
        return canvas.Image().copy();
    }

    // The work recorded to an SVG of the plot area's size, its canvas drawn on screen first as
    // the window's is, so that the curves' samples are kept from that redraw.
    static RecordedSvg Record(Work work) {
        TCanvas canvas;
        SetUpPlotCanvas(canvas);
        canvas.Resize(work.View.Width, work.View.Height);
        CurveMemory curves;
        PlotPicture picture(work, canvas, curves);
        EXPECT_EQ(picture.Draw(), RedrawMessages{});
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(picture.Size());
        generator.setViewBox(QRect(QPoint(0, 0), picture.Size()));
        QPainter painter(&generator);
        EXPECT_EQ(picture.Record(painter), RedrawMessages{});
        painter.end();
        return ReadSvg(buffer.data());
    }

    static std::vector<RecordedPath> PathsOf(const RecordedSvg& svg, TColor color) {
        std::vector<RecordedPath> paths;
        for (const RecordedPath& path : svg.paths)
            if (path.stroke == ToQColor(color).name()) paths.push_back(path);
        return paths;
    }
};

// The walk's samples as the screen takes them: x steps by one pixel's width in extended and is
// stored as a double; y is sin(x) rounded to three decimals.
std::vector<QPointF> SinePoints(const PlotView& view) {
    const auto sample = [](double x) {
        return double(std::nearbyint(std::sin(static_cast<long double>(x)) * 1000) / 1000.0L);
    };
    const auto point = [&](double x) {
        return QPointF(double(view.PixelPositionX(x)) + 0.5,
                       double(view.PixelPositionY(sample(x))) + 0.5);
    };
    const Extended step = 1 / Extended(view.PixelsPerUnit);
    double x = view.MinX();
    std::vector<QPointF> points{point(x)};
    while (view.MaxX() > x) {
        x = ToDouble(x + step);
        points.push_back(point(x));
    }
    return points;
}

TEST_F(LineStyleTest, RecordedCurvePassesThroughTheExactSamples) {
    Work work = EmptyWork();
    work.Graphs[1] = {true, Red, "sin(x)"};
    const std::vector<RecordedPath> paths = PathsOf(Record(work), Red);
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].subpaths.size(), 1u) << "one path through the whole curve";
    const std::vector<QPointF>& recorded = paths[0].subpaths[0];
    const std::vector<QPointF> expected = SinePoints(work.View);
    ASSERT_EQ(recorded.size(), expected.size());
    const auto onGrid = [](double c) { return std::fabs(c - std::floor(c) - 0.5) < 0.001; };
    int offGrid = 0;
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_NEAR(recorded[i].x(), expected[i].x(), 0.01) << "point " << i;
        EXPECT_NEAR(recorded[i].y(), expected[i].y(), 0.01) << "point " << i;
        if (i > 0) {
            EXPECT_FALSE(onGrid(recorded[i].y()) && onGrid(recorded[i - 1].y()))
                << "points " << i - 1 << " and " << i << " both lie on the pixel grid";
        }
        offGrid += onGrid(recorded[i].y()) ? 0 : 1;
    }
    EXPECT_GT(offGrid, int(recorded.size()) * 9 / 10);
}

// How many device pixels of color lie in a column from top to bottom (along = false: in a row
// from left to right), counting the first unbroken run met.
int RunAcross(const QImage& image, TColor color, int at, bool column, int from, int to) {
    int run = 0;
    for (int i = from; i < to; ++i) {
        const bool inked =
            (column ? image.pixel(at, i) : image.pixel(i, at)) == (ToRgb(color) | 0xFF000000u);
        if (inked)
            ++run;
        else if (run > 0)
            break;
    }
    return run;
}

TEST_F(LineStyleTest, CurvesAndAxesTakeTheWidthTicksStayThin) {
    for (const double ratio : {1.0, 1.5, 2.0})
        for (const auto width : {DisplayOptions::Width::Thin, DisplayOptions::Width::Medium,
                                 DisplayOptions::Width::Thick}) {
            Work work = EmptyWork();
            work.Display.Lines = width;
            work.Graphs[1] = {true, Red, "1"};
            const QImage image = Draw(work, ratio);
            const int expected = std::max(1, int(std::lround(int(width) * ratio)));
            const int thin = std::max(1, int(std::lround(ratio)));
            const auto device = [&](double logical) { return int(std::lround(logical * ratio)); };
            SCOPED_TRACE("ratio " + std::to_string(ratio) + ", width " +
                         std::to_string(int(width)));
            // Column 135 lies between two x ticks, row 80 between two y ticks.
            EXPECT_EQ(RunAcross(image, Red, device(135), true, 0, image.height()), expected)
                << "the curve";
            EXPECT_EQ(RunAcross(image, clBlack, device(135), true, 0, image.height()), expected)
                << "the x axis";
            EXPECT_EQ(RunAcross(image, clBlack, device(80), false, 0, image.width()), expected)
                << "the y axis";
            // Three pixels below the x axis only the tick at x = 1 is black.
            EXPECT_EQ(RunAcross(image, clBlack, device(work.View.OriginY + 3), false,
                                device(work.View.OriginX + 20), image.width()),
                      thin)
                << "a tick";
        }
}

TEST_F(LineStyleTest, RecordedCurvesAndAxesTakeTheWidthInUnits) {
    Work work = EmptyWork();
    work.Display.Lines = DisplayOptions::Width::Thick;
    work.Graphs[1] = {true, Red, "1"};
    const RecordedSvg svg = Record(work);
    const std::vector<RecordedPath> curve = PathsOf(svg, Red), black = PathsOf(svg, clBlack);
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_DOUBLE_EQ(curve[0].width, 3);
    ASSERT_EQ(black.size(), 2u) << "the axes, then the ticks";
    EXPECT_DOUBLE_EQ(black[0].width, 3);
    EXPECT_DOUBLE_EQ(black[1].width, 1);
    for (const RecordedPath& path : svg.paths)
        EXPECT_TRUE(path.dashes.isEmpty()) << "dashes are off";
}

// The lengths of the alternating runs of color and of anything else met from `from` to `to` along
// the pixels that position(i) names, the partial runs at both ends left out.
template <class Position>
std::vector<int> Runs(const QImage& image, TColor color, int from, int to,
                      const Position& position) {
    std::vector<int> runs;
    bool last = false;
    for (int i = from; i < to; ++i) {
        const QPoint at = position(i);
        const bool inked = image.pixel(at) == (ToRgb(color) | 0xFF000000u);
        if (i == from || inked != last)
            runs.push_back(1);
        else
            ++runs.back();
        last = inked;
    }
    if (runs.size() > 2) runs = std::vector<int>(runs.begin() + 1, runs.end() - 1);
    return runs;
}

// Each slot's pattern runs on across the sample segments: a horizontal curve's segments are one
// pixel long, so a pattern started anew at each would colour every pixel.
TEST_F(LineStyleTest, EachSlotsDashesRunAlongTheCurve) {
    struct Case {
        int slot;
        TColor color;
        const char* formula;
        double y;
        std::vector<int> pattern; // on, off, ... in logical pixels for a thin line
    };
    const std::vector<Case> cases = {
        {1, Green, "-1", -1, {}},
        {2, Red, "1", 1, {6, 4}},
        {3, Blue, "2", 2, {2, 3}},
        {4, Orange, "3", 3, {6, 3, 2, 3}},
    };
    for (const double ratio : {1.0, 2.0})
        for (const auto width : {DisplayOptions::Width::Thin, DisplayOptions::Width::Thick}) {
            Work work = EmptyWork();
            work.Display.Dashes = true;
            work.Display.Lines = width;
            for (const Case& c : cases)
                work.Graphs[c.slot] = {true, c.color, c.formula};
            const QImage image = Draw(work, ratio);
            for (const Case& c : cases) {
                SCOPED_TRACE("slot " + std::to_string(c.slot) + ", ratio " + std::to_string(ratio) +
                             ", width " + std::to_string(int(width)));
                // Right of the labels nothing else crosses the curve's middle row.
                const int row = int(std::lround(double(work.View.ToPixelY(c.y)) * ratio));
                const std::vector<int> runs =
                    Runs(image, c.color, int(420 * ratio), int(700 * ratio),
                         [&](int column) { return QPoint(column, row); });
                if (c.pattern.empty()) {
                    EXPECT_EQ(runs.size(), 1u) << "slot 1 is solid";
                    continue;
                }
                ASSERT_GE(runs.size(), 2 * c.pattern.size());
                std::vector<int> expected;
                for (const int length : c.pattern)
                    expected.push_back(int(std::lround(length * int(width) * ratio)));
                // Somewhere along the pattern the runs, dashes and gaps in turn, match it all.
                std::size_t shift = 0;
                for (; shift < expected.size(); ++shift) {
                    bool fits = true;
                    for (std::size_t i = 0; i < runs.size() && fits; ++i)
                        fits = runs[i] == expected[(i + shift) % expected.size()];
                    if (fits) break;
                }
                std::string seen;
                for (const int run : runs)
                    seen += std::to_string(run) + " ";
                EXPECT_LT(shift, expected.size()) << "the runs do not follow it: " << seen;
            }
        }
}

// A curve at 45 degrees: its steps are a diagonal pixel long, so a dash of 6 covers 4 or 5 of
// them and a gap of 4 two or three; three fifths of the steps are coloured.
TEST_F(LineStyleTest, DashesRunAlongASlopedCurve) {
    Work work = EmptyWork();
    work.Display.Dashes = true;
    work.Graphs[2] = {true, Red, "x+4"};
    const QImage image = Draw(work, 1);
    int inked = 0;
    std::vector<int> runs;
    bool last = false;
    for (int column = 5; column < 225; ++column) {
        const int row =
            int(work.View.ToPixelY(4 + (column - work.View.OriginX) / work.View.PixelsPerUnit));
        bool here = false;
        for (int dy = -1; dy <= 1; ++dy)
            here = here || image.pixel(column, row + dy) == (ToRgb(Red) | 0xFF000000u);
        inked += here ? 1 : 0;
        if (column == 5 || here != last)
            runs.push_back(here ? 1 : -1);
        else
            runs.back() += here ? 1 : -1;
        last = here;
    }
    EXPECT_NEAR(inked / 220.0, 0.6, 0.05);
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        if (runs[i] > 0)
            EXPECT_TRUE(runs[i] == 4 || runs[i] == 5) << "dash " << i << ": " << runs[i];
        else
            EXPECT_TRUE(runs[i] == -2 || runs[i] == -3) << "gap " << i << ": " << -runs[i];
    }
}

// In vectors each curve is one path with its slot's pattern, scaled to the width: the pattern
// runs on along the path. Rendered, the dashes have their lengths.
TEST_F(LineStyleTest, RecordedCurvesCarryTheirSlotsDashes) {
    Work work = EmptyWork();
    work.Display.Dashes = true;
    work.Display.Lines = DisplayOptions::Width::Medium;
    work.Graphs[1] = {true, Green, "-1"};
    work.Graphs[2] = {true, Red, "1"};
    work.Graphs[3] = {true, Blue, "x+4"};
    work.Graphs[4] = {true, Orange, "3"};
    const RecordedSvg svg = Record(work);
    const struct {
        TColor color;
        const char* dashes;
    } cases[] = {{Green, ""}, {Red, "12,8"}, {Blue, "4,6"}, {Orange, "12,6,4,6"}};
    for (const auto& c : cases) {
        const std::vector<RecordedPath> paths = PathsOf(svg, c.color);
        ASSERT_EQ(paths.size(), 1u) << c.dashes;
        EXPECT_EQ(paths[0].subpaths.size(), 1u) << c.dashes;
        QString dashes = paths[0].dashes;
        while (dashes.endsWith(','))
            dashes.chop(1);
        EXPECT_EQ(dashes, QString(c.dashes));
        EXPECT_DOUBLE_EQ(paths[0].width, 2);
    }
    const QImage rendered = RenderSvg(svg.bytes, QSize(work.View.Width, work.View.Height));
    const int row = int(work.View.ToPixelY(1));
    std::vector<int> runs;
    bool last = false;
    for (int column = 5; column < 225; ++column) {
        const bool here = Tinted(rendered, column, row, ToQColor(Red));
        if (column == 5 || here != last)
            runs.push_back(here ? 1 : -1);
        else
            runs.back() += here ? 1 : -1;
        last = here;
    }
    ASSERT_GT(runs.size(), 20u);
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        if (runs[i] > 0)
            EXPECT_NEAR(runs[i], 12, 1) << "dash " << i;
        else
            EXPECT_NEAR(-runs[i], 8, 1) << "gap " << i;
    }
}

} // namespace
