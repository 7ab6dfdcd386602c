#pragma once
// The single drawing entry: clears the plot area and draws axes, scale and curves from nothing.

#include <cstdint>

void ClearPlot();
// The drawing of a redraw: clears the plot area and draws axes, scale and curves, without showing
// the picture. Throws what DrawAxes or DrawGraphs throw.
void DrawPlot();
// Throws what DrawAxes or DrawGraphs throw; the picture keeps what was drawn until then.
void Redraw();
// How many redraws have started since the program began (tests count the redraws of a handler).
std::uint64_t RedrawCount();
