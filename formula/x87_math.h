#pragma once
// Elementary functions on the x87 unit, where extended arithmetic runs, faster than the library's
// long double routines. Largest errors from the exact value, measured against MPFR over ten
// million random arguments per function in every range (grafiki_accuracy_survey, seed 7): sine
// 0.81 and cosine 0.81 ulp on |x| < 1000 and near multiples of pi/2 below 2^20; 1.44 and 1.40 ulp
// from 2^31 on, where the library's sinl and cosl take over; e^x 0.77 ulp (0.87 for denormal
// results); powers of a positive base 1.004 ulp. At most 1.5 ulp from the exact value is at most
// one step from the correctly rounded result. Faults raise the usual flags: overflow and
// underflow where the result does, nothing else.

#include "platform/numbers.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace X87 {

// 2^f * 2^n overflows or underflows from this magnitude of n on, whatever f.
constexpr Extended Exp2Limit = 32768;

constexpr Extended Ln2 = 0.693147180559945309417232121458176568L;

// 2^(f + tail) * 2^n for |f| <= 1/2, |tail| within a few ulps of f, and a whole n; overflows or
// underflows as the result does. 2^(f + tail) = 2^f * (1 + tail * ln 2) to far below an ulp; 1 +
// (2^f - 1) is kept in two parts so that only the last sum rounds.
inline Extended ScaledExp2(Extended f, Extended tail, Extended n) {
    Extended fraction = f;
    asm("f2xm1" : "+t"(fraction));
    const Extended sum = 1 + fraction;
    const Extended lost = (1 - sum) + fraction;
    Extended result = sum + (lost + sum * (tail * Ln2));
    asm("fscale" : "+t"(result) : "u"(n));
    return result;
}

// π/2 in parts. The first four have 32 bits and end at 2^-31, 2^-63, 2^-95 and 2^-127, so that
// their products with a quotient below 2^31 are exact, and so are the first two subtractions;
// HalfPi4 carries 64 bits from where HalfPi3 ends, and HalfPi5 the 64 after HalfPi4High.
constexpr Extended HalfPi1 = 0xc90fdaa2p-31L;
constexpr Extended HalfPi2 = 0x2168c234p-63L;
constexpr Extended HalfPi3 = 0xc4c6628bp-95L;
constexpr Extended HalfPi4 = 0x80dc1cd129024e09p-159L;
constexpr Extended HalfPi4High = 0x80dc1cd1p-127L;
constexpr Extended HalfPi5 = 0xa4093822299f31d0p-193L;
constexpr Extended TwoOverPi = 0xa2f9836e4e44152ap-64L;
// Beyond this the quotient by π/2 no longer fits the exact products; the library takes over.
constexpr Extended ReductionLimit = 0x1p31L;
// With HalfPi4 the reduction's error stays below q * 2^-157 < 2^-126: below 2^-72 of a remainder
// of at least 2^-54. A smaller remainder takes π/2 to HalfPi5, an error below 2^-160; the closest
// approaches below 2^31 that the continued fractions of π/2 give at every binary scale come to
// about 2^-67.2 (563.9158813193679..., near 359 π/2).
constexpr Extended CloseRemainder = 0x1p-54L;

// x = q * π/2 + high + low, with |high + low| about π/4 at most and |low| far below high.
struct Reduced {
    Extended high;
    Extended low;
    unsigned quadrant;
};

// The sum a + b as the rounded sum and what the rounding lost, exactly (Knuth's two-sum).
struct Sum {
    Extended rounded;
    Extended lost;
};
inline Sum TwoSum(Extended a, Extended b) {
    const Extended rounded = a + b;
    const Extended bPart = rounded - a;
    return {rounded, (a - (rounded - bPart)) + (b - bPart)};
}

