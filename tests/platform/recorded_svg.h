#pragma once
// Reading back what the canvas recorded to an SVG in tests: the stroked paths with their colours,
// the texts, and the picture rendered again with Qt SVG.

#include "platform/canvas.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// How a path is stroked, as its enclosing groups say.
struct RecordedStroke {
    QString color;    // "#rrggbb"
    double width = 1; // stroke-width
    QString dashes;   // stroke-dasharray, empty for a solid line
};

struct RecordedPath {
    QString stroke; // "#rrggbb"
    std::vector<std::vector<QPointF>> subpaths;
    double width = 1;
    QString dashes;
};

struct RecordedSvg {
    QByteArray bytes;
    std::vector<RecordedPath> paths;
    std::vector<std::string> texts;
};

// The subpaths of an SVG path's d attribute as QSvgGenerator writes it: "M x,y L x,y ... M ...".
inline std::vector<std::vector<QPointF>> ParsePathData(const QString& data) {
    std::vector<std::vector<QPointF>> subpaths;
    for (const QString& command : data.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = command.mid(1).split(QLatin1Char(','));
        const QPointF point(xy.value(0).toDouble(), xy.value(1).toDouble());
        if (command.startsWith(QLatin1Char('M')) || subpaths.empty()) subpaths.emplace_back();
        subpaths.back().push_back(point);
    }
    return subpaths;
}

inline RecordedSvg ReadSvg(const QByteArray& bytes) {
    RecordedSvg svg{bytes, {}, {}};
    QXmlStreamReader reader(bytes);
    std::vector<RecordedStroke> strokes{RecordedStroke()};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("g")) strokes.pop_back();
        if (!reader.isStartElement()) continue;
        const auto attributes = reader.attributes();
        if (reader.name() == QLatin1String("g")) {
            RecordedStroke stroke = strokes.back();
            if (attributes.hasAttribute("stroke"))
                stroke.color = attributes.value("stroke").toString();
            if (attributes.hasAttribute("stroke-width"))
                stroke.width = attributes.value("stroke-width").toDouble();
            if (attributes.hasAttribute("stroke-dasharray"))
                stroke.dashes = attributes.value("stroke-dasharray").toString();
            strokes.push_back(stroke);
        } else if (reader.name() == QLatin1String("path"))
            svg.paths.push_back({strokes.back().color,
                                 ParsePathData(attributes.value("d").toString()),
                                 strokes.back().width, strokes.back().dashes});
        else if (reader.name() == QLatin1String("text"))
            svg.texts.push_back(reader.readElementText().toStdString());
    }
    return svg;
}

// What draw draws on canvas, recorded to an SVG of the canvas's size.
inline RecordedSvg RecordToSvg(TCanvas& canvas, const std::function<void()>& draw) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(canvas.Image().size());
    generator.setViewBox(QRect(QPoint(0, 0), canvas.Image().size()));
    {
        QPainter painter(&generator);
        const CanvasRecording recording(canvas, painter);
        draw();
    }
    return ReadSvg(buffer.data());
}

// The SVG rendered by Qt SVG onto a white image of the given size.
inline QImage RenderSvg(const QByteArray& bytes, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(bytes);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

// Whether the rendered pixel is nearer to color than to white: where an antialiased line of that
// colour lies.
inline bool Inked(const QImage& image, int x, int y, QColor color) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
    const QColor pixel = image.pixelColor(x, y);
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    return distance(pixel, color) < distance(pixel, Qt::white);
}

// Whether some pixel within one pixel of (x, y) is inked in color.
inline bool InkedNear(const QImage& image, int x, int y, QColor color) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Inked(image, x + dx, y + dy, color)) return true;
    return false;
}

// Whether the rendered pixel is at least a third of the way from white to color: where a line of
// that colour passes between two rows of pixels, each takes about half its ink.
inline bool Tinted(const QImage& image, int x, int y, QColor color) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
    const QColor pixel = image.pixelColor(x, y);
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    return 3 * distance(pixel, Qt::white) >= distance(color, Qt::white);
}

inline bool TintedNear(const QImage& image, int x, int y, QColor color) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Tinted(image, x + dx, y + dy, color)) return true;
    return false;
}

// Empty when every pixel of color in `exact` has a tinted pixel within one pixel in `rendered`,
// and every pixel of `rendered` that is clearly color (three quarters of the way from white) has
// an inked one within one pixel in `exact` (its text is smoothed too); otherwise names the first
// that has not.
inline std::string SameLinesWithinAPixel(const QImage& exact, const QImage& rendered, QColor color,
                                         QRect region) {
    const QRgb ink = color.rgb() | 0xFF000000u;
    const auto strong = [&](int x, int y) {
        const QColor pixel = rendered.pixelColor(x, y);
        return std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                   std::abs(pixel.blue() - color.blue()) <
               (std::abs(255 - color.red()) + std::abs(255 - color.green()) +
                std::abs(255 - color.blue())) /
                   4;
    };
    region &= exact.rect();
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            if ((exact.pixel(x, y) | 0xFF000000u) == ink && !TintedNear(rendered, x, y, color))
                return "the image's pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") has no counterpart in the vectors";
            if (strong(x, y) && !InkedNear(exact, x, y, color))
                return "the vectors ink (" + std::to_string(x) + ", " + std::to_string(y) +
                       "), the image does not";
        }
    return {};
}
