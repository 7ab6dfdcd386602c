#pragma once
// The view that shows a rectangle of the plane: at one scale for both axes, as large as fits the
// plot area, centred on the rectangle.

#include "plot/view.h"

#include <stdexcept>

// A rectangle that no view shows; what() says why, in the user's words.
class EViewRectangle : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlaneRectangle {
    Extended MinX;
    Extended MaxX;
    Extended MinY;
    Extended MaxY;
};

// The view of a width x height plot area (ratio kept) that shows at least the rectangle. Throws
// EViewRectangle for an empty or reversed rectangle, and for one too large to show at the least
// zoom (10 pixels per unit) or too small to show at all.
PlotView ViewShowing(const PlaneRectangle& rectangle, const PlotView& area);
