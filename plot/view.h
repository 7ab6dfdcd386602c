#pragma once
// The view of the plane: where the origin sits and how many pixels make one unit, on a plot area
// of a given size, and the conversion between units and that area's pixels. Plain data: the
// window, a file and the command line each hold one.
// Pixel positions are whole numbers held in an Extended: far outside the area they stay exact
// enough to clip, and never overflow.

#include "numbers/numbers.h"

#include <cstdint>

struct PlotView {
    std::int32_t OriginX = 0; // pixel column of the origin
    std::int32_t OriginY = 0; // pixel row of the origin
    double PixelsPerUnit = 0; // on both axes; raised to the floor by every redraw
    int Width = 0;            // the plot area, in logical pixels
    int Height = 0;
    double Ratio = 1; // device pixels per logical pixel of the screen the area is shown on

    bool operator==(const PlotView&) const = default;

    // The view that a plot area laid out at width x height starts with: the origin at a third of
    // the width and two thirds of the height, the width spanning 10.5 units.
    static PlotView AtStart(int width, int height);

    // Below 10 pixels per unit (a value that is not a number included) the zoom is 10.
    void RaiseZoomToFloor() {
        if (!(PixelsPerUnit >= 10.0)) PixelsPerUnit = 10.0;
    }

    // The positions of a point in logical pixels, unrounded: x * PixelsPerUnit + OriginX and
    // OriginY - y * PixelsPerUnit, formed in extended.
    Extended PixelPositionX(double x) const { return Extended(x) * PixelsPerUnit + OriginX; }
    Extended PixelPositionY(double y) const { return OriginY - Extended(y) * PixelsPerUnit; }
    // Those positions rounded, halves to the even neighbour. Unlike Round, a value far outside the
    // 64-bit range stays a whole number instead of failing: the canvas clips it. Inline, as every
    // point drawn takes them.
    Extended ToPixelX(double x) const { return RoundToWhole(PixelPositionX(x)); }
    Extended ToPixelY(double y) const { return RoundToWhole(PixelPositionY(y)); }
    // ToPixelX(x) > column without rounding: past the column's right half, or on it and rounded up
    // to the even neighbour, which happens when the column is odd.
    bool PixelXRightOf(double x, int column) const {
        const Extended unrounded = PixelPositionX(x);
        const Extended half = column + Extended(0.5);
        return unrounded > half || (unrounded == half && column % 2 != 0);
    }

    // The units at the area's edges: MaxX belongs to column Width, one past the last column, and
    // MinY to row Height.
    double MinX() const { return UnitsAt(-std::int64_t(OriginX)); }
    double MaxX() const { return UnitsAt(std::int64_t(Width) - OriginX); }
    double MinY() const { return UnitsAt(std::int64_t(OriginY) - Height); }
    double MaxY() const { return UnitsAt(OriginY); }

private:
    // The pixel offset is taken in integers (64-bit, so that an origin at the 32-bit limit cannot
    // overflow), the division in extended, the result stored as a double.
    double UnitsAt(std::int64_t pixels) const { return double(Extended(pixels) / PixelsPerUnit); }
};

// The positions of a view on the device's pixel grid, ratio device pixels per logical pixel: the
// unrounded logical position scaled, then rounded (ToDeviceX, ToDeviceY). At a ratio of 1 they are
// ToPixelX and ToPixelY. The view's numbers are taken once: a loop over many points then keeps
// them in registers.
struct DeviceScale {
    Extended pixelsPerUnit;
    Extended originX;
    Extended originY;
    Extended ratio;

    DeviceScale(const PlotView& view, Extended ratio)
        : pixelsPerUnit(view.PixelsPerUnit), originX(view.OriginX), originY(view.OriginY),
          ratio(ratio) {}

    Extended X(double x) const { return (Extended(x) * pixelsPerUnit + originX) * ratio; }
    Extended Y(double y) const { return (originY - Extended(y) * pixelsPerUnit) * ratio; }
    Extended ToDeviceX(double x) const { return RoundToWhole(X(x)); }
    Extended ToDeviceY(double y) const { return RoundToWhole(Y(y)); }
};
