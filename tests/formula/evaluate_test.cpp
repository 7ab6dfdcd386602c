// Evaluation: the value of every operation, the faults and their order, and the agreement of the
// compiled program that Evaluate runs with the tree evaluator EvalNode.

#include "formula_fixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const Invalid = "Invalid floating point operation";
const char* const ZeroDivide = "Floating point division by zero";
const char* const Overflow = "Floating point overflow";
const char* const Unknown = "Непозната променлива във формулата";

constexpr Extended Pi = 3.14159265358979323846264338327950288L;

// How many units in the last place of expected lie between the two.
Extended UlpsApart(Extended actual, Extended expected) {
    if (actual == expected) return 0;
    int exponent;
    std::frexp(expected, &exponent);
    return std::fabs(actual - expected) / std::ldexp(1.0L, exponent - 64);
}

struct ValueCase {
    const char* formula;
    Extended x;
    Extended expected;
    int ulps = 0; // allowed distance for results of elementary functions
};

const ValueCase ValueCases[] = {
    // "/" guards a zero divisor, which is evaluated first: the dividend never is
    {"1/0", 0, 0},
    {"0/0", 0, 0},
    {"1/(x-x)", 5, 0},
    {"1/x", 0, 0},
    {"ln(0)/(x-x)", 1, 0},
    {"pi/0", 0, 0},
    {"sqrt(-1)/0", 0, 0},
    {"1e5000/(x-x)", 1, 0},
    {"1/2/4", 0, 0.125},
    // the other guarded and stepped functions
    {"cotg(0)", 0, 0},
    {"cotg(x)", 1, 1 / tanl(1), 1},
    {"sgn(0)", 0, 0},
    {"sgn(-3)", 0, -1},
    {"sign(x)", 0.5, 1},
    {"h(0)", 0, 1},
    {"h(-0,001)", 0, 0},
    {"heaviside(x)", 2, 1},
    {"abs(x)", -3, 3},
    // powers: the rules in order, integer powers by squaring only as far as needed
    {"0^0", 0, 1},
    {"x^0", 0, 1},
    {"0^2", 0, 0},
    {"(-2)^3", 0, -8},
    {"(-2)^(-2)", 0, 0.25},
    {"x^(-2)", 2, 0.25},
    {"2^3^2", 0, 64},
    {"2^10000", 0, std::ldexp(1.0L, 10000)},
    {"x^k", -2, -8},
    {"2^0,5", 0, std::sqrt(2.0L), 2},
    {"x^1,5", 4, 8, 2},
    {"x^0,5", 1e-4000L, 1e-2000L, 2},
    {"x^(-0,5)", 1e4000L, 1e-2000L, 2},
    {"x^2,5", 1e-1000L, 1e-2500L, 3},
    {"1^x", 1e30L, 1},
    {"x^(-1e30)", 2, 0},
    {"x^1e4932", 0.35L, 0}, // e^(y ln x) underflows, however much sooner 2^(y log2 x) overflows
    {"x^(-1e4932)", 2.5L, 0},
    {"x^(-1e4932)", 3, 0},
    // inverse trigonometry with π/2 to full precision
    {"arccotg(-1)", 0, 3 * Pi / 4, 1},
    {"arccotg(0)", 0, Pi / 2},
    {"arctan(1)", 0, Pi / 4, 1},
    {"arcotg(1)", 0, Pi / 4, 1},
    {"arcsin(1)", 0, Pi / 2, 1},
    {"arccos(-1)", 0, Pi, 1},
    {"arcsin(0,5)", 0, Pi / 6, 2},
    // sine and cosine are 0 from 2^63 on
    {"sin(x)", 1, sinl(1), 2},
    {"cos(x)", 1, cosl(1), 2},
    {"sin(x)", 100, sinl(100), 2},
    {"cos(x)", -1e6, cosl(-1e6), 2},
    {"sin(x)", 1e19, 0},
    {"cos(-x)", 1e19, 0},
    {"tg(x)", 1, tanl(1), 1},
    {"sqrt(x)", 2, std::sqrt(2.0L)},
    {"ln(x)", 10, logl(10)},
    {"exp(x)", 1, expl(1)},
    {"sh(0)+th(0)", 0, 0},
    {"ch(0)", 0, 1},
    {"sh(x)", 1, (expl(1) - expl(-1)) / 2, 1},
    {"cth(x)", 1, (expl(1) + expl(-1)) / (expl(1) - expl(-1)), 1},
    // underflow is quiet
    {"exp(-20000)", 0, 0},
    {"1e-5000", 0, 0},
    {"1e-4940*1e-20", 0, 0},
    // operators, precedence and signs
    {"x*k", 2, 6},
    {"8-2-1", 0, 5},
    {"2+3*4", 0, 14},
    {"-2*3+1", 0, -5},
    {"-2^2", 0, 4},
    {"- 2^2", 0, -4},
    {"0-2^2", 0, -4},
    {"-x^2", 2, -4},
    {"-+x", 2, -2},
    {"-(-x)", 2, 2},
    {"sin(x)*k+cos(l*x)", 1, sinl(1) * 3 + 1, 2},
};

