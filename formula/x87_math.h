#pragma once
// Elementary functions on the x87 unit, where extended arithmetic runs. The library's long double
// sine, cosine, exponential and power are exact but slow; these are within an ulp or two for the
// arguments a formula meets, and several times faster. Faults raise the usual flags: overflow and
// underflow where the result does, nothing else.

#include "platform/numbers.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace X87 {

// Rounds to a whole number, halves to even.
inline Extended RoundToWhole(Extended x) {
    asm("frndint" : "+t"(x));
    return x;
}

// A whole number as an integer, without the change of rounding mode that a C++ conversion makes.
inline std::int64_t WholeToInteger(Extended whole) {
    std::int64_t integer;
    asm("fistpll %0" : "=m"(integer) : "t"(whole) : "st");
    return integer;
}

// y * log2(x) with a single rounding.
inline Extended YLog2X(Extended y, Extended x) {
    Extended result;
    asm("fyl2x" : "=t"(result) : "0"(x), "u"(y) : "st(1)");
    return result;
}

// x = significand * 2^exponent with the significand in [1, 2); both exact.
inline Extended Significand(Extended x, Extended& exponent) {
    Extended significand;
    asm("fxtract" : "=t"(significand), "=u"(exponent) : "0"(x));
    return significand;
}

// Beyond this magnitude 2^t overflows or underflows whatever its fraction.
constexpr Extended Exp2Limit = 32768;

// 2^f * 2^n for |f| <= 1/2 and a whole n; overflows or underflows as the result does.
inline Extended ScaledExp2(Extended f, Extended n) {
    asm("f2xm1" : "+t"(f));
    f += 1;
    asm("fscale" : "+t"(f) : "u"(n));
    return f;
}

// 2^t for any t; t = n + f with |f| <= 1/2.
inline Extended Exp2(Extended t) {
    if (!(std::fabs(t) <= Exp2Limit)) t = t > 0 ? Exp2Limit : -Exp2Limit;
    const Extended n = RoundToWhole(t);
    return ScaledExp2(t - n, n);
}

// base^exponent for a positive base, as 2^(exponent * log2 base). With base = m * 2^e and
// |log2 m| <= 1/2, the product exponent * e is formed exactly in two parts and only
// exponent * log2 m is rounded, so the error does not grow with the size of the base: within a
// few ulps while |exponent| is small (x^0.5 of any x), growing with |exponent| as it must when
// log2 m carries no more bits than the result.
inline Extended PositivePower(Extended base, Extended exponent) {
    if (!(std::fabs(exponent) < 0x1p62L)) return Exp2(YLog2X(exponent, base));
    Extended binaryExponent;
    Extended significand = Significand(base, binaryExponent);
    if (significand > 1.41421356237309504880168872420969808L) {
        significand /= 2;
        binaryExponent += 1;
    }
    // Veltkamp's split: high has the upper 32 bits of exponent, low the rest, so that their
    // products with a binary exponent (at most 15 bits) are exact.
    const Extended spread = exponent * 0x100000001p0L;
    const Extended high = spread - (spread - exponent);
    const Extended low = exponent - high;
    const Extended wholePart = high * binaryExponent;
    const Extended lowPart = low * binaryExponent;
    const Extended significandPart = YLog2X(exponent, significand);
    const Extended n = RoundToWhole(wholePart + lowPart + significandPart);
    if (std::fabs(n) > Exp2Limit) return Exp2(n);
    return ScaledExp2(((wholePart - n) + lowPart) + significandPart, n);
}

// π/2 in three parts: the first two have 32 significant bits, so that their products with a
// quotient below 2^32 are exact, and the third carries the next 64 bits.
constexpr Extended HalfPi1 = 0xc90fdaa200000000p-63L;
constexpr Extended HalfPi2 = 0x85a308d300000000p-97L;
constexpr Extended HalfPi3 = 0x98cc51701b839a25p-132L;
constexpr Extended TwoOverPi = 0.636619772367581343075535053490057448L;
// Beyond this the quotient by π/2 no longer fits the exact products; the library takes over.
constexpr Extended ReductionLimit = 0x1p31L;

