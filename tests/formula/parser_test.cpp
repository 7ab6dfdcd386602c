// The scanner and the parser, seen through the trees they build and the formulas they reject.

#include "formula_fixture.h"

#include <string>
#include <vector>

namespace {

struct ParseCase {
    const char* formula;
    const char* tree;
};

using ParserTest = FormulaTest;

TEST_F(ParserTest, AcceptedFormulasGiveTheirTrees) {
    const ParseCase cases[] = {
        // tokens, blanks and the joined minus
        {"x", "v0"},
        {"  x  +  1 ", "(v0 + 1)"},
        {"m", "v3"},
        {"-2*x", "(-2 * v0)"},
        {"(-2)", "-2"},
        {"x-2", "(v0 - 2)"},
        {"x - 2", "(v0 - 2)"},
        {"- 2", "-(2)"},
        {"2,5", "2,5"},
        {"1e3+1E+3+1e-3", "((1e3 + 1e+3) + 1e-3)"},
        {"x2+e+pi+cot+sinx+_a", "(((((v-1 + v-1) + v-1) + v-1) + v-1) + v-1)"},
        // precedence and associativity
        {"2+3*4", "(2 + (3 * 4))"},
        {"8-2-1", "((8 - 2) - 1)"},
        {"1/2/4", "((1 / 2) / 4)"},
        {"-2*3+1", "((-2 * 3) + 1)"},
        {"2^3^2", "((2 ^ 3) ^ 2)"},
        {"2*x^k", "(2 * (v0 ^ v1))"},
        // the leading sign negates the whole term; a minus joined to digits is the literal's
        {"-x^2", "-((v0 ^ 2))"},
        {"-x*2", "-((v0 * 2))"},
        {"-2^2", "(-2 ^ 2)"},
        {"- 2^2", "-((2 ^ 2))"},
        {"0-2^2", "(0 - (2 ^ 2))"},
        {"-+x", "-(v0)"},
        {"+x", "v0"},
        {"(+x)", "v0"},
        {"-(-x)", "-(-(v0))"},
        {"x*(-2)", "(v0 * -2)"},
        // single-token exponents
        {"x^(-2)", "(v0 ^ -2)"},
        {"x^(k)", "(v0 ^ v1)"},
        {"(x+1)^2", "((v0 + 1) ^ 2)"},
        {"sin(x)^2", "(sin(v0) ^ 2)"},
        // groups and functions
        {"((x))", "v0"},
        {"sin((x))", "sin(v0)"},
        {"sin (x)", "sin(v0)"},
        {"SIN(X)", "sin(v0)"},
        {"ln(abs(x))*exp(-x)", "(ln(abs(v0)) * exp(-(v0)))"},
    };
    for (const auto& c : cases) {
        Calc.SetFormula(c.formula);
        EXPECT_FALSE(Calc.HasError()) << c.formula;
        EXPECT_EQ(TreeText(Calc.Tree()), c.tree) << c.formula;
    }
}

TEST_F(ParserTest, RejectedFormulasLeaveNoTree) {
    const char* const cases[] = {
        "",
        "   ",
        "2x",
        "x y",
        "sin x",
        "sin",
        "x(2)",
        "2(x)",
        // signs only where a term begins the formula or a group
        "2*-3",
        "x+-2",
        "1--2",
        "+-x",
        "--x",
        "x^-1",
        // exponents are one number or variable
        "x^(2+1)",
        "x^sin(x)",
        "x^((2))",
        "x^(-y)",
        "x^",
        "x^(2",
        "x^(2+",
        // groups must close, and close only what is open
        "()",
        "sin()",
        "(x",
        "x)",
        "sin(x",
        "(x))",
        "x)+(y",
        // literals missing digits after the separator or the exponent mark
        "2e",
        "2e+",
        "2exp(x)",
        "2,",
        "2,e5",
        ",5",
        // characters that start no token: the point when the comma separates, a tab, a
        // Cyrillic letter in UTF-8, any other sign
        "2.5",
        "x\t+1",
        "\xd0\xb6",
        "x=1",
        "x!",
        "x;",
        "(x)\xd0",
        // a variable named like a function is the function
        "h",
    };
    for (const char* formula : cases) {
        Calc.SetFormula(formula);
        EXPECT_TRUE(Calc.HasError()) << '"' << formula << '"';
        EXPECT_EQ(Calc.Tree(), nullptr) << '"' << formula << '"';
    }
}

TEST_F(ParserTest, FunctionNamesGiveTheirCodes) {
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"cos", 10},       {"sin", 11},     {"tg", 12},     {"tan", 12},    {"cotg", 13},
        {"cotan", 13},     {"abs", 14},     {"sgn", 15},    {"sign", 15},   {"sqrt", 16},
        {"ln", 17},        {"exp", 18},     {"arcsin", 19}, {"arccos", 20}, {"arctan", 21},
        {"arcotg", 21},    {"arccotg", 22}, {"sh", 23},     {"sinh", 23},   {"ch", 24},
        {"cosh", 24},      {"th", 25},      {"tanh", 25},   {"cth", 26},    {"coth", 26},
        {"heaviside", 27}, {"h", 27},
    };
    for (const auto& c : cases) {
        Calc.SetFormula(std::string(c.name) + "(x)");
        ASSERT_NE(Calc.Tree(), nullptr) << c.name;
        EXPECT_EQ(Calc.Tree()->Kind, c.code) << c.name;
        EXPECT_EQ(Calc.Tree()->Text, c.name) << c.name;
    }
}

