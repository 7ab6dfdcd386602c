#include "platform/raster.h"

#include "platform/line_cut.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// Wide enough for the products of the line equation with coordinates up to 2^62.
using Wide = __int128;

// Up to this magnitude every coordinate is a whole number that the line equation handles exactly.
constexpr Extended ExactLimit = SegmentLimit;

Wide Abs(Wide value) {
    return value < 0 ? -value : value;
}

// Smallest whole number not below numerator / denominator, both positive. Unsigned: with ends at
// 2^62 the numerator comes within 2^64 of 2^127.
Wide CeilDiv(unsigned __int128 numerator, unsigned __int128 denominator) {
    return Wide((numerator + denominator - 1) / denominator);
}

// A line of n = max(|dx|, |dy|) steps along its major axis: step i (0 <= i < n) colours the pixel
// at major + majorSign * i, minor + minorSign * Offset(i), where Offset(i) = floor((2ia + b) / 2b)
// is the nearest whole number to i * a / b (halves away from the start), with a = |minor delta|
// and b = n. This is the Bresenham line; step n, the end point, is not drawn.
struct LineSteps {
    Wide major, minor;        // the start point
    int majorSign, minorSign; // +1 or -1
    Wide a, b;                // |minor delta| <= |major delta| = b = n
    // The steps whose major coordinate lies in [0, size).
    void LimitMajor(Wide size, Wide& first, Wide& last) const {
        const Wide low = majorSign > 0 ? -major : major - (size - 1);
        const Wide high = majorSign > 0 ? size - 1 - major : major;
        first = std::max(first, low);
        last = std::min(last, high);
    }
    // The steps whose minor coordinate lies in [0, size).
    void LimitMinor(Wide size, Wide& first, Wide& last) const {
        const Wide low = minorSign > 0 ? -minor : minor - (size - 1);
        const Wide high = minorSign > 0 ? size - 1 - minor : minor;
        first = std::max(first, FirstStepWithOffsetAtLeast(low));
        last = std::min(last, LastStepWithOffsetAtMost(high));
    }
    // Offset(i) >= k  <=>  2ia + b >= 2kb  <=>  i >= b(2k - 1) / 2a.
    Wide FirstStepWithOffsetAtLeast(Wide k) const {
        if (k <= 0) return 0;
        if (k > a) return b; // past the last step: no step reaches k
        return CeilDiv(b * (2 * k - 1), 2 * a);
    }
    // Offset(i) <= k  <=>  2ia + b < 2(k + 1)b  <=>  i < b(2k + 1) / 2a.
    Wide LastStepWithOffsetAtMost(Wide k) const {
        if (k < 0) return -1;
        if (k >= a) return b - 1;
        return CeilDiv(b * (2 * k + 1), 2 * a) - 1;
    }
};

// Colours count pixels from index on, moving by majorMove each step and by minorMove whenever the
// error term passes 2b. Index arithmetic instead of pointers: no pointer ever leaves the image.
template <class Error>
void WalkSteps(QRgb* bits, std::ptrdiff_t index, std::ptrdiff_t majorMove, std::ptrdiff_t minorMove,
               std::ptrdiff_t count, Error error, Error twiceA, Error twiceB, QRgb color) {
    for (;;) {
        bits[index] = color;
        if (--count == 0) return;
        index += majorMove;
        error += twiceA;
        if (error >= twiceB) {
            error -= twiceB;
            index += minorMove;
        }
    }
}

