// The derivative lane of the compiled program against exact derivatives worked out by MPFR, over
// the functions' domains and at their corners, where it must say that there is no derivative.

#include "exact_number.h"
#include "formula_fixture.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace ExactNumber;

// One row of the table: a formula for the engine, the same derivative written by hand in 128-bit
// MPFR arithmetic, and the points at which the two are compared.
struct Case {
    const char* formula;
    // A derivative that changes form, such as that of abs(x), picks its branch from the sign or
    // size of x.Rounded(), which gives back the very x that was passed in.
    std::function<Exact(const Exact&)> derivative; // exact, at the extended x
    std::vector<long double> xs;
};

class DerivativeTest : public FormulaTest {
protected:
    // Compiles the formula and returns its value together with its derivative with respect to x,
    // while k is held constant. A formula that does not parse is reported here, but the evaluation
    // still runs. Errors of the evaluation itself pass through to the caller.
    Dual Slope(const std::string& formula, Extended x, Extended k = 3) {
        Calc.SetFormula(formula);
        EXPECT_FALSE(Calc.HasError()) << formula;
        Extended values[] = {x, k, 0, 0, 0};
        // The 4 is the last index of values and the 0 is the index of x, the variable of
        // differentiation.
        return Calc.EvaluateWithSlope(values, 4, 0);
    }
};

// The formulas' slopes within 16 ulps of the exact derivative's magnitude (or of 1 where that
// is smaller: a derivative near its own zero is a difference of larger terms), and each value
// bit for bit that of Evaluate.
TEST_F(DerivativeTest, MatchesExactDerivatives) {
    // The lambdas below hold these by reference, so they have to live as long as the table.
    const Exact one(1), two(2), three(3);
    // The points keep away from corners and poles in x. With k = 3 the row of abs(k-3) and
    // sqrt(k-3) sits on a corner in k alone, so its slope is plainly 0.
    const std::vector<Case> cases{
        {"x^2-2*x+1", [&](const Exact& x) { return two * x - two; }, {-3, 0, 0.5L, 1, 7.25L}},
        {"x^3", [&](const Exact& x) { return three * x * x; }, {-2, -0.1L, 0, 1e-5L, 4}},
        {"x^(-2)", [&](const Exact& x) { return Exact(-2) / (x * x * x); }, {-3, 0.25L, 10}},
        {"1/(x-1)",
         [&](const Exact& x) { return Exact(-1) / ((x - one) * (x - one)); },
         {-5, 0.5L, 1.5L, 100}},
        {"(x+1)/(x^2+1)",
         [&](const Exact& x) {
             // The quotient rule with d as the denominator: at x = 3, d = 10 and the slope is (10
             // - 24) / 100 = -0.14.
             const Exact d = x * x + one;
             return (d - two * x * (x + one)) / (d * d);
         },
         {-2, 0, 0.4142L, 3}},
        {"sin(x)", [&](const Exact& x) { return Cos(x); }, {-4, 0, 1.5707963L, 2, 100}},
        {"cos(2*x)", [&](const Exact& x) { return Exact(-2) * Sin(two * x); }, {-1, 0, 0.7L, 3}},
        {"tg(x)", [&](const Exact& x) { return one + Tan(x) * Tan(x); }, {-1.5L, 0, 0.785L, 1.57L}},
        {"cotg(x)", [&](const Exact& x) { return Exact(-1) / (Sin(x) * Sin(x)); }, {-1, 0.01L, 2}},
        {"sin(x)*cos(x)", [&](const Exact& x) { return Cos(two * x); }, {-2, 0, 0.785L, 1}},
        {"exp(x)", [&](const Exact& x) { return Exp(x); }, {-20, 0, 1, 11}},
        {"exp(-x^2)",
         [&](const Exact& x) { return Exact(-2) * x * Exp(Exact(0) - x * x); },
         {-2, 0, 0.5L, 3}},
        {"ln(x)", [&](const Exact& x) { return one / x; }, {1e-10L, 0.5L, 1, 1e10L}},
        {"x*ln(x)", [&](const Exact& x) { return Ln(x) + one; }, {0.1L, 1, 5}},
        {"sqrt(x)", [&](const Exact& x) { return one / (two * Sqrt(x)); }, {1e-12L, 2, 1e6L}},
        {"x^0,5", [&](const Exact& x) { return one / (two * Sqrt(x)); }, {0.25L, 9}},
        {"x^x", [&](const Exact& x) { return Pow(x, x) * (Ln(x) + one); }, {0.2L, 1, 3}},
        {"2^x", [&](const Exact& x) { return Pow(two, x) * Ln(two); }, {-3, 0, 0.5L, 10}},
        {"abs(x)", [&](const Exact& x) { return Exact(x.Rounded() < 0 ? -1 : 1); }, {-2, 3}},
        {"abs(x^2-1)",
         [&](const Exact& x) { return Exact(std::fabs(x.Rounded()) < 1 ? -2 : 2) * x; },
         {-3, -0.5L, 0, 2}},
        {"arcsin(x)",
         [&](const Exact& x) { return one / Sqrt(one - x * x); },
         {-0.999L, 0, 0.5L, 0.9999999L}},
        {"arccos(x)",
         [&](const Exact& x) { return Exact(-1) / Sqrt(one - x * x); },
         {-0.5L, 0, 0.99L}},
        {"arctan(x)", [&](const Exact& x) { return one / (one + x * x); }, {-1e10L, 0, 2}},
        {"arccotg(x)", [&](const Exact& x) { return Exact(-1) / (one + x * x); }, {-3, 0, 2}},
        {"sh(x)", [&](const Exact& x) { return Cosh(x); }, {-5, 0, 1}},
        {"ch(x)", [&](const Exact& x) { return Sinh(x); }, {-5, 0, 1}},
        {"th(x)", [&](const Exact& x) { return one / (Cosh(x) * Cosh(x)); }, {-30, 0, 0.5L, 30}},
        {"cth(x)", [&](const Exact& x) { return Exact(-1) / (Sinh(x) * Sinh(x)); }, {-2, 0.5L}},
        {"sgn(x)*x", [&](const Exact& x) { return Exact(x.Rounded() < 0 ? -1 : 1); }, {-2, 3}},
        {"heaviside(x)*x^2",
         [&](const Exact& x) { return x.Rounded() < 0 ? Exact(0) : two * x; },
         {-1, 2}},
        {"k*x^2", [&](const Exact& x) { return Exact(6) * x; }, {-1, 0, 2}},
        {"abs(k-3)*x+sqrt(k-3)", [&](const Exact&) { return Exact(0); }, {-1, 0, 2}},
        {"-x/(3-x)",
         [&](const Exact& x) { return Exact(-3) / ((three - x) * (three - x)); },
         {-1, 0, 2}},
    };
    for (const Case& row : cases)
        for (long double x : row.xs) {
            Calc.SetFormula(row.formula);
            // The 3 must equal the default k of Slope, or the values of the formulas with k would
            // differ below.
            Extended values[] = {x, 3, 0, 0, 0};
            const Extended value = Calc.Evaluate(values, 4);
            const Dual dual = Slope(row.formula, x);
            // Every extended x fits in 128 bits unchanged, so rounding to extended happens once,
            // at the end.
            const Extended exact = row.derivative(Exact(x)).Rounded();
            const Extended scale = std::max<Extended>(std::fabs(exact), 1);
            // 0x1p-63 is the ulp of 1. At x = 1 the slope of x^2-2*x+1 is 0, so scale is 1 and the
            // error may reach 2^-59; at 7.25 the slope is 12.5 and the bound grows 12.5 times. A
            // NaN slope fails as well, since no comparison with NaN holds.
            EXPECT_LE(std::fabs(dual.slope - exact), 16 * 0x1p-63L * scale)
                << row.formula << " at x = " << double(x) << ": " << double(dual.slope) << " for "
                << double(exact);
            EXPECT_EQ(dual.value, value) << row.formula << " at x = " << double(x);
        }
}

