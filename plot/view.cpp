#include "plot/view.h"

#include "plot/plot_state.h"
#include "ui/form1.h"

#include <bit>
#include <cmath>
#include <span>

TCanvas& Canvas() {
    return Form1->rav->Canvas();
}

namespace {

// The units at a pixel edge: the pixel offset is taken in integers (64-bit, so that an origin at
// the 32-bit limit cannot overflow), the division in extended, the result stored as a double.
double UnitsAt(std::int64_t pixels) {
    return double(Extended(pixels) / PixelsPerUnit);
}

} // namespace

double MinX() {
    return UnitsAt(-std::int64_t(OriginX));
}
double MaxX() {
    return UnitsAt(std::int64_t(Form1->rav->Width()) - OriginX);
}
double MinY() {
    return UnitsAt(std::int64_t(OriginY) - Form1->rav->Height());
}
double MaxY() {
    return UnitsAt(OriginY);
}

void DrawLine(double x1, double y1, double x2, double y2) {
    Canvas().DrawLine(ToPixelX(x1), ToPixelY(y1), ToPixelX(x2), ToPixelY(y2));
}

namespace {

// The same double, bit for bit: only then are its pixels those of the previous end.
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A position rounded to a device pixel as a 64-bit whole number, when it lies within the range of
// the canvas's whole-number segments. Well inside that range the integer store alone rounds, as
// frndint would (both in the current mode, halves to even), at a fraction of its cost.
bool WholeDevicePixel(Extended unrounded, std::int64_t& whole) {
    if (std::fabs(unrounded) < Extended(TCanvas::SegmentLimit / 2)) {
        whole = RoundToInteger(unrounded);
        return true;
    }
    const Extended pixel = RoundToWhole(unrounded);
    if (!(std::fabs(pixel) <= TCanvas::SegmentLimit)) return false;
    whole = RoundToInteger(pixel);
    return true;
}

// The pixels of ToDeviceX and ToDeviceY, when both are whole-number ones.
[[gnu::always_inline]] inline bool WholeDevicePixels(const DeviceScale& scale, double x, double y,
                                                     std::int64_t& wholeX, std::int64_t& wholeY) {
    return WholeDevicePixel(scale.X(x), wholeX) && WholeDevicePixel(scale.Y(y), wholeY);
}

} // namespace

void DeviceLines::Convert(LineEnd& end, double x, double y) const {
    end.x = x;
    end.y = y;
    end.whole = WholeDevicePixels(DeviceScale{.ratio = ratio_}, x, y, end.wholeX, end.wholeY);
}

void DeviceLines::Prepare(const double* xs, const double* ys, int count) {
    const DeviceScale scale{.ratio = ratio_};
    preparedCount_ = std::min(count, PreparedLength);
    nextPrepared_ = 0;
    for (int i = 0; i < preparedCount_; ++i) {
        LineEnd& end = prepared_[std::size_t(i)];
        end.x = xs[i];
        end.y = ys[i];
        end.whole = WholeDevicePixels(scale, xs[i], ys[i], end.wholeX, end.wholeY);
    }
}

// The two ends live in place: the end of one line becomes the start of the next without a copy.
void DeviceLines::Line(double x1, double y1, double x2, double y2) {
    LineEnd& from = ends_[last_];
    if (!started_ || !SameBits(x1, from.x) || !SameBits(y1, from.y)) Convert(from, x1, y1);
    last_ ^= 1;
    LineEnd& to = ends_[last_];
    const LineEnd* prepared =
        nextPrepared_ < preparedCount_ ? &prepared_[std::size_t(nextPrepared_++)] : nullptr;
    if (prepared && SameBits(x2, prepared->x) && SameBits(y2, prepared->y))
        to = *prepared;
    else
        Convert(to, x2, y2);
    started_ = true;
    if (from.whole && to.whole) {
        const TCanvas::DeviceSegment segment{from.wholeX, from.wholeY, to.wholeX, to.wholeY};
        if (record_) record_->segments.push_back(segment);
        pending_[pendingCount_++] = segment;
        if (pendingCount_ == RunLength) Flush();
        return;
    }
    if (record_) record_->whole = false;
    Flush();
    Canvas().DrawDeviceLine(ToDeviceX(from.x, ratio_), ToDeviceY(from.y, ratio_),
                            ToDeviceX(to.x, ratio_), ToDeviceY(to.y, ratio_));
}

void DeviceLines::Flush() {
    if (pendingCount_ == 0) return;
    const std::size_t count = pendingCount_;
    pendingCount_ = 0;
    Canvas().DrawDeviceSegments(std::span(pending_.data(), count));
}

int TextW(const std::string& s) {
    return Canvas().TextWidth(s);
}
int TextH(const std::string& s) {
    return Canvas().TextHeight(s);
}
