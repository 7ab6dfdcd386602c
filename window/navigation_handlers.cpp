// Moving and scaling the view, and the readout of the coordinates under the pointer.

#include "numbers/numbers.h"
#include "plot/point_snap.h"
#include "window/form1.h"
#include "window/readout.h"
#include "window/window_plot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr int PanStep = 10;    // pixels per click of an arrow button
constexpr double ZoomStep = 2; // pixels per unit per "+", "-" or wheel notch

// The origin may wander any distance from the plot area, but a pixel position is 32 bits: at the
// limit it stays there instead of wrapping around to the far side.
std::int32_t Shifted(std::int32_t position, std::int64_t by) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(position + by, low, high));
}

// The points the pointer snaps to, named as the readout says them.
NamedPoints ShownPoints;

// The point at pixel (X, Y) as the readout writes it: a point of a graph near it in words, when
// the points are shown and the plane is not being dragged.
std::string ReadoutAt(int X, int Y) {
    if (!Dragging)
        if (const std::optional<CurvePoint> point = SnappedPoint(ShownPoints, WindowWork, X, Y))
            return PointText(*point);
    return ReadoutText(Extended(std::int64_t(X) - OriginX) / PixelsPerUnit,
                       Extended(std::int64_t(OriginY) - Y) / PixelsPerUnit);
}

void ShowReadout(int X, int Y) {
    Form1->Label10->setText(QString::fromStdString(ReadoutAt(X, Y)));
}

// The view's two moves; each redraws.
void Pan(std::int64_t dx, std::int64_t dy) {
    OriginX = Shifted(OriginX, dx);
    OriginY = Shifted(OriginY, dy);
    Redraw();
}

// Below 10 pixels per unit the redraw raises the zoom back to 10.
void Zoom(double by) {
    PixelsPerUnit = PixelsPerUnit + by;
    Redraw();
}

} // namespace

void TForm1::Button3Click() {
    Pan(0, PanStep);
}

void TForm1::Button4Click() {
    Pan(0, -PanStep);
}

void TForm1::Button5Click() {
    Pan(PanStep, 0);
}

void TForm1::Button6Click() {
    Pan(-PanStep, 0);
}

void TForm1::Button7MouseDown(Qt::MouseButton) {
    Zoom(ZoomStep);
}

void TForm1::Button8Click() {
    Zoom(-ZoomStep);
}

void TForm1::FormMouseWheelUp() {
    Zoom(ZoomStep);
}

void TForm1::FormMouseWheelDown() {
    Zoom(-ZoomStep);
}

// Any button grabs the plane; a press during a drag only takes the new grip.
void TForm1::ravMouseDown(Qt::MouseButton, int X, int Y) {
    // A press on a dot copies its point, as the readout says it.
    if (const std::optional<CurvePoint> point = SnappedPoint(ShownPoints, WindowWork, X, Y))
        QGuiApplication::clipboard()->setText(QString::fromStdString(PointText(*point)));
    Dragging = true;
    DragX = X;
    DragY = Y;
}

// The plane follows the pointer pixel for pixel, so the grabbed point stays under it. When the
// redraw fails the move has still taken effect, but this move's readout is not written.
void TForm1::ravMouseMove(int X, int Y) {
    if (Dragging) {
        const std::int64_t dx = std::int64_t(X) - DragX, dy = std::int64_t(Y) - DragY;
        DragX = X;
        DragY = Y;
        Pan(dx, dy);
    }
    ShowReadout(X, Y);
}

void TForm1::ravMouseUp(Qt::MouseButton, int, int) {
    Dragging = false;
}

// The origin and zoom the window started with; the slots, parameters and scale stay.
void TForm1::StartViewItemClick() {
    OriginX = StartingWork.View.OriginX;
    OriginY = StartingWork.View.OriginY;
    PixelsPerUnit = StartingWork.View.PixelsPerUnit;
    Redraw();
}

void TForm1::CopyCoordinatesItemClick() {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(ReadoutAt(ContextPoint.x(), ContextPoint.y())));
}
