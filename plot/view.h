#pragma once
// The conversion between units and pixels of the plot area, and the visible range.
// Pixel positions are whole numbers held in an Extended: far outside the area they stay exact
// enough to clip, and never overflow.

#include "platform/numbers.h"

#include <string>

Extended ToPixelX(double x);
Extended ToPixelY(double y);
double MinX();
double MaxX();
double MinY();
double MaxY();

// A line between two points given in units, with the canvas pen; the end point is not coloured.
void DrawLine(double x1, double y1, double x2, double y2);
int TextW(const std::string& s);
int TextH(const std::string& s);
