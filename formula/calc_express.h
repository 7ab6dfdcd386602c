#pragma once
// The formula component: holds one formula and the names of its variables, parses the formula
// when it is assigned and evaluates it for a vector of values.
//
// A formula that does not parse is no error to the caller: it only sets HasError (and the
// program-wide FormulaError) and leaves no tree. The component never shows a message; errors of
// evaluation (floating-point faults, a literal beyond range, a variable without a value) reach the
// caller of Evaluate as exceptions whose what() is the message for the user.

#include "formula/compiled_formula.h"
#include "formula/eval_node.h"
#include "formula/expr_node.h"
#include "numbers/numbers.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Set when the most recent formula assignment on any TCalcExpress failed, cleared when it
// succeeded.
extern bool FormulaError;

class TCalcExpress {
public:
    // Starts with the formula "0" and no variables.
    TCalcExpress();
    ~TCalcExpress();
    TCalcExpress(const TCalcExpress&) = delete;
    TCalcExpress& operator=(const TCalcExpress&) = delete;

    // The formula last assigned, lower-cased.
    const std::string& Formula() const { return FFormula; }
    // Parses Value; afterwards either there is a tree and FormulaError is false, or there is none
    // and FormulaError is true. Throws nothing.
    void SetFormula(const std::string& Value);

    // Entry i names element i of the values of Evaluate; look-up ignores letter case.
    const std::vector<std::string>& Variables() const { return FVariables; }
    // Replaces the names and parses the current formula again, so that its variable indexes
    // follow the new list.
    void SetVariables(const std::vector<std::string>& Value);

    bool HasError() const { return FormulaError; }

    // The value of the formula for Values[0..High]; 0 when the last assignment failed.
    Extended Evaluate(const Extended* Values, int High);

    // Evaluate at Count samples of element Index, the other values as in Values, without
    // stopping at an error: true when every result is the value Evaluate gives; false when an
    // evaluation may have failed, and the samples are to be taken one by one with Evaluate for
    // its error. Leaves Values[Index] changed.
    bool EvaluateEach(Extended* Values, int High, int Index, const Extended* Samples,
                      Extended* Results, int Count);

    // The value of Evaluate and its derivative with respect to element Index (see
    // CompiledFormula::RunDerivative): errors as Evaluate's, the slope NaN where there is none.
    Dual EvaluateWithSlope(const Extended* Values, int High, int Index);

    // The tree of the current formula, null when the last assignment failed.
    const TExprNode* Tree() const { return FTree.get(); }

    // Releases a tree; returns null (see expr_node.h).
    static std::unique_ptr<TExprNode> FreeTree(std::unique_ptr<TExprNode> Node);

    // Deeper nesting of groups and arguments fails the formula: the parser descends once per
    // level, and a pasted wall of "(" must not exhaust the stack.
    static constexpr int MaxDepth = 1000;

private:
    // The error that a parse raises and catches itself.
    class EParseError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    using NodePtr = std::unique_ptr<TExprNode>;

    void NextToken(const std::string& S, int& Token, std::string& TokenText);
    void ScanNumber(const std::string& S, std::string& Num);
    int VariableIndex(const std::string& Name) const;
    [[noreturn]] void ParseError(const std::string& Msg);
    NodePtr ParseExpression(const std::string& S);
    NodePtr ParseTerm(const std::string& S, int& Token, std::string& TokenText);
    NodePtr ParseFactor(const std::string& S, int& Token, std::string& TokenText);

    bool FError = false;
    int FDepth = 0;
    int FPrevToken = 0;
    int FToken = 0;
    int FPos = 1; // 1-based, as the scanner counts
    std::string FFormula;
    NodePtr FTree;
    std::vector<std::string> FVariables;
    CompiledFormula FProgram; // FTree flattened for Evaluate
};
