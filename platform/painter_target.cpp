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
constexpr Extended Margin = 2;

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
    BreakPath();
    painter_.restore();
}

void PainterTarget::FillRect(int left, int top, int right, int bottom, TColor color) {
    BreakPath();
    painter_.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(color));
}

void PainterTarget::Line(Extended fromX, Extended fromY, Extended toX, Extended toY, TColor color) {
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
    PlanePoint start{fromX, fromY}, end{toX, toY};
    if (start == end) {
        joinable_ = continues;
        return;
    }
    const PlanePoint low{-Margin, -Margin}, high{width_ + Margin, height_ + Margin};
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
    painter_.drawText(QPointF(box.left(), box.top() + QFontMetrics(font).ascent()),
                      QString::fromStdString(text));
}

void PainterTarget::BreakPath() {
    joinable_ = false;
    if (path_.isEmpty()) return;
    QPen pen(ToQColor(pathColor_), 1);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.strokePath(path_, pen);
    path_.clear();
}
