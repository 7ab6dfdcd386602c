#include "plot/curve_points.h"

#include "plot/exact_form.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

// The 80-bit numbers in order as whole numbers, so that halving a bracket in this order reaches
// two neighbours in at most 80 steps at any scale (halving the real width would take thousands
// near 0).
__int128 Key(Extended x) {
    unsigned char bytes[16] = {};
    std::memcpy(bytes, &x, 10);
    std::uint64_t mantissa;
    std::uint16_t exponent;
    std::memcpy(&mantissa, bytes, 8);
    std::memcpy(&exponent, bytes + 8, 2);
    const __int128 magnitude =
        (__int128(exponent & 0x7fff) << 63) | __int128(mantissa & ~(std::uint64_t(1) << 63));
    return (exponent & 0x8000) ? -magnitude : magnitude;
}

Extended FromKey(__int128 key) {
    const bool negative = key < 0;
    const __int128 magnitude = negative ? -key : key;
    const std::uint16_t exponent = std::uint16_t(magnitude >> 63);
    std::uint64_t mantissa = std::uint64_t(magnitude) & ~(std::uint64_t(1) << 63);
    if (exponent != 0) mantissa |= std::uint64_t(1) << 63;
    const std::uint16_t top = exponent | (negative ? 0x8000 : 0);
    unsigned char bytes[16] = {};
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &top, 2);
    Extended x;
    std::memcpy(&x, bytes, sizeof x < 16 ? sizeof x : 16);
    return x;
}

// The number halfway between a and b in that order.
Extended Between(Extended a, Extended b) {
    const __int128 ka = Key(a), kb = Key(b);
    return FromKey(ka + (kb - ka) / 2);
}

bool Neighbours(Extended a, Extended b) {
    const __int128 gap = Key(b) - Key(a);
    return gap <= 1 && gap >= -1;
}

Extended Step(Extended x, int steps) {
    return FromKey(Key(x) + steps);
}

