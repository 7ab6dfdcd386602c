/*
 * Draws on a TCanvas while RecordToSvg records it, then checks the paths, texts and bytes of the
 * resulting SVG. Some tests compare the recorded points with exact ones or bounds; others render
 * the SVG back to an image and look for ink in it. The drawing runs inside the lambda handed to
 * RecordToSvg, on a canvas that already has its size and font. Where a picture is needed to
 * compare with, it comes from a second canvas drawn on directly or from a copy taken before the
 * recording.
 */
#include "platform/canvas.h"

#include "recorded_svg.h"

#include <QFont>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// A line between whole logical pixels, the pen left at its end, at a device pixel ratio of 1 (as
// in a recording): a device segment.
void DrawSegment(TCanvas& canvas, std::int64_t fromX, std::int64_t fromY, std::int64_t toX,
                 std::int64_t toY) {
    canvas.MoveTo(Extended(toX), Extended(toY));
    const DeviceSegment segment{fromX, fromY, toX, toY};
    canvas.DrawRun({std::span(&segment, 1), {}});
}

constexpr TColor Red = RGBToColor(220, 0, 0);
constexpr TColor Blue = RGBToColor(0, 0, 200);
constexpr int Width = 120;
constexpr int Height = 90;

TCanvas MakeCanvas() {
    TCanvas canvas;
    canvas.Resize(Width, Height);
    QFont font("Times New Roman");
    font.setPixelSize(13);
    canvas.SetFont(font);
    return canvas;
}

// A walk of segments, each starting where the previous one ended, as a curve is drawn.
void DrawWalk(TCanvas& canvas, std::int64_t x, std::int64_t y, int steps, std::mt19937& random) {
    // The generator comes in by reference and is seeded by the caller, so equal seeds give equal
    // walks on two canvases.
    std::uniform_int_distribution<int> rise(-6, 6);
    for (int i = 0; i < steps; ++i) {
        // Steps go 1, 2 and 3 columns to the right in turn, 6 for every three segments: 60 steps
        // from column 0 end at 120, the image's width.
        const std::int64_t nextX = x + 1 + i % 3, nextY = y + rise(random);
        DrawSegment(canvas, x, y, nextX, nextY);
        x = nextX;
        y = nextY;
    }
}

QString Hex(TColor color) {
    return ToQColor(color).name();
}

// Three paths are expected: the red walk, the blue lines up to the second SetPenColor(Blue), and
// the segment after it.
TEST(CanvasRecording, ConsecutiveSegmentsOfOnePenJoinIntoOnePath) {
    TCanvas canvas = MakeCanvas();
    std::mt19937 random(7);
    const RecordedSvg svg = RecordToSvg(canvas, [&] {
        canvas.SetPenColor(Red);
        DrawWalk(canvas, 0, 40, 60, random);
        canvas.SetPenColor(Blue);
        canvas.MoveTo(5, 5);
        canvas.LineTo(30, 5);
        canvas.LineTo(30, 25);
        canvas.MoveTo(50, 5); // a gap: a new subpath of the same path
        canvas.LineTo(60, 5);
        canvas.SetPenColor(Blue); // a new pen, even in the same colour, starts a new path
        DrawSegment(canvas, 0, 80, 10, 80);
    });
    ASSERT_EQ(svg.paths.size(), 3u);
    EXPECT_EQ(svg.paths[0].stroke, Hex(Red));
    ASSERT_EQ(svg.paths[0].subpaths.size(), 1u);
    // 60 segments that share their joints have 61 points; had they not been joined, there would be
    // 60 subpaths of two points.
    EXPECT_EQ(svg.paths[0].subpaths[0].size(), 61u);
    EXPECT_EQ(svg.paths[0].subpaths[0].front(), QPointF(0.5, 40.5)) << "through pixel centres";
    EXPECT_EQ(svg.paths[1].stroke, Hex(Blue));
    ASSERT_EQ(svg.paths[1].subpaths.size(), 2u);
    EXPECT_EQ(svg.paths[1].subpaths[0],
              (std::vector<QPointF>{{5.5, 5.5}, {30.5, 5.5}, {30.5, 25.5}}));
    EXPECT_EQ(svg.paths[2].subpaths,
              (std::vector<std::vector<QPointF>>{{{0.5, 80.5}, {10.5, 80.5}}}));
}

