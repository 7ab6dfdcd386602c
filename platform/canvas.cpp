#include "platform/canvas.h"

#include "platform/painter_target.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

TCanvas::TCanvas() = default;

void TCanvas::Resize(int width, int height) {
    const bool empty = width <= 0 || height <= 0;
    width_ = empty ? 0 : width;
    height_ = empty ? 0 : height;
    exactDeviceSize_.reset();
    ResizeImage();
}

void TCanvas::ResizeExactly(int width, int height, int deviceWidth, int deviceHeight) {
    Resize(width, height);
    if (width_ == 0 || deviceWidth <= 0 || deviceHeight <= 0) return;
    exactDeviceSize_ = QSize(deviceWidth, deviceHeight);
    ResizeImage();
}

void TCanvas::KeepPixels(bool keep) {
    if (keep == keepsPixels_) return;
    keepsPixels_ = keep;
    ResizeImage();
}

void TCanvas::SetDevicePixelRatio(double ratio) {
    if (ratio == ratio_) return;
    ratio_ = ratio;
    textBoxes_.Clear();
    ResizeImage();
}

// Every device pixel that the logical area covers, even in part: the window shows the area's
// pixels rounded outwards at a fractional ratio.
void TCanvas::ResizeImage() {
    if (!keepsPixels_) return raster_.Resize(0, 0, ratio_);
    if (exactDeviceSize_)
        return raster_.Resize(exactDeviceSize_->width(), exactDeviceSize_->height(), ratio_);
    raster_.Resize(int(std::ceil(width_ * ratio_)), int(std::ceil(height_ * ratio_)), ratio_);
}

// While a recording lives, lines go to its painter instead of the image.
LineTarget& TCanvas::Lines() {
    if (target_) return *target_;
    return raster_;
}

// The width in the target's pixels: device pixels, or the recording's logical ones.
LinePen TCanvas::Pen() const {
    return {penColor_, penWidth_ * DevicePixelRatio(), dash_};
}

// A whole logical position on the device's grid.
Extended TCanvas::ToDevice(Extended wholeLogical) const {
    return ratio_ == 1 ? wholeLogical : std::rint(wholeLogical * ratio_);
}

// The ends, along one axis, of a line between logical positions. The line covers the logical pixels
// from its start up to its end, and on the device it covers their blocks of device pixels: going
// backwards, it runs from the last device pixel of each block.
void TCanvas::ToDeviceEnds(Extended& from, Extended& to) const {
    from = std::rint(from);
    to = std::rint(to);
    const Extended back = to < from ? 1 : 0;
    from = ToDevice(from + back) - back;
    to = ToDevice(to + back) - back;
}

// A logical edge of a rectangle within the area on the device's grid: the area's own edges are the
// image's.
int TCanvas::DeviceEdge(int logical, int logicalSize, int deviceSize) const {
    if (logical <= 0) return 0;
    if (logical >= logicalSize) return deviceSize;
    return int(std::lrint(logical * ratio_));
}

void TCanvas::SetPenColor(TColor color) {
    penColor_ = color;
    raster_.BreakLine();
    if (target_) target_->BreakPath();
}

void TCanvas::SetLineStyle(int width, Dash dash) {
    penWidth_ = width;
    dash_ = dash;
}

void TCanvas::SetFont(const QFont& font) {
    if (font == font_) return;
    font_ = font;
    fontHeight_.reset();
    textWidths_.Clear();
    textBoxes_.Clear();
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    if (target_) return target_->FillRect(left, top, right, bottom, brushColor_);
    const int deviceWidth = raster_.Width(), deviceHeight = raster_.Height();
    raster_.Fill(DeviceEdge(left, width_, deviceWidth), DeviceEdge(top, height_, deviceHeight),
                 DeviceEdge(right, width_, deviceWidth), DeviceEdge(bottom, height_, deviceHeight),
                 ToRgb(brushColor_));
}

QRegion TCanvas::TakeChanged() {
    return raster_.TakeChanged();
}

void TCanvas::MoveTo(Extended x, Extended y) {
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(Extended x, Extended y) {
    Extended fromX = penX_, fromY = penY_;
    MoveTo(x, y);
    ExactSegment segment{std::rint(fromX), std::rint(fromY), std::rint(x), std::rint(y)};
    if (DevicePixelRatio() != 1) {
        ToDeviceEnds(segment.fromX, segment.toX);
        ToDeviceEnds(segment.fromY, segment.toY);
    }
    LinePen pen = Pen();
    pen.ends = LineEnds::Flat;
    Lines().DrawRun({{}, std::span(&segment, 1)}, pen);
}

void TCanvas::DrawLine(Extended fromX, Extended fromY, Extended toX, Extended toY) {
    MoveTo(fromX, fromY);
    LineTo(toX, toY);
}

void TCanvas::DrawRun(const LineRun& run) {
    Lines().DrawRun(run, Pen());
}

int TCanvas::TextWidth(const std::string& text) const {
    if (const int* width = textWidths_.Find(text)) return *width;
    return textWidths_.Insert(text,
                              QFontMetrics(font_).horizontalAdvance(QString::fromStdString(text)));
}

int TCanvas::TextHeight() const {
    if (!fontHeight_) fontHeight_ = QFontMetrics(font_).height();
    return *fontHeight_;
}

void TCanvas::TextOut(Extended x, Extended y, const std::string& text) {
    if ((Image().isNull() && !target_) || text.empty()) return;
    x = std::rint(x);
    y = std::rint(y);
    const int width = TextWidth(text), height = TextHeight();
    // Also false for a position that is not a number.
    const bool touchesImage = x < width_ && x + width > 0 && y < height_ && y + height > 0;
    if (!touchesImage) return;
    if (target_) return target_->Text(x, y, text, font_, fontColor_, brushColor_, width, height);
    raster_.Blit(TextBox(text, width, height), int(ToDevice(x)), int(ToDevice(y)));
}

std::size_t TCanvas::TextBoxKeyHash::operator()(const TextBoxKey& key) const {
    const std::size_t colors = std::size_t(key.fontColor) << 24 ^ key.brushColor;
    return std::hash<std::string>()(key.text) ^ std::hash<std::size_t>()(colors) * 31;
}

// Rendering text costs microseconds, copying a rendered box a fraction of that: the plot writes
// the same few labels at every redraw. The box has the device's pixels: the painter renders the
// font at the ratio, not a logical rendering blown up.
const QImage& TCanvas::TextBox(const std::string& text, int width, int height) {
    const TextBoxKey key{text, fontColor_, brushColor_};
    if (const QImage* box = textBoxes_.Find(key)) return *box;
    QImage box(int(std::ceil(width * ratio_)), int(std::ceil(height * ratio_)),
               QImage::Format_RGB32);
    box.setDevicePixelRatio(ratio_);
    box.fill(ToRgb(brushColor_));
    QPainter painter(&box);
    painter.setFont(font_);
    painter.setPen(ToQColor(fontColor_));
    painter.drawText(QPoint(0, QFontMetrics(font_).ascent()), QString::fromStdString(text));
    painter.end();
    return textBoxes_.Insert(key, std::move(box));
}

CanvasRecording::CanvasRecording(TCanvas& canvas, QPainter& painter)
    : canvas_(canvas),
      target_(std::make_unique<PainterTarget>(painter, canvas.Width(), canvas.Height())) {
    canvas_.target_ = target_.get();
}

// The target paints what it has collected as it goes.
CanvasRecording::~CanvasRecording() {
    canvas_.target_ = nullptr;
}
