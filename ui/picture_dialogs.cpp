/*
 * Runs the modal save and print dialogs and turns the save dialog's answer into a path with a
 * known picture extension. The filter table links each format to its dialog text in both
 * directions. The folder and format of the last accepted choice are shared by later calls and set
 * the next dialog's start.
 */
#include "ui/picture_dialogs.h"

#include "platform/message_box.h"
#include "platform/picture_formats.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <array>

namespace {

struct FileFilter {
    PictureFormat format;
    const char* text;
};

constexpr std::array<FileFilter, 3> Filters{{
    {PictureFormat::Png, "Изображение PNG (*.png)"},
    {PictureFormat::Svg, "Векторна графика SVG (*.svg)"},
    {PictureFormat::Pdf, "Документ PDF (*.pdf)"},
}};

// What the dialog remembers while the program runs (the program keeps nothing on disk).
QString lastFolder;
PictureFormat lastFormat = PictureFormat::Png;

QString FilterText(PictureFormat format) {
    for (const FileFilter& filter : Filters)
        if (filter.format == format) return QString::fromUtf8(filter.text);
    return {};
}

// Matches the whole text, so the dialog must be given exactly the strings of Filters. Unknown text
// counts as the last format.
PictureFormat FormatOfFilter(const QString& text) {
    for (const FileFilter& filter : Filters)
        if (text == QString::fromUtf8(filter.text)) return filter.format;
    return lastFormat;
}

QString StartFolder() {
    // The remembered folder may have been removed or renamed since the last save, so it is checked
    // again each time.
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()) return lastFolder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

} // namespace

std::optional<QString> AskPicturePath(QWidget* parent) {
    QFileDialog dialog(parent, QString::fromUtf8("Запази картината като"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileFilter& filter : Filters)
        filters << QString::fromUtf8(filter.text);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(FilterText(lastFormat));
    dialog.setDirectory(StartFolder());
    // Selecting a filter in code does not emit filterSelected, so the first suffix is set here by
    // hand.
    dialog.setDefaultSuffix(ExtensionOf(lastFormat));
    dialog.selectFile(QString::fromUtf8("графика.") + ExtensionOf(lastFormat));
    // The dialog adds the suffix before it asks about replacing a file, so it follows the filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& text) {
                         dialog.setDefaultSuffix(ExtensionOf(FormatOfFilter(text)));
                     });
    {
        const ModalBoxScope open;
        // Cancelling returns before the remembered folder and format are touched.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
    }
    QString path = dialog.selectedFiles().constFirst();
    // A dialog of the desktop may leave a name like "графика.v2" as it is.
    if (!FormatOfName(path))
        path += QLatin1Char('.') + ExtensionOf(FormatOfFilter(dialog.selectedNameFilter()));
    lastFolder = QFileInfo(path).absolutePath();
    // Taken from the final name, not the filter: typing .pdf under the PNG filter makes PDF the
    // next default.
    lastFormat = FormatOfName(path).value_or(lastFormat);
    return path;
}

bool AskPrinter(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    const ModalBoxScope open;
    return dialog.exec() == QDialog::Accepted;
}
