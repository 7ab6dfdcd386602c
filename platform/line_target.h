#pragma once
// Where the canvas's lines go: the image's pixels (Raster) or a painter's vectors (PainterTarget).
// Both take a line in runs of its segments, one call per run, with the pen it is drawn in. A run's
// segments follow one another along the line; a run that starts where the last one ended, in the
// same pen, goes on with the same line, so a dash pattern carries on across it.

#include "numbers/numbers.h"
#include "platform/color.h"

#include <array>
#include <cstdint>
#include <span>

// The patterns that tell curves apart without colour, in lengths along the line: on, off, ...
// Each length is a multiple of the line's width, so a thicker line has longer dashes.
enum class Dash { Solid, Dashed, Dotted, DashDot };

struct DashPattern {
    std::array<double, 4> lengths{};
    int count = 0; // 0 for a solid line
    constexpr double Period() const {
        double period = 0;
        for (int i = 0; i < count; ++i)
            period += lengths[std::size_t(i)];
        return period;
    }
};

// The lengths of a pattern, in widths of the line: long enough to tell apart on a thin line.
constexpr DashPattern PatternOf(Dash dash) {
    switch (dash) {
    case Dash::Dashed:
        return {{6, 4}, 2};
    case Dash::Dotted:
        return {{2, 3}, 2};
    case Dash::DashDot:
        return {{6, 3, 2, 3}, 4};
    case Dash::Solid:
        break;
    }
    return {};
}

struct LinePen {
    TColor color = clBlack;
    // In the target's pixels: the image's device pixels, or the painter's units.
    double width = 1;
    Dash dash = Dash::Solid;
    bool operator==(const LinePen&) const = default;
};

// A segment between whole pixels of the target, each coordinate within SegmentLimit.
struct DeviceSegment {
    std::int64_t fromX, fromY, toX, toY;
};
// A segment between any positions of the target, whole or not, near or far.
struct ExactSegment {
    Extended fromX, fromY, toX, toY;
};

// The range of the coordinates of a DeviceSegment.
constexpr std::int64_t SegmentLimit = std::int64_t(1) << 62;

// One run of a line: its whole segments, or its exact ones (the other span is empty). The image
// rounds an exact segment's ends to the nearest pixel; a painter draws it as it is.
struct LineRun {
    std::span<const DeviceSegment> whole;
    std::span<const ExactSegment> exact;
};

class LineTarget {
public:
    virtual ~LineTarget() = default;
    // Each segment colours from its start up to, not including, its end.
    virtual void DrawRun(const LineRun& run, const LinePen& pen) = 0;
};
