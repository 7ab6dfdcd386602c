/*
 * Computes a formula's value by recursing over its tree: EvalNode clears the fault flags, Combine
 * evaluates the operands through EvalNode again and applies the node's own operation, and EvalNode
 * then checks the result. Operands are thus checked before the operation that uses them, so the
 * first fault in evaluation order is the one reported.
 */
#include "formula/eval_node.h"

#include "formula/functions.h"
#include "formula/node_kind.h"
#include "formula/operations.h"
#include "numbers/fp_guard.h"

#include <charconv>

EUnknownVariable::EUnknownVariable() : std::runtime_error("Непозната променлива във формулата") {}

namespace {

Extended VariableValue(const std::string& Text, const Extended* Values, int High) {
    int index = -1;
    // Text that does not start with a number, such as pi, leaves index at -1, so the test below
    // throws.
    std::from_chars(Text.data(), Text.data() + Text.size(), index);
    if (index < 0 || index > High) throw EUnknownVariable();
    return Values[index];
}

// The value of one node from its operands' values, with every intermediate result checked.
Extended Combine(const TExprNode* Node, const Extended* Values, int High) {
    using namespace NodeKind;
    const Operations::CheckEachResult check;
    const auto left = [&] { return EvalNode(Node->Left.get(), Values, High); };
    const auto right = [&] { return EvalNode(Node->Right.get(), Values, High); };
    switch (Node->Kind) {
    case Plus: {
        // The left operand gets its own statement because C++ does not fix the order in which +
        // evaluates its operands, and that order decides which error surfaces first.
        const Extended L = left();
        return L + right();
    }
    case Minus: {
        const Extended L = left();
        return L - right();
    }
    case Times: {
        const Extended L = left();
        return L * right();
    }
    case Divide: {
        // The divisor first: a zero divisor gives 0 and never evaluates the dividend.
        if (right() == 0) return 0;
        const Extended L = left();
        return L / right();
    }
    case Number:
        return StrToFloat(Node->Text);
    case Variable:
        return VariableValue(Node->Text, Values, High);
    case Negation:
        return -left();
#define FORMULA_EVALUATE_FUNCTION(Kind, Code, Operation, ...)                                      \
    case NodeKind::Kind:                                                                           \
        return Operations::Operation(left(), check);
        FORMULA_FUNCTIONS(FORMULA_EVALUATE_FUNCTION)
#undef FORMULA_EVALUATE_FUNCTION
    case NodeKind::Power: {
        const Extended base = left();
        return Operations::Power(base, right(), check);
    }
    default:
        return 0;
    }
}

} // namespace

Extended EvalNode(const TExprNode* Node, const Extended* Values, int High) {
    if (!Node) return 0;
    // Flags left by earlier arithmetic would otherwise be blamed on this node.
    FpGuard::Clear();
    const Extended value = Combine(Node, Values, High);
    FpGuard::Check(value);
    return value;
}