// Colours count steps of line from the pixel (column, row), where the error term is error.
void PlotSteps(QRgb* bits, std::ptrdiff_t stride, QRgb color, std::int64_t column, std::int64_t row,
               bool xMajor, const LineSteps& line, Wide count, Wide error) {
    const std::ptrdiff_t majorMove = line.majorSign * (xMajor ? 1 : stride);
    const std::ptrdiff_t minorMove = line.minorSign * (xMajor ? stride : 1);
    const std::ptrdiff_t start = std::ptrdiff_t(row) * stride + std::ptrdiff_t(column);
    // The error term stays below 4b: 64 bits hold it unless the line is astronomically long.
    if (line.b < Wide(1) << 60)
        WalkSteps<std::int64_t>(bits, start, majorMove, minorMove, std::ptrdiff_t(count),
                                std::int64_t(error), std::int64_t(2 * line.a),
                                std::int64_t(2 * line.b), color);
    else
        WalkSteps<Wide>(bits, start, majorMove, minorMove, std::ptrdiff_t(count), error, 2 * line.a,
                        2 * line.b, color);
}

// Marks the tiles of a line's pixels: all lie within the box of its two ends.
void MarkLine(DirtyTiles& dirty, int fromX, int fromY, int toX, int toY) {
    dirty.Mark(std::min(fromX, toX), std::min(fromY, toY), std::max(fromX, toX),
               std::max(fromY, toY));
}

// A line `width` pixels thick, the one-pixel line drawn `width` times side by side. The thin
// line's pixels (`thin`, a logical pixel's worth) lie on and below it, or on and right of it; a
// wider line is centred on where they would lie. With square ends each pixel of the one-pixel
// line becomes a square `width` pixels across, so that a curve's short segments, whichever way
// each of them runs, make one stroke of even width without hooks where they meet. With flat ends
// each becomes a run across the line (down for a line nearer the horizontal, right for a steeper
// one), which ends where the line does.
template <class Coordinate, class DrawThin>
void DrawStrands(int width, int thin, LineEnds ends, Coordinate fromX, Coordinate fromY,
                 Coordinate toX, Coordinate toY, const DrawThin& drawThin) {
    if (width == 1) return drawThin(fromX, fromY, toX, toY);
    const int first = -(std::max(width - thin, 0) / 2);
    if (ends == LineEnds::Square) {
        for (int down = first; down < first + width; ++down)
            for (int right = first; right < first + width; ++right)
                drawThin(fromX + right, fromY + down, toX + right, toY + down);
        return;
    }
    using Delta = std::conditional_t<std::is_integral_v<Coordinate>, Wide, Extended>;
    const auto magnitude = [](Delta value) { return value < 0 ? -value : value; };
    const bool xMajor =
        magnitude(Delta(toX) - Delta(fromX)) >= magnitude(Delta(toY) - Delta(fromY));
    for (int strand = first; strand < first + width; ++strand) {
        if (xMajor)
            drawThin(fromX, fromY + strand, toX, toY + strand);
        else
            drawThin(fromX + strand, fromY, toX + strand, toY);
    }
}

// Each row starts on a cache line, and so does each tile's part of it: clearing a tile's row or
// copying it to the screen moves one line, not two. Without the memory for it the image is a null
// one, as Qt makes it, and no exception leaves the resize.
QImage AlignedImage(int width, int height) {
    constexpr std::size_t Line = 64;
    const std::size_t rowBytes = (std::size_t(width) * sizeof(QRgb) + Line - 1) / Line * Line;
    void* bits = std::aligned_alloc(Line, rowBytes * std::size_t(height));
    if (bits == nullptr) return {};
    QImage image(
        static_cast<uchar*>(bits), width, height, qsizetype(rowBytes), QImage::Format_RGB32,
        [](void* bits) { std::free(bits); }, bits);
    // An image Qt refuses does not take the pixels over.
    if (image.isNull()) std::free(bits);
    return image;
}

