#include "ui/picture_export.h"

#include "platform/clipboard_image.h"
#include "platform/message_box.h"
#include "platform/picture_formats.h"
#include "platform/save_file.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <memory>

namespace {

QString Title() {
    return QString::fromUtf8(ApplicationTitle);
}

// The vector picture, with the messages of its drawing kept in messages.
Painting RecordInto(RedrawMessages& messages) {
    return [&messages](QPainter& painter) { messages = RecordPicture(painter); };
}

// Why there is no picture to take out, or empty when there is one: a plot area shrunk to no
// pixels, or one whose pixels (for PNG and the clipboard) found no memory.
std::string Missing(bool needsPixels) {
    const QSize size = PictureSize();
    if (size.isEmpty()) return "полето с графиките няма нито една точка: уголемете прозореца";
    if (needsPixels && ShownPicture().isNull())
        return "няма памет за картина от " + std::to_string(size.width()) + "×" +
               std::to_string(size.height()) + " точки";
    return {};
}

std::string NotEncoded(PictureFormat format) {
    return "грешка при кодирането като " + ExtensionOf(format).toUpper().toStdString();
}

} // namespace

RedrawMessages SavePicture(const std::string& path) {
    const std::string failed = "Картината не е записана в „" + path + "“: ";
    const QString name = QString::fromStdString(path);
    const std::optional<PictureFormat> format = FormatOfName(name);
    if (!format) throw ESaveFailed(failed + "името трябва да завършва на .png, .svg или .pdf");
    if (const std::string missing = Missing(*format == PictureFormat::Png); !missing.empty())
        throw ESaveFailed(failed + missing);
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
    if (bytes.isEmpty()) throw ESaveFailed(failed + NotEncoded(*format));
    SaveFile(path, bytes);
    return messages;
}

RedrawMessages CopyPicture() {
    const std::string failed = "Картината не е копирана: ";
    if (const std::string missing = Missing(true); !missing.empty())
        throw EPictureFailed(failed + missing);
    QByteArray png = EncodePng(ShownPicture());
    if (png.isEmpty()) throw EPictureFailed(failed + NotEncoded(PictureFormat::Png));
    RedrawMessages messages;
    const QByteArray svg = RecordSvg(PictureSize(), Title(), RecordInto(messages));
    if (svg.isEmpty()) throw EPictureFailed(failed + NotEncoded(PictureFormat::Svg));
    auto data = std::make_unique<ClipboardImage>(std::move(png));
    data->setData(QStringLiteral("image/svg+xml"), svg);
    QGuiApplication::clipboard()->setMimeData(data.release());
    return messages;
}

RedrawMessages PrintPicture(QPrinter& printer) {
    if (const std::string missing = Missing(false); !missing.empty())
        throw EPictureFailed("Картината не е отпечатана: " + missing);
    RedrawMessages messages;
    if (PrintsToFile(printer)) {
        const std::string path = printer.outputFileName().toStdString();
        const QByteArray bytes = PrintedPdf(printer, PictureSize(), Title(), RecordInto(messages));
        if (bytes.isEmpty())
            throw ESaveFailed("Картината не е записана в „" + path +
                              "“: " + NotEncoded(PictureFormat::Pdf));
        SaveFile(path, bytes);
    } else if (!PrintFitted(printer, PictureSize(), RecordInto(messages))) {
        throw EPictureFailed("Картината не е отпечатана: принтерът „" +
                             printer.printerName().toStdString() + "“ не я прие");
    }
    return messages;
}
