/*
 * Asks for a colour through Qt's modal dialog, or through an installed test function instead, and
 * keeps an accepted choice as the next starting colour.
 */
#include "platform/color_dialog.h"

#include "platform/message_box.h"

#include <QColorDialog>

namespace {

TColorDialog::Answer& TestAnswer() {
    static TColorDialog::Answer answer;
    return answer;
}

std::optional<TColor> AskPerson(TColor initial, QWidget* parent) {
    QColorDialog dialog(ToQColor(initial), parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return FromQColor(dialog.selectedColor());
}

} // namespace

void TColorDialog::SetTestAnswer(Answer answer) {
    TestAnswer() = std::move(answer);
}

// Like the message boxes, the dialog is not opened over another modal box.
bool TColorDialog::Execute(QWidget* parent) {
    // The caller cannot tell this from Cancel: false, colour unchanged.
    if (ModalBoxOpen()) return false;
    const ModalBoxScope open;
    // A copy, so an answer that itself calls SetTestAnswer does not replace the function while it
    // runs.
    const Answer answer = TestAnswer();
    const std::optional<TColor> chosen = answer ? answer(color_) : AskPerson(color_, parent);
    if (!chosen) return false;
    color_ = *chosen;
    return true;
}
