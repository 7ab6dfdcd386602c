#pragma once
// The hyperbolic functions to within an ulp over their whole domain. The textbook formulas from
// e^x and e^-x lose every digit near 0, where the two cancel, and overflow where e^x does
// although the value fits (sh and ch up to ln(2 · the largest number)) or is ±1 (th and cth).
// Here: near 0 the series of sh and ch, each carried in two parts; further out e^|x| in two parts
// with its reciprocal; beyond that e^|x| / 2 alone, or ±1.

#include "formula/x87_math.h"

namespace X87 {

// Below 1 the series; sh and ch from 32, th and cth from 23 on, e^-|x| lies below 2^-66 of the
// result, which is then e^|x| / 2 or ±1 once rounded.
constexpr Extended HyperbolicSeriesLimit = 1;
constexpr Extended HyperbolicTanhLimit = 23;
constexpr Extended HyperbolicExpLimit = 32;

// sh x - x (degrees 3 to 23) and ch x - 1 - x^2/2 (degrees 4 to 22): for |x| < 1 the terms left
// out are below 2^-70 of the sum. From degree 9 and 10 on a coefficient is a double, as in the
// series of the sine.
constexpr Coefficients<11, 3> SinhCoefficients(TaylorCoefficients<3, 11, false>());
constexpr Coefficients<10, 3> CoshCoefficients(TaylorCoefficients<4, 10, false>());

// sh x and ch x for |x| < 1 in two parts each, the leading term apart from the rest, which is at
// most a sixth of the whole; 1 + x^2/2 keeps its rounding error exactly, as in the cosine.
inline Halves SinhSeries(Extended x, Extended z) {
    return {x, x * z * Series(SinhCoefficients, z)};
}

inline Halves CoshSeries(Extended z) {
    const Extended half = z / 2;
    const Extended leading = 1 + half;
    const Extended lost = (1 - leading) + half;
    return {leading, lost + z * z * Series(CoshCoefficients, z)};
}

// (e^a ± e^-a) / 2 for 1 <= a < HyperbolicExpLimit: with a * log2 e = n + f + tail, 2^(n-1) *
// (2^(f + tail) ± 2^(-f - tail) * 2^-2n), the two exponentials of 2 in two parts each and
// independent of each other. Everything but the leading part of the first is summed first, at
// most 0.16 of the whole, then added to it: the one rounding that counts. The scalings by powers
// of 2 are exact.
inline Extended HalfSumOfExps(Extended a, Extended sign) {
    const ExpReduced reduced = ReduceExp(a);
    const std::int64_t n = ToInteger(reduced.n);
    const Halves up = Exp2Parts(reduced.f, reduced.tail);
    const Halves down = Exp2Parts(-reduced.f, -reduced.tail);
    const Extended apart = sign * PowerOfTwo(-2 * n);
    const Extended rest = apart * down.high + (up.low + apart * down.low);
    return (up.high + rest) * PowerOfTwo(n - 1);
}

inline Extended Sinh(Extended x) {
    const Extended a = std::fabs(x);
    if (a < HyperbolicSeriesLimit) {
        const Halves series = SinhSeries(x, x * x);
        return series.high + series.low;
    }
    if (a < HyperbolicExpLimit) return std::copysign(HalfSumOfExps(a, -1), x);
    // e^a / 2 overflows only where sh does not fit.
    return std::copysign(ScaledExp(a, -1), x);
}

inline Extended Cosh(Extended x) {
    const Extended a = std::fabs(x);
    if (a < HyperbolicSeriesLimit) {
        const Halves series = CoshSeries(x * x);
        return series.high + series.low;
    }
    if (a < HyperbolicExpLimit) return HalfSumOfExps(a, 1);
    return ScaledExp(a, -1);
}

// 2 / (e^2a + sign) for 1 <= a < HyperbolicTanhLimit in two parts: th a = 1 - 2 / (e^2a + 1),
// cth a = 1 + 2 / (e^2a - 1). The quotient is at most 0.32 of the result, and an error of e^2a
// reaches it diminished.
inline Halves TwoOverExpPlus(Extended a, Extended sign) {
    const Halves e = ExpParts(2 * a);
    const Sum sum = TwoSum(e.high, sign);
    const Halves denominator = FastTwoSum(sum.rounded, sum.lost + e.low);
    const Extended q = 2 / denominator.high;
    const Sum product = TwoProduct(q, denominator.high);
    const Extended remainder = ((2 - product.rounded) - product.lost) - q * denominator.low;
    return {q, remainder / denominator.high};
}

// 1 + sign * (q.high + q.low), rounded once.
inline Extended OnePlus(Extended sign, Halves q) {
    const Halves sum = FastTwoSum(1, sign * q.high);
    return sum.high + (sum.low + sign * q.low);
}

// th x to within an ulp everywhere, without a fault: ±1 once e^-2|x| no longer counts.
inline Extended Tanh(Extended x) {
    const Extended a = std::fabs(x);
    if (a < HyperbolicSeriesLimit) {
        const Extended z = x * x;
        return Quotient(Normalized(SinhSeries(x, z)), Normalized(CoshSeries(z)));
    }
    if (a < HyperbolicTanhLimit) return std::copysign(OnePlus(-1, TwoOverExpPlus(a, 1)), x);
    return std::copysign(1, x);
}

// Below this cth x = 1/x + x/3 - ... is 1/x to far below an ulp: its reciprocal alone, which
// divides by zero at 0 and overflows where 1/x does not fit, as cth does.
constexpr Extended TinyCoth = 0x1p-32L;

inline Extended Coth(Extended x) {
    const Extended a = std::fabs(x);
    if (a < TinyCoth) return 1 / x;
    if (a < HyperbolicSeriesLimit) {
        const Extended z = x * x;
        return Quotient(Normalized(CoshSeries(z)), Normalized(SinhSeries(x, z)));
    }
    if (a < HyperbolicTanhLimit) return std::copysign(OnePlus(1, TwoOverExpPlus(a, -1)), x);
    return std::copysign(1, x);
}

} // namespace X87
