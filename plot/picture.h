#pragma once
// A work's picture taken out of the program: the pixels as drawn on its canvas, and the same
// redraw recorded to a painter as vectors. No box opens while the picture is drawn: the messages
// the redraw would show are handed back, so that the window shows none a second time and the
// command line prints them.

#include "plot/work.h"

#include <QImage>
#include <string>
#include <vector>

class QPainter;
class TCanvas;
class CurveMemory;

// What a redraw would have shown, in order, worded as its boxes show it: the message of each
// formula that does not parse, then the error the redraw ended with, if any. The picture is drawn
// up to where that error stopped it.
using RedrawMessages = std::vector<std::string>;

class PlotPicture {
public:
    // The canvas is sized to the work's view; the curves are those the canvas's redraws keep.
    PlotPicture(Work& work, TCanvas& canvas, CurveMemory& curves)
        : work_(work), canvas_(canvas), curves_(curves) {}

    // The plot area's size in logical pixels (zero when the window has shrunk it away): the size of
    // the recorded picture. On a scaled screen the pixels are the device's.
    QSize Size() const;
    // The work the picture draws.
    const Work& WorkDrawn() const { return work_; }
    // The canvas's pixels, with their device pixel ratio; a null image when there was no memory
    // for them, or the canvas keeps none.
    const QImage& Pixels() const;
    // Redraws the canvas, with the messages handed back instead of shown.
    RedrawMessages Draw();
    // Draws the picture to painter, as vectors in the plot area's coordinates (pixel (x, y) is the
    // unit square at (x, y)); the canvas's pixels stay as they are.
    RedrawMessages Record(QPainter& painter);

private:
    Work& work_;
    TCanvas& canvas_;
    CurveMemory& curves_;
};
