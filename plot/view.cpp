#include "plot/view.h"

// The doubling in integers, the divisions in extended.
PlotView PlotView::AtStart(int width, int height) {
    PlotView view;
    view.OriginX = std::int32_t(Round(Extended(width) / 3));
    view.OriginY = std::int32_t(Round(Extended(2 * height) / 3));
    view.PixelsPerUnit = double(2 * width / Extended(21));
    view.Width = width;
    view.Height = height;
    return view;
}
