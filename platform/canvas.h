#pragma once
// A drawing surface over an off-screen image, with the conventions the plot code relies on:
// - a line colours its pixels from the start up to, but not including, the end point;
// - text is placed by the top-left corner of its box, on an opaque background in the fill colour;
// - everything is clipped to the image.
// Coordinates are whole pixel positions held in an Extended, so that points far outside the image
// (a huge zoom, a value of 1e12) are clipped exactly instead of failing or overflowing.
//
// On a scaled screen (a device pixel ratio r other than 1) the image holds the device's pixels,
// ceil(size x r) of them, and everything is drawn at that resolution. The drawing calls still take
// logical pixels: logical position p lands on device pixel Round(p x r) (halves to even), a thin
// line is LineWidth() = round(r) device pixels thick, and text is rasterised at r in the same font.
// DrawRun lets a curve place each of its points on its own device pixel. At r = 1 device and
// logical pixels are one.
//
// Every line reaches its target (the image, or a recording's painter) through DrawRun of a
// LineTarget, in the pen set here: its colour, its width and its dashes.

#include "numbers/numbers.h"
#include "platform/bounded_cache.h"
#include "platform/color.h"
#include "platform/line_target.h"
#include "platform/raster.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QSize>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

class QPainter;
class PainterTarget;

class TCanvas {
public:
    TCanvas();

    // The image drawn on. Resize() keeps nothing of the old picture; a size of zero or below in
    // either direction gives an empty image on which every operation does nothing. The size is
    // logical; the image has the device's pixels and carries the ratio.
    void Resize(int width, int height);
    // The same, on exactly deviceWidth x deviceHeight device pixels at the ratio set: a picture of
    // a size on paper, whose pixels are that size at the printer's resolution, rounded, which may
    // be a pixel more or less than the logical size rounded outwards. The area's edges are the
    // image's.
    void ResizeExactly(int width, int height, int deviceWidth, int deviceHeight);
    const QImage& Image() const { return raster_.Image(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Whether the canvas has pixels (true unless set). A canvas without keeps its size and only
    // records (see CanvasRecording): its image stays empty, as for a size of zero. A picture made
    // only as vectors so needs no raster of its size.
    void KeepPixels(bool keep);
    // The part of the image that may have changed since the last call, in the image's pixels: the
    // tiles that the picture then or the picture now has drawn on, or that were filled since.
    QRegion TakeChanged();

    // Device pixels per logical pixel, 1 unless set. Setting another ratio starts a blank image.
    // A recording (CanvasRecording) draws in logical pixels: while it lives, the ratio is 1.
    double DevicePixelRatio() const { return target_ ? 1 : ratio_; }
    void SetDevicePixelRatio(double ratio);
    // The thickness of a thin line, in device pixels: about one logical pixel.
    int LineWidth() const { return std::max(1, int(std::lround(DevicePixelRatio()))); }

    // Also where a line ends: what follows is drawn as a new one, its dashes started anew.
    void SetPenColor(TColor color);
    // The width of the lines that follow, in logical pixels, and their dashes; thin and solid
    // unless set. A line drawn in another style than the one before starts anew.
    void SetLineStyle(int width, Dash dash);
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color) { brushColor_ = color; }
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color) { fontColor_ = color; }
    void SetFont(const QFont& font);

    // Fills [left, right) x [top, bottom) with the brush colour.
    void FillRect(int left, int top, int right, int bottom);
    void MoveTo(Extended x, Extended y);
    // Draws from the pen position to (x, y), the end point excluded, and moves the pen there.
    void LineTo(Extended x, Extended y);
    // MoveTo(fromX, fromY) and LineTo(toX, toY) in one.
    void DrawLine(Extended fromX, Extended fromY, Extended toX, Extended toY);
    // The range of the whole-number segments of DrawRun.
    static constexpr std::int64_t SegmentLimit = ::SegmentLimit;
    // Writes text (UTF-8) with the top-left corner of its box at (x, y) in the font colour, on a
    // box of the brush colour TextWidth(text) x TextHeight() pixels.
    void TextOut(Extended x, Extended y, const std::string& text);
    int TextWidth(const std::string& text) const;
    // The height of a line of text in the font, whatever it says.
    int TextHeight() const;

    // A run of a curve's segments, on device pixels, with the same end point rule as logical
    // lines; the pen does not move. Whole segments take positions within SegmentLimit, exact ones
    // any: the image rounds them to whole pixels (clipped exactly, nothing for one not a number),
    // a recording draws them where they are. The run reaches the target once, not once per
    // segment.
    using DeviceSegment = ::DeviceSegment;
    void DrawRun(const LineRun& run);
    // Whether the lines go to a recording, which draws exact segments where they are: a curve then
    // hands its points over unrounded, and the ratio is 1.
    bool Records() const { return target_ != nullptr; }

private:
    friend class CanvasRecording;

    // One rendered text box: the text in one font colour on one brush colour (the font is that of
    // the canvas: the caches are emptied when it changes).
    struct TextBoxKey {
        std::string text;
        TColor fontColor;
        TColor brushColor;
        bool operator==(const TextBoxKey&) const = default;
    };
    struct TextBoxKeyHash {
        std::size_t operator()(const TextBoxKey& key) const;
    };

    void ResizeImage();
    LineTarget& Lines();
    LinePen Pen() const;
    Extended ToDevice(Extended wholeLogical) const;
    void ToDeviceEnds(Extended& from, Extended& to) const;
    int DeviceEdge(int logical, int logicalSize, int deviceSize) const;
    const QImage& TextBox(const std::string& text, int width, int height);

    Raster raster_;
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1;
    bool keepsPixels_ = true;
    int deviceWidth_ = 0;
    int deviceHeight_ = 0;
    std::optional<QSize> exactDeviceSize_; // see ResizeExactly
    int lineWidth_ = 1;
    TColor penColor_ = clBlack;
    int penWidth_ = 1;
    Dash dash_ = Dash::Solid;
    TColor brushColor_ = clWhite;
    TColor fontColor_ = clBlack;
    QFont font_;
    Extended penX_ = 0;
    Extended penY_ = 0;
    // While a recording lives, where the drawing goes instead of the image.
    PainterTarget* target_ = nullptr;
    mutable std::optional<int> fontHeight_;
    mutable BoundedCache<std::string, int> textWidths_{4096};
    BoundedCache<TextBoxKey, QImage, TextBoxKeyHash> textBoxes_{1024};
};

// For as long as it lives, the canvas's drawing goes to painter as vectors (see PainterTarget),
// in the coordinates of the canvas's image, instead of to the image: the image keeps the picture
// it had. Sizes and text metrics stay those of the canvas, so the same drawing code lays out the
// same picture. Not nestable.
class CanvasRecording {
public:
    CanvasRecording(TCanvas& canvas, QPainter& painter);
    ~CanvasRecording();
    CanvasRecording(const CanvasRecording&) = delete;
    CanvasRecording& operator=(const CanvasRecording&) = delete;

private:
    TCanvas& canvas_;
    std::unique_ptr<PainterTarget> target_;
};