// Colours count steps from index on as WalkSteps does, but only those that fall on a dash: the
// pattern stands at `along` pixels at the first step and moves on by `stepLength` each step.
void WalkDashes(QRgb* bits, std::ptrdiff_t index, std::ptrdiff_t majorMove,
                std::ptrdiff_t minorMove, Wide count, Wide error, Wide twiceA, Wide twiceB,
                QRgb color, const DashPattern& pattern, double along, double stepLength) {
    int piece = 0;
    while (along >= pattern.lengths[std::size_t(piece)]) {
        along -= pattern.lengths[std::size_t(piece)];
        piece = (piece + 1) % pattern.count;
    }
    double left = pattern.lengths[std::size_t(piece)] - along;
    for (;;) {
        if (piece % 2 == 0) bits[index] = color;
        if (--count == 0) return;
        index += majorMove;
        error += twiceA;
        if (error >= twiceB) {
            error -= twiceB;
            index += minorMove;
        }
        for (left -= stepLength; left <= 0; left += pattern.lengths[std::size_t(piece)])
            piece = (piece + 1) % pattern.count;
    }
}

} // namespace

void Raster::Resize(int width, int height, double ratio) {
    thin_ = std::max(1, int(std::lround(ratio)));
    continues_ = false;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    image_ = width_ > 0 && height_ > 0 ? AlignedImage(width_, height_) : QImage();
    if (image_.isNull()) {
        // No pixels, or no memory for them: an empty image, which everything leaves alone.
        width_ = height_ = 0;
        dirty_.Reset(0, 0);
        return;
    }
    dirty_.Reset(width_, height_);
    image_.setDevicePixelRatio(ratio);
    background_ = ToRgb(clWhite);
    image_.fill(background_);
}

// Taken afresh by every call that draws and never kept beyond it: bits() detaches an image that
// is shared (someone may have copied it since), and a pointer kept from before a copy would draw
// into the copy too.
Raster::ImagePixels Raster::Pixels(QRgb color) {
    return {reinterpret_cast<QRgb*>(image_.bits()),
            image_.bytesPerLine() / std::ptrdiff_t(sizeof(QRgb)), color};
}

void Raster::Ink(int left, int top, int right, int bottom) {
    dirty_.Mark(left, top, right, bottom);
}

void Raster::Fill(int left, int top, int right, int bottom, QRgb color) {
    if (image_.isNull()) return;
    BreakLine();
    const bool wholeImage = left == 0 && top == 0 && right == width_ && bottom == height_;
    if (!wholeImage) {
        FillArea(left, top, right, bottom, color);
        if (color != background_)
            Ink(left, top, right - 1, bottom - 1);
        else
            dirty_.MarkChanged(left, top, right - 1, bottom - 1);
        return;
    }
    // The plot is cleared at every redraw: in its own colour, only what was drawn since needs it.
    if (color == background_) {
        dirty_.TakeMarked([&](int l, int t, int r, int b) { FillArea(l, t, r, b, color); });
        return;
    }
    FillArea(0, 0, width_, height_, color);
    background_ = color;
    dirty_.Reset(width_, height_);
}

void Raster::FillArea(int left, int top, int right, int bottom, QRgb color) {
    const ImagePixels pixels = Pixels(color);
    QRgb* line = pixels.bits + std::ptrdiff_t(top) * pixels.stride;
    for (int row = top; row < bottom; ++row, line += pixels.stride)
        std::fill(line + left, line + right, color);
}

QRegion Raster::TakeChanged() {
    std::vector<QRect> runs;
    dirty_.TakeChanged([&](int left, int top, int right, int bottom) {
        runs.emplace_back(left, top, right - left, bottom - top);
    });
    QRegion changed;
    // The runs come row of tiles by row of tiles, each row left to right without overlap: the
    // banded order a region is made of.
    changed.setRects(runs.data(), int(runs.size()));
    return changed;
}

