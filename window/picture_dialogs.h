#pragma once
// The standard dialogs that lead the picture out: where to save it, and where to print it.

#include <QString>
#include <optional>

class QPrinter;
class QWidget;

// What a PNG is made for: the screen (the plot area's pixels as shown) or print (drawn again at
// 300 dpi).
enum class PngUse { Screen, Print };

// The save dialog, with the filters PNG for the screen, PNG for print, SVG and PDF. The first time
// it starts in the user's pictures folder with the name "графика.png"; later in the folder and
// filter last chosen. A name without one of the three extensions gets that of the chosen filter.
// Empty when cancelled. use, when given, is set to the PNG filter chosen (Screen for any other).
std::optional<QString> AskPicturePath(QWidget* parent, PngUse* use = nullptr);
// The print dialog for printer; false when cancelled.
bool AskPrinter(QPrinter& printer, QWidget* parent);
