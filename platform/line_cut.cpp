#include "platform/line_cut.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The point of the line from start to end whose coordinate on axis is boundary. The other
// coordinate is worked out from whichever end lies nearer on that axis, with one rounding for
// where the line meets the other axis: a line whose slope is exact (a diagonal, a slope of one
// half) lands exactly even with ends at 1e300. Halves keep the difference of two huge
// coordinates from overflowing.
PlanePoint PointWhere(const PlanePoint& start, const PlanePoint& end, int axis, Extended boundary) {
    const int other = 1 - axis;
    const Extended slope = (end[other] / 2 - start[other] / 2) / (end[axis] / 2 - start[axis] / 2);
    const bool nearStart = std::fabs(boundary - start[axis]) <= std::fabs(boundary - end[axis]);
    const PlanePoint& base = nearStart ? start : end;
    const Extended atZero = std::fma(-base[axis], slope, base[other]);
    PlanePoint point;
    point[axis] = boundary;
    point[other] = std::isfinite(atZero) ? atZero + boundary * slope
                                         : base[other] + (boundary - base[axis]) * slope;
    return point;
}

} // namespace

bool CutToBox(PlanePoint& start, PlanePoint& end, const PlanePoint& low, const PlanePoint& high) {
    const auto inside = [&](const PlanePoint& point, Extended slack) {
        for (int axis = 0; axis < 2; ++axis)
            if (point[axis] < low[axis] - slack || point[axis] > high[axis] + slack) return false;
        return true;
    };
    std::array<PlanePoint, 6> candidates;
    std::size_t count = 0;
    for (const PlanePoint& own : {start, end})
        if (inside(own, 0)) candidates[count++] = own;
    for (int axis = 0; axis < 2; ++axis)
        for (const Extended boundary : {low[axis], high[axis]}) {
            const bool crossed = std::min(start[axis], end[axis]) < boundary &&
                                 boundary < std::max(start[axis], end[axis]);
            if (!crossed) continue;
            const PlanePoint crossing = PointWhere(start, end, axis, boundary);
            if (inside(crossing, Extended(0.5))) candidates[count++] = crossing;
        }
    if (count == 0) return false;
    // Position along the line, for points near the box: the direction is scaled to at most 1.
    const Extended dx = end[0] / 2 - start[0] / 2, dy = end[1] / 2 - start[1] / 2;
    const Extended scale = std::max(std::fabs(dx), std::fabs(dy));
    const auto along = [&](const PlanePoint& point) {
        return point[0] * (dx / scale) + point[1] * (dy / scale);
    };
    const auto [first, last] = std::minmax_element(
        candidates.begin(), candidates.begin() + std::ptrdiff_t(count),
        [&](const PlanePoint& a, const PlanePoint& b) { return along(a) < along(b); });
    const PlanePoint cutStart = *first, cutEnd = *last;
    start = cutStart;
    end = cutEnd;
    return true;
}
