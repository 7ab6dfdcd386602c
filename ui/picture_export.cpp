/*
 * Sends a plot picture to a file, the clipboard or a printer. Vector output is drawn through a
 * callback that also collects the drawing's messages, which go back to the caller. The overloads
 * without a picture take one from the window and pass it on.
 */
#include "ui/picture_export.h"

#include "platform/message_box.h"
#include "platform/picture_formats.h"
#include "platform/save_file.h"
#include "ui/window_plot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace {

QString Title() {
    return QString::fromUtf8(ApplicationTitle);
}

// The vector picture, with the messages of its drawing kept in messages.
Painting RecordInto(PlotPicture& picture, RedrawMessages& messages) {
    // Both objects are captured by reference and must outlive the returned painting. Each run
    // replaces the messages of the one before.
    return [&picture, &messages](QPainter& painter) { messages = picture.Record(painter); };
}

} // namespace

RedrawMessages SavePicture(const std::string& path, PlotPicture& picture) {
    const QString name = QString::fromStdString(path);
    const std::optional<PictureFormat> format = FormatOfName(name);
    // The extension alone decides the format, and an unknown one throws before anything is drawn
    // or written.
    if (!format)
        throw ESaveFailed("Картината не е записана в „" + path +
                          "“: името трябва да завършва на .png, .svg или .pdf");
    RedrawMessages messages;
    QByteArray bytes;
    switch (*format) {
    case PictureFormat::Png:
        // The PNG path does not go through Record, so messages stays as constructed.
        bytes = EncodePng(picture.Pixels());
        break;
    case PictureFormat::Svg:
        bytes = RecordSvg(picture.Size(), Title(), RecordInto(picture, messages));
        break;
    case PictureFormat::Pdf:
        bytes = RecordPdf(picture.Size(), Title(), RecordInto(picture, messages));
        break;
    }
    // The picture is fully encoded in memory first, so an exception while drawing leaves the
    // target file untouched.
    SaveFile(path, bytes);
    return messages;
}

RedrawMessages CopyPicture(PlotPicture& picture) {
    RedrawMessages messages;
    auto data = std::make_unique<QMimeData>();
    // The clipboard offers pixels and SVG together, and the pasting program picks the form it can
    // read.
    data->setImageData(picture.Pixels());
    data->setData(QStringLiteral("image/svg+xml"),
                  RecordSvg(picture.Size(), Title(), RecordInto(picture, messages)));
    // The clipboard takes ownership of the data, hence release.
    QGuiApplication::clipboard()->setMimeData(data.release());
    return messages;
}

RedrawMessages PrintPicture(QPrinter& printer, PlotPicture& picture) {
    RedrawMessages messages;
    PrintFitted(printer, picture.Size(), RecordInto(picture, messages));
    return messages;
}

RedrawMessages SavePicture(const std::string& path) {
    PlotPicture picture = WindowPicture();
    return SavePicture(path, picture);
}

RedrawMessages CopyPicture() {
    PlotPicture picture = WindowPicture();
    return CopyPicture(picture);
}

RedrawMessages PrintPicture(QPrinter& printer) {
    PlotPicture picture = WindowPicture();
    return PrintPicture(printer, picture);
}
