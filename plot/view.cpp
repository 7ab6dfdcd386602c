#include "plot/view.h"

#include "formula/x87_math.h"
#include "plot/plot_state.h"
#include "ui/form1.h"

#include <cmath>

namespace {

TCanvas& Canvas() {
    return Form1->rav->Canvas();
}

// Halves go to the even neighbour (the default rounding mode). Unlike Round, a value far outside
// the 64-bit range stays a whole number instead of failing: the canvas clips it. One instruction,
// where the library's nearbyint saves and restores the whole floating-point environment.
Extended RoundPixel(Extended value) {
    return X87::RoundToWhole(value);
}

// The units at a pixel edge: the pixel offset is taken in integers (64-bit, so that an origin at
// the 32-bit limit cannot overflow), the division in extended, the result stored as a double.
double UnitsAt(std::int64_t pixels) {
    return double(Extended(pixels) / PixelsPerUnit);
}

} // namespace

Extended ToPixelX(double x) {
    return RoundPixel(Extended(x) * PixelsPerUnit + OriginX);
}

Extended ToPixelY(double y) {
    return RoundPixel(OriginY - Extended(y) * PixelsPerUnit);
}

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
    Canvas().MoveTo(ToPixelX(x1), ToPixelY(y1));
    Canvas().LineTo(ToPixelX(x2), ToPixelY(y2));
}

int TextW(const std::string& s) {
    return Canvas().TextWidth(s);
}
int TextH(const std::string& s) {
    return Canvas().TextHeight(s);
}
