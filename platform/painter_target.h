#pragma once
// The canvas's second target: the same drawing recorded to a QPainter (an SVG or PDF file, a
// printer) as vectors, in the coordinates of the image it stands for. Pixel (x, y) is the unit
// square [x, x + 1) x [y, y + 1); a line runs between the centres of its end pixels, and an exact
// segment between the points half a pixel on from its ends, so that a curve through unrounded
// positions lies where its rounded pixels would. Consecutive segments in one pen join into one
// path, painted when the path is broken (a new pen is set, a rectangle is filled, the recording
// ends), so that a dash pattern runs on along a curve; text is text, in the canvas's font, so it
// stays sharp at any size and can be searched.
//
// Text is painted at once, while the lines still being collected are painted later, over it. The
// plot writes no text over lines of the pen colour in force drawn before it (tick labels stand
// beside their ticks, a curve's label to the right of the curve drawn so far), so the order on the
// image is kept where it shows.

#include "numbers/numbers.h"
#include "platform/color.h"
#include "platform/line_target.h"

#include <QPainterPath>
#include <string>

class QFont;
class QPainter;

class PainterTarget final : public LineTarget {
public:
    // Records to painter an image of width x height pixels; nothing outside it is painted.
    PainterTarget(QPainter& painter, int width, int height);
    ~PainterTarget() override;
    PainterTarget(const PainterTarget&) = delete;
    PainterTarget& operator=(const PainterTarget&) = delete;

    // Fills [left, right) x [top, bottom), already cut to the image.
    void FillRect(int left, int top, int right, int bottom, TColor color);
    // Each segment joins the path when it starts where the previous one ended, in the same pen.
    void DrawRun(const LineRun& run, const LinePen& pen) override;
    // Text with the top-left corner of its box (width x height) at (x, y), on the box in the brush
    // colour.
    void Text(Extended x, Extended y, const std::string& text, const QFont& font, TColor fontColor,
              TColor brushColor, int width, int height);
    // Paints the path collected so far; the next line starts a new one.
    void BreakPath();

private:
    void Line(Extended fromX, Extended fromY, Extended toX, Extended toY);

    QPainter& painter_;
    int width_;
    int height_;
    QPainterPath path_;
    LinePen pathPen_;
    // Where the last line ended, when that end was added to the path as it is (not cut short).
    bool joinable_ = false;
    Extended lastX_ = 0;
    Extended lastY_ = 0;
};
