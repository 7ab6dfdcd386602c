/*
 * Gathers line segments into one pending path and strokes it later with the painter. DrawRun
 * passes each segment to Line, which drops it, cuts it or joins it to the path; BreakPath strokes
 * and empties the path. The stroke uses the stored pen, so that pen may change only after the path
 * is broken.
 */
#include "platform/painter_target.h"

#include "platform/line_cut.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// How far beyond the image a cut line may reach: the pen's width, and some, so that no cut end
// shows.
Extended Margin(const LinePen& pen) {
    return 1 + Extended(pen.width);
}

QPointF Centre(const PlanePoint& pixel) {
    return {double(pixel[0]) + 0.5, double(pixel[1]) + 0.5};
}

} // namespace

PainterTarget::PainterTarget(QPainter& painter, int width, int height)
    : painter_(painter), width_(width), height_(height) {
    painter_.save();
    painter_.setClipRect(0, 0, width_, height_, Qt::IntersectClip);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setBrush(Qt::NoBrush);
}

PainterTarget::~PainterTarget() {
    // The path is stroked before the restore, while the clip and the antialiasing still hold, so
    // the painter must outlive this object and still be active.
    BreakPath();
    painter_.restore();
}

void PainterTarget::FillRect(int left, int top, int right, int bottom, TColor color) {
    BreakPath();
    painter_.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(color));
}

void PainterTarget::DrawRun(const LineRun& run, const LinePen& pen) {
    if (!(pen == pathPen_)) {
        BreakPath();
        pathPen_ = pen;
    }
    for (const DeviceSegment& s : run.whole)
        Line(Extended(s.fromX), Extended(s.fromY), Extended(s.toX), Extended(s.toY));
    for (const ExactSegment& s : run.exact)
        Line(s.fromX, s.fromY, s.toX, s.toY);
}

// With an image 100 wide and a pen 2 wide, a line from (50, 50) to (200, 50) is cut at x = 103.
// Its end has moved, so the next segment begins with a moveTo. A segment with an infinite or NaN
// coordinate is skipped and leaves the join state as it was.
void PainterTarget::Line(Extended fromX, Extended fromY, Extended toX, Extended toY) {
    if (!std::isfinite(fromX) || !std::isfinite(fromY) || !std::isfinite(toX) ||
        !std::isfinite(toY))
        return;
    const bool continues = joinable_ && fromX == lastX_ && fromY == lastY_;
    lastX_ = toX;
    lastY_ = toY;
    joinable_ = false;
    PlanePoint start{fromX, fromY}, end{toX, toY};
    // A segment of no length adds nothing, but a join that was open before it stays open.
    if (start == end) {
        joinable_ = continues;
        return;
    }
    const Extended margin = Margin(pathPen_);
    const PlanePoint low{-margin, -margin}, high{width_ + margin, height_ + margin};
    const PlanePoint wholeStart = start, wholeEnd = end;
    if (!CutToBox(start, end, low, high)) return;
    if (!continues || start != wholeStart) path_.moveTo(Centre(start));
    path_.lineTo(Centre(end));
    joinable_ = end == wholeEnd;
}

void PainterTarget::Text(Extended x, Extended y, const std::string& text, const QFont& font,
                         TColor fontColor, TColor brushColor, int width, int height) {
    const QRectF box(double(x), double(y), width, height);
    painter_.fillRect(box, ToQColor(brushColor));
    painter_.setFont(font);
    painter_.setPen(ToQColor(fontColor));
    // drawText takes the baseline, so the ascent is added to the top of the box.
    painter_.drawText(QPointF(box.left(), box.top() + QFontMetrics(font).ascent()),
                      QString::fromStdString(text));
}

void PainterTarget::BreakPath() {
    joinable_ = false;
    if (path_.isEmpty()) return;
    QPen pen(ToQColor(pathPen_.color), pathPen_.width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const DashPattern dashes = PatternOf(pathPen_.dash);
    // Qt counts dash lengths in pen widths, as PatternOf does: 6 on and 4 off at width 2 give 12
    // and 8 units.
    if (dashes.count > 0)
        pen.setDashPattern(
            QList<qreal>(dashes.lengths.begin(), dashes.lengths.begin() + dashes.count));
    painter_.strokePath(path_, pen);
    path_.clear();
}
