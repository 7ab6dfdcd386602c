#pragma once
// The plot area's picture out of the program: to a file, to the clipboard, to a printer. PNG and
// the clipboard's image are the pixels as shown; SVG, PDF, the clipboard's SVG and the printed page
// are the same picture drawn again as vectors. Each hands back the messages of that drawing (see
// RedrawMessages) instead of showing them.

#include "platform/picture_formats.h"
#include "plot/picture.h"

#include <optional>
#include <stdexcept>
#include <string>

class QPrinter;

// A picture that could not be copied or printed; what() says in Bulgarian what failed and why.
// (A file that could not be written throws ESaveFailed.)
class EPictureFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the picture to path in the format its extension names. Throws ESaveFailed when the file
// can't be written, with nothing changed; a name without a known extension, a plot area without
// pixels and a picture without memory for its pixels (PNG) are refused the same way. An SVG or PDF
// takes the paper size when one is given; a PNG states its resolution when one is given.
RedrawMessages SavePicture(const std::string& path, PlotPicture& picture,
                           const PaperSize& paper = std::nullopt,
                           std::optional<int> dotsPerInch = std::nullopt);
// Puts the image, as PNG encoded now, and for the programs that take it the SVG (image/svg+xml),
// on the clipboard. Throws EPictureFailed, with the clipboard unchanged, when there is no picture.
RedrawMessages CopyPicture(PlotPicture& picture);
// Prints the picture scaled to the printer's page, its proportions kept. Printing to a file writes
// it as SavePicture does (ESaveFailed); a plot area without pixels or a printer that fails throws
// EPictureFailed.
RedrawMessages PrintPicture(QPrinter& printer, PlotPicture& picture);

// The resolution of a PNG for print: the picture is drawn again at PrintDotsPerInch / 96 device
// pixels per logical pixel, as a screen of that ratio would show it, not more of the plane.
constexpr int PrintDotsPerInch = 300;
