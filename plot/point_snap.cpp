/*
 * Finds the dot nearest the pointer and words it for the readout. The points come from a cache
 * that is keyed by a copy of the whole work, so any difference in the work recomputes them.
 */
#include "plot/point_snap.h"

#include "plot/point_words.h"
#include "plot/work_points.h"

#include <cmath>

const ViewPoints& NamedPoints::Of(const Work& work) {
    if (!work_ || !(*work_ == work)) {
        // Computed before the work is stored: if this throws, the old work and its points stay
        // paired.
        points_ = PointsOfWork(work, 1);
        work_ = work;
    }
    return points_;
}

std::optional<CurvePoint> SnappedPoint(NamedPoints& points, const Work& work, int x, int y) {
    if (!work.Display.Points) return std::nullopt;
    std::optional<CurvePoint> nearest;
    Extended nearestDistance = SnapDistance;
    for (const CurvePoint& point : points.Of(work).points) {
        const Extended dx = work.View.PixelPositionX(double(point.x)) - x;
        const Extended dy = work.View.PixelPositionY(double(point.y)) - y;
        const Extended distance = std::sqrt(dx * dx + dy * dy);
        // A point exactly at the limit still snaps (dx 3, dy 4 gives 5), and of two equally near
        // the later wins.
        if (distance <= nearestDistance) {
            nearest = point;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::string PointText(const CurvePoint& point) {
    return GraphTable::Name(point.slot) + ", " + KindWord(point) +
           ": x = " + ValueInWords(point.x, point.exactX) +
           ", y = " + ValueInWords(point.y, point.exactY);
}
