#include "plot/curve_samples.h"

#include "formula/node_kind.h"
#include "numbers/numbers.h"

#include <bit>
#include <charconv>

// Iterative: a tree may be a chain a million nodes deep.
ValuesRead ReadValues(const TExprNode* tree) {
    ValuesRead read{};
    std::vector<const TExprNode*> pending;
    if (tree) pending.push_back(tree);
    while (!pending.empty()) {
        const TExprNode* node = pending.back();
        pending.pop_back();
        if (node->Kind == NodeKind::Variable) {
            int index = -1;
            const char* end = node->Text.data() + node->Text.size();
            const auto [at, error] = std::from_chars(node->Text.data(), end, index);
            // A name that is no variable reads no value; a text that is no index is not known to
            // read none, and so counts as reading every one.
            if (error != std::errc() || at != end) read.fill(true);
            if (error == std::errc() && index >= 0 && index < int(read.size())) read[index] = true;
        }
        if (node->Left) pending.push_back(node->Left.get());
        if (node->Right) pending.push_back(node->Right.get());
    }
    return read;
}

SampleInputs CurveInputs(const std::string& formula, const ValuesRead& read, const PlotView& view,
                         double ratio, const std::array<double, ValuesHigh + 1>& parameters,
                         bool whereDefined) {
    SampleInputs inputs;
    inputs.formula = formula;
    inputs.separator = DecimalSeparator();
    inputs.view = view;
    inputs.ratio = std::bit_cast<std::uint64_t>(ratio);
    inputs.whereDefined = whereDefined;
    // Element 0, x, is set at every sample: its value before the walk counts for nothing.
    for (std::size_t index = 1; index < read.size(); ++index)
        if (read[index]) inputs.values[index] = std::bit_cast<std::uint64_t>(parameters[index]);
    return inputs;
}

bool CurveSamples::Start(const SampleInputs& inputs) {
    next_ = 0;
    if (ended_ && inputs == inputs_) return true;
    Forget();
    inputs_ = inputs;
    return false;
}

void CurveSamples::Forget() {
    inputs_ = SampleInputs{};
    values_.clear();
    error_ = nullptr;
    next_ = 0;
    ended_ = false;
}