// x = q * π/2 + r with |r| about π/4 at most, for |x| < ReductionLimit.
struct Reduced {
    Extended r;
    unsigned quadrant;
};

inline Reduced ReduceByHalfPi(Extended x) {
    const Extended q = RoundToWhole(x * TwoOverPi);
    const Extended r = ((x - q * HalfPi1) - q * HalfPi2) - q * HalfPi3;
    return {r, static_cast<unsigned>(WholeToInteger(q)) & 3u};
}

// The Taylor coefficients (-1)^k / n! of sine (odd n, 3 to 21) and cosine (even n, 2 to 20),
// each rounded once, at compile time.
template <int First>
constexpr std::array<Extended, 10> TaylorCoefficients() {
    std::array<Extended, 10> coefficients{};
    Extended factorial = 1;
    int n = 1;
    for (int k = 0; k < 10; ++k) {
        const int last = First + 2 * k;
        for (; n < last; ++n)
            factorial *= n + 1;
        coefficients[k] = (k % 2 == 0 ? -1 : 1) / factorial;
    }
    return coefficients;
}
constexpr std::array<Extended, 10> SinCoefficients = TaylorCoefficients<3>();
constexpr std::array<Extended, 10> CosCoefficients = TaylorCoefficients<2>();

// The series in z = r^2: its even and odd terms by Horner's rule in z^2, side by side, so that
// the two chains of dependent operations overlap.
inline Extended Series(const std::array<Extended, 10>& coefficients, Extended z) {
    const Extended w = z * z;
    Extended even = coefficients[8];
    Extended odd = coefficients[9];
    for (int k = 6; k >= 0; k -= 2) {
        even = even * w + coefficients[k];
        odd = odd * w + coefficients[k + 1];
    }
    return even + z * odd;
}

// sin r and cos r for |r| up to a little beyond π/4, where ten terms of the Taylor series leave
// an error far below an ulp. Three times faster than fsin and fcos, and as exact.
inline Extended SinKernel(Extended r) {
    const Extended z = r * r;
    return r + r * z * Series(SinCoefficients, z);
}

inline Extended CosKernel(Extended r) {
    const Extended z = r * r;
    return 1 + z * Series(CosCoefficients, z);
}

// Valid for every finite x.
inline Extended Sin(Extended x) {
    if (std::fabs(x) >= ReductionLimit) return sinl(x);
    const Reduced reduced = ReduceByHalfPi(x);
    switch (reduced.quadrant) {
    case 0:
        return SinKernel(reduced.r);
    case 1:
        return CosKernel(reduced.r);
    case 2:
        return -SinKernel(reduced.r);
    default:
        return -CosKernel(reduced.r);
    }
}

inline Extended Cos(Extended x) {
    if (std::fabs(x) >= ReductionLimit) return cosl(x);
    const Reduced reduced = ReduceByHalfPi(x);
    switch (reduced.quadrant) {
    case 0:
        return CosKernel(reduced.r);
    case 1:
        return -SinKernel(reduced.r);
    case 2:
        return -CosKernel(reduced.r);
    default:
        return SinKernel(reduced.r);
    }
}

// e^x as 2^(x * log2 e), with the product formed in two parts (log2 e split as for π/2 above)
// so that its rounding does not grow with x: within about an ulp, and far faster than expl.
constexpr Extended Log2E1 = 0xb8aa3b2900000000p-63L;
constexpr Extended Log2E2 = 0xb82fe1777d0ffda1p-96L;

inline Extended Exp(Extended x) {
    // Beyond 2^20 in magnitude e^x overflows or underflows whatever the digits.
    if (!(std::fabs(x) < 0x1p20L)) return Exp2(x > 0 ? Exp2Limit : -Exp2Limit);
    // Veltkamp's split into two halves of 32 bits, whose products with Log2E1 are exact.
    const Extended spread = x * 0x100000001p0L;
    const Extended high = spread - (spread - x);
    const Extended low = x - high;
    const Extended n = RoundToWhole(x * (Log2E1 + Log2E2));
    return ScaledExp2(((high * Log2E1 - n) + low * Log2E1) + x * Log2E2, n);
}

} // namespace X87
