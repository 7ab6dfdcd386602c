#include "plot/plot_canvas.h"

#include "platform/canvas.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

void RegisterFontSubstitutes() {
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    QFont::insertSubstitutions("MS Sans Serif", {"DejaVu Sans", "Liberation Sans"});
}

QFont PlotFont() {
    QFont font("Times New Roman");
    // A size in pixels, unlike one in points, doesn't vary with the screen's DPI.
    font.setPixelSize(13);
    return font;
}

void SetUpPlotCanvas(TCanvas& canvas) {
    canvas.SetFont(PlotFont());
    canvas.SetFontColor(FromQColor(QApplication::palette().color(QPalette::WindowText)));
}
