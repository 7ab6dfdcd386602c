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
TPainting RecordInto(TRedrawMessages& messages) {
    return [&messages](QPainter& painter) { messages = RecordPicture(painter); };
}

} // namespace

TRedrawMessages SavePicture(const std::string& path) {
    const QString name = QString::fromStdString(path);
    const std::optional<TPictureFormat> format = FormatOfName(name);
    if (!format)
        throw ESaveFailed("Картината не е записана в „" + path +
                          "“: името трябва да завършва на .png, .svg или .pdf");
    TRedrawMessages messages;
    QByteArray bytes;
    switch (*format) {
    case TPictureFormat::Png:
        bytes = EncodePng(ShownPicture());
        break;
    case TPictureFormat::Svg:
        bytes = RecordSvg(PictureSize(), Title(), RecordInto(messages));
        break;
    case TPictureFormat::Pdf:
        bytes = RecordPdf(PictureSize(), Title(), RecordInto(messages));
        break;
    }
    SaveFile(path, bytes);
    return messages;
}

TRedrawMessages CopyPicture() {
    TRedrawMessages messages;
    auto data = std::make_unique<QMimeData>();
    data->setImageData(ShownPicture());
    data->setData(QStringLiteral("image/svg+xml"),
                  RecordSvg(PictureSize(), Title(), RecordInto(messages)));
    QGuiApplication::clipboard()->setMimeData(data.release());
    return messages;
}

TRedrawMessages PrintPicture(QPrinter& printer) {
    TRedrawMessages messages;
    PrintFitted(printer, PictureSize(), RecordInto(messages));
    return messages;
}