void Raster::Blit(const QImage& box, int left, int top) {
    if (image_.isNull()) return;
    const int firstColumn = std::max(0, -left);
    const int lastColumn = std::min(box.width(), width_ - left);
    const int firstRow = std::max(0, -top), lastRow = std::min(box.height(), height_ - top);
    if (firstColumn >= lastColumn || firstRow >= lastRow) return;
    Ink(left + firstColumn, top + firstRow, left + lastColumn - 1, top + lastRow - 1);
    const std::size_t bytes = std::size_t(lastColumn - firstColumn) * sizeof(QRgb);
    const uchar* source = box.constBits() + std::ptrdiff_t(firstRow) * box.bytesPerLine() +
                          std::ptrdiff_t(firstColumn) * std::ptrdiff_t(sizeof(QRgb));
    const ImagePixels pixels = Pixels(0);
    QRgb* target =
        pixels.bits + std::ptrdiff_t(top + firstRow) * pixels.stride + left + firstColumn;
    for (int row = firstRow; row < lastRow; ++row) {
        std::memcpy(target, source, bytes);
        source += box.bytesPerLine();
        target += pixels.stride;
    }
}

// A solid run is drawn straight; a dashed one segment by segment, carrying the pattern along. An
// empty run takes no pixels: taking them would detach an image that is shared.
void Raster::DrawRun(const LineRun& run, const LinePen& pen) {
    if (image_.isNull() || (run.whole.empty() && run.exact.empty())) return;
    const ImagePixels pixels = Pixels(ToRgb(pen.color));
    const int strands = std::max(1, int(std::lround(pen.width)));
    if (pen.dash != Dash::Solid) {
        for (const DeviceSegment& s : run.whole)
            DrawDashed(pixels, strands, pen,
                       {Extended(s.fromX), Extended(s.fromY), Extended(s.toX), Extended(s.toY)});
        for (const ExactSegment& segment : run.exact)
            DrawDashed(pixels, strands, pen, segment);
        return;
    }
    for (const DeviceSegment& segment : run.whole)
        DrawWhole(pixels, strands, pen, segment);
    for (const ExactSegment& segment : run.exact)
        DrawExact(pixels, strands, pen, segment);
}

void Raster::DrawWhole(const ImagePixels& pixels, int strands, const LinePen& pen,
                       const DeviceSegment& segment) {
    DrawStrands(strands, thin_, pen.ends, segment.fromX, segment.fromY, segment.toX, segment.toY,
                [&](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
                    DrawSteps(pixels, x0, y0, x1, y1);
                });
}

void Raster::DrawExact(const ImagePixels& pixels, int strands, const LinePen& pen,
                       const ExactSegment& segment) {
    // The usual case, whole numbers within the exact range, skips the slow rounding of extended
    // values (a position that is not a number fails the test too).
    const auto exact = [](Extended c) { return std::fabs(c) <= ExactLimit; };
    if (exact(segment.fromX) && exact(segment.fromY) && exact(segment.toX) && exact(segment.toY))
        return DrawWhole(pixels, strands, pen,
                         {std::llrint(segment.fromX), std::llrint(segment.fromY),
                          std::llrint(segment.toX), std::llrint(segment.toY)});
    DrawStrands(strands, thin_, pen.ends, std::rint(segment.fromX), std::rint(segment.fromY),
                std::rint(segment.toX), std::rint(segment.toY),
                [&](Extended x0, Extended y0, Extended x1, Extended y1) {
                    DrawClipped(pixels, x0, y0, x1, y1, nullptr, 0);
                });
}

