#include "platform/canvas.h"

#include "platform/line_cut.h"
#include "platform/painter_target.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// Wide enough for the products of the line equation with coordinates up to 2^62.
using Wide = __int128;

// Up to this magnitude every coordinate is a whole number that the line equation handles exactly.
constexpr Extended ExactLimit = TCanvas::SegmentLimit;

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

// A line `width` pixels thick as that many one-pixel lines, each one pixel further along the minor
// axis (down for a line nearer the horizontal, right for a steeper one): every pixel of the thin
// line becomes a run across it, and a thick line is the thin one's picture, finer.
template <class Coordinate, class DrawThin>
void DrawStrands(int width, Coordinate fromX, Coordinate fromY, Coordinate toX, Coordinate toY,
                 const DrawThin& drawThin) {
    if (width == 1) return drawThin(fromX, fromY, toX, toY);
    using Delta = std::conditional_t<std::is_integral_v<Coordinate>, Wide, Extended>;
    const auto magnitude = [](Delta value) { return value < 0 ? -value : value; };
    const bool xMajor =
        magnitude(Delta(toX) - Delta(fromX)) >= magnitude(Delta(toY) - Delta(fromY));
    for (int strand = 0; strand < width; ++strand) {
        if (xMajor)
            drawThin(fromX, fromY + strand, toX, toY + strand);
        else
            drawThin(fromX + strand, fromY, toX + strand, toY);
    }
}

} // namespace

TCanvas::TCanvas() = default;

void TCanvas::Resize(int width, int height) {
    const bool empty = width <= 0 || height <= 0;
    width_ = empty ? 0 : width;
    height_ = empty ? 0 : height;
    exactDeviceSize_.reset();
    ResizeImage();
}

void TCanvas::ResizeExactly(int width, int height, int deviceWidth, int deviceHeight) {
    Resize(width, height);
    if (width_ == 0 || deviceWidth <= 0 || deviceHeight <= 0) return;
    exactDeviceSize_ = QSize(deviceWidth, deviceHeight);
    ResizeImage();
}

namespace {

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

} // namespace

void TCanvas::KeepPixels(bool keep) {
    if (keep == keepsPixels_) return;
    keepsPixels_ = keep;
    ResizeImage();
}

void TCanvas::SetDevicePixelRatio(double ratio) {
    if (ratio == ratio_) return;
    ratio_ = ratio;
    lineWidth_ = std::max(1, int(std::lround(ratio)));
    textBoxes_.Clear();
    ResizeImage();
}

// Every device pixel that the logical area covers, even in part: the window shows the area's
// pixels rounded outwards at a fractional ratio.
void TCanvas::ResizeImage() {
    deviceWidth_ = exactDeviceSize_ ? exactDeviceSize_->width() : int(std::ceil(width_ * ratio_));
    deviceHeight_ =
        exactDeviceSize_ ? exactDeviceSize_->height() : int(std::ceil(height_ * ratio_));
    if (!keepsPixels_) deviceWidth_ = deviceHeight_ = 0;
    dirty_.Reset(deviceWidth_, deviceHeight_);
    if (deviceWidth_ == 0 || deviceHeight_ == 0) {
        image_ = QImage();
        return;
    }
    image_ = AlignedImage(deviceWidth_, deviceHeight_);
    if (image_.isNull()) {
        // No memory for it: an empty image, which everything that draws leaves alone.
        deviceWidth_ = deviceHeight_ = 0;
        dirty_.Reset(0, 0);
        return;
    }
    image_.setDevicePixelRatio(ratio_);
    background_ = ToRgb(clWhite);
    image_.fill(background_);
}

// A whole logical position on the device's grid.
Extended TCanvas::ToDevice(Extended wholeLogical) const {
    return ratio_ == 1 ? wholeLogical : std::rint(wholeLogical * ratio_);
}

// The ends, along one axis, of a line between logical positions. The line covers the logical pixels
// from its start up to its end, and on the device it covers their blocks of device pixels: going
// backwards, it runs from the last device pixel of each block.
void TCanvas::ToDeviceEnds(Extended& from, Extended& to) const {
    from = std::rint(from);
    to = std::rint(to);
    const Extended back = to < from ? 1 : 0;
    from = ToDevice(from + back) - back;
    to = ToDevice(to + back) - back;
}

// A logical edge of a rectangle within the area on the device's grid: the area's own edges are the
// image's.
int TCanvas::DeviceEdge(int logical, int logicalSize, int deviceSize) const {
    if (logical <= 0) return 0;
    if (logical >= logicalSize) return deviceSize;
    return int(std::lrint(logical * ratio_));
}

