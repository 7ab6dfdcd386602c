// The clipboard's picture offers only formats it can deliver: Qt's image (from which the window
// system derives BMP, JPEG and the rest) only where the PNG can be decoded into memory.
#include "platform/clipboard_image.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray PngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A PNG whose header says width x height at 16 bits a channel: far more pixels than the image
// reader takes into memory. Its data is never reached.
QByteArray HugePngHeader(quint32 width, quint32 height) {
    QByteArray png = PngOf(QImage(1, 1, QImage::Format_RGBA64));
    char* size = png.data() + 16; // the width and height of IHDR, big-endian
    qToBigEndian(width, size);
    qToBigEndian(height, size + 4);
    return png;
}

// Every format offered gives something: bytes, or an image that is not null.
void ExpectEachFormatDelivers(const ClipboardImage& data) {
    for (const QString& format : data.formats()) {
        SCOPED_TRACE(format.toStdString());
        if (format == "application/x-qt-image")
            EXPECT_FALSE(qvariant_cast<QImage>(data.imageData()).isNull());
        else
            EXPECT_FALSE(data.data(format).isEmpty());
    }
}

} // namespace

TEST(ClipboardImage, EachFormatOfferedDeliversAtEverySize) {
    QImage small(300, 200, QImage::Format_RGB32);
    small.fill(Qt::white);
    const ClipboardImage ordinary(PngOf(small));
    EXPECT_TRUE(ordinary.hasImage()) << "a picture of a screen's size is offered as an image";
    ExpectEachFormatDelivers(ordinary);

    const ClipboardImage huge(HugePngHeader(7814, 7990));
    EXPECT_TRUE(huge.formats().contains("image/png"));
    EXPECT_FALSE(huge.hasImage());
    ExpectEachFormatDelivers(huge);
}