// Where the derivative does not exist the lane says so (NaN), and where it does, a corner of a
// part that does not matter leaves it.
TEST_F(DerivativeTest, SaysWhereThereIsNoDerivative) {
    struct Corner {
        const char* formula;
        long double x;
        bool exists;
    };
    // With k = 3, k-3 is 0, but those corners do not move with x and leave the slope a number.
    // x^1,5 has slope 0 at 0, where that of x^0,5 is infinite. The argument of tg is only the
    // extended number nearest π/2, so its tangent is huge but finite.
    const Corner corners[] = {
        {"abs(x)", 0, false},       {"abs(x-1)", 1, false}, {"sqrt(x)", 0, false},
        {"sqrt(x^2)", 0, false},    {"x^0,5", 0, false},    {"x^1,5", 0, true},
        {"heaviside(x)", 0, false}, {"sgn(x)", 0, false},   {"heaviside(x)", 1, true},
        {"1/x", 0, false},          {"cotg(x)", 0, false},  {"arcsin(x)", 1, false},
        {"arccos(x)", -1, false},   {"abs(k)*x", 0, true},  {"x+heaviside(k-3)", 0, true},
        {"1/(k-3)+x", 2, true},     {"x^2", 0, true},       {"tg(x)", 1.5707963267948966192L, true},
    };
    for (const Corner& corner : corners) {
        const Dual dual = Slope(corner.formula, corner.x);
        // Only the existence of the slope is checked here, not its size.
        EXPECT_EQ(std::isnan(dual.slope), !corner.exists)
            << corner.formula << " at " << double(corner.x);
    }
}

// A failing value fails with its own error, as Evaluate's; a slope that overflows is none.
TEST_F(DerivativeTest, KeepsTheErrorsOfTheValue) {
    EXPECT_THROW(Slope("ln(x)", -1), EInvalidOp);
    EXPECT_THROW(Slope("ln(x)", 0), EZeroDivide);
    // pi is no built-in constant: the formula parses, and evaluating it meets an unknown variable.
    EXPECT_THROW(Slope("x+pi", 1), std::runtime_error);
    // x^2 is about 11355.03, below the limit of about 11356.52 for exp, so the value fits. The
    // slope is 2*x, about 213, times larger and does not.
    EXPECT_TRUE(std::isnan(Slope("exp(x^2)", 106.56L).slope));
    // x^3 would be 1e-9000, which underflows to 0, so the root is taken at its corner; the value
    // must still be that of Evaluate.
    EXPECT_EQ(Slope("sqrt(x^3)", 1e-3000L).value, Value("sqrt(x^3)", 1e-3000L));
}

} // namespace
