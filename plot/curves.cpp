#include "plot/curves.h"

#include "formula/characters.h"
#include "plot/drawing_context.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>

namespace {

// One device pixel column in units: on a scaled screen a curve takes a sample for each of the
// device's columns.
Extended ColumnWidth(const PlotView& view, Extended ratio) {
    return 1 / (Extended(view.PixelsPerUnit) * ratio);
}

// Where the walk ends: the right edge of the plot area's image in units. At a fractional ratio the
// image reaches past the logical edge by part of a device pixel (see TCanvas), and so does the
// curve; at a ratio of 1 this is MaxX.
double RightEdge(const PlotView& view, Extended ratio) {
    const Extended deviceWidth = std::ceil(view.Width * double(ratio));
    return double((deviceWidth - view.OriginX * ratio) / (view.PixelsPerUnit * ratio));
}

// Three decimals, where they fit: v * 1000 in extended, rounded half to even into 64 bits,
// divided back as the extended quotient stored into a double (Thousandths). False where the
// product overflows or lies outside the 64 bits. Inline: a call passes the extended value through
// memory, which costs more than the rounding.
[[gnu::always_inline]] inline bool ThreeDecimalsFit(Extended v, double& rounded) {
    const Extended thousandfold = v * 1000;
    if (std::isinf(thousandfold) || !RoundsToInteger(thousandfold)) return false;
    rounded = Thousandths(RoundToInteger(thousandfold));
    return true;
}

// The same rounding, or its error: an overflow beyond the extended range, an invalid operation
// outside the 64 bits.
double RoundToThreeDecimals(Extended v) {
    double rounded;
    if (ThreeDecimalsFit(v, rounded)) return rounded;
    if (std::isinf(v * 1000)) throw EOverflow();
    throw EInvalidOp();
}

// Where the curve is drawn only where it is defined, a sample whose evaluation fails is this gap
// instead: no rounded value is ever one.
constexpr double Gap = std::numeric_limits<double>::quiet_NaN();
bool IsGap(double y) {
    return std::isnan(y);
}

// The value at a sample, or the gap for a failure of the evaluation (an error derived from
// runtime_error; anything else still ends the drawing).
template <class Compute>
double ValueOrGap(const Compute& compute) {
    try {
        return compute();
    } catch (const std::runtime_error&) {
        return Gap;
    }
}

// Slot 1's label stands rightmost, left of two thirds of the area's width; each later slot's
// LabelSpacing pixels further left.
constexpr int LabelSpacing = 100;
int LabelColumn(const PlotView& view, int slot) {
    return (view.Width / 3) * 2 - slot * LabelSpacing;
}

using SlotMemory = CurveMemory::Slot;

// With dashes on, each slot has its own pattern, in the slots' order: a black-and-white print
// tells the curves apart.
Dash CurveDash(const DisplayOptions& display, int slot) {
    constexpr std::array<Dash, SlotCount> Dashes{Dash::Solid, Dash::Dashed, Dash::Dotted,
                                                 Dash::DashDot};
    return display.Dashes ? Dashes[std::size_t(slot - 1)] : Dash::Solid;
}

// The label in the slot's colour, its top-left corner at (column, the sample's row).
void DrawLabel(const Plot& plot, const grafika& slot, const std::string& text, int column,
               double y) {
    const TColor saved = plot.canvas.FontColor();
    plot.canvas.SetFontColor(slot.Color);
    plot.canvas.TextOut(column, plot.View().ToPixelY(y), text);
    plot.canvas.SetFontColor(saved);
}

// The positions of up to BatchSize samples of a curve and their values, evaluated ahead of the
// drawing: the evaluations of a batch are checked for faults once, not one by one.
class SampleBatch {
public:
    // A column of the compiled formula, whose lines are converted and drawn in one run.
    static constexpr int BatchSize = CompiledFormula::ColumnHeight;
    static_assert(BatchSize == DeviceLines::RunLength);

    // Where defined, a failing sample gives the gap instead of its error.
    SampleBatch(SlotMemory& memory, Extended* values, bool kept, bool whereDefined)
        : memory_(memory), values_(values), kept_(kept), whereDefined_(whereDefined) {}

    // The next positions: x moves on by step while it lies left of maxX, as the walk along the
    // curve takes it. Kept samples are not evaluated again.
    void Advance(double& x, double maxX, Extended step) {
        count_ = 0;
        while (count_ < BatchSize && maxX > x) {
            x = ToDouble(x + step);
            positions_[count_] = x;
            arguments_[count_++] = x;
        }
        evaluated_ = !kept_ && memory_.calc.EvaluateEach(values_, ValuesHigh, 0, arguments_.data(),
                                                         results_.data(), count_);
        RoundAhead();
    }

