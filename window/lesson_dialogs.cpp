/*
 * Runs the modal dialogs for lesson files and turns each outcome into a value the caller can act
 * on. The open and save dialogs are set up separately but both finish in Run, which remembers the
 * folder of the accepted file, so a save also decides where the next open starts. That folder
 * lives in memory for the whole process and is not written anywhere here. Nothing here reads or
 * writes a lesson.
 */
#include "window/lesson_dialogs.h"

#include "document/lesson_file.h"
#include "platform/message_box.h"
#include "window/start_folder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {

const char Filter[] = "Урок на Графиките (*.grafiki)";

// The folder of the file last opened or saved while the program runs.
QString lastFolder;

// Cancelling returns before lastFolder is touched, so only an accepted file moves the starting
// folder. The inner block ends the ModalBoxScope as soon as the dialog is done.
std::optional<QString> Run(QFileDialog& dialog) {
    {
        const ModalBoxScope open;
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
    }
    const QString path = dialog.selectedFiles().constFirst();
    lastFolder = QFileInfo(path).absolutePath();
    return path;
}

} // namespace

std::optional<QString> AskLessonToOpen(QWidget* parent) {
    QFileDialog dialog(parent, QString::fromUtf8("Отвори урок"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QString::fromUtf8(Filter));
    dialog.setDirectory(StartFolder(lastFolder, QStandardPaths::DocumentsLocation));
    return Run(dialog);
}

std::optional<QString> AskLessonSavePath(QWidget* parent, const QString& suggestedName) {
    QFileDialog dialog(parent, QString::fromUtf8("Запази урока като"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromUtf8(Filter));
    dialog.setDirectory(StartFolder(lastFolder, QStandardPaths::DocumentsLocation));
    // The dialog adds the extension before it asks about replacing a file.
    dialog.setDefaultSuffix(QString::fromLatin1(LessonExtension + 1));
    dialog.selectFile(suggestedName);
    std::optional<QString> path = Run(dialog);
    // A dialog of the desktop may leave a name without the extension.
    if (path && !path->endsWith(QLatin1String(LessonExtension)))
        *path += QLatin1String(LessonExtension);
    return path;
}

UnsavedAnswer AskSaveChanges(QWidget* parent, const std::string& name) {
    QMessageBox box(
        QMessageBox::Warning, QString::fromUtf8(ApplicationTitle),
        QString::fromStdString("Урокът „" + name + "“ е променен. Да се запазят ли промените?"),
        QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QString::fromUtf8("Запази"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QString::fromUtf8("Не запазвай"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QString::fromUtf8("Отказ"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Esc or closing the box counts as clicking this button, so dismissing the question never
    // discards changes.
    box.setEscapeButton(cancel);
    {
        const ModalBoxScope open;
        box.exec();
    }
    // The buttons are compared by pointer, so this must run while box, which owns them, still
    // exists. Whatever is neither save nor discard counts as Cancel.
    if (box.clickedButton() == save) return UnsavedAnswer::Save;
    if (box.clickedButton() == discard) return UnsavedAnswer::Discard;
    return UnsavedAnswer::Cancel;
}
