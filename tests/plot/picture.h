#pragma once
// Reading the plot area's picture in tests: pixels in the program's colours, and the comparison of
// a region with what the canvas itself draws for a text at a given place.

#include "platform/canvas.h"
#include "platform/color.h"
#include "plot/plot_canvas.h"
#include "window/form1.h"

#include <QImage>
#include <QRect>
#include <sstream>
#include <string>

// Curve colours that differ from every colour of the axes and labels.
constexpr TColor Red = RGBToColor(255, 0, 0);
constexpr TColor Green = RGBToColor(0, 128, 0);
constexpr TColor Blue = RGBToColor(0, 0, 255);

inline const QImage& Picture() {
    return Form1->rav->Canvas().Image();
}

inline TColor PixelAt(int x, int y) {
    return FromQColor(QColor(Picture().pixel(x, y)));
}

inline bool IsWhite(int x, int y) {
    return PixelAt(x, y) == clWhite;
}

// A white canvas the size of the plot area, in its font, with text written at (x, y) as the plot
// code writes it: in `color` on a white box.
inline QImage TextOnBlank(Extended x, Extended y, const std::string& text, TColor color = clBlack) {
    TCanvas blank;
    blank.Resize(Form1->rav->Width(), Form1->rav->Height());
    blank.SetFont(PlotFont());
    blank.SetBrushColor(clWhite);
    blank.FillRect(0, 0, blank.Width(), blank.Height());
    blank.SetFontColor(color);
    blank.TextOut(x, y, text);
    return blank.Image();
}

// Empty when `region` of the plot area's picture equals that of `expected`; otherwise names the
// first pixel that differs.
inline std::string RegionDiffers(const QImage& expected, QRect region) {
    region &= QRect(0, 0, Picture().width(), Picture().height());
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (Picture().pixel(x, y) != expected.pixel(x, y)) {
                std::ostringstream where;
                where << "pixel (" << x << ", " << y << ") is " << std::hex
                      << (Picture().pixel(x, y) & 0xFFFFFF) << ", expected "
                      << (expected.pixel(x, y) & 0xFFFFFF);
                return where.str();
            }
    return {};
}