    int Count() const { return count_; }
    double Position(int i) const { return positions_[i]; }
    // The first RoundedCount() values, worked out ahead: Value gives them.
    const double* Positions() const { return positions_.data(); }
    const double* Rounded() const { return rounded_.data(); }
    int RoundedCount() const { return roundedCount_; }

    // The rounded value at sample i, with x at its position as for every evaluation. In a batch
    // where an evaluation may have failed, each sample is evaluated again as it is reached: its
    // error, if it has one, arises there, after the samples before it are drawn.
    double Value(int i) const {
        values_[0] = positions_[i];
        return memory_.samples.Next([&] {
            if (i < roundedCount_) return rounded_[i];
            return whereDefined_ ? EvaluatedOrGap(i) : Evaluated(i);
        });
    }

private:
    double Evaluated(int i) const {
        return RoundToThreeDecimals(evaluated_ ? results_[i]
                                               : memory_.calc.Evaluate(values_, ValuesHigh));
    }
    // Out of line: the walk with the option off keeps its code as small as it was.
    [[gnu::noinline]] double EvaluatedOrGap(int i) const {
        return ValueOrGap([&] { return Evaluated(i); });
    }

    // The evaluated values rounded in one pass, up to the first that fails to round: that one
    // throws its error when its sample is reached.
    void RoundAhead() {
        roundedCount_ = 0;
        if (!evaluated_) return;
        while (roundedCount_ < count_ &&
               ThreeDecimalsFit(results_[roundedCount_], rounded_[roundedCount_]))
            ++roundedCount_;
    }

    SlotMemory& memory_;
    Extended* values_;
    bool kept_;
    bool whereDefined_;
    std::array<double, BatchSize> positions_;
    std::array<Extended, BatchSize> arguments_;
    std::array<Extended, BatchSize> results_;
    std::array<double, BatchSize> rounded_;
    int count_ = 0;
    int roundedCount_ = 0;
    bool evaluated_ = false;
};

// The segments and the label of a walk drawn again, in the order the walk drew them.
void DrawAgain(const Plot& plot, int slot, SlotMemory& memory) {
    const grafika& graph = plot.work.Graphs[slot];
    const CurveMemory::Drawing& drawing = memory.drawing;
    const std::span<const DeviceSegment> segments(drawing.lines.segments);
    plot.canvas.DrawRun({segments.first(drawing.labelAt), {}});
    if (drawing.labelled)
        DrawLabel(plot, graph, memory.LabelText(graph.Formula, plot.work.Params),
                  LabelColumn(plot.View(), slot), drawing.labelY);
    plot.canvas.DrawRun({segments.subspan(drawing.labelAt), {}});
    plot.curves.Values[0] = drawing.lastX;
    plot.curves.PrevY = drawing.lastY;
}

// The parameters' values as the evaluator takes them, element 0 (x) left at 0.
std::array<double, ValuesHigh + 1> ParameterValues(const ParamTable& params) {
    std::array<double, ValuesHigh + 1> values{};
    for (const char letter : {'k', 'l', 'm', 'n'})
        values[std::size_t(ValueIndex(letter))] = params[letter].Value;
    return values;
}

// Starts the walk of a slot whose formula parses: its samples are kept when its inputs are those
// of the walk before.
bool StartWalk(const Plot& plot, int slot, SlotMemory& memory, double ratio) {
    const std::array<double, ValuesHigh + 1> parameters = ParameterValues(plot.work.Params);
    for (std::size_t i = 1; i < parameters.size(); ++i)
        plot.curves.Values[i] = parameters[i];
    const bool kept =
        memory.samples.Start(CurveInputs(plot.work.Graphs[slot].Formula, memory.reads, plot.View(),
                                         ratio, parameters, plot.work.Display.WhereDefined));
    if (kept)
        plot.curves.CountReuse();
    else
        ++memory.walksWorkedOut;
    return kept;
}

// The walk along the curve, from the left edge to the right, a batch of samples at a time.
class CurveWalk {
public:
    CurveWalk(const Plot& plot, int slot, SlotMemory& memory, double ratio, bool kept)
        : plot_(plot), slot_(slot), memory_(memory), graph_(plot.work.Graphs[slot]),
          step_(ColumnWidth(plot.View(), ratio)), maxX_(RightEdge(plot.View(), ratio)),
          column_(LabelColumn(plot.View(), slot)),
          batch_(memory, plot.curves.Values.data(), kept, plot.work.Display.WhereDefined),
          // Only a walk that reuses its samples is recorded: one reuse tends to follow another,
          // as the slider moves, while a walk worked out anew, as on a pan, seldom meets its
          // inputs again.
          lines_(plot.canvas, plot.View(), ratio, kept ? &memory.drawing.lines : nullptr) {}

