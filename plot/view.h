#pragma once
// The conversion between units and pixels of the plot area, and the visible range.
// Pixel positions are whole numbers held in an Extended: far outside the area they stay exact
// enough to clip, and never overflow.

#include "platform/numbers.h"
#include "plot/plot_state.h"

#include <string>

// Round(x * PixelsPerUnit + OriginX) and Round(OriginY - y * PixelsPerUnit), formed in extended,
// halves to the even neighbour. Unlike Round, a value far outside the 64-bit range stays a whole
// number instead of failing: the canvas clips it. Inline, as every point drawn takes them.
inline Extended ToPixelX(double x) {
    return RoundToWhole(Extended(x) * PixelsPerUnit + OriginX);
}
inline Extended ToPixelY(double y) {
    return RoundToWhole(OriginY - Extended(y) * PixelsPerUnit);
}
// The same positions on the device's pixel grid, for a plot area of ratio device pixels per
// logical pixel: the unrounded logical position scaled, then rounded. At a ratio of 1 they are
// ToPixelX and ToPixelY.
inline Extended ToDeviceX(double x, Extended ratio) {
    return RoundToWhole((Extended(x) * PixelsPerUnit + OriginX) * ratio);
}
inline Extended ToDeviceY(double y, Extended ratio) {
    return RoundToWhole((OriginY - Extended(y) * PixelsPerUnit) * ratio);
}
double MinX();
double MaxX();
double MinY();
double MaxY();

// A line between two points given in units, with the canvas pen; the end point is not coloured.
// DrawLine puts its ends on logical pixels, as the axes' ticks are; DrawDeviceLine on device
// pixels, as a curve's samples are.
void DrawLine(double x1, double y1, double x2, double y2);
void DrawDeviceLine(double x1, double y1, double x2, double y2, Extended ratio);
int TextW(const std::string& s);
int TextH(const std::string& s);
