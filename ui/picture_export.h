#pragma once
// The plot area's picture out of the program: to a file, to the clipboard, to a printer. PNG and
// the clipboard's image are the pixels as shown; SVG, PDF, the clipboard's SVG and the printed page
// are the same picture drawn again as vectors. Each hands back the messages of that drawing (see
// RedrawMessages) instead of showing them.

#include "plot/picture.h"

#include <string>

class QPrinter;

// Writes the picture to path in the format its extension names. Throws ESaveFailed when the file
// can't be written, with nothing changed; a name without a known extension is refused the same way.
RedrawMessages SavePicture(const std::string& path, PlotPicture& picture);
// Puts the image, and for the programs that take it the SVG (image/svg+xml), on the clipboard.
RedrawMessages CopyPicture(PlotPicture& picture);
// Prints the picture scaled to the printer's page, its proportions kept.
RedrawMessages PrintPicture(QPrinter& printer, PlotPicture& picture);

// The same, of the window's plot area.
RedrawMessages SavePicture(const std::string& path);
RedrawMessages CopyPicture();
RedrawMessages PrintPicture(QPrinter& printer);
