#pragma once
// The value of every operation of the formula language, shared by the tree evaluator and the
// compiled program so that both give the same values and the same faults.
//
// An operation made of several steps takes a Step: called with each intermediate result that may
// have raised a fault, so that the checking evaluation stops at the first one (an arcsine of a huge
// value overflows at L*L before the square root of a negative value). The unchecked evaluation
// passes NoCheck and reads the flags once at the end.

#include "formula/x87_math.h"
#include "platform/fp_guard.h"
#include "platform/numbers.h"

#include <cmath>
#include <cstdint>

namespace Operations {

struct NoCheck {
    static constexpr bool checks = false;
    void operator()(const Extended&) const {}
};

struct CheckEachStep {
    static constexpr bool checks = true;
    void operator()(const Extended& value) const { FpGuard::Check(value); }
};

constexpr Extended HalfPi = 1.57079632679489661923132169163975144L;
constexpr Extended TwoTo63 = 0x1p63L;

// The functions of the formula language, one for each row of functions.h: Operation(L, step).

template <class Step>
Extended Cosine(Extended L, const Step&) {
    return std::fabs(L) >= TwoTo63 ? 0 : X87::Cos(L);
}

template <class Step>
Extended Sine(Extended L, const Step&) {
    return std::fabs(L) >= TwoTo63 ? 0 : X87::Sin(L);
}

template <class Step>
Extended Tangent(Extended L, const Step&) {
    return tanl(L);
}

template <class Step>
Extended Cotangent(Extended L, const Step& step) {
    const Extended tangent = tanl(L);
    step(tangent);
    return tangent == 0 ? 0 : 1 / tangent;
}

template <class Step>
Extended Absolute(Extended L, const Step&) {
    return std::fabs(L);
}

template <class Step>
Extended Sign(Extended L, const Step&) {
    return L < 0 ? -1 : L > 0 ? 1 : 0;
}

template <class Step>
Extended SquareRoot(Extended L, const Step&) {
    return std::sqrt(L);
}

template <class Step>
Extended Logarithm(Extended L, const Step&) {
    return logl(L);
}

template <class Step>
Extended Exponential(Extended L, const Step&) {
    return X87::Exp(L);
}

template <class Step>
Extended ArcSine(Extended L, const Step& step) {
    const Extended square = L * L;
    step(square);
    const Extended root = std::sqrt(1 - square);
    step(root);
    return atan2l(L, root);
}

template <class Step>
Extended ArcCosine(Extended L, const Step& step) {
    const Extended square = L * L;
    step(square);
    const Extended root = std::sqrt(1 - square);
    step(root);
    return atan2l(root, L);
}

template <class Step>
Extended ArcTangent(Extended L, const Step&) {
    return atanl(L);
}

template <class Step>
Extended ArcCotangent(Extended L, const Step&) {
    return HalfPi - atanl(L);
}

// The hyperbolic functions from e^L and e^-L, each computed on its own: th and cth of a large
// argument overflow rather than give ±1. Each is called, not inlined: four copies of two
// exponentials in the compiled program's loop would crowd its registers and slow every formula.
struct Exponentials {
    Extended up;   // e^L
    Extended down; // e^-L
};

template <class Step>
Exponentials BothExponentials(Extended L, const Step& step) {
    const Extended up = X87::Exp(L);
    step(up);
    const Extended down = X87::Exp(-L);
    step(down);
    return {up, down};
}

template <class Step>
[[gnu::noinline]] Extended HyperbolicSine(Extended L, const Step& step) {
    const auto [up, down] = BothExponentials(L, step);
    return (up - down) / 2;
}

template <class Step>
[[gnu::noinline]] Extended HyperbolicCosine(Extended L, const Step& step) {
    const auto [up, down] = BothExponentials(L, step);
    return (up + down) / 2;
}

template <class Step>
[[gnu::noinline]] Extended HyperbolicTangent(Extended L, const Step& step) {
    const auto [up, down] = BothExponentials(L, step);
    return (up - down) / (up + down);
}

template <class Step>
[[gnu::noinline]] Extended HyperbolicCotangent(Extended L, const Step& step) {
    const auto [up, down] = BothExponentials(L, step);
    return (up + down) / (up - down);
}

template <class Step>
Extended Heaviside(Extended L, const Step&) {
    return L >= 0 ? 1 : 0;
}

// Binary exponentiation that squares only as far as the highest bit of the exponent needs, so
// that no spurious square overflows; a negative exponent takes the reciprocal at the end.
inline Extended IntegerPower(Extended base, std::int32_t exponent) {
    std::uint32_t bits = exponent < 0 ? 0u - static_cast<std::uint32_t>(exponent) : exponent;
    Extended result = 1;
    Extended square = base;
    for (;;) {
        if (bits & 1) result *= square;
        bits >>= 1;
        if (bits == 0) break;
        square *= square;
    }
    return exponent < 0 ? 1 / result : result;
}

// An exponent that takes the integer power: whole and at most 2147483647 in magnitude.
inline bool IsWholeExponent(Extended exponent, std::int32_t& whole) {
    if (!(std::fabs(exponent) <= 2147483647)) return false;
    whole = static_cast<std::int32_t>(std::lrint(exponent));
    return whole == exponent;
}

// The power rules for a whole exponent, in their order: exponent 0 gives 1 (0^0 too), base 0
// gives 0, then binary exponentiation.
inline Extended WholePower(Extended base, std::int32_t exponent) {
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    if (exponent == 2) return base * base; // what the squaring gives, without the loop
    return IntegerPower(base, exponent);
}

// The power rules for any other exponent: base 0 gives 0 when the exponent is positive;
// otherwise e^(exponent * ln base).
template <class Step>
Extended NonWholePower(Extended base, Extended exponent, const Step& step) {
    if (base == 0 && exponent > 0) return 0;
    // ln of a negative base is an invalid operation and ln 0 a division by zero; those take the
    // library's logarithm for their flags and end the evaluation there.
    if (base <= 0) {
        const Extended logarithm = logl(base);
        step(logarithm);
        return expl(exponent * logarithm);
    }
    // For a positive base the power on the x87 unit, within an ulp for every exponent (it hands
    // the exponents that need more bits of the logarithm to the library's). The square root is
    // the same value, correctly rounded, and cheaper still.
    if (exponent == 0.5L) return std::sqrt(base);
    return X87::PositivePower(base, exponent);
}

template <class Step>
Extended Power(Extended base, Extended exponent, const Step& step) {
    std::int32_t whole;
    if (IsWholeExponent(exponent, whole)) return WholePower(base, whole);
    return NonWholePower(base, exponent, step);
}

} // namespace Operations
