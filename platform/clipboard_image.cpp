#include "platform/clipboard_image.h"

#include <QImage>
#include <QImageReader>
#include <QtEndian>

namespace {

const QString QtImage = QStringLiteral("application/x-qt-image");
const QString Png = QStringLiteral("image/png");

// The bytes the PNG takes decoded, from its header: 8 a pixel for 16 bits a channel, else 4.
double DecodedBytes(const QByteArray& png) {
    if (png.size() < 26) return 0;
    const auto* header = reinterpret_cast<const uchar*>(png.constData());
    const double width = qFromBigEndian<quint32>(header + 16);
    const double height = qFromBigEndian<quint32>(header + 20);
    return width * height * (header[24] > 8 ? 8 : 4);
}

// Whether the PNG can be decoded into Qt's image, and that converted once more (the window
// system derives BMP, JPEG and others from it): within half of what the image reader allocates.
bool DecodesInMemory(const QByteArray& png) {
    const int limitMegabytes = QImageReader::allocationLimit();
    return limitMegabytes == 0 || DecodedBytes(png) <= double(limitMegabytes) * (1 << 20) / 2;
}

} // namespace

ClipboardImage::ClipboardImage(QByteArray png)
    : png_(std::move(png)), offersImage_(DecodesInMemory(png_)) {}

bool ClipboardImage::hasFormat(const QString& mimeType) const {
    return (mimeType == QtImage && offersImage_) || mimeType == Png ||
           QMimeData::hasFormat(mimeType);
}

QStringList ClipboardImage::formats() const {
    QStringList formats{Png};
    if (offersImage_) formats.prepend(QtImage);
    return formats + QMimeData::formats();
}

QVariant ClipboardImage::retrieveData(const QString& mimeType, QMetaType type) const {
    if (mimeType == Png) return png_;
    if (mimeType == QtImage && offersImage_)
        return QVariant::fromValue(QImage::fromData(png_, "PNG"));
    return QMimeData::retrieveData(mimeType, type);
}
