/*
 * Takes the picture out by checking that there is one, encoding it in memory and only then saving
 * it or handing it to the clipboard, so a failed encoding leaves the old file or clipboard content
 * alone. A real printer is the exception: it is drawn to directly. Pixels go through EncodePng,
 * while vector output draws the picture again through the callback from RecordInto, which is where
 * the returned messages come from.
 */
#include "document/picture_export.h"

#include "platform/canvas.h"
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
Painting RecordInto(PlotPicture& picture, RedrawMessages& messages) {
    // Both captures are references, so the callback must run while the picture and messages still
    // live; the callers here use it within one call. It assigns rather than appends, so a second
    // run would replace the messages instead of doubling them.
    return [&picture, &messages](QPainter& painter) { messages = picture.Record(painter); };
}

// Why there is no picture to take out, or empty when there is one: a plot area shrunk to no
// pixels, or one whose pixels (for PNG and the clipboard) found no memory.
std::string Missing(const PlotPicture& picture, bool needsPixels) {
    // Size comes first, so a 0×400 area is reported as shrunk and not as short of memory. At
    // 1200×800 with null pixels, PNG and the clipboard are refused with that size in the text,
    // while vector output goes on.
    const QSize size = picture.Size();
    if (size.isEmpty()) return "полето с графиките няма нито една точка: уголемете прозореца";
    if (needsPixels && picture.Pixels().isNull())
        return "няма памет за картина от " + std::to_string(size.width()) + "×" +
               std::to_string(size.height()) + " точки";
    return {};
}

std::string NotEncoded(PictureFormat format) {
    return "грешка при кодирането като " + ExtensionOf(format).toUpper().toStdString();
}

} // namespace

RedrawMessages SavePicture(const std::string& path, PlotPicture& picture, const PaperSize& paper,
                           std::optional<int> dotsPerInch) {
    const std::string failed = "Картината не е записана в „" + path + "“: ";
    const QString name = QString::fromStdString(path);
    const std::optional<PictureFormat> format = FormatOfName(name);
    if (!format) throw ESaveFailed(failed + "името трябва да завършва на .png, .svg или .pdf");
    if (const std::string missing = Missing(picture, *format == PictureFormat::Png);
        !missing.empty())
        throw ESaveFailed(failed + missing);
    // Stays empty for PNG, which encodes pixels already drawn and records nothing.
    RedrawMessages messages;
    QByteArray bytes;
    switch (*format) {
    case PictureFormat::Png:
        bytes = EncodePng(picture.Pixels(), dotsPerInch);
        break;
    case PictureFormat::Svg:
        bytes = RecordSvg(picture.Size(), Title(), RecordInto(picture, messages), paper);
        break;
    case PictureFormat::Pdf:
        bytes = RecordPdf(picture.Size(), Title(), RecordInto(picture, messages), paper);
        break;
    }
    // Empty bytes mean a failed encoding; stopping here keeps SaveFile from replacing a good file
    // with an empty one.
    if (bytes.isEmpty()) throw ESaveFailed(failed + NotEncoded(*format));
    SaveFile(path, bytes);
    return messages;
}

RedrawMessages CopyPicture(PlotPicture& picture) {
    const std::string failed = "Картината не е копирана: ";
    if (const std::string missing = Missing(picture, true); !missing.empty())
        throw EPictureFailed(failed + missing);
    QByteArray png = EncodePng(picture.Pixels());
    if (png.isEmpty()) throw EPictureFailed(failed + NotEncoded(PictureFormat::Png));
    RedrawMessages messages;
    // Both forms are ready before the clipboard is touched, so a failed SVG also leaves its
    // content unchanged.
    const QByteArray svg = RecordSvg(picture.Size(), Title(), RecordInto(picture, messages));
    if (svg.isEmpty()) throw EPictureFailed(failed + NotEncoded(PictureFormat::Svg));
    auto data = std::make_unique<ClipboardImage>(std::move(png));
    data->setData(QStringLiteral("image/svg+xml"), svg);
    // The clipboard takes ownership of the data, hence release(); until then the unique_ptr frees
    // it if a step throws.
    QGuiApplication::clipboard()->setMimeData(data.release());
    return messages;
}

RedrawMessages PrintPicture(QPrinter& printer, PlotPicture& picture) {
    if (const std::string missing = Missing(picture, false); !missing.empty())
        throw EPictureFailed("Картината не е отпечатана: " + missing);
    RedrawMessages messages;
    // A print to file is made as PDF bytes and written by SaveFile, like an ordinary save.
    if (PrintsToFile(printer)) {
        const std::string path = printer.outputFileName().toStdString();
        const QByteArray bytes =
            PrintedPdf(printer, picture.Size(), Title(), RecordInto(picture, messages));
        if (bytes.isEmpty())
            throw ESaveFailed("Картината не е записана в „" + path +
                              "“: " + NotEncoded(PictureFormat::Pdf));
        SaveFile(path, bytes);
    } else if (!PrintFitted(printer, picture.Size(), RecordInto(picture, messages))) {
        throw EPictureFailed("Картината не е отпечатана: принтерът „" +
                             printer.printerName().toStdString() + "“ не я прие");
    }
    return messages;
}
