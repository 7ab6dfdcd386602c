/*
 * Sweeps built by All pair a function with a generator of random arguments, and a caller runs each
 * one by drawing a pair (x, y), asking Measures whether it counts, and comparing Ours with the
 * exact value from ExactReference. Group gives the row under which a sweep's errors are totalled.
 * The generators rest on two draws: Magnitude spreads values evenly over binary exponents, Uniform
 * evenly over an interval. All state lies in the Random passed by reference, so for a given seed
 * the arguments depend on the order in which sweeps run and draw.
 */
#pragma once
// Every function of the formula language as formulas reach it, and random arguments over every
// range each one meets, with the corners where a textbook formula loses its digits as ranges of
// their own; shared by the accuracy test and the accuracy survey.

#include "exact_reference.h"
#include "formula/operations.h"

#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace AccuracySweeps {

using ExactReference::Function;

// Only Power reads y; the other functions take x alone, so their sweeps can leave y at 0.
inline Extended Ours(Function function, Extended x, Extended y = 0) {
    using namespace Operations;
    constexpr NoCheck check;
    switch (function) {
    case Function::Sin:
        return Sine(x, check);
    case Function::Cos:
        return Cosine(x, check);
    case Function::Tan:
        return Tangent(x, check);
    case Function::Cot:
        return Cotangent(x, check);
    case Function::Exp:
        return Exponential(x, check);
    case Function::Ln:
        return Logarithm(x, check);
    case Function::Sqrt:
        return SquareRoot(x, check);
    case Function::Sinh:
        return HyperbolicSine(x, check);
    case Function::Cosh:
        return HyperbolicCosine(x, check);
    case Function::Tanh:
        return HyperbolicTangent(x, check);
    case Function::Coth:
        return HyperbolicCotangent(x, check);
    case Function::ArcSin:
        return ArcSine(x, check);
    case Function::ArcCos:
        return ArcCosine(x, check);
    case Function::ArcTan:
        return ArcTangent(x, check);
    case Function::ArcCot:
        return ArcCotangent(x, check);
    case Function::Power:
        return Power(x, y, check);
    }
    // Reached only by a value without a case above. A new Function needs its case here and in
    // Name, or its error is measured against a constant 0.
    return 0;
}

// The function's name in formulas.
inline const char* Name(Function function) {
    switch (function) {
    case Function::Sin:
        return "sin";
    case Function::Cos:
        return "cos";
    case Function::Tan:
        return "tg";
    case Function::Cot:
        return "cotg";
    case Function::Exp:
        return "exp";
    case Function::Ln:
        return "ln";
    case Function::Sqrt:
        return "sqrt";
    case Function::Sinh:
        return "sh";
    case Function::Cosh:
        return "ch";
    case Function::Tanh:
        return "th";
    case Function::Coth:
        return "cth";
    case Function::ArcSin:
        return "arcsin";
    case Function::ArcCos:
        return "arccos";
    case Function::ArcTan:
        return "arctan";
    case Function::ArcCot:
        return "arccotg";
    case Function::Power:
        return "x^y";
    }
    // An empty string rather than null, because the survey builds a std::string from what Group
    // passes on.
    return "";
}

using Random = std::mt19937_64;

// A number with all 64 significant bits random, in [2^from, 2^to), of either sign when asked.
inline Extended Magnitude(Random& random, int from, int to, bool signed_ = true) {
    // The upper bound is to - 1 because the significand adds up to one more power of two: for -10
    // and 63 the exponent is -10 to 62, and the value stays below 2^63.
    const int exponent = std::uniform_int_distribution<int>(from, to - 1)(random);
    // Setting the top bit puts the integer in [2^63, 2^64), and scaling by 2^(exponent - 63) moves
    // it to [2^exponent, 2^(exponent + 1)). Below 2^-16382 ldexp rounds to a denormal, so fewer of
    // the 64 random bits survive there.
    const Extended x = std::ldexp(static_cast<Extended>(random() | 1ull << 63), exponent - 63);
    // Without signed_ no second number is drawn, so changing that flag also shifts every later
    // draw from the same generator.
    return signed_ && random() & 1 ? -x : x;
}