int Sign(Extended v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

struct Sample {
    Extended x = 0;
    Dual dual;
    bool ok = false;
};

// One function traced for its points: a graph, or the difference of two.
using Traced = std::function<std::optional<Dual>(Extended)>;

struct Found {
    PointKind kind;
    Extended x;
    Extended y;
    bool touches = false; // an extremum on the axis, or a zero where the graph only touches it
};

// The search along one traced function.
class Search {
public:
    Search(const Traced& f, Extended column) : f_(f), column_(column) {}

    bool crowded = false;
    std::vector<Found> found;

    void Run(const std::vector<Sample>& samples, bool extrema, bool edgeZeros) {
        std::size_t start = 0;
        while (start < samples.size() && !crowded) {
            while (start < samples.size() && !samples[start].ok)
                ++start;
            std::size_t end = start;
            while (end < samples.size() && samples[end].ok)
                ++end;
            if (start == end) break;
            Piecewise(samples, start, end, extrema, edgeZeros);
            start = end;
        }
    }

private:
    std::optional<Dual> At(Extended x) const {
        if (!std::isfinite(x)) return std::nullopt;
        return f_(x);
    }

    void Add(PointKind kind, Extended x, Extended y, bool touches = false) {
        if (found.size() >= std::size_t(MaxPointsPerGraph)) {
            crowded = true;
            return;
        }
        found.push_back({kind, x, y, touches});
    }

    // The samples [start, end) are all defined: their edges, the turns of the derivative between
    // them, and the zeros of the monotone pieces those leave.
    void Piecewise(const std::vector<Sample>& samples, std::size_t start, std::size_t end,
                   bool extrema, bool edgeZeros) {
        std::vector<Sample> bounds(samples.begin() + std::ptrdiff_t(start),
                                   samples.begin() + std::ptrdiff_t(end));
        if (edgeZeros && start > 0) EdgeZero(samples[start - 1].x, samples[start].x, +1);
        if (edgeZeros && end < samples.size()) EdgeZero(samples[end].x, samples[end - 1].x, -1);
        std::vector<Sample> turns = Turns(bounds, extrema);
        if (crowded) return;
        bounds.insert(bounds.end(), turns.begin(), turns.end());
        std::sort(bounds.begin(), bounds.end(),
                  [](const Sample& a, const Sample& b) { return a.x < b.x; });
        bounds.erase(std::unique(bounds.begin(), bounds.end(),
                                 [](const Sample& a, const Sample& b) { return a.x == b.x; }),
                     bounds.end());
        for (std::size_t i = 0; i < bounds.size() && !crowded; ++i) {
            if (IsolatedZero(bounds, i) && Continuous(bounds[i].x, 0))
                Add(PointKind::Zero, bounds[i].x, 0);
            if (i + 1 < bounds.size() &&
                Sign(bounds[i].dual.value) * Sign(bounds[i + 1].dual.value) < 0)
                ZeroBetween(bounds[i], bounds[i + 1]);
        }
    }

    // A bound whose value is 0 between bounds whose values are not: a stretch where the graph is
    // 0 throughout (heaviside(x) left of 0) has no zero to point at.
    static bool IsolatedZero(const std::vector<Sample>& bounds, std::size_t i) {
        if (bounds[i].dual.value != 0) return false;
        const bool before = i == 0 || bounds[i - 1].dual.value != 0;
        const bool after = i + 1 == bounds.size() || bounds[i + 1].dual.value != 0;
        return before && after && bounds.size() > 1;
    }

    // The turns of the derivative between the samples: each extremum, added, and returned as a
    // bound of the monotone pieces.
    std::vector<Sample> Turns(const std::vector<Sample>& samples, bool extrema) {
        std::vector<Sample> turns;
        std::optional<std::size_t> last; // the last sample with a slope of a sign
        for (std::size_t i = 0; i < samples.size() && !crowded; ++i) {
            const int sign = Sign(samples[i].dual.slope);
            if (sign == 0) continue;
            if (last && Sign(samples[*last].dual.slope) == -sign) {
                if (std::optional<Sample> turn = Turn(samples[*last], samples[i])) {
                    turns.push_back(*turn);
                    const bool maximum = sign < 0;
                    const bool touches = Touches(*turn, samples[*last], samples[i]);
                    if (extrema && Continuous(turn->x, turn->dual.value))
                        Add(maximum ? PointKind::Maximum : PointKind::Minimum, turn->x,
                            touches ? 0 : turn->dual.value, touches);
                    if (touches) Add(PointKind::Zero, turn->x, 0, true);
                }
            }
            last = i;
        }
        return turns;
    }

    // Where the derivative changes sign between left and right: refined as a zero of the
    // derivative; a corner (no derivative) is found where the bisection meets it.
    std::optional<Sample> Turn(const Sample& left, const Sample& right) const {
        Extended lo = left.x, hi = right.x;
        Extended slo = left.dual.slope, shi = right.dual.slope;
        if (lo < 0 && 0 < hi)
            if (const std::optional<Dual> zero = At(0); zero && zero->slope == 0)
                return Sample{0, *zero, true};
        for (int evaluations = 0; evaluations < MaxRefineEvaluations && !Neighbours(lo, hi);
             ++evaluations) {
            Extended next = lo - slo * (hi - lo) / (shi - slo); // the secant
            const bool slow = evaluations % 2 == 1;             // every other step halves
            if (slow || !(next > lo && next < hi)) next = Between(lo, hi);
            const std::optional<Dual> at = At(next);
            if (!at) return std::nullopt;
            if (at->slope == 0 || std::isnan(at->slope)) return Sample{next, *at, true};
            if (Sign(at->slope) == Sign(slo)) {
                lo = next;
                slo = at->slope;
            } else {
                hi = next;
                shi = at->slope;
            }
        }
        const Extended x = std::fabs(slo) <= std::fabs(shi) ? lo : hi;
        const std::optional<Dual> at = At(x);
        if (!at) return std::nullopt;
        return Sample{x, *at, true};
    }

    // A zero of a monotone piece whose ends have opposite signs: Newton's steps inside the
    // bracket, halving it where they stray or stall, to two neighbouring numbers, of which the
    // nearer to the zero is taken.
    void ZeroBetween(const Sample& left, const Sample& right) {
        Extended lo = left.x, hi = right.x;
        Dual dlo = left.dual, dhi = right.dual;
        // Near a zero of higher order at 0 (x - sin(x)) the computed value is 0 over a whole
        // stretch around it: 0 itself is the point, not wherever the steps first meet the stretch.
        if (lo < 0 && 0 < hi)
            if (const std::optional<Dual> zero = At(0); zero && zero->value == 0) return AddZero(0);
        Sample from = std::fabs(dlo.value) <= std::fabs(dhi.value) ? left : right;
        Extended widths[2] = {2 * (hi - lo), 4 * (hi - lo)}; // the bracket one and two steps ago
        for (int evaluations = 0; evaluations < MaxRefineEvaluations && !Neighbours(lo, hi);
             ++evaluations) {
            Extended next = from.x - from.dual.value / from.dual.slope;
            const bool stalled = hi - lo > widths[1] / 2;
            if (stalled || !(next > lo && next < hi)) next = Between(lo, hi);
            widths[1] = widths[0];
            widths[0] = hi - lo;
            const std::optional<Dual> at = At(next);
            if (!at) return;
            if (at->value == 0) return AddZero(next);
            from = {next, *at, true};
            if (Sign(at->value) == Sign(dlo.value)) {
                lo = next;
                dlo = *at;
            } else {
                hi = next;
                dhi = *at;
            }
        }
        AddZero(std::fabs(dlo.value) <= std::fabs(dhi.value) ? lo : hi);
    }

    void AddZero(Extended x) {
        if (Continuous(x, 0)) Add(PointKind::Zero, x, 0);
    }

    // Whether the graph is continuous at x with the value base there: on both sides its distance
    // from base shrinks as the step towards x does. Near a pole it grows, at a jump it stays.
    bool Continuous(Extended x, Extended base) const {
        Extended previous = 0;
        for (int j = 1; j <= 4; ++j) {
            const Extended delta = column_ / std::ldexp(Extended(1), 2 * j);
            const std::optional<Dual> left = At(x - delta), right = At(x + delta);
            if (!left || !right) return false;
            const Extended distance =
                std::max(std::fabs(left->value - base), std::fabs(right->value - base));
            if (!std::isfinite(distance)) return false;
            if (j > 1 && distance > 0.8L * previous) return false;
            previous = distance;
        }
        return true;
    }

    // An extremum that only touches the axis: its value keeps the sign of the pieces around it
    // and is no larger than what moving its x by a few units in the last place makes of it.
    bool Touches(const Sample& turn, const Sample& left, const Sample& right) const {
        const Extended value = turn.dual.value;
        if (value == 0) return false; // a bound at 0: the pieces report it
        if (Sign(value) != Sign(left.dual.value) || Sign(value) != Sign(right.dual.value))
            return false;
        Extended change = 0;
        for (int steps : {-8, 8}) {
            const std::optional<Dual> near = At(Step(turn.x, steps));
            if (!near) return false;
            change = std::max(change, std::fabs(near->value - value));
        }
        return std::fabs(value) <= 4 * change && Continuous(turn.x, value);
    }

    // A zero at the edge of the domain, between a failing x and a defined one (inward is the
    // direction from the failing one): the first defined number, when its value vanishes beside
    // the value a column further in.
    void EdgeZero(Extended failing, Extended defined, int inward) {
        for (int evaluations = 0;
             evaluations < MaxRefineEvaluations && !Neighbours(failing, defined); ++evaluations) {
            const Extended middle = Between(failing, defined);
            (At(middle) ? defined : failing) = middle;
        }
        const std::optional<Dual> edge = At(defined);
        const std::optional<Dual> inside = At(defined + inward * column_);
        if (!edge || !inside) return;
        if (edge->value == 0 || std::fabs(edge->value) <= std::ldexp(std::fabs(inside->value), -20))
            Add(PointKind::Zero, defined, 0);
    }

    const Traced& f_;
    Extended column_;
};

Traced Guarded(const std::function<Dual(Extended)>& trace) {
    return [&trace](Extended x) -> std::optional<Dual> {
        try {
            const Dual dual = trace(x);
            if (!std::isfinite(dual.value)) return std::nullopt;
            return dual;
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    };
}

std::vector<Sample> SampleAll(const Traced& f, const std::vector<Extended>& xs, bool stops) {
    std::vector<Sample> samples(xs.size());
    bool stopped = false;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        samples[i].x = xs[i];
        if (stopped) continue;
        if (const std::optional<Dual> dual = f(xs[i]))
            samples[i] = {xs[i], *dual, true};
        else
            stopped = stops;
    }
    return samples;
}

// The last x a graph is drawn to: its first failing sample, when the drawing stops there.
Extended DrawnTo(const std::vector<Sample>& samples, bool stops) {
    if (stops)
        for (const Sample& sample : samples)
            if (!sample.ok) return sample.x;
    return INFINITY;
}

std::vector<Sample> Difference(const std::vector<Sample>& a, const std::vector<Sample>& b) {
    std::vector<Sample> samples(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        samples[i].x = a[i].x;
        samples[i].ok = a[i].ok && b[i].ok && std::isfinite(a[i].dual.value - b[i].dual.value);
        if (samples[i].ok)
            samples[i].dual = {a[i].dual.value - b[i].dual.value, a[i].dual.slope - b[i].dual.slope,
                               true};
    }
    return samples;
}

// Whether a zero of f lies within two units in the last place of v.
bool ZeroNear(const Traced& f, Extended v) {
    const std::optional<Dual> at = f(v);
    if (!at) return false;
    if (at->value == 0) return true;
    const std::optional<Dual> below = f(Step(v, -2)), above = f(Step(v, 2));
    return below && above && Sign(below->value) * Sign(above->value) <= 0;
}

// Whether the derivative of f vanishes (or a corner lies) within two units in the last place of v.
bool TurnNear(const Traced& f, Extended v) {
    const std::optional<Dual> at = f(v);
    if (!at) return false;
    if (at->slope == 0 || std::isnan(at->slope)) return true;
    const std::optional<Dual> below = f(Step(v, -2)), above = f(Step(v, 2));
    return below && above && Sign(below->slope) * Sign(above->slope) <= 0;
}

// The exact forms of a point: x confirmed by the condition that found it, y by the graph's value
// at x's exact form.
void NameExactly(CurvePoint& point, bool touches, const Traced& condition, const Traced& graph) {
    std::optional<ExactForm> x;
    const bool onAxis = touches && point.kind != PointKind::Crossing; // its y is 0
    if (onAxis) point.exactY = "0";
    if (point.kind == PointKind::AxisY)
        x = ExactForm{"0", 0};
    else if (point.kind == PointKind::Maximum || point.kind == PointKind::Minimum || touches)
        x = RecogniseExactForm(point.x, [&](Extended v) { return TurnNear(condition, v); });
    else
        x = RecogniseExactForm(point.x, [&](Extended v) { return ZeroNear(condition, v); });
    if (point.kind == PointKind::Zero) point.exactY = "0";
    if (!x) return;
    point.exactX = x->text;
    if (point.kind == PointKind::Zero || onAxis) return;
    const std::optional<Dual> at = graph(x->value);
    if (!at) return;
    const Extended y = at->value;
    if (const std::optional<ExactForm> form =
            RecogniseExactForm(y, [&](Extended w) { return WithinUlps(y, w, ExactFormUlps); }))
        point.exactY = form->text;
}

// Found points of one search, without repeats (a bound and a refined zero may meet), kept where
// the graph is drawn.
void Collect(std::vector<CurvePoint>& out, std::vector<Found> found, int slot, int other,
             Extended drawnTo, const Traced& condition, const Traced& graph) {
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.x < b.x || (a.x == b.x && a.kind < b.kind);
    });
    std::vector<Found> kept;
    for (const Found& point : found) {
        const auto same = [&](const Found& other) {
            return other.kind == point.kind && WithinUlps(other.x, point.x, 4);
        };
        if (point.x >= drawnTo || std::any_of(kept.begin(), kept.end(), same)) continue;
        kept.push_back(point);
        CurvePoint named{slot, point.kind, other, point.x, point.y, {}, {}};
        if (point.kind == PointKind::Crossing) {
            const std::optional<Dual> at = graph(point.x);
            if (!at) continue;
            named.y = at->value;
        }
        NameExactly(named, point.touches, condition, graph);
        out.push_back(named);
    }
}

} // namespace

