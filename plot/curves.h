#pragma once
// The curves of the visible graph slots, one sample per device pixel column, each with one label.

#include "formula/calc_express.h"
#include "numbers/numbers.h"
#include "plot/curve_samples.h"
#include "plot/device_lines.h"
#include "plot/work.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct Plot;

// What the curves of one canvas keep from one redraw to the next: each slot's compiled formula
// and, beside its samples, the inputs they were worked out from. A curve whose inputs are those of
// its last walk takes that walk's samples and error again (see CurveSamples).
class CurveMemory {
public:
    CurveMemory();
    CurveMemory(const CurveMemory&) = delete;
    CurveMemory& operator=(const CurveMemory&) = delete;

    // Keeps no samples: the next redraw works every curve out anew.
    void ForgetSamples();
    // Every slot not drawn, as a redraw starts: one that ends early leaves the rest so.
    void ForgetOutcomes();
    // For tests: how many curves have taken the samples of their last walk, and how many walks of a
    // slot were worked out anew.
    std::uint64_t CurvesReused() const { return curvesReused_; }
    std::uint64_t WalksWorkedOut(int slot) const { return Of(slot).walksWorkedOut; }

    // The value vector of the last walk, x first, then k, l, m, n: x is the last sample's, also
    // where a walk ended with an error. PrevY is the last sample drawn.
    std::array<Extended, ValuesHigh + 1> Values{};
    double PrevY = 0;

    // What a slot's last walk drew, when it reused its samples and ran to the right edge with
    // whole-number segments only: a walk with the same samples draws exactly this again, and
    // leaves x and PrevY as it did.
    struct Drawing {
        DeviceLines::Record lines;
        bool labelled = false;
        std::size_t labelAt = 0; // the segments drawn before the label
        double labelY = 0;
        Extended lastX = 0;
        double lastY = 0;
        bool complete = false;

        // Ready to record a walk; the segments' room is kept for it.
        void Restart();
    };

    // The label's text, put together again only when the formula, the values of k, l and m or
    // the decimal separator have changed since.
    struct Label {
        std::string formula;
        char separator = 0;
        std::array<std::uint64_t, 3> values{};
        std::string text;
    };

    struct Slot {
        // The formula compiled, made again only when its text or the decimal separator changes.
        TCalcExpress calc;
        std::string compiledText;
        char compiledSeparator = 0;
        bool compiled = false;
        ValuesRead reads{};
        CurveSamples samples;
        Drawing drawing;
        Label label;
        std::uint64_t walksWorkedOut = 0;
        // What the last redraw made of the slot's curve, for a description of the picture.
        struct Outcome {
            enum class Ending { NotDrawn, Unreadable, ToEdge, Error };
            Ending ending = Ending::NotDrawn;
            std::string message; // the error's
            double x = 0;        // where the error arose
        };
        Outcome outcome;

        // The formula as stored, compiled: false when it does not parse.
        bool Compile(const std::string& formula);
        const std::string& LabelText(const std::string& formula, const ParamTable& params);
    };

    Slot& Of(int slot) { return slots_[std::size_t(slot - 1)]; }
    const Slot& Of(int slot) const { return slots_[std::size_t(slot - 1)]; }
    void CountReuse() { ++curvesReused_; }

private:
    std::array<Slot, SlotCount> slots_;
    std::uint64_t curvesReused_ = 0;
};

// Draws every visible slot of the plot's work in order, 1 to 4, and notes each slot's outcome.
void DrawGraphs(const Plot& plot);
// The positions of a curve's samples in a view drawn at ratio, as the walk takes them: the left
// edge, then one device pixel column further each, up to the first at or past the right edge.
std::vector<double> SamplePositions(const PlotView& view, double ratio);
// The label text with the first whole-identifier occurrence of pattern replaced.
std::string ReplaceFirst(const std::string& text, const std::string& pattern,
                         const std::string& replacement);

// A slot's formula that does not parse, met where a curve is heard; what() names the slot as the
// plot's message does.
class EGraphFormula : public std::runtime_error {
public:
    explicit EGraphFormula(int slot);
};
// The values of a slot's curve at the samples a redraw of the work takes at a device pixel ratio
// of 1, left to right, whether the slot is shown or not: none at a sample whose evaluation fails,
// and the samples after it go on. Throws EGraphFormula.
std::vector<std::optional<double>> CurveColumns(const Work& work, int slot);
