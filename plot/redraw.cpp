#include "plot/redraw.h"

#include "plot/axes.h"
#include "plot/curves.h"
#include "plot/point_dots.h"

void ClearPlot(const Plot& plot) {
    plot.canvas.SetBrushColor(clWhite);
    plot.canvas.SetPenColor(clBlack);
    plot.canvas.FillRect(0, 0, plot.View().Width, plot.View().Height);
}

// The floor comes first: nothing is drawn or converted with a zoom below it.
void Redraw(Work& work, TCanvas& canvas, CurveMemory& curves, const ShowMessageFn& showMessage) {
    work.View.RaiseZoomToFloor();
    curves.ForgetOutcomes();
    const Plot plot{work, canvas, curves, showMessage};
    ClearPlot(plot);
    DrawGrid(plot);
    DrawAxes(plot);
    DrawGraphs(plot);
    if (work.Display.Points) DrawPointDots(plot);
}
