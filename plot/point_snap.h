#pragma once
// The point under the pointer: with the points shown, a pointer within a few pixels of a dot
// snaps the readout to that point, in words ("Графика 1, максимум: x = π/2, y = 1").

#include "plot/curve_points.h"
#include "plot/work.h"

#include <optional>
#include <string>

// How near a dot the pointer snaps, in logical pixels.
constexpr int SnapDistance = 5;

// The points of a work named exactly, worked out again only when the work has changed since the
// last call (naming costs more than a redraw; the pointer asks at every move).
class NamedPoints {
public:
    const ViewPoints& Of(const Work& work);

private:
    std::optional<Work> work_;
    ViewPoints points_;
};

// The point nearest the pixel (x, y) of the work's view within SnapDistance, if the work shows its
// points.
std::optional<CurvePoint> SnappedPoint(NamedPoints& points, const Work& work, int x, int y);

// "Графика 1, максимум: x = π/2, y = 1": the slot, the kind, and x and y exactly or "≈".
std::string PointText(const CurvePoint& point);
