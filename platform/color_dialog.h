#pragma once
// The colour-choice dialog. It remembers the colour last chosen in it and opens on that colour.

#include "platform/color.h"

#include <functional>
#include <optional>

class QWidget;

class TColorDialog {
public:
    TColor Color() const { return color_; }
    // Shows the dialog modally, starting on Color(). On OK stores the choice in Color() and
    // returns true; on Cancel returns false and changes nothing.
    bool Execute(QWidget* parent);

    // For tests: answers the dialog instead of a person: given the starting colour, the chosen
    // colour or nothing for Cancel. An empty function restores the real dialog.
    using Answer = std::function<std::optional<TColor>(TColor initial)>;
    static void SetTestAnswer(Answer answer);

private:
    TColor color_ = clBlack;
};
