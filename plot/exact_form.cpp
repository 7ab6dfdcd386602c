/*
 * Looks for a short written form that lies within ExactFormUlps of a computed number: a whole
 * number, a fraction, a multiple of π, then a quadratic surd. Each family solves for the whole
 * number that would fit x, rebuilds the value from it and passes it to Try, which asks the
 * caller's confirms only about near candidates. The first form confirmed ends the search, so the
 * simpler families win; a refusal just moves on to the next candidate.
 */
#include "plot/exact_form.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>

namespace {

constexpr Extended Pi = 3.141592653589793238462643383279502884L;

constexpr int MaxDenominator = 12;
// Times the largest denominator this is 1.2e10, so the products Fraction accepts stay far below
// the 2^51 that NearestWhole can round.
constexpr std::int64_t MaxWhole = 1000000000;
constexpr int MaxPiNumerator = 1000;
constexpr int MaxRational = 30;   // a of (a+b√d)/c
constexpr int MaxSurdFactor = 12; // b
constexpr int MaxRadicand = 100;  // d

// 12 fails because 4 divides it: √12 is 2√3, which Quadratic reaches with d = 3 and b = 2.
bool IsSquareFree(int d) {
    for (int f = 2; f * f <= d; ++f)
        if (d % (f * f) == 0) return false;
    return true;
}

std::string WholeText(std::int64_t n) {
    return std::to_string(n);
}

// p/q with q > 0 in lowest terms; q = 1 is the whole number.
std::string FractionText(std::int64_t p, std::int64_t q) {
    return q == 1 ? WholeText(p) : WholeText(p) + "/" + WholeText(q);
}

// pπ/q: "π", "-π", "2π", "π/2", "-3π/4".
std::string PiText(std::int64_t p, std::int64_t q) {
    std::string text = p == 1 ? "π" : p == -1 ? "-π" : WholeText(p) + "π";
    return q == 1 ? text : text + "/" + WholeText(q);
}

// b√d: "√2", "-√2", "2√3".
std::string SurdText(std::int64_t b, int d) {
    const std::string root = "√" + std::to_string(d);
    return b == 1 ? root : b == -1 ? "-" + root : WholeText(b) + root;
}

// (a+b√d)/c: "√2/2", "-√2/2", "(1+√5)/2", "1-√3", "2√3".
std::string QuadraticText(std::int64_t a, std::int64_t b, int d, std::int64_t c) {
    if (a == 0) return c == 1 ? SurdText(b, d) : SurdText(b, d) + "/" + WholeText(c);
    const std::string surd = SurdText(b, d);
    const std::string sum = WholeText(a) + (b > 0 ? "+" : "") + surd;
    return c == 1 ? sum : "(" + sum + ")/" + WholeText(c);
}

// The whole number nearest v (|v| < 2^51), found in double arithmetic: a candidate only, checked
// in extended after; the library's rounding of an extended number is a call per candidate.
double NearestWhole(Extended v) {
    constexpr double Magic = 6755399441055744.0; // 1.5 * 2^52
    const double d = double(v);
    if (!(std::fabs(d) < 0x1p51)) return d;
    // The sum lies between 2^52 and 2^53, where doubles are 1 apart, so the addition itself
    // rounds: 2.75 comes back as 3. Reassociating the two operations would lose this.
    return (d + Magic) - Magic;
}

// The gap from |v| to the next larger number; for zero it is the smallest subnormal, not 0.
Extended Ulp(Extended v) {
    v = std::fabs(v);
    return nextafterl(v, INFINITY) - v;
}

// Tries one candidate: taken when near enough and confirmed.
struct Search {
    Extended x;
    const std::function<bool(Extended)>& confirms;
    std::optional<ExactForm> found;

    // The text is written only for a candidate near enough: most are not.
    template <class Text>
    bool Try(Extended value, const Text& text) {
        if (!WithinUlps(x, value, ExactFormUlps) || !confirms(value)) return false;
        found = ExactForm{text(), value};
        return true;
    }

    bool Whole() {
        const Extended n = NearestWhole(x);
        if (!(std::fabs(n) <= MaxWhole)) return false;
        return Try(n, [&] { return WholeText(std::int64_t(n)); });
    }

    bool Fraction() {
        for (std::int64_t q = 2; q <= MaxDenominator; ++q) {
            const Extended p = NearestWhole(x * q);
            if (!(std::fabs(p) <= MaxWhole * q)) return false;
            const std::int64_t whole = std::int64_t(p);
            // For 0.75, q = 2 rounds 1.5 to 2 and is skipped as reducible, 2/3 is too far off, and
            // q = 4 gives 3/4. Zero is skipped too, since gcd(0, q) is q.
            if (std::gcd(whole, q) != 1) continue;
            if (Try(p / q, [&] { return FractionText(whole, q); })) return true;
        }
        return false;
    }

    bool PiFraction() {
        for (std::int64_t q = 1; q <= MaxDenominator; ++q) {
            const Extended p = NearestWhole(x / Pi * q);
            // At q = 1 the gcd test would let 0 through. A small x may still fit a larger q: π/6
            // rounds to 0 at q = 1 and matches at q = 6.
            if (p == 0 || !(std::fabs(p) <= MaxPiNumerator)) continue;
            const std::int64_t whole = std::int64_t(p);
            if (std::gcd(whole, q) != 1) continue;
            if (Try(p * Pi / q, [&] { return PiText(whole, q); })) return true;
        }
        return false;
    }

    bool Quadratic() {
        for (int d = 2; d <= MaxRadicand; ++d) {
            if (!IsSquareFree(d)) continue;
            const Extended root = std::sqrt(Extended(d));
            for (std::int64_t c = 1; c <= MaxDenominator; ++c)
                for (std::int64_t b = -MaxSurdFactor; b <= MaxSurdFactor; ++b) {
                    if (b == 0) continue;
                    // Solves (a+b√d)/c = x for a: the golden ratio with d = 5, c = 2, b = 1 gives
                    // 3.236 - 2.236 = 1.
                    const Extended rational = c * x - b * root;
                    const Extended a = NearestWhole(rational);
                    // Far from a whole number already in double: no form, and no ulps counted.
                    if (!(std::fabs(a) <= MaxRational) || std::fabs(double(rational - a)) > 1e-12)
                        continue;
                    const Extended value = (a + b * root) / c;
                    if (!WithinUlps(x, value, ExactFormUlps)) continue;
                    const std::int64_t whole = std::int64_t(a);
                    if (std::gcd(std::gcd(whole, b), c) != 1) continue;
                    if (Try(value, [&] { return QuadraticText(whole, b, d, c); })) return true;
                }
        }
        return false;
    }
};

} // namespace

bool WithinUlps(Extended a, Extended b, int ulps) {
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    // Measuring by the larger magnitude gives the same answer with a and b swapped.
    const Extended larger = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= ulps * Ulp(larger);
}

std::optional<ExactForm> RecogniseExactForm(Extended x,
                                            const std::function<bool(Extended)>& confirms) {
    if (!std::isfinite(x)) return std::nullopt;
    Search search{x, confirms, std::nullopt};
    if (search.Whole() || search.Fraction() || search.PiFraction() || search.Quadratic())
        return search.found;
    return std::nullopt;
}
