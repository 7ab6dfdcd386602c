#include "ui/plot_canvas.h"

#include "platform/canvas.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

void RegisterFontSubstitutes() {
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    QFont::insertSubstitutions("MS Sans Serif", {"DejaVu Sans", "Liberation Sans"});
}

void SetUpPlotCanvas(TCanvas& canvas) {
    QFont font("Times New Roman");
    // Sized in pixels, so the screen's DPI doesn't change it.
    font.setPixelSize(13);
    canvas.SetFont(font);
    canvas.SetFontColor(FromQColor(QApplication::palette().color(QPalette::WindowText)));
}
