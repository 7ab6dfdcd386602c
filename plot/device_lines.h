#pragma once
// The lines of a curve on the device's pixels, handed to the canvas in runs.

#include "platform/canvas.h"
#include "plot/view.h"

#include <array>
#include <cstdint>
#include <vector>

// The lines of a curve, between points given in units, with their ends on device pixels (ratio of
// them per logical pixel), as a curve's samples are; the end point is not coloured. A canvas that
// records takes the ends unrounded instead, so that its vectors pass through the samples exactly. A
// line that starts where the previous one ended takes that end's pixels instead of converting it
// again, and the lines reach the canvas in runs: Flush() draws those still pending, and is due
// before anything else is drawn and when the curve ends, also when it ends by an error.
class DeviceLines {
public:
    // The segments drawn in order, as the canvas draws them, when every one was a whole-number
    // segment: drawing them again draws the same lines.
    struct Record {
        std::vector<DeviceSegment> segments;
        bool whole = true;
    };

    // How many lines are converted ahead (Prepare) and handed to the canvas at once: a batch of a
    // curve's samples.
    static constexpr int RunLength = 64;

    // With a record, every line drawn is also written into it. The ratio is the canvas's, a double.
    DeviceLines(TCanvas& canvas, const PlotView& view, double ratio, Record* record = nullptr)
        : canvas_(canvas), scale_(view, ratio), record_(record), exact_(canvas.Records()) {}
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

    void Convert(LineEnd& end, double x, double y) const;
    void ExactLine(double x1, double y1, double x2, double y2);
    ExactSegment ExactEnds(double x1, double y1, double x2, double y2);

    TCanvas& canvas_;
    DeviceScale scale_;
    Record* record_;
    bool exact_;
    bool started_ = false;
    std::array<LineEnd, 2> ends_;
    std::size_t last_ = 0; // the end of the last line
    std::array<DeviceSegment, RunLength> pending_;
    std::size_t pendingCount_ = 0;
    // Only a recording's lines use it: a walk on screen keeps its footprint as small as it was.
    std::vector<ExactSegment> pendingExact_;
    double lastX_ = 0;
    double lastY_ = 0;
    Extended lastDeviceX_ = 0;
    Extended lastDeviceY_ = 0;
    std::array<LineEnd, RunLength> prepared_;
    int preparedCount_ = 0;
    int nextPrepared_ = 0;
};
