/*
 * Paints the axes and then the visible graphs into the caller's image, so that curves and their
 * labels cover the axes. PixelX and PixelY turn plot units into pixels for both. Redraw has to set
 * the font, the opaque background and zoom_ before the drawing methods run, because they measure
 * text with the painter's font and divide by zoom_. Origin, zoom, graphs and parameters are read
 * from the shared plot state.
 */
#include "bench/yardstick_redraw.h"

#include "bench/bench_formulas.h"
#include "window/window_plot.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <muParser.h>
#include <numeric>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Text placed by the top-left corner of its box, on the painter's opaque white background.
void Text(QPainter& painter, int x, int y, const QString& text) {
    // drawText wants the baseline: a top of 10 with an ascent of 12 draws at 22.
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

int Width(QPainter& painter, const QString& text) {
    return painter.fontMetrics().horizontalAdvance(text);
}

QString ReplaceFirst(QString text, const QString& pattern, const QString& replacement) {
    const qsizetype at = text.indexOf(pattern);
    return at < 0 ? text : text.replace(at, pattern.size(), replacement);
}

} // namespace

YardstickRedraw::YardstickRedraw(QImage& image, const QFont& font, int piDenominator)
    : image_(image), font_(font), piDenominator_(piDenominator) {}

int YardstickRedraw::PixelX(double x) const {
    return int(std::lround(x * zoom_ + OriginX));
}

int YardstickRedraw::PixelY(double y) const {
    return int(std::lround(OriginY - y * zoom_));
}

void YardstickRedraw::Line(QPainter& painter, double x1, double y1, double x2, double y2) const {
    painter.drawLine(PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2));
}

void YardstickRedraw::Redraw() {
    QPainter painter(&image_);
    painter.fillRect(image_.rect(), Qt::white);
    painter.setFont(font_);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    // The floor of 10 keeps the divisions by zoom_ finite and the unit ticks at least ten pixels
    // apart.
    zoom_ = std::max(PixelsPerUnit, 10.0);
    DrawAxes(painter);
    for (int slot = 1; slot <= 4; ++slot)
        if (Graphs[slot].Visible) DrawGraph(painter, slot);
}

void YardstickRedraw::DrawAxes(QPainter& painter) const {
    const int width = image_.width(), height = image_.height();
    // The visible range in plot units, the inverse of PixelX and PixelY: 1920 pixels with OriginX
    // 960 at zoom 40 show x from -24 to 24.
    const double minX = -OriginX / zoom_, maxX = (width - OriginX) / zoom_;
    const double minY = (OriginY - height) / zoom_, maxY = OriginY / zoom_;
    painter.setPen(Qt::black);
    painter.drawLine(OriginX, 0, OriginX, height);
    painter.drawLine(0, OriginY, width, OriginY);
    Text(painter, PixelX(0) + 3, PixelY(0) + 3, "0");
    const int textHeight = painter.fontMetrics().height();
    const auto yTick = [&](int i) {
        Line(painter, -0.05, i, 0.06, i);
        Text(painter, PixelX(0.07), PixelY(i) - textHeight / 2, QString::number(i));
    };
    // The step comes before the drawing, so 0, labelled above, is skipped and the last tick may
    // lie past the edge: maxY = 2.5 draws 1, 2 and 3.
    for (int i = 0; i < maxY;)
        yTick(++i);
    for (int i = 0; i > minY;)
        yTick(--i);
    const double step = Pi / piDenominator_;
    const auto piTick = [&](double s, int k) {
        Line(painter, s, -0.05, s, 0.06);
        // Reduces k / piDenominator_ to lowest terms; the sign travels separately. With a
        // denominator of 4, k = -6 becomes 3 over 2 with a minus.
        const int divisor = std::gcd(std::abs(k), piDenominator_);
        DrawPiLabel(painter, s, std::abs(k) / divisor, piDenominator_ / divisor, k < 0);
    };
    int k = 0;
    // k counts the steps beside the running sum s, so labels come from exact integers.
    for (double s = 0; s < maxX;)
        piTick(s += step, ++k);
    k = 0;
    for (double s = 0; s > minX;)
        piTick(s -= step, --k);
}

