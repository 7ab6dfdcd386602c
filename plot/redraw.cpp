#include "plot/redraw.h"

#include "plot/axes.h"
#include "plot/curves.h"
#include "plot/point_dots.h"

void ClearPlot(const Plot& plot) {
    plot.canvas.SetBrushColor(clWhite);
    plot.canvas.SetPenColor(clBlack);
    plot.canvas.FillRect(0, 0, plot.View().Width, plot.View().Height);
}

namespace {

// The grid lies in the canvas's background layer and is drawn again only when what it shows has
// changed: a redraw then clears, and the window shows, only the tiles that the axes, the labels and
// the curves drew on, as without a grid. A recording draws it every time.
void DrawBackground(const Plot& plot) {
    const std::optional<GridView> grid = GridOf(plot.work);
    if (plot.canvas.Records()) {
        ClearPlot(plot);
        return DrawGrid(plot);
    }
    if (grid && plot.canvas.HasBackground() && plot.curves.Background == grid)
        return ClearPlot(plot);
    plot.canvas.DropBackground();
    plot.curves.Background.reset();
    ClearPlot(plot);
    if (!grid) return;
    DrawGrid(plot);
    plot.canvas.KeepAsBackground();
    plot.curves.Background = grid;
}

} // namespace

// The floor comes first: nothing is drawn or converted with a zoom below it.
void Redraw(Work& work, TCanvas& canvas, CurveMemory& curves, const ShowMessageFn& showMessage) {
    work.View.RaiseZoomToFloor();
    curves.ForgetOutcomes();
    const Plot plot{work, canvas, curves, showMessage};
    DrawBackground(plot);
    DrawAxes(plot);
    DrawGraphs(plot);
    if (work.Display.Points) DrawPointDots(plot);
}
