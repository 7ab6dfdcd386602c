#pragma once
// The standard dialogs that lead the picture out: where to save it, and where to print it.

#include <QString>
#include <optional>

class QPrinter;
class QWidget;

// The save dialog, with the filters PNG, SVG and PDF. The first time it starts in the user's
// pictures folder with the name "графика.png"; later in the folder and format last chosen. A name
// without one of the three extensions gets that of the chosen filter. Empty when cancelled.
std::optional<QString> AskPicturePath(QWidget* parent);
// The print dialog for printer; false when cancelled.
bool AskPrinter(QPrinter& printer, QWidget* parent);
