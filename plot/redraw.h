#pragma once
// The single drawing entry: a work drawn onto a canvas from nothing, axes, scale and curves.

#include "plot/drawing_context.h"

// Fills the plot area white; leaves the fill colour white and the pen black.
void ClearPlot(const Plot& plot);
// Raises the work's zoom to its floor, then clears the canvas and draws axes, scale and curves.
// Throws what DrawAxes or DrawGraphs throw; the canvas keeps what was drawn until then.
void Redraw(Work& work, TCanvas& canvas, CurveMemory& curves, const ShowMessageFn& showMessage);
