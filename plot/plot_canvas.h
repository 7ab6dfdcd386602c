#pragma once
// The canvas of the plot area as the program sets it up, in the window or without one.

class QFont;
class TCanvas;

// The fonts the form names, served by the fonts of a Linux desktop ("Times New Roman" by the
// metric-compatible Liberation Serif).
void RegisterFontSubstitutes();
// The plot area's font: Times New Roman, 13 pixels.
QFont PlotFont();
// Gives a canvas the plot area's font in the window-text colour of
// the application's palette.
void SetUpPlotCanvas(TCanvas& canvas);