std::string KindWord(const CurvePoint& point) {
    switch (point.kind) {
    case PointKind::Zero:
        return "нула";
    case PointKind::Maximum:
        return "максимум";
    case PointKind::Minimum:
        return "минимум";
    case PointKind::AxisY:
        return "ос y";
    case PointKind::Crossing:
        return "пресичане с " + std::to_string(point.other);
    }
    return {};
}

ViewPoints FindPoints(const std::vector<TracedGraph>& graphs, const std::vector<Extended>& xs) {
    ViewPoints result;
    if (xs.size() < 2) return result;
    const Extended column = (xs.back() - xs.front()) / Extended(xs.size() - 1);
    std::vector<Traced> traced;
    std::vector<std::vector<Sample>> samples;
    std::vector<Extended> drawnTo;
    for (const TracedGraph& graph : graphs) {
        traced.push_back(Guarded(graph.trace));
        samples.push_back(SampleAll(traced.back(), xs, graph.stopsAtError));
        drawnTo.push_back(DrawnTo(samples.back(), graph.stopsAtError));
    }
    for (std::size_t g = 0; g < graphs.size(); ++g) {
        const int slot = graphs[g].slot;
        const std::size_t first = result.points.size();
        Search search(traced[g], column);
        search.Run(samples[g], true, true);
        if (search.crowded) {
            result.crowded.push_back(slot);
            continue;
        }
        std::vector<Found> found = search.found;
        if (xs.front() <= 0 && 0 <= xs.back() && 0 < drawnTo[g])
            if (const std::optional<Dual> at = traced[g](0))
                found.push_back({PointKind::AxisY, 0, at->value});
        Collect(result.points, found, slot, 0, drawnTo[g], traced[g], traced[g]);
        bool crowded = false;
        for (std::size_t h = g + 1; h < graphs.size() && !crowded; ++h) {
            const Traced& one = traced[g];
            const Traced& two = traced[h];
            const Traced difference = [&](Extended x) -> std::optional<Dual> {
                const std::optional<Dual> a = one(x), b = two(x);
                if (!a || !b || !std::isfinite(a->value - b->value)) return std::nullopt;
                return Dual{a->value - b->value, a->slope - b->slope, true};
            };
            Search crossings(difference, column);
            crossings.Run(Difference(samples[g], samples[h]), false, false);
            if (crossings.crowded) {
                crowded = true;
                break;
            }
            for (Found& point : crossings.found)
                point.kind = PointKind::Crossing;
            Collect(result.points, crossings.found, slot, graphs[h].slot,
                    std::min(drawnTo[g], drawnTo[h]), difference, traced[g]);
        }
        if (crowded) {
            result.points.resize(first);
            result.crowded.push_back(slot);
            continue;
        }
        std::stable_sort(result.points.begin() + std::ptrdiff_t(first), result.points.end(),
                         [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
    }
    return result;
}
