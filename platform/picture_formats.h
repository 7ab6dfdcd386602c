#pragma once
// A picture's ways out of the program: PNG from its pixels; SVG, PDF and the printed page from a
// painting as vectors, in the picture's own coordinates.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QPainter;
class QPrinter;

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name's extension names (".png", ".svg", ".pdf", in any letter case).
std::optional<PictureFormat> FormatOfName(const QString& name);
// The extension of a format, without the dot.
QString ExtensionOf(PictureFormat format);

// Paints a picture of the given size with the painter, in its coordinates: (0, 0) at the top left,
// one unit a pixel.
using Painting = std::function<void(QPainter&)>;

// A picture's size on paper, where one is asked for: its width and height in millimetres. The
// picture's pixels stay CSS pixels (1/96 inch); its size in them is the paper size rounded, so it
// may reach past the paper by part of a pixel or leave part of one blank.
using PaperSize = std::optional<QSizeF>;

// The CSS pixel: what a pixel of the screen's picture measures in SVG, PDF and print, 96 to the
// inch.
constexpr int ScreenDotsPerInch = 96;
constexpr double MillimetresPerInch = 25.4;

// Each of the three is empty when the picture could not be encoded (a valid file never is).
// The PNG states its resolution, when one is given, so that a document takes it in at its size.
QByteArray EncodePng(const QImage& image, std::optional<int> dotsPerInch = std::nullopt);
// An SVG whose view box is the picture, one pixel a CSS pixel; the title is the document's. With
// a paper size its width and height are that size, in millimetres.
QByteArray RecordSvg(QSize size, const QString& title, const Painting& paint,
                     const PaperSize& paper = std::nullopt);
// A PDF of one page the size of the picture, a pixel 1/96 inch, or of one page the paper size.
QByteArray RecordPdf(QSize size, const QString& title, const Painting& paint,
                     const PaperSize& paper = std::nullopt);
// Prints the picture on the printer's page, as large as fits with its proportions kept, centred
// across the page and at its top; false when the printer failed.
bool PrintFitted(QPrinter& printer, QSize size, const Painting& paint);
// Whether the printer prints to a PDF file (the print dialog's "print to file"). That file is
// better written by SaveFile from PrintedPdf's bytes: the printer itself would truncate the old
// file first and leave it broken when the disk is full.
bool PrintsToFile(const QPrinter& printer);
// The PDF the printer would write to its file, PrintFitted's page with the printer's page layout
// and resolution; empty when it could not be made.
QByteArray PrintedPdf(const QPrinter& printer, QSize size, const QString& title,
                      const Painting& paint);
