#include "platform/controls.h"

#include "platform/message_box.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

QPoint RoundedPosition(const QMouseEvent* event) {
    const QPointF position = event->position();
    return {int(std::lround(position.x())), int(std::lround(position.y()))};
}

} // namespace

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    // The canvas covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    resize(0, 0);
    canvas_.SetDevicePixelRatio(devicePixelRatio());
}

void TPaintBox::SetWidth(int width) {
    width_ = width;
    resize(std::max(width_, 0), std::max(height_, 0));
    canvas_.Resize(width_, height_);
}

void TPaintBox::SetHeight(int height) {
    height_ = height;
    resize(std::max(width_, 0), std::max(height_, 0));
    canvas_.Resize(width_, height_);
}

// Only the tiles that the old picture or the new one drew on can differ on screen. The canvas
// counts its image's pixels; the widget, logical ones: a part of a pixel counts as the whole.
void TPaintBox::ShowCanvas() {
    const QRegion changed = canvas_.TakeChanged();
    const qreal ratio = canvas_.Image().devicePixelRatio();
    if (ratio == 1) return update(changed);
    QRegion logical;
    for (const QRectF rect : changed)
        logical += QRectF(rect.topLeft() / ratio, rect.size() / ratio).toAlignedRect();
    update(logical);
}

// Qt sends WindowBlocked to the window's controls as a modal box (or dialog) opens over it. The
// box receives the release of every button held now, and this area would never learn of it.
bool TPaintBox::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked) ReleaseHeldButtons();
    if (event->type() == QEvent::ScreenChangeInternal) FitDevicePixelRatio();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange) FitDevicePixelRatio();
#endif
    return QWidget::event(event);
}

void TPaintBox::FitDevicePixelRatio() {
    const double ratio = devicePixelRatio();
    if (ratio == canvas_.DevicePixelRatio()) return;
    canvas_.SetDevicePixelRatio(ratio);
    emit DevicePixelRatioChanged();
}

// The image carries its ratio: at the screen's own, its pixels are copied as they are. A window
// first shown on a screen other than the one it was made for meets its ratio here; the picture
// at the new one follows, outside this paint. Qt clips the paint to the region asked for: only
// that part of the image is copied.
//
// Where the painter draws into an image of the same pixel layout through a whole-pixel offset,
// the region's rows are copied into it directly (see CopyRows). Otherwise QPainter copies them:
// a rectangle at a time at a whole ratio, since clipped to a region of many rectangles Qt hands a
// copy of many rows to its worker threads in bands and waits for each band; at a fractional
// ratio a rectangle's device edges need not meet the region's, and the image is copied once,
// clipped to the region.
void TPaintBox::paintEvent(QPaintEvent* event) {
    if (devicePixelRatio() != canvas_.DevicePixelRatio())
        QMetaObject::invokeMethod(this, &TPaintBox::FitDevicePixelRatio, Qt::QueuedConnection);
    QPainter painter(this);
    const QImage& image = canvas_.Image();
    const qreal ratio = image.devicePixelRatio();
    if (std::floor(ratio) != ratio) return painter.drawImage(0, 0, image);
    const int scale = int(ratio);
    if (CopyRows(painter, event->region(), scale)) return;
    for (const QRect& rect : event->region())
        painter.drawImage(rect, image, QRect(rect.topLeft() * scale, rect.size() * scale));
}

namespace {

// An image's 32-bit pixels, row after row bytesPerLine apart.
template <class Byte>
struct PixelRows {
    Byte* bits;
    qsizetype bytesPerLine;
    Byte* At(int column, int row) const {
        return bits + row * bytesPerLine + column * qsizetype(sizeof(QRgb));
    }
};
template <class Byte>
PixelRows(Byte*, qsizetype) -> PixelRows<Byte>;

// Opaque pixels are the same 32 bits in each of these, and so the canvas's rows as they are.
bool SameOpaquePixels(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Where the painter puts a widget pixel's device pixels: scaled by `scale` and moved by a whole
// number of pixels, or nothing.
std::optional<QPoint> WholeOffset(const QPainter& painter, int scale) {
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || transform.m11() != scale ||
        transform.m22() != scale)
        return std::nullopt;
    const QPointF offset(transform.dx(), transform.dy());
    if (offset.x() != std::floor(offset.x()) || offset.y() != std::floor(offset.y()))
        return std::nullopt;
    return offset.toPoint();
}

} // namespace