    // One sample per device pixel column, each joined to the previous one on the device's
    // pixels; the label goes at the first sample whose logical pixel lies right of the slot's
    // label column.
    void Run() {
        double& prevY = plot_.curves.PrevY;
        double x = plot_.View().MinX();
        while (maxX_ > x) {
            batch_.Advance(x, maxX_, step_);
            lines_.Prepare(batch_.Positions(), batch_.Rounded(), batch_.RoundedCount());
            for (int i = 0; i < batch_.Count(); ++i) {
                const double position = batch_.Position(i);
                const double y = batch_.Value(i);
                lines_.Line(double(position - step_), prevY, position, y);
                prevY = y;
                // Past 1 the count never comes back to it: the label's column is not looked at.
                if (labelCounter_ < 2 && plot_.View().PixelXRightOf(position, column_))
                    ++labelCounter_;
                if (labelCounter_ == 1) DrawLabelAt(y);
            }
        }
    }

    // The same walk drawing only where the curve is defined: a gap has no segment to or from it,
    // nor has a pole, and the label goes at the first sample drawn right of its column. The lines
    // are not converted ahead, as a gap would leave them out of step with the samples.
    void RunWhereDefined() {
        double& prevY = plot_.curves.PrevY;
        double x = plot_.View().MinX();
        while (maxX_ > x) {
            batch_.Advance(x, maxX_, step_);
            for (int i = 0; i < batch_.Count(); ++i) {
                const double position = batch_.Position(i);
                const double y = batch_.Value(i);
                if (Joins(prevY, y)) lines_.Line(double(position - step_), prevY, position, y);
                prevY = y;
                if (IsGap(y)) continue;
                if (labelCounter_ < 2 && plot_.View().PixelXRightOf(position, column_))
                    ++labelCounter_;
                if (labelCounter_ == 1) DrawLabelAt(y);
            }
        }
    }

    // The segments before the failing sample are drawn, as one by one they would be.
    void Flush() { lines_.Flush(); }

private:
    // Two neighbouring samples are joined unless either is a gap or a pole lies between them:
    // values of opposite signs, at least one of them beyond the visible area, as on either side
    // of tg(x) at pi/2 or of 1/(x-1) at 1.
    bool Joins(double from, double to) const {
        if (IsGap(from) || IsGap(to)) return false;
        const bool opposite = (from < 0 && to > 0) || (from > 0 && to < 0);
        return !opposite || !(Beyond(from) || Beyond(to));
    }
    bool Beyond(double y) const { return y > plot_.View().MaxY() || y < plot_.View().MinY(); }

    void DrawLabelAt(double y) {
        lines_.Flush();
        DrawLabel(plot_, graph_, memory_.LabelText(graph_.Formula, plot_.work.Params), column_, y);
        CurveMemory::Drawing& drawing = memory_.drawing;
        drawing.labelled = true;
        drawing.labelAt = drawing.lines.segments.size();
        drawing.labelY = y;
    }

    const Plot& plot_;
    int slot_;
    SlotMemory& memory_;
    const grafika& graph_;
    const Extended step_;
    const double maxX_;
    const int column_;
    int labelCounter_ = 0;
    SampleBatch batch_;
    DeviceLines lines_;
};

// One slot's curve. The view, and so the step, the right edge and the label column, does not
// change while a curve is drawn.
void DrawGraph(const Plot& plot, int slot) {
    const grafika& graph = plot.work.Graphs[slot];
    plot.canvas.SetPenColor(graph.Color);
    plot.canvas.SetLineStyle(int(plot.work.Display.Lines), CurveDash(plot.work.Display, slot));
    SlotMemory& memory = plot.curves.Of(slot);
    if (!memory.Compile(graph.Formula)) {
        // Names the slot being drawn, whichever slot the window's list shows.
        plot.showMessage("Грешка във формулата на " + GraphTable::Name(slot));
        return;
    }
    const double ratio = plot.canvas.DevicePixelRatio();
    const bool kept = StartWalk(plot, slot, memory, ratio);
    CurveMemory::Drawing& drawing = memory.drawing;
    // A recording takes the curve through its exact positions, which the record does not hold.
    if (kept && drawing.complete && !plot.canvas.Records()) return DrawAgain(plot, slot, memory);
    drawing.Restart();
    plot.curves.Values[0] = plot.View().MinX();
    const auto first = [&] {
        return RoundToThreeDecimals(memory.calc.Evaluate(plot.curves.Values.data(), ValuesHigh));
    };
    const bool whereDefined = plot.work.Display.WhereDefined;
    plot.curves.PrevY =
        memory.samples.Next([&] { return whereDefined ? ValueOrGap(first) : first(); });
    CurveWalk walk(plot, slot, memory, ratio, kept);
    try {
        if (whereDefined)
            walk.RunWhereDefined();
        else
            walk.Run();
    } catch (...) {
        walk.Flush();
        throw;
    }
    walk.Flush();
    memory.samples.End();
    drawing.lastX = plot.curves.Values[0];
    drawing.lastY = plot.curves.PrevY;
    drawing.complete = kept && drawing.lines.whole;
}

} // namespace

