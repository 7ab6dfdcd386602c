#pragma once
// Cutting a line with far-out ends down to its part within a box, in extended precision, for the
// image's line stepper and for the vector target alike: both draw the same part of a line.

#include "numbers/numbers.h"

#include <array>

// A point given by its two coordinates, x at index 0 and y at index 1.
using PlanePoint = std::array<Extended, 2>;

// Cuts the line from start to end to its part within [low, high] on both axes; false when no part
// lies there. The ends of that part are among the line's own ends and its crossings with the four
// edges, the first and the last of those along the line. An end inside stays exactly as it was.
bool CutToBox(PlanePoint& start, PlanePoint& end, const PlanePoint& low, const PlanePoint& high);