void TCanvas::SetPenColor(TColor color) {
    penColor_ = color;
    if (target_) target_->BreakPath();
}

void TCanvas::SetFont(const QFont& font) {
    if (font == font_) return;
    font_ = font;
    fontHeight_.reset();
    textWidths_.Clear();
    textBoxes_.Clear();
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    if (target_) return target_->FillRect(left, top, right, bottom, brushColor_);
    if (image_.isNull()) return;
    left = DeviceEdge(left, width_, deviceWidth_);
    top = DeviceEdge(top, height_, deviceHeight_);
    right = DeviceEdge(right, width_, deviceWidth_);
    bottom = DeviceEdge(bottom, height_, deviceHeight_);
    const QRgb color = ToRgb(brushColor_);
    const bool wholeImage =
        left == 0 && top == 0 && right == deviceWidth_ && bottom == deviceHeight_;
    if (!wholeImage) {
        FillArea(left, top, right, bottom, color);
        if (color != background_)
            dirty_.Mark(left, top, right - 1, bottom - 1);
        else
            dirty_.MarkChanged(left, top, right - 1, bottom - 1);
        return;
    }
    // The plot is cleared at every redraw: in its own colour, only what was drawn since needs it.
    if (color == background_) {
        dirty_.TakeMarked([&](int l, int t, int r, int b) { FillArea(l, t, r, b, color); });
        return;
    }
    FillArea(0, 0, deviceWidth_, deviceHeight_, color);
    background_ = color;
    dirty_.Reset(deviceWidth_, deviceHeight_);
}

void TCanvas::FillArea(int left, int top, int right, int bottom, QRgb color) {
    const std::ptrdiff_t stride = image_.bytesPerLine() / std::ptrdiff_t(sizeof(QRgb));
    QRgb* line = reinterpret_cast<QRgb*>(image_.bits()) + std::ptrdiff_t(top) * stride;
    for (int row = top; row < bottom; ++row, line += stride)
        std::fill(line + left, line + right, color);
}