// For |x| < ReductionLimit.
inline Reduced ReduceByHalfPi(Extended x) {
    const Extended q = RoundToWhole(x * TwoOverPi);
    const unsigned quadrant = static_cast<unsigned>(RoundToInteger(q)) & 3u;
    const Extended exact = (x - q * HalfPi1) - q * HalfPi2;
    const Extended third = q * HalfPi3;
    const Extended high = exact - third;
    if (q != 0 && std::fabs(high) < CloseRemainder) {
        // high is exact here (it has at most 42 bits), and so is q * HalfPi4High.
        const Sum closer = TwoSum(high, -(q * HalfPi4High));
        return {closer.rounded, closer.lost - q * HalfPi5, quadrant};
    }
    // What the subtraction of the third part lost (exactly: the larger operand comes first, or the
    // difference is exact and this is 0), less the fourth part.
    const Extended low = ((exact - high) - third) - q * HalfPi4;
    return {high, low, quadrant};
}

// The Taylor coefficients (-1)^(n/2) / n! for n = First, First + 2, ..., each rounded once, at
// compile time.
template <int First, int Count>
constexpr std::array<Extended, Count> TaylorCoefficients() {
    std::array<Extended, Count> coefficients{};
    Extended factorial = 1;
    int n = 1;
    for (int k = 0; k < Count; ++k) {
        const int degree = First + 2 * k;
        for (; n < degree; ++n)
            factorial *= n + 1;
        coefficients[k] = (degree / 2 % 2 == 1 ? -1 : 1) / factorial;
    }
    return coefficients;
}

// The coefficients of a series: the first Leading in extended, the rest stored as doubles. The
// later terms lie so far below the sum that a coefficient's 53 bits move it by a tiny part of an
// ulp, and a double loads in one step where an 80-bit load takes several.
template <std::size_t Count, std::size_t Leading>
struct Coefficients {
    std::array<Extended, Leading> leading{};
    std::array<double, Count - Leading> trailing{};

    constexpr explicit Coefficients(const std::array<Extended, Count>& all) {
        for (std::size_t k = 0; k < Count; ++k)
            if (k < Leading)
                leading[k] = all[k];
            else
                trailing[k - Leading] = double(all[k]);
    }
    static constexpr std::size_t size() { return Count; }
    constexpr Extended operator[](std::size_t k) const {
        return k < Leading ? leading[k] : Extended(trailing[k - Leading]);
    }
};

// Sine after its first term (degrees 3 to 21), cosine after its first two (degrees 4 to 20). From
// degree 9 and 10 on a term is below 2^-21 of the result (|r| about π/4 at most): a coefficient
// rounded to a double moves it by about 2^-74 of the result at most, a thousandth of an ulp.
constexpr Coefficients<10, 3> SinCoefficients(TaylorCoefficients<3, 10>());
constexpr Coefficients<9, 3> CosCoefficients(TaylorCoefficients<4, 9>());

// The series in z = r^2: its even and odd terms by Horner's rule in z^2, side by side, so that
// the two chains of dependent operations overlap.
template <class Table>
inline Extended Series(const Table& coefficients, Extended z) {
    constexpr std::size_t Count = Table::size();
    const Extended w = z * z;
    constexpr std::size_t lastEven = (Count - 1) / 2 * 2;
    constexpr std::size_t lastOdd = (Count - 2) / 2 * 2 + 1;
    Extended even = coefficients[lastEven];
    Extended odd = coefficients[lastOdd];
    for (std::size_t k = lastEven; k >= 2; k -= 2)
        even = even * w + coefficients[k - 2];
    for (std::size_t k = lastOdd; k >= 3; k -= 2)
        odd = odd * w + coefficients[k - 2];
    return even + z * odd;
}

// sin and cos of high + low for |high| up to a little beyond π/4, where the series leaves an error
// far below an ulp. The leading term is added last, to everything else summed: the rounding of that
// one addition is nearly the whole error. low enters through the first terms of
// sin(high + low) = sin high + low * cos high and cos(high + low) = cos high - low * sin high.
inline Extended SinKernel(Extended high, Extended low) {
    const Extended z = high * high;
    return high + (high * z * Series(SinCoefficients, z) + (low - z * low / 2));
}

