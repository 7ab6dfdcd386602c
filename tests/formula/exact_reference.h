#pragma once
// Exact values of the elementary functions from MPFR, for measuring the engine's own: the error of
// a result in units in the last place of the exact value, as an extended number of 64 significant
// bits has them (below the smallest normal number, the fixed spacing of the denormals).

#include "numbers/numbers.h"

#include <cstdint>
#include <vector>

namespace ExactReference {

enum class Function {
    Sin,
    Cos,
    Tan,
    Cot,
    Exp,
    Ln,
    Sqrt,
    Sinh,
    Cosh,
    Tanh,
    Coth,
    ArcSin,
    ArcCos,
    ArcTan,
    ArcCot,
    Power
};

// How far value lies from the exact f(x) (x^y for Power), in ulps of the exact value: infinite when
// value is not finite or the exact value is 0 and value is not.
double UlpError(Extended value, Function function, Extended x, Extended y = 0);

// How many extended numbers lie from the correctly rounded result to value, counting value: 0 when
// value is it, 1 for a neighbour, 2 for anything further.
int StepsFromRounded(Extended value, Function function, Extended x, Extended y = 0);

// The exact value rounded to the nearest extended number (0 or infinity beyond the range).
Extended RoundedExact(Function function, Extended x, Extended y = 0);

// The extended number nearest to k·π/2.
Extended NearestToMultipleOfHalfPi(std::uint64_t k);

// Extended numbers below 2^63 that come closest to multiples of π/2, where the reduction of sine
// and cosine cancels most: at every binary scale 2^-j, the numbers p·2^-j whose p/q are the best
// approximations of 2^j·π/2 with p below 2^64 (the last two convergents of its continued fraction).
std::vector<Extended> ClosestToMultiplesOfHalfPi();

} // namespace ExactReference
