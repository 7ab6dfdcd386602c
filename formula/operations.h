#pragma once
// The value of every operation of the formula language, shared by the tree evaluator and the
// compiled program so that both give the same values and the same faults.
//
// An operation made of several steps takes a Check: called with each intermediate result that may
// have raised a fault, so that the checking evaluation stops at the first one (an arcsine of a huge
// value overflows at L*L before the square root of a negative value). The unchecked evaluation
// passes NoCheck and reads the flags once at the end.

#include "formula/hyperbolic.h"
#include "formula/whole_power.h"
#include "formula/x87_math.h"
#include "numbers/fp_guard.h"
#include "numbers/numbers.h"

#include <cmath>
#include <cstdint>

namespace Operations {

struct NoCheck {
    static constexpr bool checks = false;
    void operator()(const Extended&) const {}
};

struct CheckEachResult {
    static constexpr bool checks = true;
    void operator()(const Extended& value) const { FpGuard::Check(value); }
};

constexpr Extended TwoTo63 = 0x1p63L;

// The functions of the formula language, one for each row of functions.h: Operation(L, check).

template <class Check>
Extended Cosine(Extended L, const Check&) {
    return std::fabs(L) >= TwoTo63 ? 0 : X87::Cos(L);
}

template <class Check>
Extended Sine(Extended L, const Check&) {
    return std::fabs(L) >= TwoTo63 ? 0 : X87::Sin(L);
}

// The tangent, the cotangent, the arcsine and the arccosine are called, not inlined, as the
// hyperbolic functions below are: their kernels inlined in the compiled program's loop would
// crowd its registers and slow every formula.
template <class Check>
[[gnu::noinline]] Extended Tangent(Extended L, const Check&) {
    return X87::Tan(L);
}

// 0 where the tangent is 0.
template <class Check>
[[gnu::noinline]] Extended Cotangent(Extended L, const Check&) {
    return L == 0 ? 0 : X87::Cot(L);
}

template <class Check>
Extended Absolute(Extended L, const Check&) {
    return std::fabs(L);
}

template <class Check>
Extended Sign(Extended L, const Check&) {
    return L < 0 ? -1 : L > 0 ? 1 : 0;
}

template <class Check>
Extended SquareRoot(Extended L, const Check&) {
    return std::sqrt(L);
}

template <class Check>
Extended Logarithm(Extended L, const Check&) {
    return logl(L);
}

template <class Check>
Extended Exponential(Extended L, const Check&) {
    return X87::Exp(L);
}

// Outside [-1, 1] the arcsine and the arccosine fail as sqrt(1 - L^2) does: a huge L overflows at
// the square, any other at the root.
template <class Check>
Extended OutsideUnit(Extended L, const Check& check) {
    const Extended square = L * L;
    check(square);
    const Extended root = std::sqrt(1 - square);
    check(root);
    return root;
}

// Within [-1, 1] the library's arcsine meets the bound of the others (0.95 ulp in the survey),
// at less than half the cost of the angle of the triangle on the x87 unit.
template <class Check>
[[gnu::noinline]] Extended ArcSine(Extended L, const Check& check) {
    if (!(std::fabs(L) <= 1)) return OutsideUnit(L, check);
    return asinl(L);
}

template <class Check>
[[gnu::noinline]] Extended ArcCosine(Extended L, const Check& check) {
    if (!(std::fabs(L) <= 1)) return OutsideUnit(L, check);
    return X87::ArcCos(L);
}

template <class Check>
Extended ArcTangent(Extended L, const Check&) {
    return atanl(L);
}

// The angle of the point (L, 1): π/2 - arctan L without the cancellation of that difference.
template <class Check>
Extended ArcCotangent(Extended L, const Check&) {
    return X87::Atan2(1, L);
}

// The hyperbolic functions (hyperbolic.h). Each is called, not inlined: four copies of their
// kernels in the compiled program's loop would crowd its registers and slow every formula.
template <class Check>
[[gnu::noinline]] Extended HyperbolicSine(Extended L, const Check&) {
    return X87::Sinh(L);
}

template <class Check>
[[gnu::noinline]] Extended HyperbolicCosine(Extended L, const Check&) {
    return X87::Cosh(L);
}

template <class Check>
[[gnu::noinline]] Extended HyperbolicTangent(Extended L, const Check&) {
    return X87::Tanh(L);
}

template <class Check>
[[gnu::noinline]] Extended HyperbolicCotangent(Extended L, const Check&) {
    return X87::Coth(L);
}

template <class Check>
Extended Heaviside(Extended L, const Check&) {
    return L >= 0 ? 1 : 0;
}

// An exponent that takes the integer power: whole and at most 2147483647 in magnitude.
inline bool IsWholeExponent(Extended exponent, std::int32_t& whole) {
    if (!(std::fabs(exponent) <= 2147483647)) return false;
    whole = static_cast<std::int32_t>(std::lrint(exponent));
    return whole == exponent;
}

// The power rules for a whole exponent, in their order: exponent 0 gives 1 (0^0 too), base 0
// gives 0 (a negative exponent divides by zero), then the power to within an ulp. The square,
// the first power and the reciprocal are one correctly rounded operation each.
inline Extended WholePower(Extended base, std::int32_t exponent) {
    if (exponent == 0) return 1;
    if (base == 0) return exponent > 0 ? 0 : 1 / base;
    if (exponent == 2) return base * base;
    if (exponent == 1) return base;
    if (exponent == -1) return 1 / base;
    return X87::WholePower(base, exponent);
}

// The power rules for any other exponent: base 0 gives 0 when the exponent is positive;
// otherwise e^(exponent * ln base).
template <class Check>
Extended NonWholePower(Extended base, Extended exponent, const Check& check) {
    if (base == 0 && exponent > 0) return 0;
    // ln of a negative base is an invalid operation and ln 0 a division by zero; those take the
    // library's logarithm for their flags and end the evaluation there.
    if (base <= 0) {
        const Extended logarithm = logl(base);
        check(logarithm);
        return expl(exponent * logarithm);
    }
    // For a positive base the power on the x87 unit, within an ulp for every exponent (it hands
    // the exponents that need more bits of the logarithm to the library's). The square root is
    // the same value, correctly rounded, and cheaper still.
    if (exponent == 0.5L) return std::sqrt(base);
    return X87::PositivePower(base, exponent);
}

template <class Check>
Extended Power(Extended base, Extended exponent, const Check& check) {
    std::int32_t whole;
    if (IsWholeExponent(exponent, whole)) return WholePower(base, whole);
    return NonWholePower(base, exponent, check);
}

} // namespace Operations
