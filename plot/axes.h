#pragma once
// The axes through the origin and, when the scale is on, ticks and labels: whole numbers on the y
// axis, whole numbers or reduced multiples of pi/N ("n" stands for pi) on the x axis.

#include "platform/color.h"

#include <cstdint>

struct Plot;

void DrawAxes(const Plot& plot);
// The grid's light grey.
constexpr TColor GridColor = RGBToColor(0xDC, 0xDC, 0xDC);
// With the grid on and the scale shown: light grey lines across the area at every tick of both
// axes, to be drawn before the axes.
void DrawGrid(const Plot& plot);
void ReduceFraction(std::int32_t& Num, std::int32_t& Den);
