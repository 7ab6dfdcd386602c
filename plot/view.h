#pragma once
// The conversion between units and pixels of the plot area, and the visible range.
// Pixel positions are whole numbers held in an Extended: far outside the area they stay exact
// enough to clip, and never overflow.

#include "platform/canvas.h"
#include "platform/numbers.h"
#include "plot/plot_state.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The positions of a point in logical pixels, unrounded: x * PixelsPerUnit + OriginX and
// OriginY - y * PixelsPerUnit, formed in extended.
inline Extended PixelPositionX(double x) {
    return Extended(x) * PixelsPerUnit + OriginX;
}
inline Extended PixelPositionY(double y) {
    return OriginY - Extended(y) * PixelsPerUnit;
}
// Those positions rounded, halves to the even neighbour. Unlike Round, a value far outside the
// 64-bit range stays a whole number instead of failing: the canvas clips it. Inline, as every
// point drawn takes them.
inline Extended ToPixelX(double x) {
    return RoundToWhole(PixelPositionX(x));
}
inline Extended ToPixelY(double y) {
    return RoundToWhole(PixelPositionY(y));
}
// ToPixelX(x) > column without rounding: past the column's right half, or on it and rounded up
// to the even neighbour, which happens when the column is odd.
inline bool PixelXRightOf(double x, int column) {
    const Extended unrounded = PixelPositionX(x);
    const Extended half = column + Extended(0.5);
    return unrounded > half || (unrounded == half && column % 2 != 0);
}
// The same positions on the device's pixel grid, for a plot area of ratio device pixels per
// logical pixel: the unrounded logical position scaled (DeviceScale, DevicePosition), then rounded
// (ToDevice). At a ratio of 1 they are ToPixelX and ToPixelY. The view's numbers are taken once
// into a DeviceScale: a loop over many points then keeps them in registers.
struct DeviceScale {
    Extended pixelsPerUnit = PixelsPerUnit;
    Extended originX = OriginX;
    Extended originY = OriginY;
    Extended ratio = 1;

    Extended X(double x) const { return (Extended(x) * pixelsPerUnit + originX) * ratio; }
    Extended Y(double y) const { return (originY - Extended(y) * pixelsPerUnit) * ratio; }
};
inline Extended DevicePositionX(double x, Extended ratio) {
    return DeviceScale{.ratio = ratio}.X(x);
}
inline Extended DevicePositionY(double y, Extended ratio) {
    return DeviceScale{.ratio = ratio}.Y(y);
}
inline Extended ToDeviceX(double x, Extended ratio) {
    return RoundToWhole(DevicePositionX(x, ratio));
}
inline Extended ToDeviceY(double y, Extended ratio) {
    return RoundToWhole(DevicePositionY(y, ratio));
}
// The plot area's canvas, where the plot draws.
TCanvas& Canvas();

double MinX();
double MaxX();
double MinY();
double MaxY();

// A line between two points given in units, with the canvas pen; the end point is not coloured.
// DrawLine puts its ends on logical pixels, as the axes' ticks are.
void DrawLine(double x1, double y1, double x2, double y2);

// The lines of a curve, between points given in units, with their ends on device pixels (ratio of
// them per logical pixel), as a curve's samples are; the end point is not coloured. A line that
// starts where the previous one ended takes that end's pixels instead of converting it again, and
// the lines reach the canvas in runs: Flush() draws those still pending, and is due before
// anything else is drawn and when the curve ends, also when it ends by an error.
class DeviceLines {
public:
    // The segments drawn in order, as the canvas draws them, when every one was a whole-number
    // segment: drawing them again draws the same lines.
    struct Record {
        std::vector<TCanvas::DeviceSegment> segments;
        bool whole = true;
    };

    // With a record, every line drawn is also written into it. The ratio is the canvas's, a double.
    explicit DeviceLines(double ratio, Record* record = nullptr) : ratio_(ratio), record_(record) {}
    void Line(double x1, double y1, double x2, double y2);
    void Flush();
    // Converts the ends of the next count lines ahead, in one pass that keeps the view's numbers
    // at hand: the i-th line after this takes the i-th point as its end when it is that point.
    void Prepare(const double* xs, const double* ys, int count);

private:
    // A point in units, and its device pixels as 64-bit whole numbers when they lie within the
    // range of the canvas's whole-number segments. Beyond it the pixels are worked out again from
    // the units when the line is drawn: rarely, and so nothing in extended is stored for every end.
    // The two pixels lie apart: a segment then takes each with a load of its own, which gets the
    // value from the store just made, while one load of both would wait for the stores to land.
    struct LineEnd {
        std::int64_t wholeX = 0;
        double x = 0;
        std::int64_t wholeY = 0;
        double y = 0;
        bool whole = false;
    };
    static constexpr std::size_t RunLength = 64;
    static constexpr int PreparedLength = 64;

    void Convert(LineEnd& end, double x, double y) const;

    double ratio_;
    Record* record_;
    bool started_ = false;
    std::array<LineEnd, 2> ends_;
    std::size_t last_ = 0; // the end of the last line
    std::array<TCanvas::DeviceSegment, RunLength> pending_;
    std::size_t pendingCount_ = 0;
    std::array<LineEnd, PreparedLength> prepared_;
    int preparedCount_ = 0;
    int nextPrepared_ = 0;
};
int TextW(const std::string& s);
int TextH(const std::string& s);