void CurveMemory::Drawing::Restart() {
    lines.segments.clear();
    lines.whole = true;
    labelled = false;
    complete = false;
}

CurveMemory::CurveMemory() {
    for (Slot& slot : slots_)
        slot.calc.SetVariables({"x", "k", "l", "m", "n"});
}

void CurveMemory::ForgetSamples() {
    for (Slot& slot : slots_) {
        slot.samples.Forget();
        slot.drawing.Restart();
        slot.label = {};
    }
}

void CurveMemory::ForgetOutcomes() {
    for (Slot& slot : slots_)
        slot.outcome = {};
}

// A formula is parsed with the separator in force: the same text reads otherwise under another.
bool CurveMemory::Slot::Compile(const std::string& formula) {
    const char separator = DecimalSeparator();
    if (!compiled || formula != compiledText || separator != compiledSeparator) {
        calc.SetFormula(formula);
        reads = ReadValues(calc.Tree());
        compiledText = formula;
        compiledSeparator = separator;
        compiled = true;
    }
    return calc.Tree() != nullptr;
}

// "f(x)=" and the formula as stored, with the current values of k, l and m put in.
const std::string& CurveMemory::Slot::LabelText(const std::string& formula,
                                                const ParamTable& params) {
    const std::array<std::uint64_t, 3> values{std::bit_cast<std::uint64_t>(params['k'].Value),
                                              std::bit_cast<std::uint64_t>(params['l'].Value),
                                              std::bit_cast<std::uint64_t>(params['m'].Value)};
    const char separator = DecimalSeparator();
    if (label.text.empty() || formula != label.formula || separator != label.separator ||
        values != label.values) {
        std::string text = formula;
        for (const char letter : {'k', 'l', 'm'})
            text = ReplaceFirst(text, std::string(1, letter), FloatToStr(params[letter].Value));
        label = {formula, separator, values, "f(x)=" + text};
    }
    return label.text;
}

namespace {

// One slot's curve, with what became of it noted: an error is noted where it arose, with its
// message, and goes on to end the redraw.
void DrawNoted(const Plot& plot, int slot) {
    using Ending = CurveMemory::Slot::Outcome::Ending;
    CurveMemory::Slot& memory = plot.curves.Of(slot);
    try {
        DrawGraph(plot, slot);
    } catch (const std::runtime_error& error) {
        memory.outcome = {Ending::Error, error.what(), double(plot.curves.Values[0])};
        throw;
    }
    memory.outcome.ending = memory.calc.Tree() != nullptr ? Ending::ToEdge : Ending::Unreadable;
}

} // namespace

// A formula that does not parse shows its message and the walk goes on with the next slot, so
// one broken slot does not hide the others.
void DrawGraphs(const Plot& plot) {
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (plot.work.Graphs[slot].Visible) DrawNoted(plot, slot);
}

std::vector<double> SamplePositions(const PlotView& view, double ratio) {
    const Extended step = ColumnWidth(view, ratio);
    const double maxX = RightEdge(view, ratio);
    std::vector<double> positions{view.MinX()};
    for (double x = positions.back(); maxX > x;) {
        x = ToDouble(x + step);
        positions.push_back(x);
    }
    return positions;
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

EGraphFormula::EGraphFormula(int slot)
    : std::runtime_error("Грешка във формулата на " + GraphTable::Name(slot)) {}

// Each sample is evaluated on its own, with x stepped as the walk steps it: a sample that fails
// is heard as silence, not the end of the curve.
std::vector<std::optional<double>> CurveColumns(const Work& work, int slot) {
    TCalcExpress calc;
    calc.SetVariables({"x", "k", "l", "m", "n"});
    calc.SetFormula(work.Graphs[slot].Formula);
    if (calc.Tree() == nullptr) throw EGraphFormula(slot);
    std::array<Extended, ValuesHigh + 1> values{};
    const std::array<double, ValuesHigh + 1> parameters = ParameterValues(work.Params);
    for (std::size_t i = 1; i < values.size(); ++i)
        values[i] = parameters[i];
    PlotView view = work.View;
    view.RaiseZoomToFloor();
    const Extended step = ColumnWidth(view, 1);
    const double maxX = RightEdge(view, 1);
    std::vector<std::optional<double>> columns;
    for (double x = view.MinX();; x = ToDouble(x + step)) {
        values[0] = x;
        try {
            columns.push_back(RoundToThreeDecimals(calc.Evaluate(values.data(), ValuesHigh)));
        } catch (const std::runtime_error&) {
            columns.push_back(std::nullopt);
        }
        if (!(maxX > x)) break;
    }
    return columns;
}