// Values lie on an even grid of (to - from) / 2^64, so those close to zero have few significant
// bits: from -8 to 8 the step is 2^-60, and a result near 2^-10 has only about 50 bits. The tiny
// ranges therefore use Magnitude. Rounding in the last sum can yield the upper end itself.
inline Extended Uniform(Random& random, Extended from, Extended to) {
    const Extended unit = std::ldexp(static_cast<Extended>(random()), -64);
    return from + (to - from) * unit;
}

// Which exact results a sweep measures: the bound holds for normal results; denormal ones have
// fewer significant bits, and their error is measured on their own.
enum class Results { Normal, Denormal };

// One range of one function. The generator returns both operands, with y = 0 for functions of one
// argument. The name and group pointers are not owned and are given string literals here.
struct Sweep {
    const char* name;
    Function function;
    std::function<std::pair<Extended, Extended>(Random&)> argument;
    Results results = Results::Normal;
    // The row of the survey's table it counts in: the function's name, or for powers the kind of
    // exponent.
    const char* group = nullptr;
};

// Sweeps with equal text here share one row, and the survey divides its argument count among them.
// A power without a group of its own counts as a fractional one.
inline const char* Group(const Sweep& sweep) {
    if (sweep.group) return sweep.group;
    return sweep.function == Function::Power ? "x^y, fractional y" : Name(sweep.function);
}

// Decides after the draw whether an argument counts, since a power's result can't be told from its
// range alone. A normal sweep keeps normal results and exact zeros, and drops denormals and
// overflow to infinity. A caller must therefore expect fewer measurements than draws. The early
// return spares the costly exact evaluation.
inline bool Measures(const Sweep& sweep, Extended x, Extended y) {
    // The other functions' sweeps hold only results of their kind.
    if (sweep.function != Function::Power && sweep.results == Results::Normal) return true;
    const Extended exact = ExactReference::RoundedExact(sweep.function, x, y);
    if (sweep.results == Results::Denormal) return exact != 0 && !std::isnormal(exact);
    return std::isnormal(exact) || exact == 0;
}

// For x^y: a base that puts y·log2 x near the given t, so that the result is near 2^t.
inline Extended BaseFor(Extended t, Extended y) {
    // Since (2^(t/y))^y = 2^t, t = 100 and y = 4 give the base 2^25. y must not be zero. The base
    // is rounded, and a large y magnifies that rounding in the result.
    return ExactReference::RoundedExact(Function::Power, 2, t / y);
}

using Arguments = std::pair<Extended, Extended>;

// Within two ulps of k·π/2 for a k up to 2^20, where the reduction cancels most bits.
inline Arguments NearSmallMultipleOfHalfPi(Random& r) {
    const auto k = std::uniform_int_distribution<std::uint64_t>(1, 1 << 20)(r);
    const Extended x = ExactReference::NearestToMultipleOfHalfPi(k);
    const int ulps = std::uniform_int_distribution<int>(-2, 2)(r);
    // One ulp of x is 2^(ilogb(x) - 63): for k = 2, x is near 3.14, ilogb is 1 and the step is
    // 2^-62.
    return {x + ulps * std::ldexp(1.0L, std::ilogb(x) - 63), 0};
}

// The nearest to k·π/2 for a k of any length up to 62 bits.
inline Arguments NearLargeMultipleOfHalfPi(Random& r) {
    const int bits = std::uniform_int_distribution<int>(1, 62)(r);
    // Keeps the top bits of the draw; bits is at least 1, so the shift stays below 64. Setting the
    // lowest bit makes k odd and never zero, so these arguments sit by the zeros of the cosine and
    // the poles of the tangent. Even multiples come from the small-k generator.
    const std::uint64_t k = (r() >> (64 - bits)) | 1;
    return {ExactReference::NearestToMultipleOfHalfPi(k), 0};
}

// From 2^63 on, the closest to a multiple of π/2 at a binary scale chosen at random.
inline Arguments NearHugeMultipleOfHalfPi(Random& r) {
    const int e = std::uniform_int_distribution<int>(0, 16320)(r);
    const Extended x = ExactReference::ClosestToMultipleOfHalfPiAt(e);
    return {r() & 1 ? -x : x, 0};
}