struct ErrorCase {
    const char* formula;
    Extended x;
    const char* message;
};

const ErrorCase ErrorCases[] = {
    {"0^(-1)", 0, ZeroDivide},
    {"x^(-2)", 0, ZeroDivide},
    {"0^(-0,5)", 0, ZeroDivide},
    {"(-2)^0,5", 0, Invalid},
    {"(-2)^3000000000", 0, Invalid}, // integral, but too large for an integer power
    {"sqrt(-1)", 0, Invalid},
    {"arcsin(2)", 0, Invalid},
    {"arccos(-2)", 0, Invalid},
    {"ln(0)", 0, ZeroDivide},
    {"ln(-1)", 0, Invalid},
    {"cth(0)", 0, ZeroDivide},
    {"exp(20000)", 0, Overflow},
    {"sh(-20000)", 0, Overflow},
    {"ch(20000)", 0, Overflow},
    // the overflow comes first: L*L before the square root
    {"arcsin(1e3000)", 0, Overflow},
    {"10^5000", 0, Overflow},
    {"2^16384", 0, Overflow},
    {"2^1e10", 0, Overflow},
    {"x^1e4932", 3, Overflow},
    {"x^(-1e4932)", 0.35L, Overflow},
    {"x^1e4932", 1.0000001L, Overflow},
    {"1,5^x", 1e300L, Overflow},
    {"1e4000*1e4000", 0, Overflow},
    {"1e4932+1e4932", 0, Overflow},
    {"-1e4932-1e4932", 0, Overflow},
    {"1e4932/0,1", 0, Overflow},
    {"1/1e-4940", 0, Overflow},
    {"cotg(1e-4940)", 0, Overflow},
    {"1e5000", 0, "'1e5000' is not a valid floating point value"},
    {"-1e5000+x", 0, "'-1e5000' is not a valid floating point value"},
    {"pi", 0, Unknown},
    {"e^x", 0, Unknown},
    // the first fault in evaluation order wins
    {"ln(0)+sqrt(-1)", 0, ZeroDivide},
    {"sqrt(-1)+ln(0)", 0, Invalid},
    {"ln(0)/sqrt(-1)", 0, Invalid},
    {"sqrt(-1)/pi", 0, Unknown},
    {"pi+ln(0)", 0, Unknown},
    {"ln(0)+pi", 0, ZeroDivide},
    {"ln(0)*pi", 0, ZeroDivide},
    {"ln(0)/1e5000", 0, "'1e5000' is not a valid floating point value"},
    {"1e5000*ln(0)", 0, "'1e5000' is not a valid floating point value"},
    {"ln(0)*1e5000", 0, ZeroDivide},
    {"sqrt(-1)^pi", 0, Invalid},
    {"pi^1e5000", 0, Unknown},
    {"x^1e5000", 2, "'1e5000' is not a valid floating point value"},
    {"exp(x)*ln(0)", 20000, Overflow},
};

// Where the textbook formulas of the hyperbolic functions and of negative whole powers raised a
// fault that the exact value has not, at the arguments where it showed; and next to each, the
// fault that the exact value has.
const ValueCase ExactValuesWithoutFault[] = {
    // th and cth are ±1 where e^|x| overflows
    {"th(x)", 11356.53L, 1},
    {"th(x)", 20000, 1},
    {"cth(x)", -20000, -1},
    {"cth(x)", 1e4000L, 1},
    // sh and ch fit up to ln(2 · the largest number) = 11357.2165...
    {"sh(x)", 11357, 9.58078246712971282992836740942e+4931L, 1},
    {"sh(x)", -11357, -9.58078246712971282992836740942e+4931L, 1},
    {"ch(x)", -11357.2L, 1.17019941306848300095083082732e+4932L, 1},
    // cth x is about 1/x for 0 < |x| < 2^-65
    {"cth(x)", 1e-20L, 1e20L, 1},
    {"x*cth(x)", -0x1p-70L, 1},
    {"cth(x)", 1e-4000L, 1e4000L, 1},
    // a negative whole power underflows quietly, as the exact result does
    // (a denormal result: its nearest denormal, or one of the two next to it)
    {"x^(-63)", 2.49e78L, 0x45f20e429cp-16445L, 1 << 25},
    {"x^(-63)", 1e100L, 0},
};

