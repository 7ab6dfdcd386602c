/*
 * Draws on TCanvas objects and checks the resulting image pixel by pixel: lines, dashes, fills,
 * text, the region reported as changed, sizes and scaled canvases. Most tests follow one path:
 * make a canvas, draw, collect the pixels of one exact colour with PixelsOf and compare them with
 * an expected set. That set is written by hand, computed by ReferencePixels or read from a second
 * canvas that holds the whole drawing. Colour is the only evidence of what was drawn, so tests
 * that reuse a canvas clear it between drawings.
 */
#include "platform/canvas.h"

#include <QFont>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>; // (column, row)
using Wide = __int128;

// Ink and Paper differ from each other and from the white of a new image, so a pixel's exact
// colour tells what was drawn there.
constexpr TColor Ink = RGBToColor(10, 20, 30);
constexpr TColor Paper = RGBToColor(40, 200, 60);

// The pen is Ink from the start, but the brush is left as the canvas has it: a test that fills or
// writes text sets its own brush colour.
TCanvas MakeCanvas(int width, int height) {
    TCanvas canvas;
    canvas.Resize(width, height);
    canvas.SetPenColor(Ink);
    return canvas;
}

// QColor::rgb() has full alpha, as QImage::pixel() gives for an image without an alpha channel, so
// the two can be compared directly.
QRgb Rgb(TColor color) {
    return ToQColor(color).rgb();
}

// Scans device pixels, which outnumber the logical ones on a scaled canvas. Only exact matches
// count, so a blended tone at the edge of a letter belongs to neither colour; a null image gives
// an empty set.
Pixels PixelsOf(const TCanvas& canvas, TColor color) {
    Pixels found;
    for (int row = 0; row < canvas.Image().height(); ++row)
        for (int column = 0; column < canvas.Image().width(); ++column)
            if (canvas.Image().pixel(column, row) == Rgb(color)) found.insert({column, row});
    return found;
}

// One segment between whole device pixels, as a run of its own.
void DrawDeviceSegment(TCanvas& canvas, std::int64_t fromX, std::int64_t fromY, std::int64_t toX,
                       std::int64_t toY) {
    // A run takes device pixels, so the canvas's ratio doesn't scale these ends, while the ends
    // that DrawLine passes are logical.
    const DeviceSegment segment{fromX, fromY, toX, toY};
    canvas.DrawRun({std::span(&segment, 1), {}});
}