// 1 - z/2 keeps its own rounding error, recovered exactly, for the final sum.
inline Extended CosKernel(Extended high, Extended low) {
    const Extended z = high * high;
    const Extended half = z / 2;
    const Extended leading = 1 - half;
    const Extended lost = (1 - leading) - half;
    return leading + (lost + (z * z * Series(CosCoefficients, z) - high * low));
}

// Valid for every finite x.
inline Extended Sin(Extended x) {
    if (!(std::fabs(x) < ReductionLimit)) return sinl(x);
    const Reduced reduced = ReduceByHalfPi(x);
    switch (reduced.quadrant) {
    case 0:
        return SinKernel(reduced.high, reduced.low);
    case 1:
        return CosKernel(reduced.high, reduced.low);
    case 2:
        return -SinKernel(reduced.high, reduced.low);
    default:
        return -CosKernel(reduced.high, reduced.low);
    }
}

inline Extended Cos(Extended x) {
    if (!(std::fabs(x) < ReductionLimit)) return cosl(x);
    const Reduced reduced = ReduceByHalfPi(x);
    switch (reduced.quadrant) {
    case 0:
        return CosKernel(reduced.high, reduced.low);
    case 1:
        return -SinKernel(reduced.high, reduced.low);
    case 2:
        return -CosKernel(reduced.high, reduced.low);
    default:
        return SinKernel(reduced.high, reduced.low);
    }
}

// e^x as 2^(x * log2 e), with the product formed in parts (log2 e split as π/2 above) and carried
// as n + f + tail, so that its rounding neither grows with x nor reaches the result.
constexpr Extended Log2E1 = 0xb8aa3b2900000000p-63L;
constexpr Extended Log2E2 = 0xb82fe1777d0ffda1p-96L;

inline Extended Exp(Extended x) {
    // Beyond 2^20 in magnitude e^x overflows or underflows whatever the digits.
    if (!(std::fabs(x) < 0x1p20L)) return ScaledExp2(0, 0, x > 0 ? Exp2Limit : -Exp2Limit);
    // Veltkamp's split into two halves of 32 bits, whose products with Log2E1 are exact.
    const Extended spread = x * 0x100000001p0L;
    const Extended high = spread - (spread - x);
    const Extended low = x - high;
    const Extended n = RoundToWhole(x * (Log2E1 + Log2E2));
    const Extended whole = high * Log2E1 - n; // exact
    const Extended next = low * Log2E1;       // exact
    const Extended last = x * Log2E2;
    // Each sum keeps what its rounding lost (exactly, or, when the smaller operand comes first,
    // with the sum so small that what is lost is far below the result's last place).
    const Extended partial = whole + next;
    const Extended partialLost = (whole - partial) + next;
    const Extended f = partial + last;
    const Extended lost = (partial - f) + last;
    return ScaledExp2(f, partialLost + lost, n);
}

// x = significand * 2^exponent with the significand in [1, 2); both exact.
inline Extended Significand(Extended x, Extended& exponent) {
    Extended significand;
    asm("fxtract" : "=t"(significand), "=u"(exponent) : "0"(x));
    return significand;
}

// x as its upper 32 bits and the rest (Veltkamp's split): a product of two upper halves is exact.
struct Halves {
    Extended high;
    Extended low;
};
inline Halves Split(Extended x) {
    const Extended spread = x * 0x100000001p0L;
    const Extended high = spread - (spread - x);
    return {high, x - high};
}

// a * b as the rounded product and what the rounding lost, exactly (Dekker's product).
inline Sum TwoProduct(Extended a, Extended b) {
    const Halves x = Split(a), y = Split(b);
    const Extended rounded = a * b;
    return {rounded,
            ((x.high * y.high - rounded) + x.high * y.low + x.low * y.high) + x.low * y.low};
}

// 2 / ln 2 in two parts.
constexpr Extended TwoOverLn2High = 0xb8aa3b295c17f0bcp-62L;
constexpr Extended TwoOverLn2Low = -0x82f0025f2dc582eep-127L;

