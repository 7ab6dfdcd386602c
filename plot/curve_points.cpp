#include "plot/curve_points.h"

#include "plot/exact_form.h"

#include <algorithm>
#include <array>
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
        // The turns come in order, as the samples do.
        const auto before = [](const Sample& a, const Sample& b) { return a.x < b.x; };
        std::sort(turns.begin(), turns.end(), before);
        const std::size_t sampled = bounds.size();
        bounds.insert(bounds.end(), turns.begin(), turns.end());
        std::inplace_merge(bounds.begin(), bounds.begin() + std::ptrdiff_t(sampled), bounds.end(),
                           before);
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

    // The turns of the graph between the samples: where its values turn from rising to falling
    // or back, the derivative is looked for a change of sign, and each extremum found is added
    // and returned as a bound of the monotone pieces.
    std::vector<Sample> Turns(std::vector<Sample>& samples, bool extrema) {
        std::vector<Sample> turns;
        std::optional<std::size_t> last; // the last step of the values with a direction
        const auto direction = [&](std::size_t i) {
            return Sign(samples[i + 1].dual.value - samples[i].dual.value);
        };
        for (std::size_t i = 0; i + 1 < samples.size() && !crowded; ++i) {
            const int rising = direction(i);
            if (rising == 0) continue;
            if (last && direction(*last) == -rising)
                if (const std::optional<std::pair<std::size_t, std::size_t>> bracket =
                        SlopeBracket(samples, *last, i + 1))
                    if (std::optional<Sample> turn =
                            Turn(samples[bracket->first], samples[bracket->second])) {
                        turns.push_back(*turn);
                        const bool maximum = rising < 0;
                        const bool touches = Touches(*turn, samples[*last], samples[i + 1]);
                        if (extrema && Continuous(turn->x, turn->dual.value))
                            Add(maximum ? PointKind::Maximum : PointKind::Minimum, turn->x,
                                touches ? 0 : turn->dual.value, touches);
                        if (touches) Add(PointKind::Zero, turn->x, 0, true);
                    }
            last = i;
        }
        return turns;
    }

    // Two neighbouring samples among samples[from..to] whose derivatives have opposite signs
    // (worked out here, where a sample has none yet): at most 10 evaluations.
    std::optional<std::pair<std::size_t, std::size_t>>
    SlopeBracket(std::vector<Sample>& samples, std::size_t from, std::size_t to) const {
        std::optional<std::size_t> signed_;
        for (std::size_t i = from; i <= to; ++i) {
            // Over a long flat stretch only its ends: the work per turn stays bounded.
            if (i == from + 4 && to - from > 8) i = to - 4;
            Sample& sample = samples[i];
            if (std::isnan(sample.dual.slope))
                if (const std::optional<Dual> at = At(sample.x)) sample.dual.slope = at->slope;
            const int sign = Sign(sample.dual.slope);
            if (sign == 0) continue;
            if (signed_ && Sign(samples[*signed_].dual.slope) == -sign)
                return std::pair{*signed_, i};
            signed_ = i;
        }
        return std::nullopt;
    }

    // Where the derivative changes sign between left and right: refined as a zero of the
    // derivative; a corner (no derivative) is found where the steps meet it.
    std::optional<Sample> Turn(const Sample& left, const Sample& right) const {
        if (left.x < 0 && 0 < right.x)
            if (const std::optional<Dual> zero = At(0); zero && zero->slope == 0)
                return Sample{0, *zero, true};
        const auto slope = [this](Extended x) -> std::optional<Refined> {
            const std::optional<Dual> at = At(x);
            if (!at) return std::nullopt;
            return Refined{at->slope, Slopes::None, at->slope == 0 || std::isnan(at->slope)};
        };
        const std::optional<Extended> x =
            SignChange(left.x, left.dual.slope, right.x, right.dual.slope, slope);
        if (!x) return std::nullopt;
        const std::optional<Dual> at = At(*x);
        if (!at) return std::nullopt;
        return Sample{*x, *at, true};
    }

    // A zero of a monotone piece whose ends have opposite signs, the nearer of two neighbouring
    // numbers around it (or a number where the value is 0).
    void ZeroBetween(const Sample& left, const Sample& right) {
        // Near a zero of higher order at 0 (x - sin(x)) the computed value is 0 over a whole
        // stretch around it: 0 itself is the point, not wherever the steps first meet the stretch.
        if (left.x < 0 && 0 < right.x)
            if (const std::optional<Dual> zero = At(0); zero && zero->value == 0) return AddZero(0);
        const auto value = [this](Extended x) -> std::optional<Refined> {
            const std::optional<Dual> at = At(x);
            if (!at) return std::nullopt;
            return Refined{at->value, at->slope, at->value == 0};
        };
        if (const std::optional<Extended> x =
                SignChange(left.x, left.dual.value, right.x, right.dual.value, value))
            AddZero(*x);
    }

    // What a refinement reads at x: the function whose sign changes, its slope where known (NaN
    // otherwise), and whether x is itself the point.
    struct Refined {
        Extended value;
        Extended slope;
        bool found;
    };

    // Where g changes sign between lo and hi (g(lo) and g(hi) of opposite signs): Newton's steps
    // where g has a slope, the Illinois variant of the secant where it has none, each kept inside
    // the bracket and replaced by halving it where it strays or stalls. A step that would move by
    // less than a unit in the last place tries the neighbour instead, which closes the bracket.
    // None where g fails; at most MaxRefineEvaluations evaluations.
    template <class G>
    static std::optional<Extended> SignChange(Extended lo, Extended glo, Extended hi, Extended ghi,
                                              const G& g) {
        std::optional<std::pair<Extended, Refined>> last;
        Extended valueLo = glo,
                 valueHi = ghi; // g at the ends, as the Illinois steps do not weigh them
        int kept = 0;           // which end the last two steps kept: -1 lo, +1 hi
        // The bracket one and two steps ago, counted in numbers between its ends: halving it in
        // that count reaches a corner at 0 as surely as one at 1.
        __int128 widths[2] = {2 * (Key(hi) - Key(lo)), 4 * (Key(hi) - Key(lo))};
        for (int evaluations = 0; evaluations < MaxRefineEvaluations && !Neighbours(lo, hi);
             ++evaluations) {
            Extended next = lo - glo * (hi - lo) / (ghi - glo);
            if (last && std::isfinite(last->second.slope) && last->second.slope != 0)
                next = last->first - last->second.value / last->second.slope;
            if (last &&
                std::fabs(next - last->first) <= std::fabs(Step(last->first, 1) - last->first))
                next = Step(last->first, last->first == lo ? 1 : -1);
            const __int128 width = Key(hi) - Key(lo);
            if (width > widths[1] / 2 || !(next > lo && next < hi)) next = Between(lo, hi);
            widths[1] = widths[0];
            widths[0] = width;
            const std::optional<Refined> at = g(next);
            if (!at) return std::nullopt;
            if (at->found) return next;
            last = {next, *at};
            if (Sign(at->value) == Sign(glo)) {
                lo = next;
                glo = valueLo = at->value;
                if (kept == 1) ghi /= 2; // Illinois: the end kept twice weighs less
                kept = 1;
            } else {
                hi = next;
                ghi = valueHi = at->value;
                if (kept == -1) glo /= 2;
                kept = -1;
            }
        }
        return std::fabs(valueLo) <= std::fabs(valueHi) ? lo : hi;
    }

    void AddZero(Extended x) {
        if (Continuous(x, 0)) Add(PointKind::Zero, x, 0);
    }

    // Whether the graph is continuous at x with the value base there: on both sides its distance
    // from base shrinks as the step towards x does. Near a pole it grows, at a jump it stays.
    bool Continuous(Extended x, Extended base) const {
        Extended previous = 0;
        for (int j = 1; j <= 3; ++j) {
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

// The values of a graph at xs, in batches where it has them, one by one where a batch may have
// failed. Their derivatives are worked out later, only where the values turn.
std::vector<Sample> SampleAll(const TracedGraph& graph, const Traced& f,
                              const std::vector<Extended>& xs) {
    constexpr std::size_t Batch = 64;
    constexpr Extended Unknown = Slopes::None;
    std::vector<Sample> samples(xs.size());
    std::array<Extended, Batch> values;
    bool stopped = false;
    for (std::size_t first = 0; first < xs.size(); first += Batch) {
        const std::size_t count = std::min(Batch, xs.size() - first);
        const bool batched =
            graph.values && !stopped && graph.values(xs.data() + first, values.data(), int(count));
        for (std::size_t i = first; i < first + count; ++i) {
            samples[i].x = xs[i];
            if (stopped) continue;
            std::optional<Extended> value;
            if (batched)
                value = values[i - first];
            else if (const std::optional<Dual> dual = f(xs[i]))
                value = dual->value;
            if (value && std::isfinite(*value))
                samples[i] = {xs[i], Dual{*value, Unknown, true}, true};
            else
                stopped = graph.stopsAtError;
        }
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
             Extended drawnTo, const Traced& condition, const Traced& graph, Naming naming) {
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
        if (naming == Naming::ExactForms) NameExactly(named, point.touches, condition, graph);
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

ViewPoints FindPoints(const std::vector<TracedGraph>& graphs, const std::vector<Extended>& xs,
                      Naming naming) {
    ViewPoints result;
    if (xs.size() < 2) return result;
    const Extended column = (xs.back() - xs.front()) / Extended(xs.size() - 1);
    std::vector<Traced> traced;
    std::vector<std::vector<Sample>> samples;
    std::vector<Extended> drawnTo;
    for (const TracedGraph& graph : graphs) {
        traced.push_back(Guarded(graph.trace));
        samples.push_back(SampleAll(graph, traced.back(), xs));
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
        Collect(result.points, found, slot, 0, drawnTo[g], traced[g], traced[g], naming);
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
                    std::min(drawnTo[g], drawnTo[h]), difference, traced[g], naming);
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
