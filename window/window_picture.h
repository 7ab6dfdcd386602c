#pragma once
// The window's plot area out of the program: saved, copied, printed, as document/picture_export.h
// does with any picture.

#include "plot/picture.h"

#include <string>

class QPrinter;

// The plot area's picture to a file, to the clipboard and to a printer.
RedrawMessages SavePicture(const std::string& path);
// The window's plot area as a PNG for print, drawn on a canvas of its own: the plot area keeps its
// picture and its curves.
RedrawMessages SavePrintPicture(const std::string& path);
RedrawMessages CopyPicture();
RedrawMessages PrintPicture(QPrinter& printer);