// 1/3, 1/5, 1/7, ...: atanh s = s + s^3/3 + s^5/5 + ..., each rounded once, at compile time.
template <int Count>
constexpr std::array<Extended, Count> AtanhCoefficients() {
    std::array<Extended, Count> coefficients{};
    for (int k = 0; k < Count; ++k)
        coefficients[k] = Extended(1) / (2 * k + 3);
    return coefficients;
}
// With |s| < 0.172 the terms left out are below 2^-70 of the sum.
constexpr Coefficients<13, 13> AtanhCoefficientsAfterFirst(AtanhCoefficients<13>());

// log2 m for m in [1/√2, √2] as high + low: 2 / ln 2 * atanh s with s = (m - 1) / (m + 1), the
// quotient and its product with 2 / ln 2 carried in two parts. The series after its first term,
// below 1/100 of the whole, is rounded on its own: log2 m to within about 2^-69 of itself.
inline Halves Log2Significand(Extended m) {
    const Extended numerator = m - 1; // exact
    const Extended denominator = m + 1;
    const Extended denominatorLost = (1 - denominator) + m;
    const Extended s = numerator / denominator;
    const Sum product = TwoProduct(s, denominator);
    const Extended remainder = ((numerator - product.rounded) - product.lost) - s * denominatorLost;
    const Extended sLow = remainder / denominator;
    const Extended z = s * s;
    const Extended series = s * z * Series(AtanhCoefficientsAfterFirst, z);
    const Sum lead = TwoProduct(TwoOverLn2High, s);
    return {lead.rounded, lead.lost + (TwoOverLn2High * (sLow + series) + TwoOverLn2Low * s)};
}

// Beyond this |exponent * log2 m| the error of log2 m would reach the result; the library's
// power, which carries the logarithm further, takes over.
constexpr Extended PowerProductLimit = 8;
constexpr Extended Sqrt2 = 1.41421356237309504880168872420969808L;

// base^exponent for a positive base, as 2^(exponent * log2 base). With base = m * 2^e and
// |log2 m| <= 1/2, exponent * e is formed exactly in two parts and exponent * log2 m to about
// 2^-69 of itself, and the sum is carried as n + f + tail into 2^f. The library takes over where
// that is not enough: |exponent| of 2^62 or more, or |exponent * log2 m| above PowerProductLimit.
inline Extended PositivePower(Extended base, Extended exponent) {
    if (!(std::fabs(exponent) < 0x1p62L)) return powl(base, exponent);
    Extended binaryExponent;
    Extended m = Significand(base, binaryExponent);
    if (m > Sqrt2) {
        m /= 2;
        binaryExponent += 1;
    }
    const Halves log2m = Log2Significand(m);
    const Sum fractional = TwoProduct(exponent, log2m.high);
    if (!(std::fabs(fractional.rounded) <= PowerProductLimit)) return powl(base, exponent);
    // exponent * e in two exact parts: e has at most 15 bits.
    const Halves y = Split(exponent);
    const Extended wholeHigh = y.high * binaryExponent;
    const Extended wholeLow = y.low * binaryExponent;
    const Extended n = RoundToWhole((wholeHigh + wholeLow) + fractional.rounded);
    // Beyond this the result overflows or underflows whatever f; here |exponent| is below 2^16 when
    // e is not 0, and the sums below hold every part to far below an ulp.
    if (std::fabs(n) > Exp2Limit) return ScaledExp2(0, 0, n > 0 ? Exp2Limit : -Exp2Limit);
    const Sum head = TwoSum(wholeHigh, -n);
    const Sum lead = TwoSum(head.rounded, fractional.rounded);
    const Extended small =
        (((head.lost + lead.lost) + wholeLow) + fractional.lost) + exponent * log2m.low;
    const Sum f = TwoSum(lead.rounded, small);
    return ScaledExp2(f.rounded, f.lost, n);
}

} // namespace X87
