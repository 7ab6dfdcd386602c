/*
 * Ties the parser to the compiled program: assigning a formula parses it to a tree and compiles
 * that, and the evaluating methods then run the program without touching the tree.
 */
#include "formula/calc_express.h"

#include "formula/characters.h"

#include <utility>

bool FormulaError = false;

TCalcExpress::TCalcExpress() {
    SetFormula("0");
}

TCalcExpress::~TCalcExpress() {
    FTree = FreeTree(std::move(FTree));
}

std::unique_ptr<TExprNode> TCalcExpress::FreeTree(std::unique_ptr<TExprNode> Node) {
    return ::FreeTree(std::move(Node));
}

void TCalcExpress::SetFormula(const std::string& Value) {
    FormulaError = false;
    FTree = FreeTree(std::move(FTree));
    FError = false;
    FFormula = LowerCased(Value);
    FPrevToken = 0;
    FToken = 0;
    FPos = 1;
    FDepth = 0;
    FTree = ParseExpression(FFormula);
    if (FDepth != 0 || FError) {
        // Without a tree, Compile leaves an empty program, for which Run returns 0.
        FTree = FreeTree(std::move(FTree));
        FormulaError = true;
    }
    FProgram.Compile(FTree.get());
}

void TCalcExpress::SetVariables(const std::vector<std::string>& Value) {
    FVariables = Value;
    // The names must be replaced first, as parsing looks them up. LowerCased takes its own copy,
    // so SetFormula can be given the very field it assigns.
    SetFormula(FFormula);
}

Extended TCalcExpress::Evaluate(const Extended* Values, int High) {
    return FProgram.Run(Values, High);
}

bool TCalcExpress::EvaluateEach(Extended* Values, int High, int Index, const Extended* Samples,
                                Extended* Results, int Count) {
    return FProgram.RunEach(Values, High, Index, Samples, Results, Count);
}

Dual TCalcExpress::EvaluateWithSlope(const Extended* Values, int High, int Index) {
    return FProgram.RunDerivative(Values, High, Index);
}
