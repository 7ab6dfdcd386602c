#pragma once
// The axes through the origin and, when the scale is on, ticks and labels: whole numbers on the y
// axis, whole numbers or reduced multiples of pi/N ("n" stands for pi) on the x axis.

#include "platform/color.h"
#include "plot/work.h"

#include <cstdint>
#include <optional>
#include <string>

struct Plot;

void DrawAxes(const Plot& plot);
// The grid's light grey.
constexpr TColor GridColor = RGBToColor(0xDC, 0xDC, 0xDC);
// With the grid on and the scale shown: light grey lines across the area at every tick of both
// axes, to be drawn before the axes.
void DrawGrid(const Plot& plot);
// What the grid of a work depends on, none where it draws none: the same grid view draws the same
// grid.
struct GridView {
    PlotView view;
    XScale labels = XScale::Numbers;
    std::string piDenominator;
    bool operator==(const GridView&) const = default;
};
std::optional<GridView> GridOf(const Work& work);
void ReduceFraction(std::int32_t& Num, std::int32_t& Den);
