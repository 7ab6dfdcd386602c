#include "platform/clipboard_image.h"

#include <QImage>

namespace {

const QString QtImage = QStringLiteral("application/x-qt-image");
const QString Png = QStringLiteral("image/png");

} // namespace

ClipboardImage::ClipboardImage(QByteArray png) : png_(std::move(png)) {}

bool ClipboardImage::hasFormat(const QString& mimeType) const {
    return mimeType == QtImage || mimeType == Png || QMimeData::hasFormat(mimeType);
}

QStringList ClipboardImage::formats() const {
    return QStringList{QtImage, Png} + QMimeData::formats();
}

QVariant ClipboardImage::retrieveData(const QString& mimeType, QMetaType type) const {
    if (mimeType == Png) return png_;
    if (mimeType == QtImage) return QVariant::fromValue(QImage::fromData(png_, "PNG"));
    return QMimeData::retrieveData(mimeType, type);
}
