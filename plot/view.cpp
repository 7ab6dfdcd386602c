#include "plot/view.h"

#include "plot/plot_state.h"
#include "ui/form1.h"

#include <cmath>

namespace {

TCanvas& Canvas() {
    return Form1->rav->Canvas();
}

// A pixel position as a whole number of 64 bits, when it lies within the range of the canvas's
// whole-number segments.
bool WholePixel(Extended pixel, std::int64_t& whole) {
    if (!(std::fabs(pixel) <= TCanvas::SegmentLimit)) return false;
    whole = RoundToInteger(pixel);
    return true;
}

// The units at a pixel edge: the pixel offset is taken in integers (64-bit, so that an origin at
// the 32-bit limit cannot overflow), the division in extended, the result stored as a double.
double UnitsAt(std::int64_t pixels) {
    return double(Extended(pixels) / PixelsPerUnit);
}

} // namespace

double MinX() {
    return UnitsAt(-std::int64_t(OriginX));
}
double MaxX() {
    return UnitsAt(std::int64_t(Form1->rav->Width()) - OriginX);
}
double MinY() {
    return UnitsAt(std::int64_t(OriginY) - Form1->rav->Height());
}
double MaxY() {
    return UnitsAt(OriginY);
}

void DrawLine(double x1, double y1, double x2, double y2) {
    Canvas().DrawLine(ToPixelX(x1), ToPixelY(y1), ToPixelX(x2), ToPixelY(y2));
}

void DrawDeviceLine(double x1, double y1, double x2, double y2, Extended ratio) {
    const Extended fromX = ToDeviceX(x1, ratio), fromY = ToDeviceY(y1, ratio);
    const Extended toX = ToDeviceX(x2, ratio), toY = ToDeviceY(y2, ratio);
    std::int64_t wholeFromX, wholeFromY, wholeToX, wholeToY;
    if (WholePixel(fromX, wholeFromX) && WholePixel(fromY, wholeFromY) &&
        WholePixel(toX, wholeToX) && WholePixel(toY, wholeToY))
        return Canvas().DrawDeviceSegment(wholeFromX, wholeFromY, wholeToX, wholeToY);
    Canvas().DrawDeviceLine(fromX, fromY, toX, toY);
}

int TextW(const std::string& s) {
    return Canvas().TextWidth(s);
}
int TextH(const std::string& s) {
    return Canvas().TextHeight(s);
}