QRegion TCanvas::TakeChanged() {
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

void TCanvas::MoveTo(Extended x, Extended y) {
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(Extended x, Extended y) {
    Extended fromX = penX_, fromY = penY_;
    MoveTo(x, y);
    if (target_)
        return target_->Line(std::rint(fromX), std::rint(fromY), std::rint(x), std::rint(y),
                             penColor_);
    if (ratio_ != 1) {
        ToDeviceEnds(fromX, x);
        ToDeviceEnds(fromY, y);
    }
    DrawDeviceLine(fromX, fromY, x, y);
}

void TCanvas::DrawLine(Extended fromX, Extended fromY, Extended toX, Extended toY) {
    MoveTo(fromX, fromY);
    LineTo(toX, toY);
}

void TCanvas::DrawDeviceSegment(std::int64_t fromX, std::int64_t fromY, std::int64_t toX,
                                std::int64_t toY) {
    if (target_)
        return target_->Line(Extended(fromX), Extended(fromY), Extended(toX), Extended(toY),
                             penColor_);
    if (image_.isNull()) return;
    DrawWholeSegment(Pixels(), {fromX, fromY, toX, toY});
}

void TCanvas::DrawDeviceSegments(std::span<const DeviceSegment> segments) {
    if (target_) {
        for (const DeviceSegment& s : segments)
            target_->Line(Extended(s.fromX), Extended(s.fromY), Extended(s.toX), Extended(s.toY),
                          penColor_);
        return;
    }
    if (image_.isNull() || segments.empty()) return;
    const ImagePixels pixels = Pixels();
    for (const DeviceSegment& segment : segments)
        DrawWholeSegment(pixels, segment);
}

// Taken afresh by every call that draws and never kept beyond it: bits() detaches an image that
// is shared (someone may have copied it since), and a pointer kept from before a copy would draw
// into the copy too.
TCanvas::ImagePixels TCanvas::Pixels() {
    return {reinterpret_cast<QRgb*>(image_.bits()),
            image_.bytesPerLine() / std::ptrdiff_t(sizeof(QRgb)), ToRgb(penColor_)};
}

void TCanvas::DrawWholeSegment(const ImagePixels& pixels, const DeviceSegment& segment) {
    DrawStrands(lineWidth_, segment.fromX, segment.fromY, segment.toX, segment.toY,
                [&](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
                    DrawSteps(pixels, x0, y0, x1, y1);
                });
}

void TCanvas::DrawDeviceLine(Extended fromX, Extended fromY, Extended toX, Extended toY) {
    if (target_)
        return target_->Line(std::rint(fromX), std::rint(fromY), std::rint(toX), std::rint(toY),
                             penColor_);
    if (image_.isNull()) return;
    // The usual case, whole numbers within the exact range, skips the slow rounding of extended
    // values (a position that is not a number fails the test too).
    const auto exact = [](Extended c) { return std::fabs(c) <= ExactLimit; };
    if (exact(fromX) && exact(fromY) && exact(toX) && exact(toY))
        return DrawDeviceSegment(std::llrint(fromX), std::llrint(fromY), std::llrint(toX),
                                 std::llrint(toY));
    DrawStrands(lineWidth_, std::rint(fromX), std::rint(fromY), std::rint(toX), std::rint(toY),
                [this](Extended x0, Extended y0, Extended x1, Extended y1) {
                    DrawClipped(x0, y0, x1, y1);
                });
}

// Lines within the exact range go straight to the stepper, which clips them exactly. A line with a
// coordinate beyond it is first cut down, in extended precision, to its part within one pixel
// around the image: the cut ends lie outside the image, so the end point rule is unaffected.
void TCanvas::DrawClipped(Extended fromX, Extended fromY, Extended toX, Extended toY) {
    const PlanePoint start{fromX, fromY}, end{toX, toY};
    const auto finite = [](Extended c) { return std::isfinite(c); };
    const auto exact = [](Extended c) { return std::fabs(c) <= ExactLimit; };
    if (!std::all_of(start.begin(), start.end(), finite) ||
        !std::all_of(end.begin(), end.end(), finite))
        return;
    if (std::all_of(start.begin(), start.end(), exact) &&
        std::all_of(end.begin(), end.end(), exact)) {
        DrawSteps(Pixels(), std::int64_t(fromX), std::int64_t(fromY), std::int64_t(toX),
                  std::int64_t(toY));
        return;
    }
    const PlanePoint low{-1, -1}, high{Extended(deviceWidth_), Extended(deviceHeight_)};
    PlanePoint first = start, last = end;
    if (!CutToBox(first, last, low, high)) return;
    const auto pixel = [&](const PlanePoint& point, int axis) {
        return std::int64_t(std::clamp(std::rint(point[axis]), low[axis], high[axis]));
    };
    DrawSteps(Pixels(), pixel(first, 0), pixel(first, 1), pixel(last, 0), pixel(last, 1));
}

// Colours exactly the pixels of the line (see LineSteps) that lie in the image.
void TCanvas::DrawSteps(const ImagePixels& pixels, std::int64_t fromX, std::int64_t fromY,
                        std::int64_t toX, std::int64_t toY) {
    const auto inImage = [this](std::int64_t x, std::int64_t y) {
        return 0 <= x && x < deviceWidth_ && 0 <= y && y < deviceHeight_;
    };
    if (inImage(fromX, fromY) && inImage(toX, toY))
        DrawInside(pixels, int(fromX), int(fromY), int(toX), int(toY));
    else
        DrawVisibleSteps(pixels, fromX, fromY, toX, toY);
}

// A line that reaches outside the image: the range of its steps that are visible is worked out
// from the line equation, in wide integers so that ends up to 2^62 away stay exact, and only
// those are walked.
void TCanvas::DrawVisibleSteps(const ImagePixels& pixels, std::int64_t fromX, std::int64_t fromY,
                               std::int64_t toX, std::int64_t toY) {
    // Every step lies between the ends on both axes: with both ends beyond one edge, none shows.
    if ((fromX < 0 && toX < 0) || (fromX >= deviceWidth_ && toX >= deviceWidth_) ||
        (fromY < 0 && toY < 0) || (fromY >= deviceHeight_ && toY >= deviceHeight_))
        return;
    const Wide dx = Wide(toX) - fromX, dy = Wide(toY) - fromY;
    const bool xMajor = Abs(dx) >= Abs(dy);
    const Wide majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
    if (majorDelta == 0) return;
    const LineSteps line{xMajor ? fromX : fromY,   xMajor ? fromY : fromX, majorDelta > 0 ? 1 : -1,
                         minorDelta >= 0 ? 1 : -1, Abs(minorDelta),        Abs(majorDelta)};
    Wide first = 0, last = line.b - 1;
    line.LimitMajor(xMajor ? deviceWidth_ : deviceHeight_, first, last);
    line.LimitMinor(xMajor ? deviceHeight_ : deviceWidth_, first, last);
    if (first > last) return;
    // Offset and error term at the first visible step.
    const Wide twiceB = 2 * line.b, startTerm = 2 * first * line.a + line.b;
    const Wide major = line.major + line.majorSign * first;
    const Wide minor = line.minor + line.minorSign * (startTerm / twiceB);
    const Wide lastMajor = line.major + line.majorSign * last;
    const Wide lastMinor = line.minor + line.minorSign * ((2 * last * line.a + line.b) / twiceB);
    MarkLine(dirty_, int(xMajor ? major : minor), int(xMajor ? minor : major),
             int(xMajor ? lastMajor : lastMinor), int(xMajor ? lastMinor : lastMajor));
    PlotSteps(pixels.bits, pixels.stride, pixels.color, std::int64_t(xMajor ? major : minor),
              std::int64_t(xMajor ? minor : major), xMajor, line, last - first + 1,
              startTerm % twiceB);
}

// The same steps for a line with both ends in the image (a curve segment, usually), in plain
// integers: nothing to clip.
void TCanvas::DrawInside(const ImagePixels& pixels, int fromX, int fromY, int toX, int toY) {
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

int TCanvas::TextWidth(const std::string& text) const {
    if (const int* width = textWidths_.Find(text)) return *width;
    return textWidths_.Insert(text,
                              QFontMetrics(font_).horizontalAdvance(QString::fromStdString(text)));
}

int TCanvas::TextHeight(const std::string&) const {
    if (!fontHeight_) fontHeight_ = QFontMetrics(font_).height();
    return *fontHeight_;
}

void TCanvas::TextOut(Extended x, Extended y, const std::string& text) {
    if ((image_.isNull() && !target_) || text.empty()) return;
    x = std::rint(x);
    y = std::rint(y);
    const int width = TextWidth(text), height = TextHeight(text);
    // Also false for a position that is not a number.
    const bool touchesImage = x < width_ && x + width > 0 && y < height_ && y + height > 0;
    if (!touchesImage) return;
    if (target_) return target_->Text(x, y, text, font_, fontColor_, brushColor_, width, height);
    Blit(TextBox(text, width, height), int(ToDevice(x)), int(ToDevice(y)));
}

std::size_t TCanvas::TextBoxKeyHash::operator()(const TextBoxKey& key) const {
    const std::size_t colors = std::size_t(key.fontColor) << 24 ^ key.brushColor;
    return std::hash<std::string>()(key.text) ^ std::hash<std::size_t>()(colors) * 31;
}

// Rendering text costs microseconds, copying a rendered box a fraction of that: the plot writes
// the same few labels at every redraw. The box has the device's pixels: the painter renders the
// font at the ratio, not a logical rendering blown up.
const QImage& TCanvas::TextBox(const std::string& text, int width, int height) {
    const TextBoxKey key{text, fontColor_, brushColor_};
    if (const QImage* box = textBoxes_.Find(key)) return *box;
    QImage box(int(std::ceil(width * ratio_)), int(std::ceil(height * ratio_)),
               QImage::Format_RGB32);
    box.setDevicePixelRatio(ratio_);
    box.fill(ToRgb(brushColor_));
    QPainter painter(&box);
    painter.setFont(font_);
    painter.setPen(ToQColor(fontColor_));
    painter.drawText(QPoint(0, QFontMetrics(font_).ascent()), QString::fromStdString(text));
    painter.end();
    return textBoxes_.Insert(key, std::move(box));
}

void TCanvas::Blit(const QImage& box, int left, int top) {
    const int firstColumn = std::max(0, -left);
    const int lastColumn = std::min(box.width(), deviceWidth_ - left);
    const int firstRow = std::max(0, -top), lastRow = std::min(box.height(), deviceHeight_ - top);
    if (firstColumn >= lastColumn || firstRow >= lastRow) return;
    dirty_.Mark(left + firstColumn, top + firstRow, left + lastColumn - 1, top + lastRow - 1);
    const std::size_t bytes = std::size_t(lastColumn - firstColumn) * sizeof(QRgb);
    const uchar* source = box.constBits() + std::ptrdiff_t(firstRow) * box.bytesPerLine() +
                          std::ptrdiff_t(firstColumn) * std::ptrdiff_t(sizeof(QRgb));
    const ImagePixels pixels = Pixels();
    QRgb* target =
        pixels.bits + std::ptrdiff_t(top + firstRow) * pixels.stride + left + firstColumn;
    for (int row = firstRow; row < lastRow; ++row) {
        std::memcpy(target, source, bytes);
        source += box.bytesPerLine();
        target += pixels.stride;
    }
}

CanvasRecording::CanvasRecording(TCanvas& canvas, QPainter& painter)
    : canvas_(canvas),
      target_(std::make_unique<PainterTarget>(painter, canvas.Width(), canvas.Height())) {
    canvas_.target_ = target_.get();
}

// The target paints what it has collected as it goes.
CanvasRecording::~CanvasRecording() {
    canvas_.target_ = nullptr;
}
