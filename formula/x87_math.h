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

// 2^t: t = n + f with |f| <= 1/2, 2^f from f2xm1, then scaled by 2^n (which overflows or
// underflows as the result does). t must not be infinite or NaN.
inline Extended Exp2(Extended t) {
    const Extended n = RoundToWhole(t);
    Extended power = t - n;
    asm("f2xm1" : "+t"(power));
    power += 1;
    asm("fscale" : "+t"(power) : "u"(n));
    return power;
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
