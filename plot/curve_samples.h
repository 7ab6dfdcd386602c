#pragma once
// The samples of a curve kept from one redraw to the next. On a slider step a curve whose formula
// does not use the moved parameter is walked with the same inputs, and its samples come out the
// same bit for bit: they are taken from the walk before instead of being worked out again, and so
// is the error that walk ended with, raised again at the same sample.

#include "formula/expr_node.h"
#include "plot/view.h"
#include "plot/work.h"

#include <array>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

// Everything the samples of a curve depend on: the formula as it is parsed (its text and the
// decimal separator; the names of the variables never change), the view that gives the positions
// of the samples, the device pixel ratio of the canvas they are drawn on, and the values of the
// parameters that the formula uses. Numbers are compared bit for bit, the view as a whole.
struct SampleInputs {
    std::string formula;
    char separator = 0;
    PlotView view;
    std::uint64_t ratio = 0;
    // The bits of each parameter value that the formula reads, by its index in the value vector;
    // zeros for the others.
    std::array<std::uint64_t, ValuesHigh + 1> values{};
    // Drawn only where defined, a failing sample is a gap, not the walk's end.
    bool whereDefined = false;
    bool operator==(const SampleInputs&) const = default;
};

// Which elements of the value vector a formula reads.
using ValuesRead = std::array<bool, ValuesHigh + 1>;
// Those of the formula parsed into tree.
ValuesRead ReadValues(const TExprNode* tree);

// The inputs of a curve of formula, which reads the values read, drawn in view at ratio with the
// parameter values given in the order of the value vector (element 0, x, is not looked at), drawn
// only where defined or not.
SampleInputs CurveInputs(const std::string& formula, const ValuesRead& read, const PlotView& view,
                         double ratio, const std::array<double, ValuesHigh + 1>& parameters,
                         bool whereDefined = false);

// The samples of one walk along a curve, in order, and the error it ended with, if any.
class CurveSamples {
public:
    // Starts a walk. When the last one had the same inputs and ran to its end (or to its error),
    // its samples are given again (true); otherwise this walk's are kept as they are worked out.
    bool Start(const SampleInputs& inputs);
    // The next sample: the kept one; the kept error, thrown again where the walk before met it;
    // or what compute gives, kept, and its error kept too (only errors of the evaluation, which
    // follow from the inputs: anything else leaves the walk unfinished, to be worked out anew).
    template <class Compute>
    double Next(const Compute& compute) {
        if (next_ < values_.size()) return values_[next_++];
        if (error_) std::rethrow_exception(error_);
        double value;
        try {
            value = compute();
        } catch (const std::runtime_error&) {
            error_ = std::current_exception();
            ended_ = true;
            throw;
        }
        values_.push_back(value);
        ++next_;
        return value;
    }
    // The walk reached the right edge.
    void End() { ended_ = true; }
    // Keeps nothing: the next walk works its samples out.
    void Forget();
    // The samples of the last walk, up to its error if it met one.
    const std::vector<double>& Values() const { return values_; }

private:
    SampleInputs inputs_;
    std::vector<double> values_;
    std::exception_ptr error_;
    std::size_t next_ = 0;
    bool ended_ = false;
};