// The vectors, rendered back, lie where the image's pixels do, also for lines that leave the
// image far away and come back.
TEST(CanvasRecording, RenderedVectorsLieOnTheImagesLinesWithinAPixel) {
    TCanvas image = MakeCanvas(), recorded = MakeCanvas();
    const auto draw = [](TCanvas& canvas) {
        // Seeding inside the lambda makes both calls draw the same walk. Its 70 steps from column
        // -3 end at column 136, so it crosses both side edges.
        std::mt19937 random(11);
        canvas.SetPenColor(Red);
        DrawWalk(canvas, -3, 30, 70, random);
        canvas.SetPenColor(Blue);
        canvas.MoveTo(10, 85);
        canvas.LineTo(40, Extended(1e12));
        canvas.LineTo(60, 20);
        canvas.LineTo(70, Extended(-1e300));
        canvas.LineTo(80, 60);
        // 1e4000 is beyond the range of a double, so the line has to be cut before its ends are
        // narrowed to one.
        canvas.LineTo(Extended(1e4000L), 61);
        canvas.MoveTo(Extended(-1e300), Extended(-1e300));
        canvas.LineTo(Extended(1e300), Extended(1e300));
    };
    draw(image);
    const RecordedSvg svg = RecordToSvg(recorded, [&] { draw(recorded); });
    const QImage rendered = RenderSvg(svg.bytes, image.Image().size());
    for (const TColor color : {Red, Blue})
        EXPECT_EQ(
            SameLinesWithinAPixel(image.Image(), rendered, ToQColor(color), image.Image().rect()),
            "")
            << Hex(color).toStdString();
}

TEST(CanvasRecording, FarEndsAreCutJustOutsideTheImage) {
    TCanvas canvas = MakeCanvas();
    const Extended far[] = {Extended(1e12), Extended(-1e12), Extended(1e300), Extended(-1e4000L)};
    const RecordedSvg svg = RecordToSvg(canvas, [&] {
        canvas.SetPenColor(Red);
        for (const Extended a : far)
            for (const Extended b : far) {
                // The first line has one far coordinate at each end; the second starts far away in
                // both and ends at row 50, on the side opposite to b.
                canvas.MoveTo(a, 40);
                canvas.LineTo(60, b);
                canvas.MoveTo(a, b);
                canvas.LineTo(-b, 50);
            }
        // Ends that are not finite go last, under the same pen: the single path and the bounds
        // below must still hold, and a NaN in a recorded point would fail both comparisons.
        canvas.MoveTo(std::numeric_limits<Extended>::quiet_NaN(), 10);
        canvas.LineTo(20, 20);
        canvas.MoveTo(10, 10);
        canvas.LineTo(std::numeric_limits<Extended>::infinity(), 20);
    });
    ASSERT_EQ(svg.paths.size(), 1u);
    for (const auto& subpath : svg.paths[0].subpaths)
        for (const QPointF& point : subpath) {
            EXPECT_TRUE(point.x() >= -2.5 && point.x() <= Width + 2.5) << point.x();
            EXPECT_TRUE(point.y() >= -2.5 && point.y() <= Height + 2.5) << point.y();
        }
}

TEST(CanvasRecording, TextIsTextInTheCanvasFontOnItsOpaqueBox) {
    TCanvas canvas = MakeCanvas();
    const RecordedSvg svg = RecordToSvg(canvas, [&] {
        canvas.SetBrushColor(clWhite);
        canvas.FillRect(0, 0, Width, Height);
        canvas.SetPenColor(Red);
        DrawSegment(canvas, 0, 20, Width, 20);
        canvas.SetPenColor(Blue); // the red line is painted, then the box covers it
        canvas.SetFontColor(Blue);
        canvas.TextOut(10, 12, "f(x)=sin(x)");
    });
    EXPECT_EQ(svg.texts, std::vector<std::string>{"f(x)=sin(x)"});
    EXPECT_TRUE(svg.bytes.contains("font-family=\"Times New Roman\""));
    const QImage rendered = RenderSvg(svg.bytes, QSize(Width, Height));
    // The box covers columns 10 to right - 1, so right - 2 lies in it and right + 2 clear of it,
    // both on the red line's row 20.
    const int right = 10 + canvas.TextWidth("f(x)=sin(x)");
    EXPECT_FALSE(Inked(rendered, right - 2, 20, ToQColor(Red))) << "under the box";
    EXPECT_TRUE(Inked(rendered, right + 2, 20, ToQColor(Red))) << "beside the box";
    int textPixels = 0;
    for (int y = 12; y < 12 + canvas.TextHeight(); ++y)
        for (int x = 10; x < right; ++x)
            textPixels += Inked(rendered, x, y, ToQColor(Blue));
    EXPECT_GT(textPixels, 40);
}

TEST(CanvasRecording, TheImageKeepsItsPictureAndIsDrawnOnAgainAfterwards) {
    TCanvas canvas = MakeCanvas();
    canvas.SetPenColor(Red);
    DrawSegment(canvas, 0, 0, 50, 50);
    // copy() duplicates the pixels, so nothing drawn on the canvas later can reach this picture.
    const QImage before = canvas.Image().copy();
    RecordToSvg(canvas, [&] {
        canvas.SetBrushColor(Blue);
        canvas.FillRect(0, 0, Width, Height);
        DrawSegment(canvas, 0, 50, 50, 0);
        canvas.TextOut(3, 3, "1");
    });
    EXPECT_EQ(canvas.Image(), before);
    // The same segment as in the recording, now outside it, has to reach the image.
    DrawSegment(canvas, 0, 50, 50, 0);
    EXPECT_NE(canvas.Image(), before);
}

} // namespace
