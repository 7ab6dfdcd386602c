// Every function of the engine against exact values from MPFR: on the hardest arguments there
// are, and on random arguments over every range. Each result lies within one ulp of the
// correctly rounded one: it is that number or one of its two neighbours.

#include "accuracy_sweeps.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

#ifndef ACCURACY_SWEEP_COUNT
#define ACCURACY_SWEEP_COUNT 3000
#endif

using AccuracySweeps::Function;
using AccuracySweeps::Ours;

void ExpectWithinAnUlp(Function function, Extended x, Extended y = 0) {
    const Extended value = Ours(function, x, y);
    EXPECT_LE(ExactReference::StepsFromRounded(value, function, x, y), 1)
        << AccuracySweeps::Name(function) << " at x = " << static_cast<double>(x)
        << (function == Function::Power ? " y = " + std::to_string(static_cast<double>(y)) : "")
        << ": " << ExactReference::UlpError(value, function, x, y) << " ulp from the exact value";
}

// Where the reduction by π/2 cancels most bits: every binary scale's closest approach, its
// neighbours and their negatives.
TEST(Accuracy, SineAndCosineNearestToMultiplesOfHalfPi) {
    for (const Extended nearest : ExactReference::ClosestToMultiplesOfHalfPi())
        for (const Extended x :
             {nearest, std::nextafter(nearest, 0.0L), std::nextafter(nearest, 0x1p63L), -nearest}) {
            ExpectWithinAnUlp(Function::Sin, x);
            ExpectWithinAnUlp(Function::Cos, x);
        }
}

struct HardCase {
    Function function;
    Extended x;
    Extended y = 0;
};

const HardCase HardCases[] = {
    // the ends of the ranges of sine and cosine and of their fast reduction
    {Function::Sin, std::nextafter(0x1p63L, 0.0L)},
    {Function::Cos, -std::nextafter(0x1p63L, 0.0L)},
    {Function::Sin, std::nextafter(0x1p31L, 0.0L)},
    {Function::Cos, 0x1p31L},
    {Function::Sin, 0x1p-16000L},
    {Function::Cos, 0x1p-33L},
    {Function::Sin, 0.785398163397448309628L},
    {Function::Cos, 0.785398163397448309628L},
    {Function::Cos, 563.915881319367886304L},
    {Function::Cos, 1691.74764395810365891L},
    // e^x: the largest results, the least normal ones, the denormal ones down to the smallest
    {Function::Exp, 11356.5234062941439488L},
    {Function::Exp, -11355.1371111395947733L},
    {Function::Exp, -11355.1371111395947734L},
    {Function::Exp, -11380},
    {Function::Exp, -11398.8},
    {Function::Exp, 0x1p-70L},
    {Function::Exp, -0x1p-70L},
    {Function::Exp, 1},
    // x^y with huge exponents, near overflow and underflow, with denormal results
    {Function::Power, 1.00000695010782206901L, -1551837844.90846313874L},
    {Function::Power, 1.4L, 30000.5L},
    {Function::Power, 0.9999999999L, 1.5e14L},
    {Function::Power, 2, 16383.99L},
    {Function::Power, 0.5L, -16383.99L},
    {Function::Power, 2, -16382.5L},
    {Function::Power, 2, -16444.5L},
    {Function::Power, 10, -4940.5L},
    {Function::Power, LDBL_MAX, 0.5L},
    {Function::Power, LDBL_TRUE_MIN, 0.5L},
    {Function::Power, LDBL_TRUE_MIN, -0.25L},
    {Function::Power, 1 + 0x1p-63L, 0x1p75L},
    {Function::Power, 1 - 0x1p-64L, -0x1p76L},
    // whole exponents: large ones, either side of the compensated products' limit, results near
    // underflow
    {Function::Power, 1.00000001L, 2147483647},
    {Function::Power, -1.00000001L, -2147483647},
    {Function::Power, 1.41421356L, 64},
    {Function::Power, -1.99999999L, 4096},
    {Function::Power, 1.00001L, 4097},
    {Function::Power, 2.49e78L, -63},
    {Function::Power, 3e-7L, 3},
    // tangent and cotangent: tiny, where the library's reduction used to take over, huge
    {Function::Tan, 1e-4000L},
    {Function::Cot, 1e-4000L},
    {Function::Tan, 7525665156.3409681553L},
    {Function::Cot, 7525665156.3409681553L},
    {Function::Cot, -2.4182353014542954e17L},
    {Function::Tan, std::nextafter(0x1p63L, 0.0L)},
    {Function::Cot, 0x1p31L},
    {Function::Tan, 0x1p63L},
    {Function::Cot, -0x1p63L},
    {Function::Cot, 3.398e2912L},
    {Function::Tan, LDBL_MAX},
    {Function::Cot, -LDBL_MAX},
    // the hyperbolic functions: tiny, at the ends of their series, near overflow, ±1
    {Function::Sinh, 0x1p-70L},
    {Function::Sinh, 1e-4940L},
    {Function::Sinh, std::nextafter(1.0L, 0.0L)},
    {Function::Sinh, 11357},
    {Function::Sinh, -11357.216L},
    {Function::Cosh, 11357.216L},
    {Function::Cosh, -1},
    {Function::Tanh, 0x1p-70L},
    {Function::Tanh, 1},
    {Function::Tanh, 22.99L},
    {Function::Tanh, -11356.53L},
    {Function::Coth, 0x1p-66L},
    {Function::Coth, -1e-4000L},
    {Function::Coth, std::nextafter(1.0L, 0.0L)},
    {Function::Coth, 23},
    // inverse functions near ±1 and at huge arguments
    {Function::ArcSin, -(1 - 0x1p-64L)},
    {Function::ArcSin, 1e-4940L},
    {Function::ArcCos, 1 - 0x1p-64L},
    {Function::ArcCos, 0.9999999999L},
    {Function::ArcCos, -1},
    {Function::ArcCot, 1e4000L},
    {Function::ArcCot, -1e4000L},
    {Function::ArcTan, 1e-4940L},
    {Function::Ln, 1 + 0x1p-63L},
    {Function::Ln, LDBL_TRUE_MIN},
    {Function::Sqrt, LDBL_TRUE_MIN},
};

// Tangent and cotangent beyond 2^63, where the reduction reaches far into 2/π: the closest
// approach to a multiple of π/2 at binary scales spread over the whole range.
TEST(Accuracy, TangentAndCotangentNearestToHugeMultiplesOfHalfPi) {
    for (int e = 0; e <= 16320; e += 97) {
        const Extended nearest = ExactReference::ClosestToMultipleOfHalfPiAt(e);
        for (const Extended x : {nearest, std::nextafter(nearest, 0.0L), -nearest}) {
            ExpectWithinAnUlp(Function::Tan, x);
            ExpectWithinAnUlp(Function::Cot, x);
        }
    }
}

TEST(Accuracy, HardArguments) {
    for (const HardCase& c : HardCases)
        ExpectWithinAnUlp(c.function, c.x, c.y);
}

// The same ranges as the accuracy survey, with fewer arguments.
TEST(Accuracy, RandomArgumentsOverEveryRange) {
    AccuracySweeps::Random random(20261217);
    for (const AccuracySweeps::Sweep& sweep : AccuracySweeps::All()) {
        for (int i = 0; i < ACCURACY_SWEEP_COUNT; ++i) {
            const auto [x, y] = sweep.argument(random);
            if (!AccuracySweeps::Measures(sweep, x, y)) continue;
            SCOPED_TRACE(sweep.name);
            ExpectWithinAnUlp(sweep.function, x, y);
        }
    }
}

} // namespace
