#include "platform/raster.h"

#include "platform/line_cut.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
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

// The pen of a line `width` pixels wide as what it colours at each step of the one-pixel line.
// The thin line's pixels (`thin`, a logical pixel's worth) lie on and below the one-pixel line, or
// on and right of it; a wider line is centred on where they would lie. With square ends each step
// colours a square `width` pixels across, so that a curve's short segments, whichever way each of
// them runs, make one stroke of even width without hooks where they meet. With flat ends it
// colours a run across the line (down for a line nearer the horizontal, right for a steeper one),
// which so ends where the line does.
LineStamp PenStamp(int width, int thin, LineEnds ends, bool xMajor) {
    if (width == 1) return {};
    const int first = -(std::max(width - thin, 0) / 2);
    if (ends == LineEnds::Square) return {first, first, width, width};
    if (xMajor) return {0, first, 1, width};
    return {first, 0, width, 1};
}

template <class Coordinate>
bool IsXMajor(Coordinate fromX, Coordinate fromY, Coordinate toX, Coordinate toY) {
    using Delta = std::conditional_t<std::is_integral_v<Coordinate>, Wide, Extended>;
    const auto magnitude = [](Delta value) { return value < 0 ? -value : value; };
    return magnitude(Delta(toX) - Delta(fromX)) >= magnitude(Delta(toY) - Delta(fromY));
}

// Where a dashed line is along its pattern, step by step: the pattern stands at `along` pixels at
// the first step and moves on by `stepLength` each step.
class DashWalk {
public:
    DashWalk(const DashPattern& pattern, double along, double stepLength)
        : pattern_(pattern), stepLength_(stepLength) {
        while (along >= Length()) {
            along -= Length();
            Next();
        }
        left_ = Length() - along;
    }
    bool OnDash() const { return piece_ % 2 == 0; }
    void Step() {
        for (left_ -= stepLength_; left_ <= 0; left_ += Length())
            Next();
    }

private:
    double Length() const { return pattern_.lengths[std::size_t(piece_)]; }
    void Next() { piece_ = (piece_ + 1) % pattern_.count; }

    const DashPattern& pattern_;
    double stepLength_;
    int piece_ = 0;
    double left_ = 0;
};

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

// Colours count steps from index on as WalkSteps does, but only those that fall on a dash.
void WalkDashes(QRgb* bits, std::ptrdiff_t index, std::ptrdiff_t majorMove,
                std::ptrdiff_t minorMove, Wide count, Wide error, Wide twiceA, Wide twiceB,
                QRgb color, DashWalk dashes) {
    for (;;) {
        if (dashes.OnDash()) bits[index] = color;
        if (--count == 0) return;
        index += majorMove;
        error += twiceA;
        if (error >= twiceB) {
            error -= twiceB;
            index += minorMove;
        }
        dashes.Step();
    }
}

// The image's pixels and the pen's stamp.
struct StampTarget {
    QRgb* bits;
    std::ptrdiff_t stride;
    QRgb color;
    int width, height;
    LineStamp stamp;
};

// Colours the stamp of each of count steps from the pixel (x, y) on, moving by (majorX, majorY)
// each step and by (minorX, minorY) whenever the error term passes 2b; with dashes, only the
// steps that fall on a dash. Each stamp is cut to the image, row by row.
template <class Error>
void WalkStamps(const StampTarget& area, int x, int y, int majorX, int majorY, int minorX,
                int minorY, std::int64_t count, Error error, Error twiceA, Error twiceB,
                std::optional<DashWalk> dashes) {
    const LineStamp& stamp = area.stamp;
    for (;;) {
        if (!dashes || dashes->OnDash()) {
            const int left = std::max(x + stamp.left, 0);
            const int right = std::min(x + stamp.left + stamp.width, area.width);
            const int top = std::max(y + stamp.top, 0);
            const int bottom = std::min(y + stamp.top + stamp.height, area.height);
            QRgb* line = area.bits + std::ptrdiff_t(top) * area.stride;
            for (int row = top; row < bottom; ++row, line += area.stride)
                std::fill(line + left, line + right, area.color);
        }
        if (--count == 0) return;
        x += majorX;
        y += majorY;
        error += twiceA;
        if (error >= twiceB) {
            error -= twiceB;
            x += minorX;
            y += minorY;
        }
        if (dashes) dashes->Step();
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
    layer_ = QImage();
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
        // Over a background layer no plain colour is the background.
        if (color != background_ || !layer_.isNull())
            Ink(left, top, right - 1, bottom - 1);
        else
            dirty_.MarkChanged(left, top, right - 1, bottom - 1);
        return;
    }
    // The plot is cleared at every redraw: in its own colour, only what was drawn since needs it,
    // and it takes back the background layer's pixels there.
    if (color == background_) {
        dirty_.TakeMarked([&](int l, int t, int r, int b) {
            if (layer_.isNull())
                FillArea(l, t, r, b, color);
            else
                CopyLayer(l, t, r, b);
        });
        return;
    }
    layer_ = QImage();
    FillArea(0, 0, width_, height_, color);
    background_ = color;
    dirty_.Reset(width_, height_);
}

