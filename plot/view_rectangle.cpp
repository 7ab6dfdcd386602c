/*
 * Fits a rectangle into a copy of the plot area's view by replacing its zoom and origin. The
 * tighter axis sets the zoom, the rectangle's centre sets the origin, and each result is checked
 * before it is narrowed or returned.
 */
#include "plot/view_rectangle.h"

#include <cmath>
#include <limits>
#include <string>

PlotView ViewShowing(const PlaneRectangle& rectangle, const PlotView& area) {
    const Extended width = rectangle.MaxX - rectangle.MinX;
    const Extended height = rectangle.MaxY - rectangle.MinY;
    // The negated comparisons also catch NaN, for which every ordered comparison is false.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        throw EViewRectangle("--view иска XMIN XMAX YMIN YMAX с XMIN < XMAX и YMIN < YMAX");
    // A pixel short on each axis: rounding the origin moves the rectangle by up to half a pixel,
    // and it must stay inside.
    const Extended zoom = std::min((area.Width - 1) / width, (area.Height - 1) / height);
    PlotView view = area;
    view.PixelsPerUnit = double(zoom);
    if (!(view.PixelsPerUnit >= 10))
        throw EViewRectangle("--view: правоъгълникът не се побира в картината при най-малкото "
                             "увеличение (10 точки за единица)");
    // For x from -4 to 4 and y from -2 to 2 on 705 x 473, zoom is min(88, 118) = 88 and originX
    // rounds 352.5 to 352.
    const Extended originX =
        std::nearbyint(area.Width / Extended(2) - (rectangle.MinX + rectangle.MaxX) / 2 * zoom);
    const Extended originY =
        std::nearbyint(area.Height / Extended(2) + (rectangle.MinY + rectangle.MaxY) / 2 * zoom);
    constexpr Extended Limit = std::numeric_limits<std::int32_t>::max();
    if (!(std::fabs(originX) <= Limit) || !(std::fabs(originY) <= Limit) ||
        !std::isfinite(view.PixelsPerUnit))
        throw EViewRectangle("--view: правоъгълникът е твърде далеч или твърде малък за изглед");
    view.OriginX = std::int32_t(originX);
    view.OriginY = std::int32_t(originY);
    return view;
}
