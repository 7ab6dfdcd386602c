/*
 * Turns a picture into PNG, SVG or PDF bytes, or prints it fitted to a page. PNG starts from
 * finished pixels, while the vector formats and the printer run a callback that draws on a painter
 * set up here. The encoders write into a byte array through a buffer and return an empty array on
 * failure. A vector result counts only once its painter has ended, as ending can fail too.
 * Printing and the PDF made from a printer's settings share one fitting step.
 */
#include "platform/picture_formats.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace {

// The paper size in CSS pixels, unrounded.
QSizeF PixelsOf(QSizeF millimetres) {
    // At 96 dots per inch, A4 paper of 210 x 297 mm is about 793.7 x 1122.5 pixels.
    return millimetres * ScreenDotsPerInch / MillimetresPerInch;
}

// QSvgGenerator states the size as its whole pixels at its resolution; the paper's size is put in
// its place, in the svg element's own width and height.
void StatePaperSize(QByteArray& svg, QSizeF millimetres) {
    const qsizetype start = svg.indexOf("<svg ");
    const qsizetype width = svg.indexOf(" width=\"", start);
    const qsizetype end = svg.indexOf("mm\"", svg.indexOf(" height=\"", width));
    // One check covers the three searches: if the text is not laid out as expected, the SVG stays
    // as it was. The replaced stretch runs from the width attribute through the closing quote of
    // the height, hence the 3 for the length of mm and the quote.
    if (start < 0 || width < 0 || end < 0) return;
    svg.replace(width, end + 3 - width,
                " width=\"" + QByteArray::number(millimetres.width(), 'g', 6) + "mm\" height=\"" +
                    QByteArray::number(millimetres.height(), 'g', 6) + "mm\"");
}

} // namespace

std::optional<PictureFormat> FormatOfName(const QString& name) {
    // Only the part after the last dot counts, in any case: "a.b.PNG" gives png.
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("png")) return PictureFormat::Png;
    if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf")) return PictureFormat::Pdf;
    return std::nullopt;
}

QString ExtensionOf(PictureFormat format) {
    switch (format) {
    case PictureFormat::Png:
        return QStringLiteral("png");
    case PictureFormat::Svg:
        return QStringLiteral("svg");
    case PictureFormat::Pdf:
        break;
    }
    return QStringLiteral("pdf");
}

QByteArray EncodePng(const QImage& image, std::optional<int> dotsPerInch) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull()) return {};
    QImage stated = image; // shares the pixels
    if (dotsPerInch) {
        // PNG states its density in whole dots per metre, so 96 dots per inch become 3779.5,
        // rounded to 3780.
        const int perMetre = int(std::lround(*dotsPerInch * 1000 / MillimetresPerInch));
        stated.setDotsPerMeterX(perMetre);
        stated.setDotsPerMeterY(perMetre);
    }
    if (!stated.save(&buffer, "PNG")) return {};
    return bytes;
}

QByteArray RecordSvg(QSize size, const QString& title, const Painting& paint,
                     const PaperSize& paper) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(ScreenDotsPerInch);
    generator.setSize(size);
    if (paper)
        generator.setViewBox(QRectF(QPointF(0, 0), PixelsOf(*paper)));
    else
        generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    QPainter painter(&generator);
    if (!painter.isActive()) return {};
    paint(painter);
    if (!painter.end()) return {};
    // The text is edited only after the painter has ended, when the generator has written it in
    // full.
    if (paper) StatePaperSize(bytes, *paper);
    return bytes;
}

QByteArray RecordPdf(QSize size, const QString& title, const Painting& paint,
                     const PaperSize& paper) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(ScreenDotsPerInch);
    // Without paper, 800 pixels at 96 per inch make a page 600 points wide. ExactMatch keeps Qt
    // from taking a standard size that is merely close.
    if (paper)
        writer.setPageSize(
            QPageSize(*paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    else
        writer.setPageSize(QPageSize(QSizeF(size) * 72.0 / ScreenDotsPerInch, QPageSize::Point,
                                     QString(), QPageSize::ExactMatch));
    // With no margins, the painter's origin is the corner of the page.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(title);
    writer.setCreator(title);
    QPainter painter(&writer);
    if (!painter.isActive()) return {};
    // The page's device pixels may round the picture's size: the picture fills the page exactly.
    // On paper a pixel is 1/96 inch.
    if (!paper)
        painter.scale(double(writer.width()) / std::max(size.width(), 1),
                      double(writer.height()) / std::max(size.height(), 1));
    paint(painter);
    if (!painter.end()) return {};
    return bytes;
}

namespace {

// Paints the picture on the painter's page (in device pixels, the top-left of the printable
// area at (0, 0)) as PrintFitted describes; false when the device did not take it.
bool PaintFitted(QPainter& painter, QRectF page, QSize size, const Painting& paint) {
    // An empty size is refused here, before it is used as a divisor.
    if (!painter.isActive() || size.isEmpty()) return false;
    // The smaller ratio lets the whole picture fit. A 400 x 800 picture on a 700 x 1000 page gets
    // min(1.75, 1.25) = 1.25, is 500 wide and moves right by 100; it stays at the top. The shift
    // comes before the scaling because it is in device pixels.
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.translate((page.width() - size.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    paint(painter);
    return painter.end();
}

} // namespace

bool PrintFitted(QPrinter& printer, QSize size, const Painting& paint) {
    QPainter painter(&printer);
    return PaintFitted(painter, printer.pageLayout().paintRectPixels(printer.resolution()), size,
                       paint) &&
           printer.printerState() != QPrinter::Error;
}

bool PrintsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

QByteArray PrintedPdf(const QPrinter& printer, QSize size, const QString& title,
                      const Painting& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Resolution and layout are copied from the printer because the page rectangle below is
    // measured with the printer's values; the writer's page must match it.
    writer.setPdfVersion(printer.pdfVersion());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setTitle(printer.docName().isEmpty() ? title : printer.docName());
    writer.setCreator(printer.creator().isEmpty() ? title : printer.creator());
    QPainter painter(&writer);
    if (!PaintFitted(painter, printer.pageLayout().paintRectPixels(printer.resolution()), size,
                     paint))
        return {};
    return bytes;
}