void Raster::KeepAsBackground() {
    if (image_.isNull()) return;
    layer_ = image_.copy();
    dirty_.TakeMarked([](int, int, int, int) {});
}

void Raster::DropBackground() {
    if (layer_.isNull()) return;
    layer_ = QImage();
    FillArea(0, 0, width_, height_, background_);
    dirty_.Reset(width_, height_);
}

void Raster::CopyLayer(int left, int top, int right, int bottom) {
    const ImagePixels pixels = Pixels(0);
    const std::size_t bytes = std::size_t(right - left) * sizeof(QRgb);
    for (int row = top; row < bottom; ++row)
        std::memcpy(pixels.bits + std::ptrdiff_t(row) * pixels.stride + left,
                    reinterpret_cast<const QRgb*>(layer_.constScanLine(row)) + left, bytes);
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
                       const DeviceSegment& s) {
    const LineStamp stamp =
        PenStamp(strands, thin_, pen.ends, IsXMajor(s.fromX, s.fromY, s.toX, s.toY));
    if (stamp.Single()) return DrawSteps(pixels, s.fromX, s.fromY, s.toX, s.toY);
    DrawVisibleSteps(pixels, s.fromX, s.fromY, s.toX, s.toY, stamp, nullptr, 0);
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
    const Extended fromX = std::rint(segment.fromX), fromY = std::rint(segment.fromY);
    const Extended toX = std::rint(segment.toX), toY = std::rint(segment.toY);
    DrawClipped(pixels, fromX, fromY, toX, toY,
                PenStamp(strands, thin_, pen.ends, IsXMajor(fromX, fromY, toX, toY)), nullptr, 0);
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
    if (dashes_.pen != pen || dashes_.strands != strands) dashes_ = DashesOf(pen, strands);
    const double phase = continues ? phase_ : 0;
    const double length = std::hypot(double(toX - fromX), double(toY - fromY));
    phase_ = std::isfinite(length) ? std::fmod(phase + length, dashes_.period) : 0;
    DrawClipped(pixels, fromX, fromY, toX, toY,
                PenStamp(strands, thin_, pen.ends, IsXMajor(fromX, fromY, toX, toY)), &dashes_,
                phase);
}

// The pattern in pixels. The square pen reaches strands - 1 pixels past the last step of a dash:
// the dash takes that much less, its gap more, so that it shows its length as a flat end would.
Raster::DashState Raster::DashesOf(const LinePen& pen, int strands) {
    DashState dashes{PatternOf(pen.dash), 0, pen, strands};
    for (double& length : dashes.pattern.lengths)
        length *= pen.width;
    if (pen.ends == LineEnds::Square)
        for (std::size_t i = 0; i + 1 < std::size_t(dashes.pattern.count); i += 2) {
            const double shown = std::max(1.0, dashes.pattern.lengths[i] - (strands - 1));
            dashes.pattern.lengths[i + 1] += dashes.pattern.lengths[i] - shown;
            dashes.pattern.lengths[i] = shown;
        }
    dashes.period = dashes.pattern.Period();
    return dashes;
}

// Lines within the exact range go straight to the stepper, which clips them exactly. A line with a
// coordinate beyond it is first cut down, in extended precision, to its part within one pixel
// around the image, and the pen's width more: the cut ends lie outside what the pen reaches, so
// the end point rule is unaffected. A dashed line's pattern stands where it would at the cut start.
void Raster::DrawClipped(const ImagePixels& pixels, Extended fromX, Extended fromY, Extended toX,
                         Extended toY, const LineStamp& stamp, const DashState* dashes,
                         double phase) {
    const PlanePoint start{fromX, fromY}, end{toX, toY};
    const auto finite = [](Extended c) { return std::isfinite(c); };
    const auto exact = [](Extended c) { return std::fabs(c) <= ExactLimit; };
    if (!std::all_of(start.begin(), start.end(), finite) ||
        !std::all_of(end.begin(), end.end(), finite))
        return;
    if (std::all_of(start.begin(), start.end(), exact) &&
        std::all_of(end.begin(), end.end(), exact)) {
        if (dashes || !stamp.Single())
            return DrawVisibleSteps(pixels, std::int64_t(fromX), std::int64_t(fromY),
                                    std::int64_t(toX), std::int64_t(toY), stamp, dashes, phase);
        return DrawSteps(pixels, std::int64_t(fromX), std::int64_t(fromY), std::int64_t(toX),
                         std::int64_t(toY));
    }
    const Extended reach = stamp.Single() ? 0 : stamp.width + stamp.height;
    const PlanePoint low{-1 - reach, -1 - reach};
    const PlanePoint high{Extended(width_) + reach, Extended(height_) + reach};
    PlanePoint first = start, last = end;
    if (!CutToBox(first, last, low, high)) return;
    const auto pixel = [&](const PlanePoint& point, int axis) {
        return std::int64_t(std::clamp(std::rint(point[axis]), low[axis], high[axis]));
    };
    if (dashes) phase += double(std::hypot(first[0] - start[0], first[1] - start[1]));
    DrawVisibleSteps(pixels, pixel(first, 0), pixel(first, 1), pixel(last, 0), pixel(last, 1),
                     stamp, dashes, phase);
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
        DrawVisibleSteps(pixels, fromX, fromY, toX, toY, {}, nullptr, 0);
}

