#pragma once
// The engine's sine, cosine, e^x and x^y as formulas reach them, and random arguments over every
// range each one meets, shared by the accuracy test and the accuracy survey.

#include "exact_reference.h"
#include "formula/operations.h"

#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace AccuracySweeps {

using ExactReference::Function;

inline Extended Ours(Function function, Extended x, Extended y = 0) {
    switch (function) {
    case Function::Sin:
        return Operations::Sine(x, Operations::NoCheck{});
    case Function::Cos:
        return Operations::Cosine(x, Operations::NoCheck{});
    case Function::Exp:
        return X87::Exp(x);
    case Function::Power:
        return Operations::Power(x, y, Operations::NoCheck{});
    }
    return 0;
}

inline const char* Name(Function function) {
    switch (function) {
    case Function::Sin:
        return "sin";
    case Function::Cos:
        return "cos";
    case Function::Exp:
        return "exp";
    case Function::Power:
        return "pow";
    }
    return "";
}

using Random = std::mt19937_64;

// A number with all 64 significant bits random, in [2^from, 2^to), of either sign when asked.
inline Extended Magnitude(Random& random, int from, int to, bool signed_ = true) {
    const int exponent = std::uniform_int_distribution<int>(from, to - 1)(random);
    const Extended x = std::ldexp(static_cast<Extended>(random() | 1ull << 63), exponent - 63);
    return signed_ && random() & 1 ? -x : x;
}

inline Extended Uniform(Random& random, Extended from, Extended to) {
    const Extended unit = std::ldexp(static_cast<Extended>(random()), -64);
    return from + (to - from) * unit;
}

// Which exact results a sweep measures: the bound holds for normal results; denormal ones have
// fewer significant bits, and their error is measured on their own.
enum class Results { Normal, Denormal };

struct Sweep {
    const char* name;
    Function function;
    std::function<std::pair<Extended, Extended>(Random&)> argument;
    Results results = Results::Normal;
};

inline bool Measures(const Sweep& sweep, Extended x, Extended y) {
    // The other functions' sweeps hold only results of their kind.
    if (sweep.function != Function::Power) return true;
    const Extended exact = ExactReference::RoundedExact(sweep.function, x, y);
    if (sweep.results == Results::Denormal) return exact != 0 && !std::isnormal(exact);
    return std::isnormal(exact) || exact == 0;
}

// For x^y: a base that puts y·log2 x near the given t, so that the result is near 2^t.
inline Extended BaseFor(Extended t, Extended y) {
    return ExactReference::RoundedExact(Function::Power, 2, t / y);
}

inline std::vector<Sweep> All() {
    using R = Random&;
    const auto only = [](Extended x) { return std::pair<Extended, Extended>{x, 0}; };
    std::vector<Sweep> sweeps;
    for (const Function f : {Function::Sin, Function::Cos}) {
        sweeps.push_back(
            {"tiny |x| < 2^-10", f, [=](R r) { return only(Magnitude(r, -80, -10)); }});
        sweeps.push_back({"|x| < 8", f, [=](R r) { return only(Uniform(r, -8, 8)); }});
        sweeps.push_back({"|x| < 1000", f, [=](R r) { return only(Uniform(r, -1000, 1000)); }});
        sweeps.push_back(
            {"2^-10 <= |x| < 2^63", f, [=](R r) { return only(Magnitude(r, -10, 63)); }});
        sweeps.push_back({"near k·π/2, k < 2^20", f, [=](R r) {
                              const auto k =
                                  std::uniform_int_distribution<std::uint64_t>(1, 1 << 20)(r);
                              const Extended x = ExactReference::NearestToMultipleOfHalfPi(k);
                              const int ulps = std::uniform_int_distribution<int>(-2, 2)(r);
                              return only(x + ulps * std::ldexp(1.0L, std::ilogb(x) - 63));
                          }});
        sweeps.push_back({"near k·π/2, k < 2^62", f, [=](R r) {
                              const int bits = std::uniform_int_distribution<int>(1, 62)(r);
                              const std::uint64_t k = (r() >> (64 - bits)) | 1;
                              return only(ExactReference::NearestToMultipleOfHalfPi(k));
                          }});
    }
    const Function e = Function::Exp;
    sweeps.push_back({"tiny |x| < 1", e, [=](R r) { return only(Magnitude(r, -80, 0)); }});
    sweeps.push_back({"|x| < 50", e, [=](R r) { return only(Uniform(r, -50, 50)); }});
    sweeps.push_back(
        {"normal results", e, [=](R r) { return only(Uniform(r, -11355.1L, 11356.52L)); }});
    sweeps.push_back({"denormal results", e,
                      [=](R r) { return only(Uniform(r, -11399.4L, -11355.2L)); },
                      Results::Denormal});
    const Function p = Function::Power;
    const auto fraction = [](R r, Extended from, Extended to) {
        Extended y;
        do
            y = Uniform(r, from, to);
        while (y == std::nearbyint(y));
        return y;
    };
    sweeps.push_back({"any base, |y| < 4", p, [=](R r) {
                          return std::pair{Magnitude(r, -16382, 16384, false), fraction(r, -4, 4)};
                      }});
    sweeps.push_back({"base 1/2..2, |y| < 64", p, [=](R r) {
                          return std::pair{Magnitude(r, -1, 1, false), fraction(r, -64, 64)};
                      }});
    sweeps.push_back({"4 <= |y| < 2^62, any result", p, [=](R r) {
                          const Extended y = Magnitude(r, 2, 62);
                          return std::pair{BaseFor(Uniform(r, -16381, 16383), y), y};
                      }});
    sweeps.push_back({"2^62 <= |y| < 2^80, base near 1", p, [=](R r) {
                          const Extended y = Magnitude(r, 62, 80);
                          return std::pair{BaseFor(Uniform(r, -16381, 16383), y), y};
                      }});
    sweeps.push_back(
        {"base near 1, |y| < 2^20", p, [=](R r) {
             return std::pair{1 + Magnitude(r, -64, -10), fraction(r, -1 << 20, 1 << 20)};
         }});
    sweeps.push_back({"denormal results", p,
                      [=](R r) {
                          const Extended y = fraction(r, -20, 20);
                          return std::pair{BaseFor(Uniform(r, -16444, -16383), y), y};
                      },
                      Results::Denormal});
    return sweeps;
}

} // namespace AccuracySweeps
