#include "ui/picture_export.h"

#include "platform/message_box.h"
#include "platform/picture_formats.h"
#include "platform/save_file.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace {

QString Title() {
    return QString::fromUtf8(ApplicationTitle);
}

// The vector picture, with the messages of its drawing kept in messages.
Painting RecordInto(RedrawMessages& messages) {
    return [&messages](QPainter& painter) { messages = RecordPicture(painter); };
}

} // namespace

RedrawMessages SavePicture(const std::string& path) {
    const QString name = QString::fromStdString(path);
    const std::optional<PictureFormat> format = FormatOfName(name);
    if (!format)
        throw ESaveFailed("Картината не е записана в „" + path +
                          "“: името трябва да завършва на .png, .svg или .pdf");
    RedrawMessages messages;
    QByteArray bytes;
    switch (*format) {
    case PictureFormat::Png:
        bytes = EncodePng(ShownPicture());
        break;
    case PictureFormat::Svg:
        bytes = RecordSvg(PictureSize(), Title(), RecordInto(messages));
        break;
    case PictureFormat::Pdf:
        bytes = RecordPdf(PictureSize(), Title(), RecordInto(messages));
        break;
    }
    SaveFile(path, bytes);
    return messages;
}

RedrawMessages CopyPicture() {
    RedrawMessages messages;
    auto data = std::make_unique<QMimeData>();
    data->setImageData(ShownPicture());
    data->setData(QStringLiteral("image/svg+xml"),
                  RecordSvg(PictureSize(), Title(), RecordInto(messages)));
    QGuiApplication::clipboard()->setMimeData(data.release());
    return messages;
}

RedrawMessages PrintPicture(QPrinter& printer) {
    RedrawMessages messages;
    PrintFitted(printer, PictureSize(), RecordInto(messages));
    return messages;
}
