#include "accessibility/plot_description.h"

#include "accessibility/accessible_texts.h"
#include "formula/calc_express.h"
#include "plot/curve_samples.h"
#include "plot/point_words.h"
#include "plot/work_points.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

using Ending = CurveMemory::Slot::Outcome::Ending;

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

// The parameters the formula uses, with their values: ", k = 2,5".
std::string ParametersOf(const std::string& formula, const ParamTable& params) {
    TCalcExpress calc;
    calc.SetVariables({"x", "k", "l", "m", "n"});
    calc.SetFormula(formula);
    const ValuesRead read = ReadValues(calc.Tree());
    std::string text;
    for (const char letter : {'k', 'l', 'm', 'n'})
        if (read[std::size_t(ValueIndex(letter))])
            text += ", " + AccessibleText::ParameterValue(letter, FloatToStr(params[letter].Value));
    return text;
}

// Where the samples lie against the view's heights.
const char* Within(const std::vector<double>& samples, const PlotView& view) {
    const double low = view.MinY(), high = view.MaxY();
    bool above = false, below = false, inside = false;
    for (const double y : samples) {
        above |= y > high;
        below |= y < low;
        inside |= y >= low && y <= high;
    }
    if (!inside) return AccessibleText::OutOfView;
    if (above && below) return AccessibleText::AboveBelow;
    if (above) return AccessibleText::AboveView;
    if (below) return AccessibleText::BelowView;
    return AccessibleText::InView;
}

std::string EndingOf(const CurveMemory::Slot& memory, const PlotView& view) {
    switch (memory.outcome.ending) {
    case Ending::ToEdge:
        return Within(memory.samples.Values(), view);
    case Ending::Error:
        return AccessibleText::StopsAt(TwoDecimals(memory.outcome.x), memory.outcome.message);
    case Ending::Unreadable:
        return AccessibleText::Unreadable;
    case Ending::NotDrawn:
        break;
    }
    return AccessibleText::NotDrawn;
}

// With "Особени точки" on, a slot's points in the view: a handful, then how many more.
std::string PointsOf(const ViewPoints& found, int slot) {
    if (std::find(found.crowded.begin(), found.crowded.end(), slot) != found.crowded.end())
        return "; точките в изгледа са повече, отколкото могат да се кажат";
    std::vector<CurvePoint> own;
    for (const CurvePoint& point : found.points)
        if (point.slot == slot) own.push_back(point);
    const std::string words = PointsInWords(own);
    return words.empty() ? "" : "; " + words;
}

std::string DescribeSlot(const Work& work, const CurveMemory& curves, int slot,
                         const ViewPoints* found) {
    const grafika& graph = work.Graphs[slot];
    const std::string name = GraphTable::Name(slot) + ": ";
    if (!graph.Visible) return name + AccessibleText::Hidden;
    if (IsBlank(graph.Formula)) return name + AccessibleText::Empty;
    return name + AccessibleText::Formula(graph.Formula) +
           ParametersOf(graph.Formula, work.Params) + ", " + AccessibleText::Colour(graph.Color) +
           ", " + EndingOf(curves.Of(slot), work.View) + (found ? PointsOf(*found, slot) : "");
}

} // namespace

std::string DescribePlot(const Work& work, const CurveMemory& curves) {
    const PlotView& view = work.View;
    std::string text = AccessibleText::View(TwoDecimals(view.MinX()), TwoDecimals(view.MaxX()),
                                            TwoDecimals(view.MinY()), TwoDecimals(view.MaxY()));
    std::optional<ViewPoints> found;
    if (work.Display.Points) found = PointsOfWork(work, view.Ratio);
    // Appended piece by piece: GCC 12 takes " " + a string for an overlapping copy (-Wrestrict).
    for (int slot = 1; slot <= SlotCount; ++slot) {
        text += ' ';
        text += DescribeSlot(work, curves, slot, found ? &*found : nullptr);
        text += '.';
    }
    return text;
}
