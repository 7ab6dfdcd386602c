#pragma once
// The points of a graph in words, for a screen reader and the readout: "нули при x = -1 и x = 1;
// минимум при x = 0, y = -1". A value is its exact form where it has one, otherwise a decimal in
// the program's number form marked "≈".

#include "plot/curve_points.h"

#include <cstddef>
#include <string>
#include <vector>

// A value as the words say it: the exact form, or "≈" and the decimal.
std::string ValueInWords(Extended value, const std::string& exact);

// One graph's points (all of the same slot, in order of x) in words, at most `most` of them, then
// how many more; empty for none.
std::string PointsInWords(const std::vector<CurvePoint>& points, std::size_t most = 5);