// A line that may reach outside the image: the range of its steps whose stamp shows in the image
// is worked out from the line equation, in wide integers so that ends up to 2^62 away stay exact,
// and only those are walked; with dashes, only those of its steps that fall on a dash are
// coloured. A wider pen colours its stamp at each step, span by span.
void Raster::DrawVisibleSteps(const ImagePixels& pixels, std::int64_t fromX, std::int64_t fromY,
                              std::int64_t toX, std::int64_t toY, const LineStamp& stamp,
                              const DashState* dashes, double phase) {
    // The steps whose stamp reaches into the image: lowX <= x <= highX, lowY <= y <= highY.
    const int lowX = -(stamp.left + stamp.width - 1), highX = width_ - 1 - stamp.left;
    const int lowY = -(stamp.top + stamp.height - 1), highY = height_ - 1 - stamp.top;
    // Every step lies between the ends on both axes: with both ends beyond one edge, none shows.
    if ((fromX < lowX && toX < lowX) || (fromX > highX && toX > highX) ||
        (fromY < lowY && toY < lowY) || (fromY > highY && toY > highY))
        return;
    const Wide dx = Wide(toX) - fromX, dy = Wide(toY) - fromY;
    const bool xMajor = Abs(dx) >= Abs(dy);
    const Wide majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
    if (majorDelta == 0) return;
    const int lowMajor = xMajor ? lowX : lowY, lowMinor = xMajor ? lowY : lowX;
    const int highMajor = xMajor ? highX : highY, highMinor = xMajor ? highY : highX;
    // The line moved so that the lowest coordinates whose stamp shows are 0.
    const LineSteps line{(xMajor ? fromX : fromY) - Wide(lowMajor),
                         (xMajor ? fromY : fromX) - Wide(lowMinor),
                         majorDelta > 0 ? 1 : -1,
                         minorDelta >= 0 ? 1 : -1,
                         Abs(minorDelta),
                         Abs(majorDelta)};
    Wide first = 0, last = line.b - 1;
    line.LimitMajor(highMajor - lowMajor + 1, first, last);
    line.LimitMinor(highMinor - lowMinor + 1, first, last);
    if (first > last) return;
    // Offset and error term at the first visible step.
    const Wide twiceB = 2 * line.b, startTerm = 2 * first * line.a + line.b;
    const int major = int(line.major + line.majorSign * first + lowMajor);
    const int minor = int(line.minor + line.minorSign * (startTerm / twiceB) + lowMinor);
    const int lastMajor = int(line.major + line.majorSign * last + lowMajor);
    const int lastMinor =
        int(line.minor + line.minorSign * ((2 * last * line.a + line.b) / twiceB) + lowMinor);
    const int column = xMajor ? major : minor, row = xMajor ? minor : major;
    const int lastColumn = xMajor ? lastMajor : lastMinor, lastRow = xMajor ? lastMinor : lastMajor;
    dirty_.Mark(std::min(column, lastColumn) + stamp.left, std::min(row, lastRow) + stamp.top,
                std::max(column, lastColumn) + stamp.left + stamp.width - 1,
                std::max(row, lastRow) + stamp.top + stamp.height - 1);
    const Wide count = last - first + 1, error = startTerm % twiceB;
    std::optional<DashWalk> dashWalk;
    if (dashes) {
        const double stepLength = std::hypot(double(dx), double(dy)) / double(line.b);
        dashWalk.emplace(dashes->pattern,
                         std::fmod(phase + double(first) * stepLength, dashes->period), stepLength);
    }
    if (stamp.Single()) {
        if (!dashWalk)
            return PlotSteps(pixels.bits, pixels.stride, pixels.color, column, row, xMajor, line,
                             count, error);
        return WalkDashes(pixels.bits, std::ptrdiff_t(row) * pixels.stride + column,
                          line.majorSign * (xMajor ? 1 : pixels.stride),
                          line.minorSign * (xMajor ? pixels.stride : 1), count, error, 2 * line.a,
                          2 * line.b, pixels.color, *dashWalk);
    }
    const StampTarget target{pixels.bits, pixels.stride, pixels.color, width_, height_, stamp};
    const int majorX = xMajor ? line.majorSign : 0, majorY = xMajor ? 0 : line.majorSign;
    const int minorX = xMajor ? 0 : line.minorSign, minorY = xMajor ? line.minorSign : 0;
    // The error term stays below 4b: 64 bits hold it unless the line is astronomically long.
    if (line.b < Wide(1) << 60)
        WalkStamps<std::int64_t>(target, column, row, majorX, majorY, minorX, minorY,
                                 std::int64_t(count), std::int64_t(error), std::int64_t(2 * line.a),
                                 std::int64_t(2 * line.b), dashWalk);
    else
        WalkStamps<Wide>(target, column, row, majorX, majorY, minorX, minorY, std::int64_t(count),
                         error, 2 * line.a, 2 * line.b, dashWalk);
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
