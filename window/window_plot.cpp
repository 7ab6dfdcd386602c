#include "window/window_plot.h"

#include "platform/message_box.h"
#include "plot/redraw.h"
#include "window/form1.h"

// Zeroed, until FormCreate gives the work its start.
Work WindowWork{};
CurveMemory WindowCurves;

std::int32_t& OriginX = WindowWork.View.OriginX;
std::int32_t& OriginY = WindowWork.View.OriginY;
double& PixelsPerUnit = WindowWork.View.PixelsPerUnit;
ParamTable& Params = WindowWork.Params;
GraphTable& Graphs = WindowWork.Graphs;
const ValueVector Values;
double& PrevY = WindowCurves.PrevY;

std::int32_t DragX = 0;
std::int32_t DragY = 0;
bool Dragging = false;

Extended ValueVector::operator[](int index) const {
    if (index == 0) return WindowCurves.Values[0];
    return WindowWork.Params[char('j' + index)].Value;
}

namespace {

std::uint64_t redrawsStarted = 0;

// What a redraw reads of the window besides the work the handlers keep: the plot area's size and
// device pixel ratio as they are now.
void ReadWindow() {
    PlotView& view = WindowWork.View;
    view.Width = Form1->rav->Width();
    view.Height = Form1->rav->Height();
    view.Ratio = Form1->rav->Canvas().DevicePixelRatio();
}

// Shows the picture when the redraw ends, also when it ends with an error.
class ShowPictureAtEnd {
public:
    ShowPictureAtEnd() = default;
    ShowPictureAtEnd(const ShowPictureAtEnd&) = delete;
    ShowPictureAtEnd& operator=(const ShowPictureAtEnd&) = delete;
    ~ShowPictureAtEnd() { Form1->rav->ShowCanvas(); }
};

// Tells the window when the redraw ends: what it drew may be a stored change, and may differ from
// the lesson's file.
class ShowTitleAtEnd {
public:
    ShowTitleAtEnd() = default;
    ShowTitleAtEnd(const ShowTitleAtEnd&) = delete;
    ShowTitleAtEnd& operator=(const ShowTitleAtEnd&) = delete;
    ~ShowTitleAtEnd() { Form1->WorkRedrawn(); }
};

} // namespace

void Redraw() {
    ++redrawsStarted;
    ShowTitleAtEnd title;
    ShowPictureAtEnd show;
    ReadWindow();
    Redraw(WindowWork, Form1->rav->Canvas(), WindowCurves, ShowMessage);
}

std::uint64_t RedrawCount() {
    return redrawsStarted;
}

PlotPicture WindowPicture() {
    ReadWindow();
    return PlotPicture(WindowWork, Form1->rav->Canvas(), WindowCurves);
}
