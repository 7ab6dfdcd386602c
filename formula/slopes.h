#pragma once
// The derivative of every operation of the formula language, one rule beside each value of
// operations.h, for the lane of the compiled program that carries a value and its derivative
// (forward mode, "dual numbers"). Where a derivative does not exist (abs, sgn and heaviside at 0,
// sqrt at 0, the language's quotient 0 by a zero divisor) a rule gives NaN, and the NaN goes on
// into every result that depends on it: the lane never invents a slope.

#include "formula/hyperbolic.h"
#include "formula/operations.h"
#include "formula/whole_power.h"
#include "formula/x87_math.h"
#include "numbers/numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

// A value, its derivative with respect to the variable being traced, and whether it depends on
// that variable at all: a literal or a parameter never does, and operations on those alone give
// slope 0 even where a rule has none (abs(k) with k = 0).
struct Dual {
    Extended value = 0;
    Extended slope = 0;
    bool varies = false;
};

namespace Slopes {

constexpr Extended None = std::numeric_limits<Extended>::quiet_NaN();

// What one operand adds to a derivative: factor times its slope, where it varies.
inline Extended Term(Extended factor, const Dual& operand) {
    return operand.varies ? factor * operand.slope : 0;
}

// The rules of the functions, one for each row of functions.h: Operation(L, f), the derivative at
// the argument L whose value is f.

inline Extended Cosine(Extended L, Extended) {
    return std::fabs(L) >= Operations::TwoTo63 ? 0 : -X87::Sin(L);
}

inline Extended Sine(Extended L, Extended) {
    return std::fabs(L) >= Operations::TwoTo63 ? 0 : X87::Cos(L);
}

inline Extended Tangent(Extended, Extended f) {
    return 1 + f * f;
}

// The language's cotangent of 0 is 0: a pole made a point, which has no slope.
inline Extended Cotangent(Extended L, Extended f) {
    return L == 0 ? None : -(1 + f * f);
}

inline Extended Absolute(Extended L, Extended) {
    return L < 0 ? -1 : L > 0 ? 1 : None;
}

// The jump at 0 (and the sign of NaN) has no slope.
inline Extended Sign(Extended L, Extended) {
    return L < 0 || L > 0 ? 0 : None;
}

inline Extended SquareRoot(Extended L, Extended f) {
    return L > 0 ? 0.5L / f : None;
}

inline Extended Logarithm(Extended L, Extended) {
    return 1 / L;
}

inline Extended Exponential(Extended, Extended f) {
    return f;
}

// (1 - L)(1 + L) keeps the digits that 1 - L^2 loses near the ends, where the slope is steepest.
inline Extended ArcSine(Extended L, Extended) {
    return 1 / std::sqrt((1 - L) * (1 + L));
}

inline Extended ArcCosine(Extended L, Extended) {
    return -1 / std::sqrt((1 - L) * (1 + L));
}

inline Extended ArcTangent(Extended L, Extended) {
    return 1 / (1 + L * L);
}

inline Extended ArcCotangent(Extended L, Extended) {
    return -1 / (1 + L * L);
}

inline Extended HyperbolicSine(Extended L, Extended) {
    return X87::Cosh(L);
}

inline Extended HyperbolicCosine(Extended L, Extended) {
    return X87::Sinh(L);
}

// 1/ch², not 1 - th², which cancels to nothing for a large argument.
inline Extended HyperbolicTangent(Extended L, Extended) {
    const Extended c = X87::Cosh(L);
    return 1 / (c * c);
}

inline Extended HyperbolicCotangent(Extended L, Extended) {
    const Extended s = X87::Sinh(L);
    return -1 / (s * s);
}

inline Extended Heaviside(Extended L, Extended) {
    return L < 0 || L > 0 ? 0 : None;
}

inline Extended Negation(Extended, Extended) {
    return -1;
}

// The rules of the operations on two values: the derivative of value = left op right.

inline Extended Plus(const Dual& left, const Dual& right, Extended) {
    return Term(1, left) + Term(1, right);
}

inline Extended Minus(const Dual& left, const Dual& right, Extended) {
    return Term(1, left) - Term(1, right);
}

inline Extended Times(const Dual& left, const Dual& right, Extended) {
    return Term(right.value, left) + Term(left.value, right);
}

// The quotient's slope from its own value: (dividend' - quotient·divisor') / divisor.
inline Extended Divide(const Dual& dividend, const Dual& divisor, Extended quotient) {
    return (Term(1, dividend) - Term(quotient, divisor)) / divisor.value;
}

// d(L^n)/dL = n·L^(n-1) for a whole n.
inline Extended WholePower(Extended L, std::int32_t whole) {
    if (whole == 0) return 0;
    return whole * Operations::WholePower(L, whole - 1);
}

// The power's slope: through the base, e·b^(e-1), and through the exponent, b^e·ln b. At base 0
// the first is 0 for an exponent above 1 and none below; the second is 0 (0^e is 0 for every
// positive e).
inline Extended Power(const Dual& base, const Dual& exponent, Extended value) {
    Extended slope = 0;
    if (base.varies) {
        const Extended e = exponent.value;
        std::int32_t whole;
        Extended factor;
        if (Operations::IsWholeExponent(e, whole))
            factor = WholePower(base.value, whole);
        else if (base.value != 0)
            factor = e * (value / base.value);
        else
            factor = e > 1 ? 0 : None;
        slope += factor * base.slope;
    }
    if (exponent.varies && base.value != 0)
        slope += value * (base.value > 0 ? logl(base.value) : None) * exponent.slope;
    return slope;
}

} // namespace Slopes
