#pragma once
// The drawing context of one redraw: the work, the canvas and the curves' memory it draws with,
// and the primitives the axes and the curves share.

#include "platform/canvas.h"
#include "plot/work.h"

#include <functional>
#include <string>

class CurveMemory;

// Shows one of the plot's messages (a formula that does not parse) to the user, at the moment the
// drawing meets it; the drawing goes on when it returns.
using ShowMessageFn = std::function<void(const std::string&)>;

// One redraw of a work onto a canvas, and the drawing primitives the axes and curves share. The
// view's size is the work's; the canvas is sized to match.
struct Plot {
    const Work& work;
    TCanvas& canvas;
    CurveMemory& curves;
    const ShowMessageFn& showMessage;

    const PlotView& View() const { return work.View; }
    // A line between two points given in units, with the canvas pen; the end point is not
    // coloured. Its ends lie on logical pixels, as the axes' ticks do.
    void DrawLine(double x1, double y1, double x2, double y2) const;
    int TextW(const std::string& s) const { return canvas.TextWidth(s); }
    // The height of a line of text: the same for every text.
    int TextH() const { return canvas.TextHeight(); }
};