// Either sign, at random.
inline Extended Signed(Random& r, Extended x) {
    return r() & 1 ? -x : x;
}

// A whole number of 2^from to 2^to in magnitude, positive.
inline Extended Whole(Random& r, int from, int to) {
    return std::nearbyint(Magnitude(r, from, to, false));
}

// The other functions, each with the corners where a textbook formula loses its digits.
inline void AddTheRest(std::vector<Sweep>& sweeps) {
    using R = Random&;
    using F = Function;
    const auto only = [](Extended x) { return Arguments{x, 0}; };
    for (const F f : {F::Tan, F::Cot}) {
        sweeps.push_back(
            {"tiny |x| < 2^-10", f, [=](R r) { return only(Magnitude(r, -16000, -10)); }});
        sweeps.push_back({"|x| < 8", f, [=](R r) { return only(Uniform(r, -8, 8)); }});
        sweeps.push_back(
            {"2^-10 <= |x| < 2^63", f, [=](R r) { return only(Magnitude(r, -10, 63)); }});
        sweeps.push_back({"near k·π/2, k < 2^20", f, NearSmallMultipleOfHalfPi});
        sweeps.push_back({"near k·π/2, k < 2^62", f, NearLargeMultipleOfHalfPi});
        sweeps.push_back(
            {"huge 2^63 <= |x|", f, [=](R r) { return only(Magnitude(r, 63, 16384)); }});
        sweeps.push_back({"huge, nearest to k·π/2", f, NearHugeMultipleOfHalfPi});
    }
    sweeps.push_back(
        {"any x", F::Ln, [=](R r) { return only(Magnitude(r, -16382, 16384, false)); }});
    // The offset has either sign and stays below 1/2, so x runs from about 0.5 to 1.5, where the
    // logarithm passes through zero.
    sweeps.push_back({"near 1", F::Ln, [=](R r) { return only(1 + Magnitude(r, -64, -1)); }});
    sweeps.push_back(
        {"denormal x", F::Ln, [=](R r) { return only(Magnitude(r, -16445, -16382, false)); }});
    sweeps.push_back(
        {"any x", F::Sqrt, [=](R r) { return only(Magnitude(r, -16445, 16384, false)); }});
    // Up to the overflow threshold of sh and ch, ln(2 · the largest number) = 11357.2165...
    constexpr Extended Highest = 11357.216L;
    for (const F f : {F::Sinh, F::Cosh}) {
        sweeps.push_back(
            {"tiny |x| < 2^-10", f, [=](R r) { return only(Magnitude(r, -16445, -10)); }});
        sweeps.push_back({"|x| < 1", f, [=](R r) { return only(Uniform(r, -1, 1)); }});
        sweeps.push_back(
            {"1 <= |x| < 32", f, [=](R r) { return only(Signed(r, Uniform(r, 1, 32))); }});
        sweeps.push_back({"|x| < 50", f, [=](R r) { return only(Uniform(r, -50, 50)); }});
        sweeps.push_back({"near overflow, 11300 <= |x| < 11357.216", f,
                          [=](R r) { return only(Signed(r, Uniform(r, 11300, Highest))); }});
    }
    for (const F f : {F::Tanh, F::Coth}) {
        // For tiny x the hyperbolic cotangent is close to 1/x: 2^-16383 gives 2^16383, which still
        // fits, while 2^-16384 would overflow. The tangent is close to x and can start at the
        // smallest denormal.
        const int tiniest = f == F::Tanh ? -16445 : -16383;
        sweeps.push_back(
            {"tiny |x| < 2^-10", f, [=](R r) { return only(Magnitude(r, tiniest, -10)); }});
        sweeps.push_back({"|x| < 1", f, [=](R r) { return only(Uniform(r, -1, 1)); }});
        // At 23 the distance from 1 is about 2e^-46, or 2^-65.4, less than half an ulp, so from
        // there on the rounded result is exactly ±1.
        sweeps.push_back(
            {"1 <= |x| < 23", f, [=](R r) { return only(Signed(r, Uniform(r, 1, 23))); }});
        sweeps.push_back({"|x| < 50", f, [=](R r) { return only(Uniform(r, -50, 50)); }});
        sweeps.push_back({"huge 2^5 <= |x|", f, [=](R r) { return only(Magnitude(r, 5, 16384)); }});
    }
    for (const F f : {F::ArcSin, F::ArcCos}) {
        sweeps.push_back(
            {"tiny |x| < 2^-10", f, [=](R r) { return only(Magnitude(r, -16445, -10)); }});
        sweeps.push_back({"|x| <= 1", f, [=](R r) { return only(Uniform(r, -1, 1)); }});
        // The offset is drawn without a sign, so 1 minus it never passes 1 and the argument stays
        // in the domain; Signed then adds the side near -1.
        sweeps.push_back(
            {"near ±1", f, [=](R r) { return only(Signed(r, 1 - Magnitude(r, -64, -1, false))); }});
    }
    for (const F f : {F::ArcTan, F::ArcCot}) {
        sweeps.push_back(
            {"tiny |x| < 2^-10", f, [=](R r) { return only(Magnitude(r, -16445, -10)); }});
        sweeps.push_back({"|x| < 8", f, [=](R r) { return only(Uniform(r, -8, 8)); }});
        sweeps.push_back({"huge 8 <= |x|", f, [=](R r) { return only(Magnitude(r, 3, 16384)); }});
    }
    // Whole exponents: bases that put the result anywhere in the range, of either sign.
    const F p = F::Power;
    // The base may be negative because n is whole; an odd n then gives a negative result. from and
    // to bound the binary logarithm of the result's magnitude, not the base.
    const auto wholePower = [](R r, Extended n, Extended from, Extended to) {
        return Arguments{Signed(r, BaseFor(Uniform(r, from, to), n)), n};
    };
    constexpr const char* Positive = "x^n, whole n > 0";
    constexpr const char* Negative = "x^-n, whole n > 0";
    // Results from 2^-16381 to 2^16383 stay one power of two inside the normal range, so the
    // rounding of the base does not push them out.
    sweeps.push_back({"2 <= n <= 64", p,
                      [=](R r) {
                          const Extended n = std::uniform_int_distribution<int>(2, 64)(r);
                          return wholePower(r, n, -16381, 16383);
                      },
                      Results::Normal, Positive});
    sweeps.push_back({"64 < n < 2^31", p,
                      [=](R r) { return wholePower(r, Whole(r, 6, 31), -16381, 16383); },
                      Results::Normal, Positive});
    sweeps.push_back({"1 <= n <= 64", p,
                      [=](R r) {
                          const Extended n = std::uniform_int_distribution<int>(1, 64)(r);
                          return wholePower(r, -n, -16381, 16383);
                      },
                      Results::Normal, Negative});
    sweeps.push_back({"64 < n < 2^31", p,
                      [=](R r) { return wholePower(r, -Whole(r, 6, 31), -16381, 16383); },
                      Results::Normal, Negative});
    sweeps.push_back({"near underflow, 1 <= n <= 64", p,
                      [=](R r) {
                          const Extended n = std::uniform_int_distribution<int>(1, 64)(r);
                          // This span crosses the whole denormal range, and Measures sorts the
                          // draws: t = -16375 is normal and kept, t = -16400 is denormal and
                          // dropped, t = -16450 rounds to zero and is kept. Roughly half of the
                          // draws count.
                          return wholePower(r, -n, -16500, -16370);
                      },
                      Results::Normal, Negative});
    sweeps.push_back({"denormal results", p,
                      [=](R r) {
                          const Extended n = std::uniform_int_distribution<int>(1, 64)(r);
                          return wholePower(r, -n, -16444, -16383);
                      },
                      Results::Denormal, Negative});
}