// The pattern goes on from where the last segment left it when this one starts at its end, in the
// same pen; otherwise it starts anew.
void Raster::DrawDashed(const ImagePixels& pixels, int strands, const LinePen& pen,
                        const ExactSegment& segment) {
    const Extended fromX = std::rint(segment.fromX), fromY = std::rint(segment.fromY);
    const Extended toX = std::rint(segment.toX), toY = std::rint(segment.toY);
    const bool continues = continues_ && pen == lastPen_ && fromX == lastX_ && fromY == lastY_;
    continues_ = std::isfinite(toX) && std::isfinite(toY);
    lastPen_ = pen;
    lastX_ = toX;
    lastY_ = toY;
    DashState dashes{PatternOf(pen.dash), 0};
    for (double& length : dashes.pattern.lengths)
        length *= pen.width;
    // The square pen reaches strands - 1 pixels past the last step of a dash: the dash takes that
    // much less, its gap more, so that it shows its length as a flat end would.
    if (pen.ends == LineEnds::Square)
        for (std::size_t i = 0; i + 1 < std::size_t(dashes.pattern.count); i += 2) {
            const double shown = std::max(1.0, dashes.pattern.lengths[i] - (strands - 1));
            dashes.pattern.lengths[i + 1] += dashes.pattern.lengths[i] - shown;
            dashes.pattern.lengths[i] = shown;
        }
    dashes.period = dashes.pattern.Period();
    const double phase = continues ? phase_ : 0;
    const double length = std::hypot(double(toX - fromX), double(toY - fromY));
    phase_ = std::isfinite(length) ? std::fmod(phase + length, dashes.period) : 0;
    DrawStrands(strands, thin_, pen.ends, fromX, fromY, toX, toY,
                [&](Extended x0, Extended y0, Extended x1, Extended y1) {
                    DrawClipped(pixels, x0, y0, x1, y1, &dashes, phase);
                });
}

// Lines within the exact range go straight to the stepper, which clips them exactly. A line with a
// coordinate beyond it is first cut down, in extended precision, to its part within one pixel
// around the image: the cut ends lie outside the image, so the end point rule is unaffected. A
// dashed line's pattern stands where it would at the cut start.
void Raster::DrawClipped(const ImagePixels& pixels, Extended fromX, Extended fromY, Extended toX,
                         Extended toY, const DashState* dashes, double phase) {
    const PlanePoint start{fromX, fromY}, end{toX, toY};
    const auto finite = [](Extended c) { return std::isfinite(c); };
    const auto exact = [](Extended c) { return std::fabs(c) <= ExactLimit; };
    if (!std::all_of(start.begin(), start.end(), finite) ||
        !std::all_of(end.begin(), end.end(), finite))
        return;
    if (std::all_of(start.begin(), start.end(), exact) &&
        std::all_of(end.begin(), end.end(), exact)) {
        if (dashes)
            return DrawVisibleSteps(pixels, std::int64_t(fromX), std::int64_t(fromY),
                                    std::int64_t(toX), std::int64_t(toY), dashes, phase);
        return DrawSteps(pixels, std::int64_t(fromX), std::int64_t(fromY), std::int64_t(toX),
                         std::int64_t(toY));
    }
    const PlanePoint low{-1, -1}, high{Extended(width_), Extended(height_)};
    PlanePoint first = start, last = end;
    if (!CutToBox(first, last, low, high)) return;
    const auto pixel = [&](const PlanePoint& point, int axis) {
        return std::int64_t(std::clamp(std::rint(point[axis]), low[axis], high[axis]));
    };
    if (dashes) phase += double(std::hypot(first[0] - start[0], first[1] - start[1]));
    DrawVisibleSteps(pixels, pixel(first, 0), pixel(first, 1), pixel(last, 0), pixel(last, 1),
                     dashes, phase);
}

// Colours exactly the pixels of the line (see LineSteps) that lie in the image.
void Raster::DrawSteps(const ImagePixels& pixels, std::int64_t fromX, std::int64_t fromY,
                       std::int64_t toX, std::int64_t toY) {
    const auto inImage = [this](std::int64_t x, std::int64_t y) {
        return 0 <= x && x < width_ && 0 <= y && y < height_;
    };
    if (inImage(fromX, fromY) && inImage(toX, toY))
        DrawInside(pixels, int(fromX), int(fromY), int(toX), int(toY));
    else
        DrawVisibleSteps(pixels, fromX, fromY, toX, toY, nullptr, 0);
}

