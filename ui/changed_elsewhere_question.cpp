/*
 * Asks in a modal warning box what to do with a lesson changed outside the program, and only
 * reports the choice: nothing is written here.
 */
#include "ui/changed_elsewhere_question.h"

#include "platform/message_box.h"

#include <QMessageBox>
#include <QPushButton>

ChangedElsewhereAnswer AskOverwriteChangedElsewhere(QWidget* parent, const std::string& name) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(ApplicationTitle),
                    QString::fromStdString("Урокът „" + name +
                                           "“ е променен извън програмата. Да се запише ли "
                                           "върху промените?"),
                    QMessageBox::NoButton, parent);
    QPushButton* overwrite = box.addButton(QString::fromUtf8("Запиши"), QMessageBox::AcceptRole);
    QPushButton* saveAs = box.addButton(QString::fromUtf8("Запиши като…"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(QString::fromUtf8("Отказ"), QMessageBox::RejectRole);
    // Keeping the other writer's work is the safe answer to a stray Enter.
    box.setDefaultButton(cancel);
    // Escape or closing the box's window then counts as a click on this button.
    box.setEscapeButton(cancel);
    {
        const ModalBoxScope open;
        box.exec();
    }
    // With custom buttons the result of exec() doesn't identify the choice, so the clicked button
    // is compared by pointer.
    if (box.clickedButton() == overwrite) return ChangedElsewhereAnswer::Overwrite;
    if (box.clickedButton() == saveAs) return ChangedElsewhereAnswer::SaveAs;
    // Any other outcome, even no clicked button, leaves the file alone.
    return ChangedElsewhereAnswer::Cancel;
}
