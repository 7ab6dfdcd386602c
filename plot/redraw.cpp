#include "plot/redraw.h"

#include "plot/axes.h"
#include "plot/curves.h"
#include "ui/form1.h"

namespace {

std::uint64_t redrawsStarted = 0;

// Shows the picture when the redraw ends, also when it ends with an error: what was drawn until
// then is what the user sees next to the error's message.
class ShowPictureAtEnd {
public:
    ShowPictureAtEnd() = default;
    ShowPictureAtEnd(const ShowPictureAtEnd&) = delete;
    ShowPictureAtEnd& operator=(const ShowPictureAtEnd&) = delete;
    ~ShowPictureAtEnd() { Form1->rav->ShowCanvas(); }
};

} // namespace

void ClearPlot() {
    TCanvas& canvas = Form1->rav->Canvas();
    canvas.SetBrushColor(clWhite);
    canvas.SetPenColor(clBlack);
    canvas.FillRect(0, 0, Form1->rav->Width(), Form1->rav->Height());
}

void DrawPlot() {
    ClearPlot();
    DrawAxes();
    DrawGraphs();
}

void Redraw() {
    ++redrawsStarted;
    ShowPictureAtEnd show;
    DrawPlot();
}

std::uint64_t RedrawCount() {
    return redrawsStarted;
}
