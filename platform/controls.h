#pragma once
// The few controls the window needs that Qt has no exact counterpart for, and the key filter.

#include "platform/canvas.h"
#include "platform/color.h"

#include <QSlider>
#include <QWidget>
#include <functional>

class QPainter;

// The plot area: a surface that paints nothing by itself but shows its canvas's image. Its
// logical size may be zero or negative (the window's size rule has no lower bound); the widget
// itself is then empty. A modal box that opens while a button is held takes that button's
// release, so the area reports the button released as the box opens: no press outlives a box.
// The canvas has the device pixel ratio of the screen the area is on; when the window moves to a
// screen with another one, the canvas starts blank at the new ratio and DevicePixelRatioChanged
// asks for the picture again.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent);
    TCanvas& Canvas() { return canvas_; }
    int Left() const { return x(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Sets the logical size and the widget's size (not below zero), and sizes the canvas to match.
    void SetWidth(int width);
    void SetHeight(int height);
    // Schedules a paint that shows the canvas's current image: of the part that changed since
    // the last time.
    void ShowCanvas();

signals:
    void MouseDown(Qt::MouseButton button, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(Qt::MouseButton button, int x, int y);
    void DevicePixelRatioChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ReleaseHeldButtons();
    void FitDevicePixelRatio();
    // Copies the canvas's pixels under `region` straight into the image the painter draws on,
    // when it can; false when the painter must copy them.
    bool CopyRows(QPainter& painter, const QRegion& region, int scale);

    TCanvas canvas_;
    Qt::MouseButtons held_;
    QPoint lastAt_;
    int width_ = 0;
    int height_ = 0;
};

// A filled rectangle with a one-pixel black outline: the colour swatch.
class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent);
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color);

signals:
    void MouseDown(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TColor brushColor_ = clBlack;
};

// A slider whose range follows the rules the program relies on: a minimum above the current
// maximum, or a maximum below the current minimum, is ignored; otherwise the position is brought
// into the new range and, if that moves it, valueChanged reports the new position.
class TTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TTrackBar(QWidget* parent);
    int Position() const { return value(); }
    void SetMin(int minimum);
    void SetMax(int maximum);

protected:
    void sliderChange(SliderChange change) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A tick at every position while the ticks stay apart; with more positions than the slider
    // has room for, a tick every so many positions, so that a paint costs the slider's width, not
    // its range (a range of two billion would otherwise freeze every paint).
    void FitTickInterval();
};

// Routes every typed character of the control through handler before the control sees it, whole
// (a character outside the Basic Multilingual Plane is one character here, as on screen). The
// handler may leave the character, replace it, or discard it by setting it to 0. Keys that produce
// no character (arrows, Delete, Tab, Enter), and shortcuts with Ctrl or Alt, reach the control
// untouched. A replacement is inserted as if it had been typed. A handler that throws discards the
// key, and the error goes to the default error display. A control has one handler: setting another
// replaces it, an empty one removes it.
using KeyPressHandler = std::function<void(char32_t& key)>;
void OnKeyPress(QWidget* control, KeyPressHandler handler);
