#include "plot/curves.h"

#include "platform/message_box.h"
#include "plot/plot_state.h"
#include "plot/view.h"
#include "ui/form1.h"

#include <QComboBox>

#include <cmath>

namespace {

constexpr int SlotCount = 4;

TCanvas& Canvas() {
    return Form1->rav->Canvas();
}

// One pixel column in units.
Extended Step() {
    return 1 / Extended(PixelsPerUnit);
}

// Three decimals: v * 1000 in extended (beyond its range an overflow), rounded half to even
// into 64 bits (outside them an invalid operation), divided back in extended.
double RoundToThreeDecimals(Extended v) {
    const Extended thousandfold = v * 1000;
    if (std::isinf(thousandfold)) throw EOverflow();
    return double(Extended(Round(thousandfold)) / 1000);
}

double Sample(double x) {
    Values[0] = x;
    return RoundToThreeDecimals(Form1->Calc.Evaluate(Values, ValuesHigh));
}

// Slot 1's label stands rightmost; each later slot's 100 pixels further left.
int LabelColumn(int slot) {
    return (Form1->rav->Width() / 3) * 2 - slot * 100;
}

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "f(x)=" and the formula as stored, with the current values of k, l and m put in, in the slot's
// colour, its top-left corner at (column, the sample's row).
void DrawLabel(const grafika& slot, std::string text, int column, double y) {
    for (const char letter : {'k', 'l', 'm'})
        text = ReplaceFirst(text, std::string(1, letter), FloatToStr(Params[letter].Value));
    const TColor saved = Canvas().FontColor();
    Canvas().SetFontColor(slot.Color);
    Canvas().TextOut(column, ToPixelY(y), "f(x)=" + text);
    Canvas().SetFontColor(saved);
}

// One sample per pixel column from the left edge to the right, each joined to the previous one;
// the label goes at the first sample right of the slot's label column.
void DrawGraph(int slot) {
    const grafika& graph = Graphs[slot];
    int labelCounter = 0;
    Canvas().SetPenColor(graph.Color);
    Form1->Calc.SetFormula(graph.Formula);
    if (Form1->Calc.HasError()) {
        // The box's modal loop shows the picture as drawn so far (cleared, with the axes and the
        // slots before this one), not the previous one. It names the slot shown in the list,
        // which need not be the one drawn.
        Form1->rav->ShowCanvas();
        ShowMessage("Грешка във формулата на " + Form1->ComboBox2->currentText().toStdString());
        return;
    }
    const std::string label = graph.Formula;
    PrevY = Sample(MinX());
    double x = MinX();
    while (MaxX() > x) {
        x = ToDouble(x + Step());
        const double y = Sample(x);
        DrawLine(double(x - Step()), PrevY, x, y);
        PrevY = y;
        const int column = LabelColumn(slot);
        if (ToPixelX(x) > column) ++labelCounter;
        if (labelCounter == 1) DrawLabel(graph, label, column, y);
    }
}

} // namespace

// A formula that does not parse shows its message and the walk goes on with the next slot, so
// one broken slot does not hide the others.
void DrawGraphs() {
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (Graphs[slot].Visible) DrawGraph(slot);
}

// The pattern counts only as a whole identifier: replacing the "l" of "ln" would change the
// function's name, not the parameter.
std::string ReplaceFirst(const std::string& text, const std::string& pattern,
                         const std::string& replacement) {
    if (pattern.empty()) return text;
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + 1)) {
        const std::size_t end = at + pattern.size();
        const bool startsIdentifier = at == 0 || !IsIdentifierChar(text[at - 1]);
        const bool endsIdentifier = end == text.size() || !IsIdentifierChar(text[end]);
        if (startsIdentifier && endsIdentifier)
            return text.substr(0, at) + replacement + text.substr(end);
    }
    return text;
}
