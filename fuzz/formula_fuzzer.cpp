// Arbitrary bytes as a formula. The first byte chooses the decimal separator and how many values
// the caller passes; the rest is the formula, assigned as the window assigns a slot's formula.
// When it parses, it is evaluated at a few values of x, among them 0, negative, tiny and huge
// ones, and every evaluation must end in a value or in one of the errors a user may see.
//
// Beyond the sanitizers' findings, a run aborts when
// - the failure flag and the tree disagree;
// - the compiled program that Evaluate runs and the tree evaluator EvalNode differ in a value or
//   in an error;
// - a batch of evaluations (EvaluateEach) owns up to no failure, or differs from Evaluate;
// - a completed evaluation yields an infinity or a not-a-number;
// - a value's text in the general form does not read back to the same text.

#include "formula/calc_express.h"
#include "formula/eval_node.h"
#include "numbers/numbers.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The outcome of one evaluation: a value, or the message of its error.
struct Outcome {
    bool failed = false;
    Extended value = 0;
    std::string message;
};

template <class Evaluation>
Outcome OutcomeOf(Evaluation&& evaluation) {
    Outcome outcome;
    try {
        outcome.value = evaluation();
    } catch (const std::runtime_error& error) {
        outcome.failed = true;
        outcome.message = error.what();
    }
    return outcome;
}

bool Same(const Outcome& a, const Outcome& b) {
    if (a.failed || b.failed) return a.failed == b.failed && a.message == b.message;
    return a.value == b.value || (std::isnan(a.value) && std::isnan(b.value));
}

[[noreturn]] void Fail(const char* what, const std::string& formula, Extended x) {
    std::fprintf(stderr, "%s: formula \"%s\" at x = %Lg\n", what, formula.c_str(), x);
    std::abort();
}

std::string OutcomeText(const Outcome& outcome) {
    if (outcome.failed) return "error " + outcome.message;
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", outcome.value);
    return text;
}

void CheckGeneralForm(Extended value, const std::string& formula, Extended x) {
    const std::string text = FloatToStr(value);
    const Outcome reread = OutcomeOf([&] { return StrToFloat(text); });
    if (reread.failed || FloatToStr(reread.value) != text)
        Fail(("general form does not read back: " + text).c_str(), formula, x);
}

// The tree evaluator descends once per level; a formula of this length nests too little to
// exhaust the stack, however it is built.
constexpr std::size_t MaxReferenceLength = 2048;

const Extended Xs[] = {0, -1, -2.5L, 1e-30L, -1e-4940L, 3.14159265358979323846L, 1e300L, -1e4000L};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static TCalcExpress Calc;
    static bool started = false;
    if (!started) {
        Calc.SetVariables({"x", "k", "l", "m", "n"});
        started = true;
    }
    SetDecimalSeparator(data[0] & 1 ? '.' : ',');
    // The program passes all five values; fewer leave some variables without a value.
    const int high = data[0] & 2 ? 0 : 4;
    const std::string formula(reinterpret_cast<const char*>(data + 1), size - 1);

    Calc.SetFormula(formula);
    if (Calc.HasError() != (Calc.Tree() == nullptr))
        Fail("failure flag and tree disagree", formula, 0);
    if (Calc.HasError()) {
        if (Calc.Evaluate(Xs, 4) != 0) Fail("a failed formula evaluates to non-zero", formula, 0);
        return 0;
    }
    constexpr int Count = sizeof Xs / sizeof Xs[0];
    Extended batch[Count];
    Extended batchValues[] = {0, 3, -0.5L, 0, 1e10L};
    const bool batchHolds = Calc.EvaluateEach(batchValues, high, 0, Xs, batch, Count);
    for (int i = 0; i < Count; ++i) {
        const Extended x = Xs[i];
        Extended values[] = {x, 3, -0.5L, 0, 1e10L};
        const Outcome compiled = OutcomeOf([&] { return Calc.Evaluate(values, high); });
        if (batchHolds && (compiled.failed || !Same(compiled, {false, batch[i], {}})))
            Fail(("batch gives " + OutcomeText({false, batch[i], {}}) + " but one by one " +
                  OutcomeText(compiled))
                     .c_str(),
                 formula, x);
        if (!compiled.failed) {
            if (!std::isfinite(compiled.value)) Fail("non-finite value", formula, x);
            CheckGeneralForm(compiled.value, formula, x);
        }
        if (formula.size() <= MaxReferenceLength) {
            const Outcome reference =
                OutcomeOf([&] { return EvalNode(Calc.Tree(), values, high); });
            if (!Same(compiled, reference))
                Fail(("compiled " + OutcomeText(compiled) + " but tree " + OutcomeText(reference))
                         .c_str(),
                     formula, x);
        }
    }
    return 0;
}