// A line that may reach outside the image: the range of its steps that are visible is worked out
// from the line equation, in wide integers so that ends up to 2^62 away stay exact, and only
// those are walked; with dashes, only those of its steps that fall on a dash are coloured.
void Raster::DrawVisibleSteps(const ImagePixels& pixels, std::int64_t fromX, std::int64_t fromY,
                              std::int64_t toX, std::int64_t toY, const DashState* dashes,
                              double phase) {
    // Every step lies between the ends on both axes: with both ends beyond one edge, none shows.
    if ((fromX < 0 && toX < 0) || (fromX >= width_ && toX >= width_) || (fromY < 0 && toY < 0) ||
        (fromY >= height_ && toY >= height_))
        return;
    const Wide dx = Wide(toX) - fromX, dy = Wide(toY) - fromY;
    const bool xMajor = Abs(dx) >= Abs(dy);
    const Wide majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
    if (majorDelta == 0) return;
    const LineSteps line{xMajor ? fromX : fromY,   xMajor ? fromY : fromX, majorDelta > 0 ? 1 : -1,
                         minorDelta >= 0 ? 1 : -1, Abs(minorDelta),        Abs(majorDelta)};
    Wide first = 0, last = line.b - 1;
    line.LimitMajor(xMajor ? width_ : height_, first, last);
    line.LimitMinor(xMajor ? height_ : width_, first, last);
    if (first > last) return;
    // Offset and error term at the first visible step.
    const Wide twiceB = 2 * line.b, startTerm = 2 * first * line.a + line.b;
    const Wide major = line.major + line.majorSign * first;
    const Wide minor = line.minor + line.minorSign * (startTerm / twiceB);
    const Wide lastMajor = line.major + line.majorSign * last;
    const Wide lastMinor = line.minor + line.minorSign * ((2 * last * line.a + line.b) / twiceB);
    MarkLine(dirty_, int(xMajor ? major : minor), int(xMajor ? minor : major),
             int(xMajor ? lastMajor : lastMinor), int(xMajor ? lastMinor : lastMajor));
    const std::int64_t column = std::int64_t(xMajor ? major : minor);
    const std::int64_t row = std::int64_t(xMajor ? minor : major);
    if (!dashes)
        return PlotSteps(pixels.bits, pixels.stride, pixels.color, column, row, xMajor, line,
                         last - first + 1, startTerm % twiceB);
    const double stepLength = std::hypot(double(dx), double(dy)) / double(line.b);
    const double along = std::fmod(phase + double(first) * stepLength, dashes->period);
    WalkDashes(pixels.bits, std::ptrdiff_t(row) * pixels.stride + std::ptrdiff_t(column),
               line.majorSign * (xMajor ? 1 : pixels.stride),
               line.minorSign * (xMajor ? pixels.stride : 1), last - first + 1, startTerm % twiceB,
               2 * line.a, 2 * line.b, pixels.color, dashes->pattern, along, stepLength);
}

// The same steps for a line with both ends in the image (a curve segment, usually), in plain
// integers: nothing to clip.
void Raster::DrawInside(const ImagePixels& pixels, int fromX, int fromY, int toX, int toY) {
    const int dx = toX - fromX, dy = toY - fromY;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
    if (majorDelta == 0) return;
    const int a = std::abs(minorDelta), b = std::abs(majorDelta);
    dirty_.MarkInside(std::min(fromX, toX), std::min(fromY, toY), std::max(fromX, toX),
                      std::max(fromY, toY));
    const std::ptrdiff_t stride = pixels.stride;
    const std::ptrdiff_t majorMove = (majorDelta > 0 ? 1 : -1) * (xMajor ? 1 : stride);
    const std::ptrdiff_t minorMove = (minorDelta >= 0 ? 1 : -1) * (xMajor ? stride : 1);
    WalkSteps<int>(pixels.bits, fromY * stride + fromX, majorMove, minorMove, b, b, 2 * a, 2 * b,
                   pixels.color);
}
