// The elementary functions of the x87 unit against the C library's long double routines (both
// within about an ulp of the true value), over the arguments a formula meets.

#include "formula/operations.h"
#include "formula/x87_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

// The distance in units of the last place of expected. frexp gives a fraction in [0.5, 1), so the
// last of 64 significant bits is worth 2^(exponent-64): for expected = 1 the exponent is 1 and the
// unit 2^-63. Below the normal range the spacing stops shrinking, hence the floor of 2^-16445.
// Equal values return early, which also keeps two equal infinities from giving a NaN difference.
Extended UlpsApart(Extended actual, Extended expected) {
    if (actual == expected) return 0;
    int exponent;
    std::frexp(expected, &exponent);
    return std::fabs(actual - expected) / std::ldexp(1.0L, std::max(exponent - 64, -16445));
}

struct FunctionCase {
    const char* name;
    std::function<Extended(Extended)> ours;
    std::function<Extended(Extended)> library;
    Extended from;
    Extended to;
};

TEST(X87Math, AgreesWithTheLibraryWithinThreeUlps) {
    // Binds the exponent, so that a function of two arguments fits the one-argument slots of
    // FunctionCase.
    const auto power = [](Extended exponent) {
        return [exponent](Extended base) {
            return Operations::Power(base, exponent, Operations::NoCheck{});
        };
    };
    const auto libraryPower = [](Extended exponent) {
        return [exponent](Extended base) { return powl(base, exponent); };
    };
    const FunctionCase cases[] = {
        {"sin near 0", X87::Sin, sinl, -1e-3L, 1e-3L},
        {"sin", X87::Sin, sinl, -40, 40},
        {"sin far", X87::Sin, sinl, -1e9L, 1e9L},
        {"cos", X87::Cos, cosl, -40, 40},
        {"cos far", X87::Cos, cosl, -1e9L, 1e9L},
        {"exp", X87::Exp, expl, -30, 30},
        {"exp wide", X87::Exp, expl, -11000, 11000},
        {"x^0.5", power(0.5L), libraryPower(0.5L), 1e-300L, 1e300L},
        {"x^-2.75", power(-2.75L), libraryPower(-2.75L), 1e-3L, 1e3L},
        {"x^1.5 small", power(1.5L), libraryPower(1.5L), 0, 1e-100L},
    };
    // The fixed seed gives the same arguments on every run, so a failure can be repeated.
    std::mt19937_64 random(1);
    for (const auto& c : cases) {
        std::uniform_real_distribution<double> between(0, 1);
        for (int i = 0; i < 2000; ++i) {
            const Extended x = c.from + (c.to - c.from) * Extended(between(random));
            EXPECT_LE(UlpsApart(c.ours(x), c.library(x)), 3) << c.name << " at " << x;
        }
    }
}

// Where the reduction by π/2 cancels most: the arguments nearest to multiples of π/4.
TEST(X87Math, SineAndCosineKeepTheirPrecisionNearMultiplesOfQuarterPi) {
    for (int k = -400; k <= 400; ++k) {
        // Even k lands next to multiples of π/2, where one of the two results is tiny: at k = 4
        // sine is nearly 0 and its ulp shrinks with it, so a small absolute error of the reduction
        // counts as many ulps.
        const Extended nearest = k * 0.785398163397448309615660845819875721L;
        for (const Extended x : {nearest, std::nextafter(nearest, 0.0L)}) {
            EXPECT_LE(UlpsApart(X87::Sin(x), sinl(x)), 3) << "sin " << x;
            EXPECT_LE(UlpsApart(X87::Cos(x), cosl(x)), 3) << "cos " << x;
        }
    }
}

} // namespace
