/*
 * Asks the two questions about a lesson changed outside the window, each in a modal box. Both
 * functions keep pointers to the buttons they add, run the box, and turn the clicked button into
 * the answer.
 */
#include "window/changed_elsewhere_question.h"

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
    box.setEscapeButton(cancel);
    {
        // The inner block ends this scope as soon as the box closes, before the answer is read.
        const ModalBoxScope open;
        box.exec();
    }
    // With custom buttons the result of exec() is no standard button code, so the clicked pointer
    // decides.
    if (box.clickedButton() == overwrite) return ChangedElsewhereAnswer::Overwrite;
    if (box.clickedButton() == saveAs) return ChangedElsewhereAnswer::SaveAs;
    // Escape and closing the box also end here, through the escape button.
    return ChangedElsewhereAnswer::Cancel;
}

bool AskReopenChangedElsewhere(QWidget* parent, const std::string& name) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(ApplicationTitle),
                    QString::fromStdString("Урокът „" + name +
                                           "“ е променен извън програмата. Да се отвори ли "
                                           "отново?"),
                    QMessageBox::NoButton, parent);
    QPushButton* reopen =
        box.addButton(QString::fromUtf8("Отвори отново"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QString::fromUtf8("Остави"), QMessageBox::RejectRole);
    // Enter reopens here: the form asks this only when the window has no changes of its own to
    // lose.
    box.setDefaultButton(reopen);
    box.setEscapeButton(keep);
    {
        const ModalBoxScope open;
        box.exec();
    }
    return box.clickedButton() == reopen;
}
