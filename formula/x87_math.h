#pragma once
// Elementary functions on the x87 unit, where extended arithmetic runs. The library's long double
// sine, cosine and power are correct but slow; these are as exact (within an ulp or two) for the
// arguments a formula meets and several times faster. Faults raise the usual flags.

#include "platform/numbers.h"

#include <cmath>
#include <cstdint>

namespace X87 {

inline Extended Fsin(Extended x) {
    asm("fsin" : "+t"(x));
    return x;
}

inline Extended Fcos(Extended x) {
    asm("fcos" : "+t"(x));
    return x;
}

// Rounds to a whole number, halves to even.
inline Extended RoundToWhole(Extended x) {
    asm("frndint" : "+t"(x));
    return x;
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
constexpr Extended QuarterPi = 0.785398163397448309615660845819875721L;
// Beyond this the quotient by π/2 no longer fits the exact products; the library takes over.
constexpr Extended ReductionLimit = 0x1p31L;

// x = q * π/2 + r with |r| about π/4 at most, for |x| < ReductionLimit. fsin and fcos are exact
// on such an r; on larger arguments they reduce with too short a π.
struct Reduced {
    Extended r;
    unsigned quadrant;
};

inline Reduced ReduceByHalfPi(Extended x) {
    const Extended q = RoundToWhole(x * TwoOverPi);
    const Extended r = ((x - q * HalfPi1) - q * HalfPi2) - q * HalfPi3;
    return {r, static_cast<unsigned>(static_cast<std::int64_t>(q)) & 3u};
}

// Valid for every finite x.
inline Extended Sin(Extended x) {
    const Extended magnitude = std::fabs(x);
    if (magnitude <= QuarterPi) return Fsin(x);
    if (magnitude >= ReductionLimit) return sinl(x);
    const Reduced reduced = ReduceByHalfPi(x);
    switch (reduced.quadrant) {
    case 0:
        return Fsin(reduced.r);
    case 1:
        return Fcos(reduced.r);
    case 2:
        return -Fsin(reduced.r);
    default:
        return -Fcos(reduced.r);
    }
}

inline Extended Cos(Extended x) {
    const Extended magnitude = std::fabs(x);
    if (magnitude <= QuarterPi) return Fcos(x);
    if (magnitude >= ReductionLimit) return cosl(x);
    const Reduced reduced = ReduceByHalfPi(x);
    switch (reduced.quadrant) {
    case 0:
        return Fcos(reduced.r);
    case 1:
        return -Fsin(reduced.r);
    case 2:
        return -Fcos(reduced.r);
    default:
        return Fsin(reduced.r);
    }
}

} // namespace X87
