#include "plot/device_lines.h"

#include <bit>
#include <cmath>
#include <span>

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
    end.whole = WholeDevicePixels(scale_, x, y, end.wholeX, end.wholeY);
}

void DeviceLines::Prepare(const double* xs, const double* ys, int count) {
    const DeviceScale scale = scale_;
    preparedCount_ = std::min(count, RunLength);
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
    if (exact_) return ExactLine(x1, y1, x2, y2);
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
        const DeviceSegment segment{from.wholeX, from.wholeY, to.wholeX, to.wholeY};
        if (record_) record_->segments.push_back(segment);
        pending_[pendingCount_++] = segment;
        if (pendingCount_ == std::size_t(RunLength)) Flush();
        return;
    }
    if (record_) record_->whole = false;
    Flush();
    const ExactSegment segment{scale_.ToDeviceX(from.x), scale_.ToDeviceY(from.y),
                               scale_.ToDeviceX(to.x), scale_.ToDeviceY(to.y)};
    canvas_.DrawRun({{}, std::span(&segment, 1)});
}

// The positions as they are, unrounded. Such a walk is not drawn again from its record.
void DeviceLines::ExactLine(double x1, double y1, double x2, double y2) {
    if (record_) record_->whole = false;
    pendingExact_.push_back(ExactEnds(x1, y1, x2, y2));
    if (pendingExact_.size() == std::size_t(RunLength)) Flush();
}

// A curve's walk starts each line at position - step, which may lie an ulp or so off the last
// sample's position: such a start is that sample, and the vectors go on through it unbroken.
ExactSegment DeviceLines::ExactEnds(double x1, double y1, double x2, double y2) {
    const bool continues =
        started_ && SameBits(y1, lastY_) && std::fabs(x1 - lastX_) <= 1e-9 * std::fabs(x2 - x1);
    ExactSegment segment{continues ? lastDeviceX_ : scale_.X(x1),
                         continues ? lastDeviceY_ : scale_.Y(y1), scale_.X(x2), scale_.Y(y2)};
    started_ = true;
    lastX_ = x2;
    lastY_ = y2;
    lastDeviceX_ = segment.toX;
    lastDeviceY_ = segment.toY;
    return segment;
}

void DeviceLines::Flush() {
    if (pendingCount_ != 0) {
        const std::size_t count = pendingCount_;
        pendingCount_ = 0;
        canvas_.DrawRun({std::span(pending_.data(), count), {}});
    }
    if (!pendingExact_.empty()) {
        canvas_.DrawRun({{}, pendingExact_});
        pendingExact_.clear();
    }
}
