#pragma once
// Answers the real modal boxes as a person would. A timer, which also runs inside a box's own modal
// loop, finds each box that opens, notes what it says and presses its OK button, or in a question
// without one (such as "Запази", "Не запазвай", "Отказ") the button of the caption given; the
// colour dialog is answered with the colour given, or cancelled. Nothing is recorded in place of a
// box: the boxes open, block the window and take its mouse events as they do for a person.

#include "platform/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

class BoxAnswerer {
public:
    BoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerOpenBox(); });
        timer_.start(0);
    }

    // The message boxes answered so far, as shown.
    const std::vector<ShownMessage>& Boxes() const { return boxes_; }
    int ColorDialogs() const { return colorDialogs_; }
    // The most boxes seen open at one time: more than one is a box opened inside another.
    int MostOpenAtOnce() const { return mostOpen_; }
    void Clear() {
        boxes_.clear();
        colorDialogs_ = 0;
        mostOpen_ = 0;
    }

    // Runs once a box is found open, before it is answered: a person lets go of the mouse first.
    void SetBeforeAnswer(std::function<void()> action) { beforeAnswer_ = std::move(action); }
    // The caption of the button to press in a box without an OK button. A box without that button
    // fails the test and is closed by its escape button.
    void SetButtonAnswer(QString caption) { buttonAnswer_ = std::move(caption); }
    // The colour chosen in the colour dialog; none cancels it. Cancelled unless set.
    void SetColorAnswer(std::function<std::optional<QColor>()> answer) {
        colorAnswer_ = std::move(answer);
    }

private:
    void AnswerOpenBox() {
        QWidget* open = QApplication::activeModalWidget();
        if (open == nullptr || answering_) return;
        answering_ = true;
        mostOpen_ = std::max(mostOpen_, OpenBoxes());
        if (beforeAnswer_) beforeAnswer_();
        if (auto* box = qobject_cast<QMessageBox*>(open)) {
            const MessageKind kind =
                box->icon() == QMessageBox::Critical ? MessageKind::Error : MessageKind::Plain;
            boxes_.push_back({kind, box->text().toStdString()});
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                Press(*box);
        } else if (auto* dialog = qobject_cast<QColorDialog*>(open)) {
            ++colorDialogs_;
            const std::optional<QColor> color = colorAnswer_ ? colorAnswer_() : std::nullopt;
            if (color) {
                dialog->setCurrentColor(*color);
                dialog->accept();
            } else {
                dialog->reject();
            }
        }
        answering_ = false;
    }

    void Press(QMessageBox& box) const {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == buttonAnswer_) return button->click();
        ADD_FAILURE() << "the box \"" << box.text().toStdString() << "\" has no button \""
                      << buttonAnswer_.toStdString() << "\"";
        if (QAbstractButton* escape = box.escapeButton()) escape->click();
    }

    static int OpenBoxes() {
        int open = 0;
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->isModal()) ++open;
        return open;
    }

    QTimer timer_;
    std::vector<ShownMessage> boxes_;
    int colorDialogs_ = 0;
    int mostOpen_ = 0;
    bool answering_ = false;
    QString buttonAnswer_;
    std::function<void()> beforeAnswer_;
    std::function<std::optional<QColor>()> colorAnswer_;
};
