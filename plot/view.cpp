#include "plot/view.h"

#include "formula/x87_math.h"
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
    whole = X87::WholeToInteger(pixel);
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
    const Extended fromX = ToPixelX(x1), fromY = ToPixelY(y1);
    const Extended toX = ToPixelX(x2), toY = ToPixelY(y2);
    std::int64_t wholeFromX, wholeFromY, wholeToX, wholeToY;
    if (WholePixel(fromX, wholeFromX) && WholePixel(fromY, wholeFromY) &&
        WholePixel(toX, wholeToX) && WholePixel(toY, wholeToY))
        return Canvas().DrawSegment(wholeFromX, wholeFromY, wholeToX, wholeToY);
    Canvas().MoveTo(fromX, fromY);
    Canvas().LineTo(toX, toY);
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
