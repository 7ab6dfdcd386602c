#pragma once
// The points of a picture as rows of a table: the slot, the kind in words, x and y in full (21
// significant digits, which read back to the same 80-bit number, with the decimal separator in
// force), and their exact forms or nothing.

#include "plot/curve_points.h"

#include <string>
#include <vector>

using PointRow = std::vector<std::string>;

// "графика;вид;x;y;x точно;y точно" as fields.
PointRow PointsHeading();
PointRow PointFields(const CurvePoint& point);

// x in 21 significant digits with the decimal separator in force: "3,14159265358979323851".
std::string FullDigits(Extended x);