void YardstickRedraw::DrawPiLabel(QPainter& painter, double s, int a, int b, bool left) const {
    const int P = PixelX(s), B = PixelY(0);
    const QString A = QString::number(a), D = QString::number(b), sign = left ? "-" : "";
    // A whole multiple needs no fraction bar, and a factor of 1 is not written: "n", "-2n".
    if (b == 1) {
        const QString text = sign + (a == 1 ? "" : A) + "n";
        Text(painter, P - Width(painter, text) / 2, B + 5, text);
        return;
    }
    const int H = painter.fontMetrics().height();
    // The bar takes the first of the two rows left free between the numerator's box and the
    // denominator's.
    const int barRow = B + 5 + H;
    int numeratorLeft, barRight;
    // With a numerator of 1 the letter itself stands above the bar; otherwise the number does, and
    // the letter goes beside the fraction at half height.
    if (a == 1) {
        const int halfLetter = Width(painter, "n") / 2;
        numeratorLeft = P - halfLetter;
        Text(painter, numeratorLeft, B + 5, "n");
        Text(painter, P - Width(painter, D) / 2, B + 7 + H, D);
        barRight = P + halfLetter + 1;
    } else {
        numeratorLeft = P - Width(painter, A + "n") / 2;
        const int denominatorLeft = P - Width(painter, D + "n") / 2;
        Text(painter, numeratorLeft, B + 5, A);
        Text(painter, denominatorLeft, B + 7 + H, D);
        Text(painter, denominatorLeft + 3 * Width(painter, A) / 2, B + 5 + H / 2, "n");
        barRight = numeratorLeft + Width(painter, A) + 1;
    }
    if (left) Text(painter, numeratorLeft - Width(painter, "-") - 2, B + 5 + H / 2, "-");
    // drawLine includes its end point, so barRight is one past the bar's last column.
    painter.drawLine(numeratorLeft, barRow, barRight - 1, barRow);
}

void YardstickRedraw::DrawGraph(QPainter& painter, int slot) const {
    double x = -OriginX / zoom_, k = Params['k'].Value, l = Params['l'].Value;
    mu::Parser parser;
    // The parser holds the addresses of these locals, so changing x is enough for the next Eval to
    // see it.
    parser.DefineVar("x", &x);
    parser.DefineVar("k", &k);
    parser.DefineVar("l", &l);
    parser.SetExpr(BenchFormulas[slot - 1].muParser);
    // Values are rounded to thousandths: 0.12345 becomes 0.123.
    const auto sample = [&] { return std::nearbyint(parser.Eval() * 1000) / 1000; };
    // One sample per pixel column: at zoom 40 the step is 0.025.
    const double maxX = (image_.width() - OriginX) / zoom_, step = 1 / zoom_;
    // Each slot's label starts 100 pixels left of the one before: at width 1920, column 1180 for
    // slot 1 and 880 for slot 4.
    const int labelColumn = image_.width() / 3 * 2 - slot * 100;
    QString label = BenchFormulas[slot - 1].ours;
    for (const char* letter : {"k", "l", "m"})
        label = ReplaceFirst(label, letter, QString::number(Params[*letter].Value));
    // Red is in the lowest byte of the colour, then green, then blue.
    painter.setPen(QColor(Graphs[slot].Color & 0xFF, Graphs[slot].Color >> 8 & 0xFF,
                          Graphs[slot].Color >> 16 & 0xFF));
    bool labelled = false;
    // Taken at the left edge before x moves, so that the first segment has a start.
    double previous = sample();
    while (x < maxX) {
        x += step;
        const double y = sample();
        Line(painter, x - step, previous, x, y);
        previous = y;
        // The label is drawn once, at the height of the first sample past its column.
        if (!labelled && PixelX(x) > labelColumn) {
            Text(painter, labelColumn, PixelY(y), "f(x)=" + label);
            labelled = true;
        }
    }
}
