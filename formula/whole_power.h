#pragma once
// base^n for a whole n, to within an ulp of the correctly rounded result. The significand of the
// base is raised in whole numbers of 128 bits, by binary exponentiation, and the exponent apart:
// each product loses less than 2^-124 of itself, and n of up to 2^31 square that loss 31 times, to
// below 2^-92. Only the last step rounds, and the scaling by the exponent overflows or
// underflows only where the exact result does.

#include "formula/x87_math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace X87 {

// A positive number significand * 2^(exponent - 127), the significand of 128 bits with its top bit
// set.
struct WideNumber {
    unsigned __int128 significand;
    std::int64_t exponent;
};

// The product, its significand the upper 128 bits of the exact one less a part below 2^-124 of it.
inline WideNumber Times(const WideNumber& a, const WideNumber& b) {
    using Wide = unsigned __int128;
    const auto ah = std::uint64_t(a.significand >> 64), al = std::uint64_t(a.significand);
    const auto bh = std::uint64_t(b.significand >> 64), bl = std::uint64_t(b.significand);
    // At most (2^64 - 1)^2 + 2 (2^64 - 1): it does not wrap.
    const Wide upper = Wide(ah) * bh + ((Wide(ah) * bl) >> 64) + ((Wide(al) * bh) >> 64);
    if (upper >> 127) return {upper, a.exponent + b.exponent + 1};
    return {upper << 1, a.exponent + b.exponent};
}

// |x| for a finite x other than 0, its 64 significant bits at the top.
inline WideNumber Magnitude(Extended x) {
    Extended exponent;
    const Extended m = Significand(std::fabs(x), exponent);
    // m - 1 is exact, and so is its product with 2^63, a whole number below 2^63.
    const auto fraction = static_cast<std::uint64_t>(ToInteger((m - 1) * 0x1p63L));
    return {static_cast<unsigned __int128>(fraction | 1ull << 63) << 64, ToInteger(exponent)};
}

// x * 2^n for a whole n: a product with the double 2^n where there is one, a scaling beyond.
// Either rounds only a denormal result, and overflows or underflows where the result does.
inline Extended ScaleBy(Extended x, std::int64_t n) {
    constexpr auto limit = static_cast<std::int64_t>(DoubleScaleLimit);
    if (n >= -limit && n <= limit) return x * PowerOfTwo(n);
    // |x| lies within 2^±64 here: a scale beyond ±2^16 overflows or underflows whatever it is.
    return Scale(x, Extended(std::clamp<std::int64_t>(n, -65536, 65536)));
}

// base^n for a base other than 0 and a whole n other than 0.
[[gnu::noinline]] inline Extended WholePower(Extended base, std::int32_t n) {
    // An infinite or undefined base comes of a fault already raised, which the evaluation reports;
    // its exponent has no whole number to be.
    if (!std::isfinite(base)) return base;
    std::uint32_t bits = n < 0 ? 0u - std::uint32_t(n) : std::uint32_t(n);
    WideNumber square = Magnitude(base);
    while (!(bits & 1)) {
        square = Times(square, square);
        bits >>= 1;
    }
    WideNumber power = square;
    while (bits >>= 1) {
        square = Times(square, square);
        if (bits & 1) power = Times(power, square);
    }
    // power = (high + low) * 2^(exponent - 63) with high of 64 bits and low below 1.
    const Extended high = static_cast<Extended>(std::uint64_t(power.significand >> 64));
    const Extended low = static_cast<Extended>(std::uint64_t(power.significand)) * 0x1p-64L;
    Extended value;
    std::int64_t scale = power.exponent - 63;
    if (n > 0) {
        value = high + low;
    } else {
        // The reciprocal of the leading part, corrected by the exact remainder: 1 -
        // product.rounded is exact, the product lying within an ulp of 1.
        const Extended q = 1 / high;
        const Sum product = TwoProduct(q, high);
        value = q + q * (((1 - product.rounded) - product.lost) - q * low);
        scale = -scale;
    }
    if (base < 0 && n % 2 != 0) value = -value;
    return ScaleBy(value, scale);
}

} // namespace X87