// Copying through QPainter blends span by span: a quarter of a pan's work. A raster engine
// draws straight into its image and holds nothing back, so rows copied into that image are on
// screen as if painted. The paint's region is its clip, so nothing outside it is touched.
bool TPaintBox::CopyRows(QPainter& painter, const QRegion& region, int scale) {
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
    auto* target = dynamic_cast<QImage*>(engine->paintDevice());
    // A shared image would be copied on the first write, away from the engine's.
    if (target == nullptr || !target->isDetached() || !SameOpaquePixels(target->format()))
        return false;
    const std::optional<QPoint> offset = WholeOffset(painter, scale);
    if (!offset) return false;
    const QImage& image = canvas_.Image();
    const PixelRows from{image.constBits(), image.bytesPerLine()};
    const PixelRows to{target->bits(), target->bytesPerLine()};
    for (const QRect& rect : region) {
        const QRect source = QRect(rect.topLeft() * scale, rect.size() * scale) & image.rect();
        const QRect onTarget = source.translated(*offset) & target->rect();
        if (onTarget.isEmpty()) continue;
        const QPoint start = onTarget.topLeft() - *offset;
        const std::size_t rowBytes = std::size_t(onTarget.width()) * sizeof(QRgb);
        for (int row = 0; row < onTarget.height(); ++row)
            std::memcpy(to.At(onTarget.x(), onTarget.y() + row),
                        from.At(start.x(), start.y() + row), rowBytes);
    }
    return true;
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    lastAt_ = RoundedPosition(event);
    held_ = event->buttons();
    emit MouseDown(event->button(), lastAt_.x(), lastAt_.y());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    lastAt_ = RoundedPosition(event);
    emit MouseMove(lastAt_.x(), lastAt_.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    lastAt_ = RoundedPosition(event);
    held_ = event->buttons();
    emit MouseUp(event->button(), lastAt_.x(), lastAt_.y());
}

// Each held button is reported released where the pointer was last seen over the area.
void TPaintBox::ReleaseHeldButtons() {
    for (std::uint32_t bit = 1; held_ != Qt::NoButton; bit <<= 1) {
        const auto button = Qt::MouseButton(bit);
        if (!held_.testFlag(button)) continue;
        held_.setFlag(button, false);
        emit MouseUp(button, lastAt_.x(), lastAt_.y());
    }
}

TShape::TShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShape::SetBrushColor(TColor color) {
    brushColor_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(brushColor_));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TShape::mousePressEvent(QMouseEvent* event) {
    const QPoint at = RoundedPosition(event);
    emit MouseDown(event->button(), at.x(), at.y());
}

// The form sets the ticks and the steps; the tick interval follows the range and the width.
TTrackBar::TTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

// QAbstractSlider::setRange brings the position into the new range and reports it when it moves.
void TTrackBar::SetMin(int minimum) {
    if (minimum > maximum()) return;
    setRange(minimum, maximum());
}

void TTrackBar::SetMax(int maximum) {
    if (maximum < minimum()) return;
    setRange(minimum(), maximum);
}

void TTrackBar::sliderChange(SliderChange change) {
    QSlider::sliderChange(change);
    if (change == SliderRangeChange) FitTickInterval();
}

void TTrackBar::resizeEvent(QResizeEvent* event) {
    QSlider::resizeEvent(event);
    FitTickInterval();
}

void TTrackBar::FitTickInterval() {
    constexpr int MinTickGap = 3; // pixels
    const std::int64_t positions = std::int64_t(maximum()) - minimum();
    const std::int64_t room = std::max(1, width() / MinTickGap);
    setTickInterval(positions <= room ? 1 : int((positions + room - 1) / room));
}

namespace {

// The key filter of one control. Each character a key types goes through the handler whole: one
// outside the Basic Multilingual Plane is two UTF-16 units of the key's text, and a key may type
// several characters at once (a compose sequence, an input method). When the handler changes any
// of them, what is left is sent on to the control as a key event of its own, so that the control
// handles it exactly as if it had been typed (selection, maximum length, change notification,
// undo); the filter lets that event through.
class KeyFilter : public QObject {
public:
    KeyFilter(QWidget* control, KeyPressHandler handler)
        : QObject(control), control_(control), handler_(std::move(handler)) {}
    void SetHandler(KeyPressHandler handler) { handler_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != control_ || event->type() != QEvent::KeyPress || forwarding_) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!IsTyping(*key)) return false;
        QString result;
        for (const char32_t typed : key->text().toUcs4()) {
            char32_t kept = typed;
            bool failed = true;
            RunHandler([&] {
                handler_(kept);
                failed = false;
            });
            if (failed) return true;
            if (kept != 0) result += QString::fromUcs4(&kept, 1);
        }
        if (result == key->text()) return false;
        if (!result.isEmpty()) Forward(*key, result);
        return true;
    }

private:
    // Keys without a character, keys that move the focus or close a dialog, and shortcuts are
    // not typing: they go to the control untouched. Backspace is a character here.
    static bool IsTyping(const QKeyEvent& key) {
        if (key.text().isEmpty()) return false;
        if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Delete:
            return false;
        default:
            return key.text() != QString(QChar(0x7F));
        }
    }

    // The key code that goes with a text of one character; a longer text is no one key.
    static int KeyOf(const QString& text) {
        if (text == QString(QChar('\b'))) return Qt::Key_Backspace;
        if (text.size() != 1) return Qt::Key_unknown;
        return int(text.front().toUpper().unicode());
    }

    void Forward(const QKeyEvent& original, const QString& text) {
        QKeyEvent typed(QEvent::KeyPress, KeyOf(text), original.modifiers(), text,
                        original.isAutoRepeat(), ushort(original.count()));
        forwarding_ = true;
        QCoreApplication::sendEvent(control_, &typed);
        forwarding_ = false;
    }

    QWidget* control_;
    KeyPressHandler handler_;
    bool forwarding_ = false;
};

KeyFilter* FindKeyFilter(const QWidget* control) {
    for (QObject* child : control->children())
        if (auto* filter = dynamic_cast<KeyFilter*>(child)) return filter;
    return nullptr;
}

} // namespace

// A control has one key handler: setting another replaces it, an empty one removes it.
void OnKeyPress(QWidget* control, KeyPressHandler handler) {
    KeyFilter* filter = FindKeyFilter(control);
    if (!handler) {
        delete filter;
        return;
    }
    if (filter) {
        filter->SetHandler(std::move(handler));
        return;
    }
    control->installEventFilter(new KeyFilter(control, std::move(handler)));
}
