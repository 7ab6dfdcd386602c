#pragma once
// The clipboard's picture as its own PNG bytes, encoded once when it is copied. Nothing on the
// clipboard shares the pixels of the image it was made from, so the next drawing on that image
// need not copy it first. A program that pastes gets the PNG as it is; Qt's own image
// (application/x-qt-image) is decoded from it when one asks, and offered only where it fits in
// memory: a huge picture offers its PNG (and the SVG beside it) alone, rather than formats that
// would deliver nothing.

#include <QByteArray>
#include <QMimeData>

class ClipboardImage : public QMimeData {
public:
    // png is an encoded image, not empty.
    explicit ClipboardImage(QByteArray png);

    bool hasFormat(const QString& mimeType) const override;
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QByteArray png_;
    bool offersImage_;
};
