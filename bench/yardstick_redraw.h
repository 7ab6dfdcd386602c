#pragma once
// The yardstick: the picture of the redraw benchmarks drawn by the obvious design, as a program
// in double precision would draw it. muParser evaluates in double, QPainter draws every segment
// with drawLine and every label with drawText after measuring it, and nothing is kept from one
// redraw to the next. It reads the view, the slots' colours and the parameters from the plot
// state and draws the benchmark formulas; it checks no floating-point fault.

#include <QFont>
#include <QImage>

class QPainter;

class YardstickRedraw {
public:
    YardstickRedraw(QImage& image, const QFont& font, int piDenominator);
    void Redraw();

private:
    int PixelX(double x) const;
    int PixelY(double y) const;
    void Line(QPainter& painter, double x1, double y1, double x2, double y2) const;
    void DrawAxes(QPainter& painter) const;
    void DrawPiLabel(QPainter& painter, double s, int a, int b, bool left) const;
    void DrawGraph(QPainter& painter, int slot) const;

    QImage& image_;
    QFont font_;
    int piDenominator_;
    double zoom_ = 0;
};
