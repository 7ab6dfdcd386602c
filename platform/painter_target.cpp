#include "platform/painter_target.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A point given by its two coordinates, x at index 0 and y at index 1.
using TPoint = std::array<Extended, 2>;

// How far beyond the image a cut line may reach: the pen's width, and some, so that no cut end
// shows.
constexpr Extended Margin = 2;

// The point of the line from start to end whose coordinate on axis is boundary, as the image's
// clipper finds it: the other coordinate from whichever end lies nearer on that axis, with one
// rounding for where the line meets the other axis. Halves keep the difference of two huge
// coordinates from overflowing.
TPoint PointWhere(const TPoint& start, const TPoint& end, int axis, Extended boundary) {
    const int other = 1 - axis;
    const Extended slope = (end[other] / 2 - start[other] / 2) / (end[axis] / 2 - start[axis] / 2);
    const bool nearStart = std::fabs(boundary - start[axis]) <= std::fabs(boundary - end[axis]);
    const TPoint& base = nearStart ? start : end;
    const Extended atZero = std::fma(-base[axis], slope, base[other]);
    TPoint point;
    point[axis] = boundary;
    point[other] = std::isfinite(atZero) ? atZero + boundary * slope
                                         : base[other] + (boundary - base[axis]) * slope;
    return point;
}

// Cuts the line from start to end to its part within [low, high] on both axes; false when no
// part lies there. As the image's clipper does: the ends of that part are among the line's own
// ends and its crossings with the four edges, the first and the last of those along the line. An
// end inside stays exactly as it was.
bool CutToBox(TPoint& start, TPoint& end, const TPoint& low, const TPoint& high) {
    const auto inside = [&](const TPoint& point, Extended slack) {
        for (int axis = 0; axis < 2; ++axis)
            if (point[axis] < low[axis] - slack || point[axis] > high[axis] + slack) return false;
        return true;
    };
    std::array<TPoint, 6> candidates;
    std::size_t count = 0;
    for (const TPoint& own : {start, end})
        if (inside(own, 0)) candidates[count++] = own;
    for (int axis = 0; axis < 2; ++axis)
        for (const Extended boundary : {low[axis], high[axis]}) {
            const bool crossed = std::min(start[axis], end[axis]) < boundary &&
                                 boundary < std::max(start[axis], end[axis]);
            if (!crossed) continue;
            const TPoint crossing = PointWhere(start, end, axis, boundary);
            if (inside(crossing, Extended(0.5))) candidates[count++] = crossing;
        }
    if (count == 0) return false;
    // Position along the line, for points near the box: the direction is scaled to at most 1.
    const Extended dx = end[0] / 2 - start[0] / 2, dy = end[1] / 2 - start[1] / 2;
    const Extended scale = std::max(std::fabs(dx), std::fabs(dy));
    const auto along = [&](const TPoint& point) {
        return point[0] * (dx / scale) + point[1] * (dy / scale);
    };
    const auto [first, last] =
        std::minmax_element(candidates.begin(), candidates.begin() + std::ptrdiff_t(count),
                            [&](const TPoint& a, const TPoint& b) { return along(a) < along(b); });
    const TPoint cutStart = *first, cutEnd = *last;
    start = cutStart;
    end = cutEnd;
    return true;
}

QPointF Centre(const TPoint& pixel) {
    return {double(pixel[0]) + 0.5, double(pixel[1]) + 0.5};
}

} // namespace

TPainterTarget::TPainterTarget(QPainter& painter, int width, int height)
    : painter_(painter), width_(width), height_(height) {
    painter_.save();
    painter_.setClipRect(0, 0, width_, height_, Qt::IntersectClip);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setBrush(Qt::NoBrush);
}

TPainterTarget::~TPainterTarget() {
    BreakPath();
    painter_.restore();
}

void TPainterTarget::FillRect(int left, int top, int right, int bottom, TColor color) {
    BreakPath();
    painter_.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(color));
}

void TPainterTarget::Line(Extended fromX, Extended fromY, Extended toX, Extended toY,
                          TColor color) {
    if (!std::isfinite(fromX) || !std::isfinite(fromY) || !std::isfinite(toX) ||
        !std::isfinite(toY))
        return;
    if (color != pathColor_) {
        BreakPath();
        pathColor_ = color;
    }
    const bool continues = joinable_ && fromX == lastX_ && fromY == lastY_;
    lastX_ = toX;
    lastY_ = toY;
    joinable_ = false;
    TPoint start{fromX, fromY}, end{toX, toY};
    if (start == end) {
        joinable_ = continues;
        return;
    }
    const TPoint low{-Margin, -Margin}, high{width_ + Margin, height_ + Margin};
    const TPoint wholeStart = start, wholeEnd = end;
    if (!CutToBox(start, end, low, high)) return;
    if (!continues || start != wholeStart) path_.moveTo(Centre(start));
    path_.lineTo(Centre(end));
    joinable_ = end == wholeEnd;
}

void TPainterTarget::Text(Extended x, Extended y, const std::string& text, const QFont& font,
                          TColor fontColor, TColor brushColor, int width, int height) {
    const QRectF box(double(x), double(y), width, height);
    painter_.fillRect(box, ToQColor(brushColor));
    painter_.setFont(font);
    painter_.setPen(ToQColor(fontColor));
    painter_.drawText(QPointF(box.left(), box.top() + QFontMetrics(font).ascent()),
                      QString::fromStdString(text));
}

void TPainterTarget::BreakPath() {
    joinable_ = false;
    if (path_.isEmpty()) return;
    QPen pen(ToQColor(pathColor_), 1);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.strokePath(path_, pen);
    path_.clear();
}