// Builds a fresh list on each call. The survey runs it in order with one generator, so a sweep
// inserted in the middle changes the arguments of those after it for the same seed.
inline std::vector<Sweep> All() {
    using R = Random&;
    const auto only = [](Extended x) { return std::pair<Extended, Extended>{x, 0}; };
    std::vector<Sweep> sweeps;
    for (const Function f : {Function::Sin, Function::Cos}) {
        sweeps.push_back(
            {"tiny |x| < 2^-10", f, [=](R r) { return only(Magnitude(r, -80, -10)); }});
        sweeps.push_back({"|x| < 8", f, [=](R r) { return only(Uniform(r, -8, 8)); }});
        sweeps.push_back({"|x| < 1000", f, [=](R r) { return only(Uniform(r, -1000, 1000)); }});
        sweeps.push_back(
            {"2^-10 <= |x| < 2^63", f, [=](R r) { return only(Magnitude(r, -10, 63)); }});
        sweeps.push_back({"near k·π/2, k < 2^20", f, NearSmallMultipleOfHalfPi});
        sweeps.push_back({"near k·π/2, k < 2^62", f, NearLargeMultipleOfHalfPi});
    }
    const Function e = Function::Exp;
    sweeps.push_back({"tiny |x| < 1", e, [=](R r) { return only(Magnitude(r, -80, 0)); }});
    sweeps.push_back({"|x| < 50", e, [=](R r) { return only(Uniform(r, -50, 50)); }});
    // The bounds sit just inside the normal range: 16384 · ln 2 is about 11356.523, where the
    // result overflows, and 16382 · ln 2 about 11355.137, below which it turns denormal.
    sweeps.push_back(
        {"normal results", e, [=](R r) { return only(Uniform(r, -11355.1L, 11356.52L)); }});
    // The lower bound gives about 2^-16445.9, which still rounds to the smallest denormal,
    // 2^-16445, and not to zero.
    sweeps.push_back({"denormal results", e,
                      [=](R r) { return only(Uniform(r, -11399.4L, -11355.2L)); },
                      Results::Denormal});
    const Function p = Function::Power;
    // Draws again until y is not whole, which also rules out the zero that BaseFor can't divide
    // by. The interval must hold fractional values, or the loop never ends.
    const auto fraction = [](R r, Extended from, Extended to) {
        Extended y;
        do
            y = Uniform(r, from, to);
        while (y == std::nearbyint(y));
        return y;
    };
    // Bases are positive, as a fractional power of a negative number has no real value. Many pairs
    // overflow or underflow, such as 2^16000 to the 3.5, and Measures leaves out the infinite and
    // denormal results.
    sweeps.push_back({"any base, |y| < 4", p, [=](R r) {
                          return std::pair{Magnitude(r, -16382, 16384, false), fraction(r, -4, 4)};
                      }});
    sweeps.push_back({"base 1/2..2, |y| < 64", p, [=](R r) {
                          return std::pair{Magnitude(r, -1, 1, false), fraction(r, -64, 64)};
                      }});
    sweeps.push_back({"4 <= |y| < 2^62, any result", p, [=](R r) {
                          const Extended y = Magnitude(r, 2, 62);
                          return std::pair{BaseFor(Uniform(r, -16381, 16383), y), y};
                      }});
    // The base is so near 1 that its last bit decides the result: for y = 2^77 a base of 1 + 2^-63
    // already gives about e^16384, past the largest number. Measures drops such draws.
    sweeps.push_back({"2^62 <= |y| < 2^80, base near 1", p, [=](R r) {
                          const Extended y = Magnitude(r, 62, 80);
                          return std::pair{BaseFor(Uniform(r, -16381, 16383), y), y};
                      }});
    // No result leaves the normal range here: a base within 2^-10 of 1 raised to a power below
    // 2^20 stays between about 2^-1479 and 2^1479.
    sweeps.push_back(
        {"base near 1, |y| < 2^20", p, [=](R r) {
             return std::pair{1 + Magnitude(r, -64, -10), fraction(r, -1 << 20, 1 << 20)};
         }});
    sweeps.push_back({"denormal results", p,
                      [=](R r) {
                          const Extended y = fraction(r, -20, 20);
                          return std::pair{BaseFor(Uniform(r, -16444, -16383), y), y};
                      },
                      Results::Denormal});
    AddTheRest(sweeps);
    return sweeps;
}

} // namespace AccuracySweeps
