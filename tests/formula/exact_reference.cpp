#include "exact_reference.h"

#include <cstdint>

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ExactReference {
namespace {

// Twice the bits of a result: its error in ulps is exact to far more digits than are shown.
constexpr mpfr_prec_t Precision = 128;

class Number {
public:
    Number() { mpfr_init2(value_, Precision); }
    ~Number() { mpfr_clear(value_); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

void Exact(Number& result, Function function, Extended x, Extended y) {
    Number argument;
    mpfr_set_ld(argument.get(), x, MPFR_RNDN);
    const auto one = [&](int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
        f(result.get(), argument.get(), MPFR_RNDN);
    };
    switch (function) {
    case Function::Sin:
        return one(mpfr_sin);
    case Function::Cos:
        return one(mpfr_cos);
    case Function::Tan:
        return one(mpfr_tan);
    case Function::Cot:
        return one(mpfr_cot);
    case Function::Exp:
        return one(mpfr_exp);
    case Function::Ln:
        return one(mpfr_log);
    case Function::Sqrt:
        return one(mpfr_sqrt);
    case Function::Sinh:
        return one(mpfr_sinh);
    case Function::Cosh:
        return one(mpfr_cosh);
    case Function::Tanh:
        return one(mpfr_tanh);
    case Function::Coth:
        return one(mpfr_coth);
    case Function::ArcSin:
        return one(mpfr_asin);
    case Function::ArcCos:
        return one(mpfr_acos);
    case Function::ArcTan:
        return one(mpfr_atan);
    case Function::ArcCot: {
        // The angle of the point (x, 1): π/2 - arctan x in (0, π), without the cancellation of
        // that difference for a large x.
        Number unit;
        mpfr_set_ui(unit.get(), 1, MPFR_RNDN);
        mpfr_atan2(result.get(), unit.get(), argument.get(), MPFR_RNDN);
        return;
    }
    case Function::Power: {
        Number exponent;
        mpfr_set_ld(exponent.get(), y, MPFR_RNDN);
        mpfr_pow(result.get(), argument.get(), exponent.get(), MPFR_RNDN);
        return;
    }
    }
}

} // namespace

double UlpError(Extended value, Function function, Extended x, Extended y) {
    if (!std::isfinite(value)) return std::numeric_limits<double>::infinity();
    Number exact;
    Exact(exact, function, x, y);
    if (mpfr_zero_p(exact.get())) return value == 0 ? 0 : std::numeric_limits<double>::infinity();
    // |exact| lies in [2^(e-1), 2^e); its last place, with 64 significant bits, is 2^(e-64).
    const long ulpExponent = std::max<long>(mpfr_get_exp(exact.get()) - 64, -16445);
    Number difference;
    mpfr_set_ld(difference.get(), value, MPFR_RNDN);
    mpfr_sub(difference.get(), difference.get(), exact.get(), MPFR_RNDN);
    mpfr_mul_2si(difference.get(), difference.get(), -ulpExponent, MPFR_RNDN);
    return std::fabs(mpfr_get_d(difference.get(), MPFR_RNDN));
}

Extended RoundedExact(Function function, Extended x, Extended y) {
    Number exact;
    Exact(exact, function, x, y);
    return mpfr_get_ld(exact.get(), MPFR_RNDN);
}

int StepsFromRounded(Extended value, Function function, Extended x, Extended y) {
    const Extended rounded = RoundedExact(function, x, y);
    if (value == rounded) return 0;
    return std::nextafter(rounded, value) == value ? 1 : 2;
}

Extended NearestToMultipleOfHalfPi(std::uint64_t k) {
    Number multiple;
    mpfr_const_pi(multiple.get(), MPFR_RNDN);
    mpfr_mul_ui(multiple.get(), multiple.get(), k, MPFR_RNDN);
    mpfr_div_2ui(multiple.get(), multiple.get(), 1, MPFR_RNDN);
    return mpfr_get_ld(multiple.get(), MPFR_RNDN);
}

namespace {

using Wide = unsigned __int128;

// p·2^-j for the last two convergents p/q of 2^j·π/2 whose p is below 2^64 and p·2^-j below 2^63.
void AddConvergents(std::vector<Extended>& arguments, int j) {
    // Each partial quotient takes about twice its bits of precision; far more than 64 + |j| digits
    // are kept.
    mpfr_t rest, whole;
    mpfr_inits2(1024, rest, whole, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(rest, MPFR_RNDN);
    mpfr_mul_2si(rest, rest, j - 1, MPFR_RNDN);
    Wide p = 1, previousP = 0, q = 0, previousQ = 1;
    Extended last = 0, beforeLast = 0;
    const Wide pLimit = Wide(1) << 64;
    for (int term = 0; term < 200; ++term) {
        mpfr_floor(whole, rest);
        if (mpfr_cmp_ui_2exp(whole, 1, 64) >= 0) break;
        const Wide a = mpfr_get_uj(whole, MPFR_RNDZ);
        const Wide nextP = a * p + previousP, nextQ = a * q + previousQ;
        if (nextP >= pLimit) break;
        const Extended x = std::ldexp(static_cast<Extended>(static_cast<std::uint64_t>(nextP)), -j);
        if (x >= 0x1p63L) break;
        previousP = p, p = nextP, previousQ = q, q = nextQ;
        beforeLast = last, last = x;
        mpfr_sub(rest, rest, whole, MPFR_RNDN);
        if (mpfr_zero_p(rest)) break;
        mpfr_ui_div(rest, 1, rest, MPFR_RNDN);
    }
    mpfr_clears(rest, whole, static_cast<mpfr_ptr>(nullptr));
    for (const Extended x : {beforeLast, last})
        if (x > 0) arguments.push_back(x);
}

} // namespace

std::vector<Extended> ClosestToMultiplesOfHalfPi() {
    std::vector<Extended> arguments;
    for (int j = -62; j <= 64; ++j)
        AddConvergents(arguments, j);
    return arguments;
}

// k·2^e is near a multiple of π/2 where k·θ is near a whole number, θ the fraction of 2^e·2/π:
// the best such k are the denominators of θ's convergents.
Extended ClosestToMultipleOfHalfPiAt(int e) {
    mpfr_t rest, whole;
    mpfr_inits2(e + 1024, rest, whole, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(rest, MPFR_RNDN);
    mpfr_ui_div(rest, 2, rest, MPFR_RNDN);
    mpfr_mul_2ui(rest, rest, static_cast<unsigned long>(e), MPFR_RNDN);
    mpfr_frac(rest, rest, MPFR_RNDN);
    Wide k = 1, previousK = 0;
    const Wide limit = Wide(1) << 64;
    while (!mpfr_zero_p(rest)) {
        mpfr_ui_div(rest, 1, rest, MPFR_RNDN);
        mpfr_floor(whole, rest);
        if (mpfr_cmp_ui_2exp(whole, 1, 64) >= 0) break;
        const Wide next = Wide(mpfr_get_uj(whole, MPFR_RNDZ)) * k + previousK;
        if (next >= limit) break;
        previousK = k, k = next;
        mpfr_sub(rest, rest, whole, MPFR_RNDN);
    }
    mpfr_clears(rest, whole, static_cast<mpfr_ptr>(nullptr));
    return std::ldexp(static_cast<Extended>(static_cast<std::uint64_t>(k)), e);
}

} // namespace ExactReference