// MoveTo comes first, so the line doesn't depend on where an earlier one left the pen.
void DrawLine(TCanvas& canvas, Extended x0, Extended y0, Extended x1, Extended y1) {
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

// The pixels of the whole line inside [0, width) x [0, height), worked out independently of the
// canvas: column by column (row by row when steep), step i = distance from the start along the
// major axis, minor offset = the nearest whole number to i * a / b, halves away from the start.
Pixels ReferencePixels(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                       int width, int height) {
    // Ends near 2^62 on opposite sides lie up to 2^63 apart, too far for 64 bits, and the product
    // 2 * step * a below needs nearly 127 bits.
    const Wide dx = Wide(x1) - x0, dy = Wide(y1) - y0;
    const auto abs = [](Wide v) { return v < 0 ? -v : v; };
    // A line at exactly 45 degrees counts as x-major. Then a equals b, so each step moves one
    // pixel both ways and the choice doesn't alter the result.
    const bool xMajor = abs(dx) >= abs(dy);
    const Wide b = xMajor ? abs(dx) : abs(dy), a = xMajor ? abs(dy) : abs(dx);
    const Wide major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const int majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorSign = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const int majorSize = xMajor ? width : height, minorSize = xMajor ? height : width;
    Pixels pixels;
    for (int major = 0; major < majorSize; ++major) {
        const Wide step = (major - major0) * majorSign;
        // Steps run from 0 to b - 1, which leaves the end point out. A line of zero length has b =
        // 0 and stops here for every pixel, before the division by 2 * b.
        if (step < 0 || step >= b) continue;
        // Adding b before dividing by 2 * b rounds to the nearest, halves up, and the sign comes
        // after, so halves go away from the start in both directions. For (2, 2) to (3, 6), a = 1
        // and b = 4: step 1 gives 6 / 8 = 0 and stays in column 2, step 2 gives 8 / 8 = 1 and
        // moves to column 3.
        const Wide minor = minor0 + minorSign * ((2 * step * a + b) / (2 * b));
        if (minor < 0 || minor >= minorSize) continue;
        pixels.insert(xMajor ? std::pair{major, int(minor)} : std::pair{int(minor), major});
    }
    return pixels;
}

// The stream prints six significant digits, so far ends appear rounded in a failure message.
std::string Describe(Extended x0, Extended y0, Extended x1, Extended y1) {
    std::ostringstream text;
    text << "line (" << x0 << ", " << y0 << ") -> (" << x1 << ", " << y1 << ")";
    return text.str();
}

// The hand-written sets check the canvas and, through the second comparison, ReferencePixels
// itself, which a later test relies on for random lines. "shallow up-left" and "steep" hold the
// halves: from (6, 5) to (2, 3) the first step is half a row and already goes to row 4.
TEST(CanvasLine, ColoursFromStartUpToButNotIncludingEndPoint) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        Pixels expected;
    };
    const Case cases[] = {
        {"right", 2, 2, 6, 2, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"left", 6, 2, 2, 2, {{6, 2}, {5, 2}, {4, 2}, {3, 2}}},
        {"down", 2, 2, 2, 6, {{2, 2}, {2, 3}, {2, 4}, {2, 5}}},
        {"up", 2, 6, 2, 2, {{2, 6}, {2, 5}, {2, 4}, {2, 3}}},
        {"diagonal", 2, 2, 6, 6, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {"diagonal back", 6, 6, 2, 2, {{6, 6}, {5, 5}, {4, 4}, {3, 3}}},
        {"steep", 2, 2, 3, 6, {{2, 2}, {2, 3}, {3, 4}, {3, 5}}},
        {"shallow up-left", 6, 5, 2, 3, {{6, 5}, {5, 4}, {4, 4}, {3, 3}}},
        {"one step", 4, 4, 5, 5, {{4, 4}}},
        {"zero length", 4, 4, 4, 4, {}},
    };
    for (const Case& c : cases) {
        TCanvas canvas = MakeCanvas(9, 9);
        DrawLine(canvas, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(PixelsOf(canvas, Ink), c.expected) << c.name;
        EXPECT_EQ(PixelsOf(canvas, Ink), ReferencePixels(c.x0, c.y0, c.x1, c.y1, 9, 9)) << c.name;
    }
}

// The corner (4, 1) is left out by the first line as its end and coloured by the second as its
// start; (4, 4), the end of the last line, stays blank.
TEST(CanvasLine, PenMovesToEndPointAndLinesChainWithoutGaps) {
    TCanvas canvas = MakeCanvas(9, 9);
    canvas.MoveTo(1, 1);
    canvas.LineTo(4, 1);
    canvas.LineTo(4, 4);
    EXPECT_EQ(PixelsOf(canvas, Ink), (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));
}

// The visible part of a clipped line must be exactly what the same line colours on an image large
// enough to hold it whole.
TEST(CanvasLine, ClippedLineColoursExactlyThePixelsOfTheWholeLine) {
    // The small image lies in the big one at columns 480 to 519 and rows 480 to 509.
    constexpr int Width = 40, Height = 30, Offset = 480;
    TCanvas small = MakeCanvas(Width, Height);
    TCanvas big = MakeCanvas(1000, 1000);
    std::mt19937 random(20240611);
    // With the offset added, near ends fall between 420 and 580 and far ones between 10 and 990,
    // so the big image holds every line whole and has nothing to clip.
    std::uniform_int_distribution<int> near(-60, 100), far(-Offset + 10, 1000 - Offset - 10);
    for (int round = 0; round < 3000; ++round) {
        auto& spread = round % 2 == 0 ? near : far;
        const int x0 = spread(random), y0 = spread(random), x1 = spread(random),
                  y1 = spread(random);
        small.SetBrushColor(clWhite);
        small.FillRect(0, 0, Width, Height);
        DrawLine(small, x0, y0, x1, y1);
        // Each round leaves the big canvas with a white pen from wiping its line, so the ink has
        // to be set again.
        big.SetPenColor(Ink);
        DrawLine(big, x0 + Offset, y0 + Offset, x1 + Offset, y1 + Offset);
        for (int row = 0; row < Height; ++row)
            for (int column = 0; column < Width; ++column)
                ASSERT_EQ(small.Image().pixel(column, row),
                          big.Image().pixel(column + Offset, row + Offset))
                    << Describe(x0, y0, x1, y1) << " at pixel (" << column << ", " << row << ")";
        big.SetPenColor(clWhite); // the same line in white restores the big image
        DrawLine(big, x0 + Offset, y0 + Offset, x1 + Offset, y1 + Offset);
    }
}

// Lines through the image with ends up to 2^62 away are clipped with exact arithmetic.
TEST(CanvasLine, LinesWithFarEndsInExactRangeMatchTheLineEquation) {
    constexpr int Width = 40, Height = 30;
    TCanvas canvas = MakeCanvas(Width, Height);
    std::mt19937_64 random(7);
    // The point (px, py) lies in the image or at most a few pixels beside it, and both ends are
    // whole multiples of the direction away from it, so the line passes exactly through it.
    std::uniform_int_distribution<int> inside(-3, 42), direction(-50, 50);
    // The largest reach is 2^56; times a direction of up to 50 that is about 3.6e18, still under
    // 2^62, so the ends can be computed in 64 bits.
    std::uniform_int_distribution<std::int64_t> reach(0, (std::int64_t(1) << 62) / 64);
    for (int round = 0; round < 2000; ++round) {
        const std::int64_t ux = direction(random), uy = direction(random);
        const std::int64_t px = inside(random), py = inside(random);
        // Every third line starts at the point itself, which tests a near start with a far end. A
        // direction of (0, 0) gives a line of zero length, for which both sides are empty.
        const std::int64_t back = round % 3 == 0 ? 0 : reach(random), ahead = reach(random);
        const std::int64_t x0 = px - back * ux, y0 = py - back * uy;
        const std::int64_t x1 = px + ahead * ux, y1 = py + ahead * uy;
        canvas.SetBrushColor(clWhite);
        canvas.FillRect(0, 0, Width, Height);
        // Ends of this size need more than the 53 bits of a double's mantissa; rounding them would
        // shift the line away from the reference.
        DrawLine(canvas, Extended(x0), Extended(y0), Extended(x1), Extended(y1));
        ASSERT_EQ(PixelsOf(canvas, Ink), ReferencePixels(x0, y0, x1, y1, Width, Height))
            << Describe(x0, y0, x1, y1);
    }
}

// Each case states by a rule, not by ReferencePixels, which visible pixels take ink, because many
// of these ends don't fit the reference's 64-bit parameters. For "slope one half" the start is an
// even distance away, so column 1 is half a row on and rounds to row 1: (1 + 1) / 2. Ends that are
// NaN or infinite must leave the image blank.
TEST(CanvasLine, FarCoordinatesDrawTheVisiblePart) {
    constexpr int Width = 40, Height = 30;
    struct Case {
        const char* name;
        Extended x0, y0, x1, y1;
        std::function<bool(int column, int row)> inked;
    };
    const Case cases[] = {
        {"vertical through, 1e12", 5, -1e12L, 5, 1e12L, [](int c, int) { return c == 5; }},
        {"horizontal through, -1e300 to 1e300", -1e300L, 7, 1e300L, 7,
         [](int, int r) { return r == 7; }},
        {"diagonal through, 1e12", -1e12L, -1e12L, 1e12L, 1e12L,
         [](int c, int r) { return c == r; }},
        {"diagonal through, 1e300", -1e300L, -1e300L, 1e300L, 1e300L,
         [](int c, int r) { return c == r; }},
        {"diagonal back, 1e300", 1e300L, 1e300L, -1e300L, -1e300L,
         [](int c, int r) { return c == r; }},
        {"diagonal through, 2^62", -0x1p62L, -0x1p62L, 0x1p62L, 0x1p62L,
         [](int c, int r) { return c == r; }},
        {"diagonal up, 2^62", -0x1p62L, 0x1p62L + 29, 0x1p62L, -0x1p62L + 29,
         [](int c, int r) { return c + r == 29; }},
        {"slope one half, 1e12", -2e12L, -1e12L, 2e12L, 1e12L,
         [](int c, int r) { return r == (c + 1) / 2; }},
        {"far start, end inside excluded", -1e12L, 3, 4, 3,
         [](int c, int r) { return r == 3 && c < 4; }},
        {"far start 1e300, end inside excluded", 4, -1e300L, 4, 9,
         [](int c, int r) { return c == 4 && r < 9; }},
        // A steep line from far below: the nearest whole column to its end at the visible rows.
        {"steep from 1e20", 10, 1e20L, 11, 5, [](int c, int r) { return c == 11 && r > 5; }},
        {"steep to 1e300", 10, 5, 11, 1e300L, [](int c, int r) { return c == 10 && r >= 5; }},
        {"both far, passing by", -1e300L, -1e300L, 1e300L, -1e300L + 5,
         [](int, int) { return false; }},
        {"both far, same side", 1e12L, 1e12L, 2e12L, -1e12L, [](int, int) { return false; }},
        {"beyond the 64-bit range", -1e30L, 2, 1e4000L, 2, [](int, int r) { return r == 2; }},
        {"not a number", NAN, 1, 5, 1, [](int, int) { return false; }},
        {"infinite", -INFINITY, 1, 5, 1, [](int, int) { return false; }},
    };
    for (const Case& c : cases) {
        TCanvas canvas = MakeCanvas(Width, Height);
        DrawLine(canvas, c.x0, c.y0, c.x1, c.y1);
        // The rule is asked only about pixels of the image, so what the line does outside it is
        // not compared.
        Pixels expected;
        for (int row = 0; row < Height; ++row)
            for (int column = 0; column < Width; ++column)
                if (c.inked(column, row)) expected.insert({column, row});
        EXPECT_EQ(PixelsOf(canvas, Ink), expected) << c.name;
    }
}

// The three channels differ, so a swap of red and blue would show. The line from column 0 to 2
// leaves column 2 out, which therefore still has the white of a new image.
TEST(CanvasLine, PixelsTakeThePenColourInTheImagesOwnFormat) {
    TCanvas canvas = MakeCanvas(4, 4);
    EXPECT_EQ(canvas.Image().format(), QImage::Format_RGB32);
    canvas.SetPenColor(RGBToColor(0x12, 0x34, 0x56));
    DrawLine(canvas, 0, 0, 2, 0);
    EXPECT_EQ(canvas.Image().pixel(0, 0), qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(canvas.Image().pixel(2, 0), qRgb(255, 255, 255));
}

// A run of segments colours what the segments drawn one by one colour, at every line width, with
// ends inside, on the edge, far outside and in the other direction; a copy of the image taken
// before the run keeps its picture.
TEST(CanvasLine, RunOfSegmentsDrawsAsEachAlone) {
    // The first five segments form a chain, as a curve does; the rest stand alone, among them one
    // of zero length and one with an end at SegmentLimit. These are device pixels, so at ratios
    // 1.5 and 2 the same numbers lie in an image of 48 x 36 or 64 x 48.
    const std::vector<TCanvas::DeviceSegment> segments = {
        {0, 0, 5, 3},
        {5, 3, 9, 20},
        {9, 20, 2, 11},
        {2, 11, 31, 0},
        {31, 0, 31, 23},
        {-40, 12, 50, 12},
        {3, -1000, 4, 1000},
        {7, 7, 7, 7},
        {TCanvas::SegmentLimit, -TCanvas::SegmentLimit, -5, 8},
        {12, 30, 19, -4}};
    for (const double ratio : {1.0, 2.0, 1.5}) {
        TCanvas alone = MakeCanvas(32, 24), run = MakeCanvas(32, 24);
        alone.SetDevicePixelRatio(ratio);
        run.SetDevicePixelRatio(ratio);
        for (const auto& s : segments)
            DrawDeviceSegment(alone, s.fromX, s.fromY, s.toX, s.toY);
        // Copies of a QImage share their pixels until one is written to, so this stays blank only
        // if the run detaches the canvas's image before it draws.
        const QImage before = run.Image();
        run.DrawRun({segments, {}});
        // Without this, two images left blank would pass the comparison below.
        EXPECT_FALSE(PixelsOf(run, Ink).empty());
        EXPECT_EQ(run.Image(), alone.Image()) << "ratio " << ratio;
        QImage blank(before.size(), before.format());
        blank.fill(Rgb(clWhite));
        EXPECT_EQ(before, blank) << "the copy taken before the run, ratio " << ratio;
    }
}

// Within its first dash a dashed line is the solid one, at every width and ratio, also where a
// steep curve's short segments turn between nearer the horizontal and nearer the vertical; the
// pattern then goes on across the segments rather than starting anew at each.
TEST(CanvasDashes, FirstDashIsTheSolidLineAndThePatternRunsOnAcrossSegments) {
    // 5.9 pixels long: within the first dash (6) of the thinnest line.
    const std::vector<DeviceSegment> steep = {{10, 5, 11, 7}, {11, 7, 12, 8}, {12, 8, 13, 10}};
    // The ratio and the width both make the line thicker, and the solid canvas, set up the same
    // way, gives the expected pixels for each of the six combinations.
    for (const double ratio : {1.0, 2.0})
        for (const int width : {1, 2, 3}) {
            TCanvas solid = MakeCanvas(40, 30), dashed = MakeCanvas(40, 30);
            for (TCanvas* canvas : {&solid, &dashed})
                canvas->SetDevicePixelRatio(ratio);
            solid.SetLineStyle(width, Dash::Solid);
            dashed.SetLineStyle(width, Dash::Dashed);
            solid.DrawRun({steep, {}});
            dashed.DrawRun({steep, {}});
            EXPECT_EQ(PixelsOf(dashed, Ink), PixelsOf(solid, Ink))
                << "ratio " << ratio << ", width " << width;
        }
    // A horizontal line of one-pixel segments: 6 on, 4 off, 6 on ...
    TCanvas canvas = MakeCanvas(40, 5);
    // Each segment is only one pixel long, so a pattern that began anew at each would stay in its
    // first dash and ink all 40 columns.
    canvas.SetLineStyle(1, Dash::Dashed);
    std::vector<DeviceSegment> steps;
    for (std::int64_t x = 0; x < 40; ++x)
        steps.push_back({x, 2, x + 1, 2});
    canvas.DrawRun({steps, {}});
    Pixels expected;
    // The pattern repeats every 10 pixels: columns 0 to 5 are inked, 6 to 9 blank, 10 to 15 inked,
    // and so on up to 35.
    for (int x = 0; x < 40; ++x)
        if (x % 10 < 6) expected.insert({x, 2});
    EXPECT_EQ(PixelsOf(canvas, Ink), expected);
}

// Right and bottom are excluded: (1, 2, 4, 5) fills columns 1 to 3 and rows 2 to 4. The whole
// integer range is there because right - left doesn't fit an int, so the rectangle has to be
// clipped before its width is taken. An expected part of all zeros gives an empty set.
TEST(CanvasFill, FillsTheRectangleClippedToTheImage) {
    struct Case {
        const char* name;
        int left, top, right, bottom;
        int expectedLeft, expectedTop, expectedRight, expectedBottom; // the part filled
    };
    const Case cases[] = {
        {"inside", 1, 2, 4, 5, 1, 2, 4, 5},
        {"over the top-left corner", -5, -5, 3, 2, 0, 0, 3, 2},
        {"over the bottom-right corner", 7, 5, 99, 99, 7, 5, 10, 8},
        {"whole integer range", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 10, 8},
        {"empty: right at left", 3, 1, 3, 5, 0, 0, 0, 0},
        {"empty: upside down", 3, 5, 6, 1, 0, 0, 0, 0},
        {"wholly outside", 10, 0, 20, 8, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TCanvas canvas = MakeCanvas(10, 8);
        canvas.SetBrushColor(Paper);
        canvas.FillRect(c.left, c.top, c.right, c.bottom);
        Pixels expected;
        for (int row = c.expectedTop; row < c.expectedBottom; ++row)
            for (int column = c.expectedLeft; column < c.expectedRight; ++column)
                expected.insert({column, row});
        EXPECT_EQ(PixelsOf(canvas, Paper), expected) << c.name;
    }
}

// Filling the whole image again need not touch the pixels that already have the colour, but every
// pixel drawn since, anywhere, must take it.
TEST(CanvasFill, FillingTheWholeImageCoversEverythingDrawnSince) {
    struct Case {
        const char* name;
        std::function<void(TCanvas&)> draw;
        TColor fill;
    };
    // Leaves the brush in the fill's colour, so a text drawn next has its box in that colour too.
    const auto fillAll = [](TCanvas& canvas, TColor color) {
        canvas.SetBrushColor(color);
        canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
    };
    const Case cases[] = {
        {"a slanting line", [](TCanvas& c) { DrawLine(c, 3, 4, 90, 66); }, clWhite},
        {"a line across the image from far away",
         [](TCanvas& c) { DrawLine(c, -1e15L, 35, 1e15L, 36); }, clWhite},
        {"a line down the last column", [](TCanvas& c) { DrawLine(c, 99, -5, 99, 80); }, clWhite},
        {"text over the bottom-right corner", [](TCanvas& c) { c.TextOut(90, 62, "Аб-12"); },
         clWhite},
        {"a rectangle in another colour",
         [](TCanvas& c) {
             c.SetBrushColor(Paper);
             c.FillRect(10, 10, 40, 30);
         },
         clWhite},
        {"lines on the image filled with another colour",
         [&](TCanvas& c) {
             // This fill makes Paper the background, so the white fill at the end has to recolour
             // the pixels beside the lines as well.
             fillAll(c, Paper);
             DrawLine(c, 0, 0, 99, 69);
         },
         clWhite},
        {"the old colour drawn on a new one",
         [&](TCanvas& c) {
             // White was the background before this fill. The last fill is in Paper, the present
             // background, and must still cover the white line in column 50.
             fillAll(c, Paper);
             c.SetPenColor(clWhite);
             DrawLine(c, 50, 0, 50, 70);
         },
         Paper},
    };
    for (const Case& c : cases) {
        TCanvas canvas = MakeCanvas(100, 70);
        // The first fill gives each case the same known background, which the fill after the
        // drawing can then build on.
        fillAll(canvas, clWhite);
        c.draw(canvas);
        fillAll(canvas, c.fill);
        // 100 x 70 pixels of the fill's colour mean that none was left over from the drawing.
        EXPECT_EQ(PixelsOf(canvas, c.fill).size(), 100u * 70u) << c.name;
    }
}

// Text tests share a 60 x 40 canvas cleared to Paper, with a white brush and blue letters, so the
// box, its letters and the untouched surroundings can be told apart. Each test that needs the
// box's size measures it into width and height first; until then both are 0 and InBox is false
// everywhere.
class CanvasText : public testing::Test {
protected:
    void SetUp() override {
        // A size in pixels keeps the text's measures independent of the screen's resolution, which
        // a size in points would not.
        font.setPixelSize(13);
        canvas.SetFont(font);
        canvas.SetBrushColor(clWhite);
        canvas.SetFontColor(RGBToColor(0, 0, 200));
        ClearTo(Paper);
    }
    // The box behind a text takes the brush colour, so the brush is put back after the clearing;
    // otherwise the next box would be Paper on Paper and could not be seen.
    void ClearTo(TColor color) {
        const TColor brush = canvas.BrushColor();
        canvas.SetBrushColor(color);
        canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
        canvas.SetBrushColor(brush);
    }
    bool InBox(int column, int row, int left, int top) const {
        return column >= left && column < left + width && row >= top && row < top + height;
    }

    QFont font{"Liberation Serif"};
    TCanvas canvas = MakeCanvas(60, 40);
    const std::string text = "Аб-12";
    int width = 0, height = 0;
};

TEST_F(CanvasText, WritesOpaqueBoxOfTextSizeAtTopLeftCorner) {
    width = canvas.TextWidth(text);
    height = canvas.TextHeight();
    // A text without a size would leave no box to look at, and the checks per pixel would prove
    // nothing.
    ASSERT_GT(width, 10);
    ASSERT_GT(height, 10);
    canvas.TextOut(7, 5, text);
    int inkPixels = 0, brushPixels = 0;
    for (int row = 0; row < canvas.Height(); ++row)
        for (int column = 0; column < canvas.Width(); ++column) {
            const QRgb pixel = canvas.Image().pixel(column, row);
            if (!InBox(column, row, 7, 5)) {
                ASSERT_EQ(pixel, Rgb(Paper)) << "outside the box at " << column << ", " << row;
                continue;
            }
            ASSERT_NE(pixel, Rgb(Paper)) << "the box is opaque, at " << column << ", " << row;
            (pixel == Rgb(clWhite) ? brushPixels : inkPixels)++;
            // Blue (0, 0, 200) blended with white loses red faster than blue: half covered is
            // about (128, 128, 228). More red than blue would mean another colour got in.
            ASSERT_LE(qRed(pixel), qBlue(pixel)) << "only white and blue tones in the box";
        }
    EXPECT_GT(inkPixels, 20);
    // More than half of the box stays exactly white, so the letters stand on a filled background
    // and don't flood it.
    EXPECT_GT(brushPixels, width * height / 2);
}

// A box that reaches over an edge shows exactly the part a whole box would show there.
TEST_F(CanvasText, ClipsTheBoxAtEveryEdge) {
    width = canvas.TextWidth(text);
    height = canvas.TextHeight();
    // The box at (100, 100) lies whole in the reference. The pixels looked up below reach column
    // 158 + width at most, so they stay inside its 200 columns for a text up to 41 pixels wide.
    TCanvas reference = MakeCanvas(200, 200);
    reference.SetFont(font);
    reference.SetFontColor(canvas.FontColor());
    reference.SetBrushColor(Paper);
    reference.FillRect(0, 0, 200, 200);
    reference.SetBrushColor(clWhite);
    reference.TextOut(100, 100, text);
    // The corners cut the box at each side and at corners of the image. {1 - width, 1 - height}
    // leaves a single pixel of it visible, at (0, 0).
    const std::pair<int, int> corners[] = {
        {-width / 2, -height / 2}, {55, 35}, {-3, 20}, {20, -4}, {58, -2}, {1 - width, 1 - height}};
    for (const auto& [left, top] : corners) {
        // Clearing removes the previous box; outside the new one the reference shows Paper as
        // well.
        ClearTo(Paper);
        canvas.TextOut(left, top, text);
        for (int row = 0; row < canvas.Height(); ++row)
            for (int column = 0; column < canvas.Width(); ++column)
                ASSERT_EQ(canvas.Image().pixel(column, row),
                          reference.Image().pixel(column - left + 100, row - top + 100))
                    << "box at " << left << ", " << top << "; pixel " << column << ", " << row;
    }
}

// 60 and 40 are the first column and row past the image, and -200 is well beyond the text's own
// size. The huge values don't fit an int, and NaN fails every ordered comparison, so they have to
// be sorted out before any conversion to whole pixels.
TEST_F(CanvasText, PositionsThatCannotTouchTheImageDrawNothing) {
    const Extended positions[][2] = {{60, 0},      {0, 40},     {-200, 0},
                                     {0, -200},    {1e300L, 5}, {-1e300L, -1e300L},
                                     {5, 1e4000L}, {NAN, 5},    {5, -INFINITY}};
    for (const auto& position : positions) {
        canvas.TextOut(position[0], position[1], text);
        // The canvas isn't cleared between positions, so a stray pixel also fails the positions
        // after it.
        EXPECT_EQ(PixelsOf(canvas, Paper).size(), 60u * 40u)
            << "text at " << position[0] << ", " << position[1];
    }
    canvas.TextOut(5, 5, "");
    EXPECT_EQ(PixelsOf(canvas, Paper).size(), 60u * 40u) << "empty text";
}

// Measures and rendered boxes are cached; a new font must not be served from the old one's.
TEST_F(CanvasText, NewFontIsMeasuredAndDrawnAnew) {
    // The larger image has room for the text at twice its size, with blank pixels to the right of
    // it and below.
    canvas.Resize(150, 60);
    const int smallWidth = canvas.TextWidth(text), smallHeight = canvas.TextHeight();
    // Measuring and drawing in the small font first is what puts its results in the caches.
    canvas.TextOut(0, 0, text);
    QFont big = font;
    big.setPixelSize(26);
    canvas.SetFont(big);
    width = canvas.TextWidth(text);
    height = canvas.TextHeight();
    // Doubling the pixel size should about double the measures; a factor of one and a half leaves
    // room for rounding to whole pixels.
    EXPECT_GT(width, smallWidth * 3 / 2);
    EXPECT_GT(height, smallHeight * 3 / 2);
    // The box's last pixel and its neighbours outside are told apart by white against Paper, so
    // the white image left by Resize has to be covered first.
    ClearTo(Paper);
    canvas.TextOut(0, 0, text);
    EXPECT_EQ(canvas.Image().pixel(width - 1, height - 1), Rgb(clWhite));
    EXPECT_EQ(canvas.Image().pixel(width, height - 1), Rgb(Paper));
    EXPECT_EQ(canvas.Image().pixel(width - 1, height), Rgb(Paper));
}

// The same text in the same font is written twice, so only the brush colour can tell the two boxes
// apart. The first box is looked at after the second is drawn and must have kept its white.
TEST_F(CanvasText, SameTextInOtherColoursIsDrawnInThoseColours) {
    canvas.TextOut(0, 0, text);
    canvas.SetBrushColor(RGBToColor(255, 255, 0));
    canvas.TextOut(0, 20, text);
    EXPECT_EQ(canvas.Image().pixel(0, 0), Rgb(clWhite));
    EXPECT_EQ(canvas.Image().pixel(0, 20), qRgb(255, 255, 0));
}

// The brush keeps this colour afterwards, unlike with the fixture's ClearTo, so a text written
// next gets a box in the background's colour.
void FillAll(TCanvas& canvas, TColor color) {
    canvas.SetBrushColor(color);
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
}

// Each rectangle is x, y, width and height. Adding them to the region unites them, so overlaps and
// touching edges do no harm.
QRegion Tiles(std::initializer_list<QRect> rects) {
    QRegion region;
    for (const QRect& rect : rects)
        region += rect;
    return region;
}

std::string Describe(const QRegion& region) {
    std::ostringstream text;
    for (const QRect& rect : region)
        text << " (" << rect.x() << ", " << rect.y() << ") " << rect.width() << " x "
             << rect.height();
    return region.isEmpty() ? " nothing" : text.str();
}

// Two regions that cover the same pixels, however each is cut into rectangles.
testing::AssertionResult SameArea(const QRegion& actual, const QRegion& expected) {
    // The exclusive or holds the pixels that lie in just one of the two regions; comparing with ==
    // could depend on how they are cut.
    if ((actual ^ expected).isEmpty()) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "covers" << Describe(actual) << "; expected" << Describe(expected);
}

// A redraw clears the picture and draws a new one: what may differ on screen is the tiles (16 x 16
// pixels, cut to the image) that the old picture or the new one drew on, and nothing else.
TEST(CanvasChanges, AreTheTilesTheOldPictureOrTheNewOneDrewOn) {
    TCanvas canvas = MakeCanvas(100, 70);
    EXPECT_TRUE(SameArea(canvas.TakeChanged(), QRegion(0, 0, 100, 70))) << "never shown";
    EXPECT_TRUE(SameArea(canvas.TakeChanged(), QRegion())) << "shown";
    // The line colours columns 3 to 89 of row 4. Its last tile spans columns 80 to 95, hence 96 x
    // 16 from the corner.
    DrawLine(canvas, 3, 4, 90, 4);
    EXPECT_TRUE(SameArea(canvas.TakeChanged(), QRegion(0, 0, 96, 16)));
    FillAll(canvas, clWhite);
    DrawLine(canvas, 0, 40, 20, 40);
    // The text starts at column 90 and row 62, so it touches the tiles from column 80 and row 48
    // on. Cut to the image of 100 x 70, that leaves 20 x 22 pixels.
    canvas.TextOut(90, 62, "12");
    EXPECT_TRUE(
        SameArea(canvas.TakeChanged(), Tiles({{0, 0, 96, 16}, {0, 32, 32, 16}, {80, 48, 20, 22}})));
    // The first line's tiles no longer count: they were already blank in the picture last taken.
    FillAll(canvas, clWhite);
    EXPECT_TRUE(SameArea(canvas.TakeChanged(), Tiles({{0, 32, 32, 16}, {80, 48, 20, 22}})))
        << "clearing changes what the picture had drawn";
    FillAll(canvas, clWhite);
    EXPECT_TRUE(SameArea(canvas.TakeChanged(), QRegion())) << "clearing a blank picture";
}

// Whatever is drawn, every pixel that differs from the picture last shown lies in the part
// reported as changed.
TEST(CanvasChanges, HoldEveryPixelThatDiffersFromThePictureLastShown) {
    struct Case {
        const char* name;
        std::function<void(TCanvas&)> draw;
    };
    const Case cases[] = {
        {"a redraw",
         [](TCanvas& c) {
             // The fill removes the old line and text before the new line is drawn, so the pixels
             // of both pictures may differ from what was shown.
             FillAll(c, clWhite);
             DrawLine(c, 5, 60, 95, 2);
         }},
        {"a line from far away", [](TCanvas& c) { DrawLine(c, -1e15L, 35, 1e15L, 36); }},
        {"text over the corner", [](TCanvas& c) { c.TextOut(90, 62, "Аб-12"); }},
        {"the background colour over ink",
         [](TCanvas& c) {
             // The fill has the background's colour but covers ink and text, so it changes pixels
             // all the same.
             c.SetBrushColor(clWhite);
             c.FillRect(0, 0, 60, 40);
         }},
        {"a rectangle in another colour",
         [](TCanvas& c) {
             c.SetBrushColor(Paper);
             c.FillRect(33, 17, 41, 50);
         }},
        {"a new background colour", [](TCanvas& c) { FillAll(c, Paper); }},
        {"a new size", [](TCanvas& c) { c.Resize(100, 70); }},
    };
    for (const Case& c : cases) {
        TCanvas canvas = MakeCanvas(100, 70);
        FillAll(canvas, clWhite);
        DrawLine(canvas, 0, 0, 99, 69);
        canvas.TextOut(10, 30, "12");
        // Taking the changes here marks the present picture as shown, so the next call reports
        // only what c.draw does; the result isn't needed.
        canvas.TakeChanged();
        // A deep copy, so that the drawing below can't alter the picture it is compared with.
        const QImage shown = canvas.Image().copy();
        c.draw(canvas);
        const QRegion changed = canvas.TakeChanged();
        for (int row = 0; row < 70; ++row)
            for (int column = 0; column < 100; ++column)
                if (canvas.Image().pixel(column, row) != shown.pixel(column, row)) {
                    // The check goes one way: the region may hold pixels that didn't change, but a
                    // changed one outside it would stay stale on screen.
                    ASSERT_TRUE(changed.contains(QPoint(column, row)))
                        << c.name << ": (" << column << ", " << row << ")";
                }
    }
}

// One side of zero or less makes both sides 0, so (0, 10) has height 0 as well. The drawing calls
// have no result to compare; they just have to return with no image to draw on.
TEST(CanvasSize, ZeroOrNegativeSizeGivesEmptyCanvasWhereEverythingIsHarmless) {
    const std::pair<int, int> sizes[] = {{0, 0}, {0, 10}, {10, 0}, {-5, 10}, {10, -5}, {-1, -1}};
    for (const auto& [width, height] : sizes) {
        TCanvas canvas = MakeCanvas(width, height);
        EXPECT_EQ(canvas.Width(), 0) << width << " x " << height;
        EXPECT_EQ(canvas.Height(), 0) << width << " x " << height;
        EXPECT_TRUE(canvas.Image().isNull()) << width << " x " << height;
        canvas.FillRect(-10, -10, 10, 10);
        DrawLine(canvas, -10, -10, 10, 10);
        canvas.TextOut(0, 0, "x=1");
        EXPECT_GT(canvas.TextWidth("x=1"), 0) << "measuring needs no image";
    }
}

// The Paper fill makes the old picture visible. Resizing to the same size must still blank all 5 x
// 4 = 20 pixels, and a new shape gives 7 x 3 = 21.
TEST(CanvasSize, ResizeStartsFromABlankWhiteImage) {
    TCanvas canvas = MakeCanvas(5, 4);
    canvas.SetBrushColor(Paper);
    canvas.FillRect(0, 0, 5, 4);
    canvas.Resize(5, 4);
    EXPECT_EQ(PixelsOf(canvas, clWhite).size(), 20u);
    canvas.Resize(7, 3);
    EXPECT_EQ(canvas.Image().size(), QSize(7, 3));
    EXPECT_EQ(PixelsOf(canvas, clWhite).size(), 21u);
}

// On a scaled canvas a logical line covers the device pixels of the logical pixels it covers at a
// ratio of 1, round(r) deep across it, whichever way it is drawn; a device line is as thick.
TEST(CanvasScaled, LinesCoverTheirLogicalPixelsRoundRDeep) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        int left, top, right, bottom; // the logical pixels covered, right and bottom excluded
    };
    // The end pixel is left out, so direction shifts the part covered: from 2 to 7 it is columns 2
    // to 6, from 7 to 2 columns 3 to 7.
    const Case cases[] = {
        {"right", 2, 3, 7, 3, 2, 3, 7, 4},
        {"left", 7, 3, 2, 3, 3, 3, 8, 4},
        {"down", 4, 1, 4, 6, 4, 1, 5, 6},
        {"up", 4, 6, 4, 1, 4, 2, 5, 7},
    };
    for (const double ratio : {2.0, 1.5, 3.0}) {
        const int depth = int(std::lround(ratio));
        // Halves go to the even neighbour here, while lround takes them away from zero. At 1.5 the
        // "right" case has columns 3 to 10.5, so 3 to 9 are covered, and row 4.5 becomes 4; with a
        // depth of 2 that is rows 4 and 5.
        const auto device = [&](int logical) { return int(std::nearbyint(logical * ratio)); };
        for (const Case& c : cases) {
            TCanvas canvas = MakeCanvas(10, 9);
            canvas.SetDevicePixelRatio(ratio);
            canvas.SetPenColor(Ink);
            // The image's size is rounded up, so a part of a pixel gets a whole one: at 1.5, 10 x
            // 9 becomes 15 x 14.
            ASSERT_EQ(canvas.Image().size(),
                      QSize(int(std::ceil(10 * ratio)), int(std::ceil(9 * ratio))));
            ASSERT_EQ(canvas.Image().devicePixelRatio(), ratio);
            ASSERT_EQ(canvas.LineWidth(), depth);
            DrawLine(canvas, c.x0, c.y0, c.x1, c.y1);
            const bool horizontal = c.y0 == c.y1;
            Pixels expected;
            const int first = device(horizontal ? c.left : c.top);
            const int last = device(horizontal ? c.right : c.bottom);
            const int across = device(horizontal ? c.top : c.left);
            for (int along = first; along < last; ++along)
                for (int k = 0; k < depth; ++k)
                    expected.insert(horizontal ? std::pair{along, across + k}
                                               : std::pair{across + k, along});
            EXPECT_EQ(PixelsOf(canvas, Ink), expected) << c.name << " at ratio " << ratio;

            // The logical line has to go first, or its pixels would count as part of the device
            // segment drawn next.
            canvas.SetBrushColor(clWhite);
            canvas.FillRect(0, 0, 10, 9);
            // The ends are already in device pixels. For "right" at 1.5 the segment from 3 to 10
            // covers columns 3 to 10, one more than the logical line.
            DrawDeviceSegment(canvas, first, across, last, across);
            if (horizontal) {
                // A curve's segment under its square pen reaches as far again past its end.
                for (int along = last; along < last + depth - 1; ++along)
                    for (int k = 0; k < depth; ++k)
                        expected.insert({along, across + k});
                EXPECT_EQ(PixelsOf(canvas, Ink), expected)
                    << c.name << ", device, at ratio " << ratio;
            }
        }
    }
}

// The area's edges are the image's: filling the whole area, and clearing it, covers every device
// pixel also where the area ends part way into one.
TEST(CanvasScaled, FillingTheAreaCoversEveryDevicePixel) {
    TCanvas canvas = MakeCanvas(7, 5);
    canvas.SetDevicePixelRatio(1.5);
    canvas.SetBrushColor(Paper);
    canvas.FillRect(0, 0, 7, 5);
    // 7 x 5 at 1.5 is 10.5 x 7.5, rounded up to 11 x 8 = 88 pixels; a fill that stopped at column
    // 10 would leave the last one white.
    EXPECT_EQ(PixelsOf(canvas, Paper).size(), std::size_t(11 * 8));
    canvas.SetBrushColor(clWhite);
    canvas.FillRect(0, 0, 7, 5);
    // The line runs past the right edge in the area's last logical row, device rows 6 and 7, so
    // the next fill has to clean the partly covered edge pixels too.
    DrawLine(canvas, 0, 4, 8, 4);
    canvas.FillRect(0, 0, 7, 5);
    EXPECT_EQ(PixelsOf(canvas, clWhite).size(), std::size_t(11 * 8));
}

} // namespace