TEST_F(ParserTest, FormulaReadsBackLowerCased) {
    Calc.SetFormula("SIN(X)+Pi");
    EXPECT_EQ(Calc.Formula(), "sin(x)+pi");
    Calc.SetFormula("2X"); // kept also when the parse fails
    EXPECT_EQ(Calc.Formula(), "2x");
}

TEST_F(ParserTest, TheDecimalSeparatorDecidesWhichLiteralsRead) {
    SetDecimalSeparator('.');
    Calc.SetFormula("2.5");
    EXPECT_EQ(TreeText(Calc.Tree()), "2.5");
    Calc.SetFormula("2,5");
    EXPECT_TRUE(Calc.HasError());
    Calc.SetFormula("2.e5");
    EXPECT_TRUE(Calc.HasError());
    SetDecimalSeparator(',');
    Calc.SetFormula("2,5");
    EXPECT_EQ(TreeText(Calc.Tree()), "2,5");
}

TEST_F(ParserTest, VariablesAreLookedUpIgnoringCaseAndReparsedWhenReplaced) {
    Calc.SetFormula("x");
    Calc.SetVariables({"k", "X"});
    EXPECT_EQ(TreeText(Calc.Tree()), "v1");
    Calc.SetVariables({"k"});
    EXPECT_EQ(TreeText(Calc.Tree()), "v-1");
    EXPECT_EQ(Calc.Variables(), std::vector<std::string>{"k"});
}

TEST_F(ParserTest, FormulaErrorIsOneFlagForAllComponents) {
    TCalcExpress other;
    Calc.SetFormula("x+");
    EXPECT_TRUE(other.HasError());
    other.SetFormula("1");
    EXPECT_FALSE(Calc.HasError());
    EXPECT_EQ(Calc.Tree(), nullptr); // the flag is shared, the tree is not
}

TEST(CalcExpress, StartsWithTheFormulaZeroAndNoVariables) {
    FormulaError = true;
    const TCalcExpress calc;
    EXPECT_FALSE(calc.HasError());
    EXPECT_EQ(calc.Formula(), "0");
    EXPECT_EQ(TreeText(calc.Tree()), "0");
    EXPECT_TRUE(calc.Variables().empty());
}

TEST_F(ParserTest, NestingIsLimitedSoThatNoFormulaExhaustsTheStack) {
    const auto nested = [](const std::string& open, int depth) {
        std::string formula;
        for (int i = 0; i < depth; ++i)
            formula += open;
        formula += "x";
        return formula + std::string(depth, ')');
    };
    const int limit = TCalcExpress::MaxDepth;
    for (const char* open : {"(", "sin("}) {
        Calc.SetFormula(nested(open, limit));
        EXPECT_FALSE(Calc.HasError()) << open << " x " << limit;
        Calc.SetFormula(nested(open, limit + 1));
        EXPECT_TRUE(Calc.HasError()) << open << " x " << limit + 1;
    }
    Calc.SetFormula(std::string(100'000, '('));
    EXPECT_TRUE(Calc.HasError());
}

} // namespace
