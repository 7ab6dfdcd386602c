#pragma once
// The canvas's image and the one place that writes its pixels: fills, text boxes and lines all go
// through here, and so does the marking of the tiles they touch (see DirtyTiles). That keeps the
// rule that every pixel outside the marked tiles has the background colour in one class.
//
// Lines follow the canvas's conventions: a line colours its pixels from the start up to, but not
// including, the end point, and a line of width n is the one-pixel line drawn with a pen n pixels
// across, square or flat at its ends (see LineEnds). Everything is clipped to the image, exactly,
// also for ends far outside it.

#include "platform/dirty_tiles.h"
#include "platform/line_target.h"

#include <QImage>
#include <QRegion>

// What a pen colours at each step of the one-pixel line under it: the rectangle of width x height
// pixels whose top-left corner lies (left, top) from the step's pixel.
struct LineStamp {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    bool Single() const { return width == 1 && height == 1; }
};

class Raster final : public LineTarget {
public:
    // An image of width x height device pixels, white, at ratio device pixels per logical pixel;
    // a size of zero in either direction gives an empty image on which everything does nothing,
    // and so does a lack of memory for it.
    void Resize(int width, int height, double ratio);
    const QImage& Image() const { return image_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Fills [left, right) x [top, bottom), within the image, with color. Filling the whole image
    // in the background colour over a background layer brings back the layer instead.
    void Fill(int left, int top, int right, int bottom, QRgb color);
    // The image as it is becomes the background layer: what is drawn from now on is cleared back
    // to it, tile by tile, as a plain background is (a grid drawn once for many redraws).
    void KeepAsBackground();
    // No layer: the image is filled with the background colour, all of it changed.
    void DropBackground();
    bool HasBackground() const { return !layer_.isNull(); }
    // Copies box with its top-left corner at (left, top); what lies outside the image is left out.
    void Blit(const QImage& box, int left, int top);
    // A pen's width is rounded to whole pixels; a line wider than the thin one (a logical pixel's
    // worth) lies centred on where the thin one would lie.
    void DrawRun(const LineRun& run, const LinePen& pen) override;
    // Ends the line being drawn: the next run starts its dashes anew.
    void BreakLine() { continues_ = false; }
    // The part of the image that may have changed since the last call.
    QRegion TakeChanged();

private:
    // Where the pen colours the image: its pixels, the pixels from one row to the next, the colour.
    struct ImagePixels {
        QRgb* bits;
        std::ptrdiff_t stride;
        QRgb color;
    };
    // A pen's dash pattern in pixels, kept while the pen stays the same.
    struct DashState {
        DashPattern pattern;
        double period = 0;
        LinePen pen;
        int strands = 0;
    };

    ImagePixels Pixels(QRgb color);
    void FillArea(int left, int top, int right, int bottom, QRgb color);
    void CopyLayer(int left, int top, int right, int bottom);
    void Ink(int left, int top, int right, int bottom);
    void DrawWhole(const ImagePixels& pixels, int strands, const LinePen& pen,
                   const DeviceSegment& segment);
    void DrawExact(const ImagePixels& pixels, int strands, const LinePen& pen,
                   const ExactSegment& segment);
    void DrawClipped(const ImagePixels& pixels, Extended fromX, Extended fromY, Extended toX,
                     Extended toY, const LineStamp& stamp, const DashState* dashes, double phase);
    void DrawSteps(const ImagePixels& pixels, std::int64_t fromX, std::int64_t fromY,
                   std::int64_t toX, std::int64_t toY);
    void DrawVisibleSteps(const ImagePixels& pixels, std::int64_t fromX, std::int64_t fromY,
                          std::int64_t toX, std::int64_t toY, const LineStamp& stamp,
                          const DashState* dashes, double phase);
    void DrawInside(const ImagePixels& pixels, int fromX, int fromY, int toX, int toY);
    void DrawDashed(const ImagePixels& pixels, int strands, const LinePen& pen,
                    const ExactSegment& segment);
    static DashState DashesOf(const LinePen& pen, int strands);

    QImage image_;
    // Every pixel outside the marked tiles has the background colour, the colour the whole image
    // was last filled with, or where there is a background layer, the layer's pixel.
    QRgb background_ = 0;
    QImage layer_;
    DirtyTiles dirty_;
    int width_ = 0;
    int height_ = 0;
    // The width of a thin line: one logical pixel's worth of device pixels.
    int thin_ = 1;
    // Where the last dashed segment ended and how far along its pattern.
    bool continues_ = false;
    LinePen lastPen_;
    Extended lastX_ = 0;
    Extended lastY_ = 0;
    double phase_ = 0;
    DashState dashes_;
};
