#pragma once
// What the formula tests share: a component with the program's variables, and the tree of a
// formula written out so that a row can state it.

#include "formula/calc_express.h"
#include "formula/node_kind.h"
#include "numbers/numbers.h"

#include <gtest/gtest.h>
#include <string>

// Numbers as written, variables as "v" and their index, a leading minus as "-(...)", functions by
// name, binary operators in parentheses: "-2*x" is "(-2 * v0)".
inline std::string TreeText(const TExprNode* node) {
    if (!node) return "nil";
    const std::string left = node->Left ? TreeText(node->Left.get()) : "";
    const std::string right = node->Right ? TreeText(node->Right.get()) : "";
    switch (node->Kind) {
    case NodeKind::Number:
        return node->Text;
    case NodeKind::Variable:
        return "v" + node->Text;
    case NodeKind::Negation:
        return "-(" + left + ")";
    case NodeKind::Plus:
        return "(" + left + " + " + right + ")";
    case NodeKind::Minus:
        return "(" + left + " - " + right + ")";
    case NodeKind::Times:
        return "(" + left + " * " + right + ")";
    case NodeKind::Divide:
        return "(" + left + " / " + right + ")";
    case NodeKind::Power:
        return "(" + left + " ^ " + right + ")";
    default:
        return node->Text + "(" + left + ")";
    }
}

class FormulaTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDecimalSeparator(',');
        Calc.SetVariables({"x", "k", "l", "m", "n"});
    }

    // Parses formula and evaluates it at x with k = 3 (l, m, n are 0).
    Extended Value(const std::string& formula, Extended x) {
        Calc.SetFormula(formula);
        EXPECT_FALSE(Calc.HasError()) << formula;
        Extended values[] = {x, 3, 0, 0, 0};
        return Calc.Evaluate(values, 4);
    }

    // The message of the error that evaluating formula at x throws, or "no error".
    std::string ErrorOf(const std::string& formula, Extended x) {
        try {
            Value(formula, x);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no error";
    }

    TCalcExpress Calc;
};