const ErrorCase FaultsOfTheExactValue[] = {
    {"th(0)*cth(0)", 0, ZeroDivide}, {"sh(x)", 11357.3L, Overflow},  {"ch(x)", -11357.3L, Overflow},
    {"cth(x)", 1e-4940L, Overflow},  {"x^(-63)", 1e-100L, Overflow}, {"x^(-3)", -0.0L, ZeroDivide},
};

using EvaluateTest = FormulaTest;

TEST_F(EvaluateTest, FaultsOnlyWhereTheExactValueHasOne) {
    for (const auto& c : ExactValuesWithoutFault) {
        EXPECT_EQ(ErrorOf(c.formula, c.x), "no error") << c.formula << " at x = " << c.x;
        const Extended value = Value(c.formula, c.x);
        EXPECT_LE(UlpsApart(value, c.expected), c.ulps)
            << c.formula << " at x = " << static_cast<double>(c.x) << ": " << value;
    }
    for (const auto& c : FaultsOfTheExactValue)
        EXPECT_EQ(ErrorOf(c.formula, c.x), c.message) << c.formula << " at x = " << c.x;
}

TEST_F(EvaluateTest, ValuesOfOperationsAndFunctions) {
    for (const auto& c : ValueCases) {
        const Extended value = Value(c.formula, c.x);
        EXPECT_LE(UlpsApart(value, c.expected), c.ulps)
            << c.formula << " at x = " << static_cast<double>(c.x) << ": " << value;
    }
}

TEST_F(EvaluateTest, FaultsThrowTheFirstErrorInEvaluationOrder) {
    for (const auto& c : ErrorCases)
        EXPECT_EQ(ErrorOf(c.formula, c.x), c.message) << c.formula;
}

// The compiled program must mean exactly what the tree means: the same value to the last bit, or
// the same error, for every formula of the tables at every x.
TEST_F(EvaluateTest, CompiledProgramAgreesWithTheTreeEvaluator) {
    std::vector<std::string> formulas = {"sin(x)*k+cos(l*x)",
                                         "sqrt(abs(x))*exp(-x^2/4)",
                                         "x^2-3*x+1",
                                         "tg(x)/cotg(x)",
                                         "arcsin(x)+arccos(x)",
                                         "x^x",
                                         "(x-1)^(-3)",
                                         "ln(x)/x",
                                         "sh(x)-ch(x)*th(x)/cth(x)",
                                         "1/(1/(1/x))",
                                         "x/0/x",
                                         "-x/(k-3)",
                                         "arccotg(x)^k",
                                         "heaviside(x)*sgn(x)"};
    for (const auto& c : ValueCases)
        formulas.push_back(c.formula);
    for (const auto& c : ErrorCases)
        formulas.push_back(c.formula);
    const Extended xs[] = {0, -0.0L, 1, -1, 0.5, -2.5, 3, 1e-4940L, 1e10, 1e19, 1e4000L, -1e4000L};
    for (const std::string& formula : formulas) {
        Calc.SetFormula(formula);
        ASSERT_FALSE(Calc.HasError()) << formula;
        for (const Extended x : xs) {
            Extended values[] = {x, 3, 0, 0, 0};
            std::string compiled, tree;
            Extended compiledValue = 0, treeValue = 0;
            try {
                compiledValue = Calc.Evaluate(values, 4);
            } catch (const std::runtime_error& error) {
                compiled = error.what();
            }
            try {
                treeValue = EvalNode(Calc.Tree(), values, 4);
            } catch (const std::runtime_error& error) {
                tree = error.what();
            }
            const auto where = formula + " at x = " + std::to_string(static_cast<double>(x));
            EXPECT_EQ(compiled, tree) << where;
            EXPECT_EQ(compiledValue, treeValue) << where;
            EXPECT_EQ(std::signbit(compiledValue), std::signbit(treeValue)) << where;
        }
    }
}

