#include "plot/curves.h"

#include "formula/characters.h"
#include "platform/message_box.h"
#include "plot/curve_samples.h"
#include "plot/plot_state.h"
#include "plot/view.h"
#include "ui/form1.h"

#include <QComboBox>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

namespace {

// One device pixel column in units: on a scaled screen a curve takes a sample for each of the
// device's columns.
Extended ColumnWidth(Extended ratio) {
    return 1 / (Extended(PixelsPerUnit) * ratio);
}

// Where the walk ends: the right edge of the plot area's image in units. At a fractional ratio the
// image reaches past the logical edge by part of a device pixel (see TCanvas), and so does the
// curve; at a ratio of 1 this is MaxX.
double RightEdge(Extended ratio) {
    const Extended deviceWidth = std::ceil(Form1->rav->Width() * double(ratio));
    return double((deviceWidth - OriginX * ratio) / (PixelsPerUnit * ratio));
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

std::uint64_t curvesReused = 0;

// What a slot's last walk drew, when it reused its samples and ran to the right edge with
// whole-number segments only: a walk with the same samples draws exactly this again, and leaves x
// and PrevY as it did.
struct CurveDrawing {
    DeviceLines::Record lines;
    bool labelled = false;
    std::size_t labelAt = 0; // the segments drawn before the label
    double labelY = 0;
    Extended lastX = 0;
    double lastY = 0;
    bool complete = false;

    // Ready to record a walk; the segments' room is kept for it.
    void Restart() {
        lines.segments.clear();
        lines.whole = true;
        labelled = false;
        complete = false;
    }
};

double Sample(CurveSamples& samples, double x) {
    Values[0] = x;
    return samples.Next(
        [] { return RoundToThreeDecimals(Form1->Calc.Evaluate(Values, ValuesHigh)); });
}

// Slot 1's label stands rightmost; each later slot's 100 pixels further left.
int LabelColumn(int slot) {
    return (Form1->rav->Width() / 3) * 2 - slot * 100;
}

// The text of a slot's label, put together again only when the formula, the values of k, l and m
// or the decimal separator have changed since.
class LabelText {
public:
    // "f(x)=" and the formula as stored, with the current values of k, l and m put in.
    const std::string& Of(const std::string& formula) {
        const Key key{formula,
                      DecimalSeparator(),
                      {std::bit_cast<std::uint64_t>(Params['k'].Value),
                       std::bit_cast<std::uint64_t>(Params['l'].Value),
                       std::bit_cast<std::uint64_t>(Params['m'].Value)}};
        if (text_.empty() || key != key_) {
            std::string text = formula;
            for (const char letter : {'k', 'l', 'm'})
                text = ReplaceFirst(text, std::string(1, letter), FloatToStr(Params[letter].Value));
            text_ = "f(x)=" + text;
            key_ = key;
        }
        return text_;
    }

private:
    struct Key {
        std::string formula;
        char separator = 0;
        std::array<std::uint64_t, 3> values{};
        bool operator==(const Key&) const = default;
    };
    Key key_;
    std::string text_;
};

// What each slot keeps from its last walk: the samples, what the walk drew, the label's text.
struct SlotMemory {
    CurveSamples samples;
    CurveDrawing drawing;
    LabelText label;
};
std::array<SlotMemory, SlotCount> slotMemories;

SlotMemory& MemoryOf(int slot) {
    return slotMemories[std::size_t(slot - 1)];
}

// The label in the slot's colour, its top-left corner at (column, the sample's row).
void DrawLabel(const grafika& slot, const std::string& text, int column, double y) {
    const TColor saved = Canvas().FontColor();
    Canvas().SetFontColor(slot.Color);
    Canvas().TextOut(column, ToPixelY(y), text);
    Canvas().SetFontColor(saved);
}

// The positions of up to BatchSize samples of a curve and their values, evaluated ahead of the
// drawing: the evaluations of a batch are checked for faults once, not one by one.
class SampleBatch {
public:
    static constexpr int BatchSize = 64;

    explicit SampleBatch(CurveSamples& samples, bool kept) : samples_(samples), kept_(kept) {}

    // The next positions: x moves on by step while it lies left of maxX, as the walk along the
    // curve takes it. Kept samples are not evaluated again.
    void Advance(double& x, double maxX, Extended step) {
        count_ = 0;
        while (count_ < BatchSize && maxX > x) {
            x = ToDouble(x + step);
            positions_[count_] = x;
            arguments_[count_++] = x;
        }
        evaluated_ = !kept_ && Form1->Calc.EvaluateEach(Values, ValuesHigh, 0, arguments_.data(),
                                                        values_.data(), count_);
        RoundAhead();
    }

    int Count() const { return count_; }
    double Position(int i) const { return positions_[i]; }
    // The first RoundedCount() values, worked out ahead: Value gives them.
    const double* Positions() const { return positions_.data(); }
    const double* Rounded() const { return rounded_.data(); }
    int RoundedCount() const { return roundedCount_; }

    // The rounded value at sample i, with Values[0] at its position as for every evaluation. In
    // a batch where an evaluation may have failed, each sample is evaluated again as it is
    // reached: its error, if it has one, arises there, after the samples before it are drawn.
    double Value(int i) const {
        Values[0] = positions_[i];
        return samples_.Next([&] {
            if (i < roundedCount_) return rounded_[i];
            return RoundToThreeDecimals(evaluated_ ? values_[i]
                                                   : Form1->Calc.Evaluate(Values, ValuesHigh));
        });
    }

private:
    // The evaluated values rounded in one pass, up to the first that fails to round: that one
    // throws its error when its sample is reached.
    void RoundAhead() {
        roundedCount_ = 0;
        if (!evaluated_) return;
        while (roundedCount_ < count_ &&
               ThreeDecimalsFit(values_[roundedCount_], rounded_[roundedCount_]))
            ++roundedCount_;
    }

    CurveSamples& samples_;
    bool kept_;
    std::array<double, BatchSize> positions_;
    std::array<Extended, BatchSize> arguments_;
    std::array<Extended, BatchSize> values_;
    std::array<double, BatchSize> rounded_;
    int count_ = 0;
    int roundedCount_ = 0;
    bool evaluated_ = false;
};

// The segments and the label of a walk drawn again, in the order the walk drew them.
void DrawAgain(const grafika& graph, int slot, SlotMemory& memory) {
    const CurveDrawing& drawing = memory.drawing;
    const std::span<const TCanvas::DeviceSegment> segments(drawing.lines.segments);
    Canvas().DrawDeviceSegments(segments.first(drawing.labelAt));
    if (drawing.labelled)
        DrawLabel(graph, memory.label.Of(graph.Formula), LabelColumn(slot), drawing.labelY);
    Canvas().DrawDeviceSegments(segments.subspan(drawing.labelAt));
    Values[0] = drawing.lastX;
    PrevY = drawing.lastY;
}

// One sample per device pixel column from the left edge to the right, each joined to the previous
// one on the device's pixels; the label goes at the first sample whose logical pixel lies right of
// the slot's label column. The view, and so the step, the right edge and the label column, does
// not change while a curve is drawn.
void DrawGraph(int slot) {
    const grafika& graph = Graphs[slot];
    int labelCounter = 0;
    Canvas().SetPenColor(graph.Color);
    Form1->Calc.SetFormula(graph.Formula);
    if (Form1->Calc.HasError()) {
        // Names the slot being drawn as the list names it, whichever slot the list shows.
        ShowMessage("Грешка във формулата на " +
                    Form1->ComboBox2->itemText(slot - 1).toStdString());
        return;
    }
    const Extended ratio = Canvas().DevicePixelRatio();
    SlotMemory& memory = MemoryOf(slot);
    CurveSamples& samples = memory.samples;
    const bool kept = samples.Start(
        CurveInputs(graph.Formula, Form1->Calc.Variables(), Form1->Calc.Tree(), double(ratio)));
    if (kept) ++curvesReused;
    CurveDrawing& drawing = memory.drawing;
    if (kept && drawing.complete) return DrawAgain(graph, slot, memory);
    drawing.Restart();
    PrevY = Sample(samples, MinX());
    const Extended step = ColumnWidth(ratio);
    const double maxX = RightEdge(ratio);
    const int column = LabelColumn(slot);
    double x = MinX();
    SampleBatch batch(samples, kept);
    // Only a walk that reuses its samples is recorded: one reuse tends to follow another, as the
    // slider moves, while a walk worked out anew, as on a pan, seldom meets its inputs again.
    DeviceLines lines(double(ratio), kept ? &drawing.lines : nullptr);
    try {
        while (maxX > x) {
            batch.Advance(x, maxX, step);
            lines.Prepare(batch.Positions(), batch.Rounded(), batch.RoundedCount());
            for (int i = 0; i < batch.Count(); ++i) {
                const double position = batch.Position(i);
                const double y = batch.Value(i);
                lines.Line(double(position - step), PrevY, position, y);
                PrevY = y;
                // Past 1 the count never comes back to it: the label's column is not looked at.
                if (labelCounter < 2 && PixelXRightOf(position, column)) ++labelCounter;
                if (labelCounter == 1) {
                    lines.Flush();
                    DrawLabel(graph, memory.label.Of(graph.Formula), column, y);
                    drawing.labelled = true;
                    drawing.labelAt = drawing.lines.segments.size();
                    drawing.labelY = y;
                }
            }
        }
    } catch (...) {
        // The segments before the failing sample are drawn, as one by one they would be.
        lines.Flush();
        throw;
    }
    lines.Flush();
    samples.End();
    drawing.lastX = Values[0];
    drawing.lastY = PrevY;
    drawing.complete = kept && drawing.lines.whole;
}

} // namespace

void ForgetSamples() {
    for (SlotMemory& memory : slotMemories) {
        memory.samples.Forget();
        memory.drawing.Restart();
        memory.label = {};
    }
}

std::uint64_t CurvesReused() {
    return curvesReused;
}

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
