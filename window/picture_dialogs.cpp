#include "window/picture_dialogs.h"

#include "platform/message_box.h"
#include "platform/picture_formats.h"
#include "window/start_folder.h"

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
    PngUse use;
    const char* text;
};

constexpr std::array<FileFilter, 4> Filters{{
    {PictureFormat::Png, PngUse::Screen, "Изображение PNG за екрана (*.png)"},
    {PictureFormat::Png, PngUse::Print, "Изображение PNG за печат, 300 dpi (*.png)"},
    {PictureFormat::Svg, PngUse::Screen, "Векторна графика SVG (*.svg)"},
    {PictureFormat::Pdf, PngUse::Screen, "Документ PDF (*.pdf)"},
}};

// What the dialog remembers while the program runs (the program keeps nothing on disk).
QString lastFolder;
const FileFilter* lastFilter = Filters.data();

const FileFilter& FilterOf(const QString& text) {
    for (const FileFilter& filter : Filters)
        if (text == QString::fromUtf8(filter.text)) return filter;
    return *lastFilter;
}

// The filter that goes with a file name: the one chosen, or the first of the name's format.
const FileFilter& FilterOfName(const QString& path, const FileFilter& chosen) {
    const std::optional<PictureFormat> format = FormatOfName(path);
    if (!format || *format == chosen.format) return chosen;
    for (const FileFilter& filter : Filters)
        if (filter.format == *format) return filter;
    return chosen;
}

} // namespace

std::optional<QString> AskPicturePath(QWidget* parent, PngUse* use) {
    QFileDialog dialog(parent, QString::fromUtf8("Запази картината като"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileFilter& filter : Filters)
        filters << QString::fromUtf8(filter.text);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(QString::fromUtf8(lastFilter->text));
    dialog.setDirectory(StartFolder(lastFolder, QStandardPaths::PicturesLocation));
    dialog.setDefaultSuffix(ExtensionOf(lastFilter->format));
    dialog.selectFile(QString::fromUtf8("графика.") + ExtensionOf(lastFilter->format));
    // The dialog adds the suffix before it asks about replacing a file, so it follows the filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& text) {
                         dialog.setDefaultSuffix(ExtensionOf(FilterOf(text).format));
                     });
    {
        const ModalBoxScope open;
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
    }
    QString path = dialog.selectedFiles().constFirst();
    const FileFilter& chosen = FilterOf(dialog.selectedNameFilter());
    // A dialog of the desktop may leave a name like "графика.v2" as it is.
    if (!FormatOfName(path)) path += QLatin1Char('.') + ExtensionOf(chosen.format);
    lastFolder = QFileInfo(path).absolutePath();
    lastFilter = &FilterOfName(path, chosen);
    if (use) *use = lastFilter->use;
    return path;
}

bool AskPrinter(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    const ModalBoxScope open;
    return dialog.exec() == QDialog::Accepted;
}