// A batch gives every sample the value that Evaluate gives it, and owns up whenever any of its
// samples fails, so that the caller can take them one by one for the error. The long batch spans
// several columns of samples, with a zero divisor in the second; some formulas have parts that
// every sample shares.
TEST_F(EvaluateTest, BatchAgreesWithEvaluateAndOwnsUpToFailures) {
    const char* const formulas[] = {"sin(x)*k+cos(l*x)",
                                    "sqrt(abs(x))*exp(-x^2/4)",
                                    "1/x",
                                    "x^x",
                                    "ln(x)",
                                    "exp(x)",
                                    "x^0,5",
                                    "1e5000",
                                    "pi*x",
                                    "(x+1)/x-x^2",
                                    "x/(x-3)+k",
                                    "x",
                                    "k",
                                    "sin(k)*x-2^k/(k-3)"};
    std::vector<Extended> samples = {0.5, 1, 2.5, -0.0L, 3, -1, 12000};
    const int count = int(samples.size());
    for (int eighths = -80; eighths < -80 + 193; ++eighths)
        samples.push_back(Extended(eighths) / 8);
    for (const char* formula : formulas) {
        for (const int length : {count - 2, count, int(samples.size())}) {
            Calc.SetFormula(formula);
            ASSERT_FALSE(Calc.HasError()) << formula;
            Extended values[] = {0, 3, 0, 0, 0};
            std::vector<Extended> results(samples.size());
            const bool clean =
                Calc.EvaluateEach(values, 4, 0, samples.data(), results.data(), length);
            bool fails = false;
            for (int i = 0; i < length; ++i) {
                values[0] = samples[i];
                try {
                    const Extended value = Calc.Evaluate(values, 4);
                    if (clean) {
                        EXPECT_EQ(results[i], value) << formula << " at sample " << i;
                        EXPECT_EQ(std::signbit(results[i]), std::signbit(value))
                            << formula << " at sample " << i;
                    }
                } catch (const std::runtime_error&) {
                    fails = true;
                }
            }
            EXPECT_EQ(clean, !fails) << formula << " over " << length << " samples";
        }
    }
}

TEST_F(EvaluateTest, AFaultLeavesTheComponentReadyForTheNextEvaluation) {
    EXPECT_EQ(ErrorOf("ln(x)", 0), ZeroDivide);
    EXPECT_EQ(Value("ln(x)", 1), 0);
    EXPECT_EQ(ErrorOf("x*x", 1e3000L), Overflow);
    EXPECT_EQ(Value("x+1", 1), 2);
}

TEST_F(EvaluateTest, AFaultFlagLeftByOtherCodeIsNotTakenForTheFormulas) {
    volatile Extended huge = 1e4000L;
    volatile Extended overflowed = huge * huge; // raises the overflow flag and leaves it up
    (void)overflowed;
    EXPECT_EQ(Value("x+1", 1), 2);
}

TEST_F(EvaluateTest, AVariableBeyondThePassedValuesIsAnError) {
    Calc.SetFormula("x+k");
    const Extended values[] = {2};
    EXPECT_THROW(Calc.Evaluate(values, 0), EUnknownVariable);
    Calc.SetFormula("x*2");
    EXPECT_EQ(Calc.Evaluate(values, 0), 4);
}

TEST_F(EvaluateTest, AFailedFormulaEvaluatesToZero) {
    Calc.SetFormula("sqrt(");
    ASSERT_TRUE(Calc.HasError());
    const Extended values[] = {1, 0, 0, 0, 0};
    EXPECT_EQ(Calc.Evaluate(values, 4), 0);
}

TEST_F(EvaluateTest, LiteralsFollowTheDecimalSeparator) {
    SetDecimalSeparator('.');
    EXPECT_EQ(Value("x*2.5", 2), 5);
    SetDecimalSeparator(',');
    EXPECT_EQ(Value("x*2,5e-1", 2), 0.5);
}

TEST_F(EvaluateTest, LongChainsEvaluateWithoutRecursion) {
    std::string sum = "x", quotient = "x";
    for (int i = 0; i < 100'000; ++i) {
        sum += "+1";
        quotient += "/1";
    }
    EXPECT_EQ(Value(sum, 1), 100'001);
    EXPECT_EQ(Value(quotient, 7), 7);
}

} // namespace
