/*
 * Compiles the formulas of the visible slots, wraps each in a pair of callbacks, and hands these
 * to the point finder with the view's sample positions. Slots that are hidden or do not parse drop
 * out first, and points outside the view are removed last.
 */
#include "plot/work_points.h"

#include "formula/calc_express.h"
#include "plot/curves.h"

#include <memory>

namespace {

// One slot's formula compiled with the work's parameter values.
struct SlotFormula {
    int slot;
    std::unique_ptr<TCalcExpress> calc = std::make_unique<TCalcExpress>();
    std::array<Extended, ValuesHigh + 1> values{};

    // Overwrites element 0 with x; the parameters in elements 1 to 4 stay as PointsOfWork filled
    // them.
    Dual At(Extended x) {
        values[0] = x;
        return calc->EvaluateWithSlope(values.data(), ValuesHigh, 0);
    }
    bool Batch(const Extended* xs, Extended* results, int count) {
        return calc->EvaluateEach(values.data(), ValuesHigh, 0, xs, results, count);
    }
};

bool InsideView(const CurvePoint& point, const PlotView& view) {
    return point.x >= view.MinX() && point.x <= view.MaxX() && point.y >= view.MinY() &&
           point.y <= view.MaxY();
}

} // namespace

ViewPoints PointsOfWork(const Work& work, double ratio, Naming naming) {
    std::vector<SlotFormula> formulas;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const grafika& graph = work.Graphs[slot];
        if (!graph.Visible) continue;
        SlotFormula formula{slot};
        formula.calc->SetVariables({"x", "k", "l", "m", "n"});
        formula.calc->SetFormula(graph.Formula);
        if (formula.calc->HasError()) continue;
        for (char letter = 'k'; letter <= 'n'; ++letter)
            formula.values[std::size_t(ValueIndex(letter))] = work.Params[letter].Value;
        formulas.push_back(std::move(formula));
    }
    std::vector<TracedGraph> graphs;
    // The callbacks refer to elements of formulas, so that vector must be complete before this
    // loop and outlive FindPoints: a later push_back could move the elements and leave the
    // references dangling.
    for (SlotFormula& formula : formulas)
        graphs.push_back({formula.slot, [&formula](Extended x) { return formula.At(x); },
                          [&formula](const Extended* xs, Extended* results, int count) {
                              return formula.Batch(xs, results, count);
                          },
                          !work.Display.WhereDefined});
    std::vector<Extended> xs;
    for (double x : SamplePositions(work.View, ratio))
        xs.push_back(x);
    ViewPoints found = FindPoints(graphs, xs, naming);
    // Filtering comes after the search because the samples bound x alone; a point's y is known
    // once it is found.
    std::erase_if(found.points,
                  [&](const CurvePoint& point) { return !InsideView(point, work.View); });
    return found;
}
