// The points of graphs against their known points: every point found, none invented, zeros and
// crossings within 4 ulps of the correctly rounded true x (worked out by MPFR, not by the code
// under test), and the exact forms as the program writes them.

#include "formula/calc_express.h"
#include "plot/curve_points.h"
#include "plot/exact_form.h"
#include "tests/formula/exact_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace ExactNumber;

namespace {

// One point a row demands. The true x is a function, so it is worked out in Exact arithmetic only
// when the row is checked. An empty exactX or exactY is a demand too: the point must then come
// without an exact form. Four values in braces leave slot 1 and other 0, a point of the first
// graph alone.
struct Expected {
    PointKind kind;
    std::function<Exact()> x; // the true x
    std::string exactX;
    std::string exactY;
    int slot = 1;
    // The second graph of a crossing; it stays 0 for a point that belongs to one graph.
    int other = 0;
};

// The graphs of one view and every point they must give between the two ends. The list has to be
// complete, since its length is compared with the number found; its order does not matter.
struct Row {
    std::vector<std::string> formulas; // slots 1, 2, ...
    long double from;
    long double to;
    std::vector<Expected> points;
};

// Turns formulas into the traced graphs FindPoints takes, numbered from 1 in the order given,
// which are the slots the expected points refer to.
class Graphs {
public:
    explicit Graphs(const std::vector<std::string>& formulas, bool stops = false) {
        // This has to come before SetFormula, because the formulas below write their decimals with
        // a comma, as in "heaviside(x)-0,5".
        SetDecimalSeparator(',');
        for (std::size_t i = 0; i < formulas.size(); ++i) {
            // Shared, because the evaluating lambda holds a copy of the pointer: the calculator
            // must live on in graphs_ after this turn of the loop ends.
            auto calc = std::make_shared<TCalcExpress>();
            calc->SetVariables({"x"});
            calc->SetFormula(formulas[i]);
            // A formula that fails to parse is reported here by name, but its graph is still
            // added, so the slots of the later formulas do not shift.
            EXPECT_FALSE(calc->HasError()) << formulas[i];
            graphs_.push_back({int(i) + 1,
                               [calc](Extended x) {
                                   // One entry, to match the single variable named in
                                   // SetVariables; each call fills its own array.
                                   Extended values[] = {x};
                                   return calc->EvaluateWithSlope(values, 0, 0);
                               },
                               {},
                               stops});
        }
    }
    // The points over [from, to] at 1000 columns, about a full view's.
    ViewPoints Find(long double from, long double to, int columns = 1000) const {
        // Both ends are sampled, so 1000 columns make 1001 values. From -3.5 to 7 the step is
        // 0.0105, and the samples next to 0 are -0.0035 and 0.007. A point at 0 therefore lies
        // between samples, as do both zeros at -0.0001 and 0.0001, and has to be found from its
        // neighbours.
        std::vector<Extended> xs;
        for (int i = 0; i <= columns; ++i)
            xs.push_back(from + (to - from) * i / columns);
        return FindPoints(graphs_, xs);
    }

private:
    std::vector<TracedGraph> graphs_;
};

// The text of a point in failure messages. The values are printed as doubles, so two x a few
// 80-bit ulps apart may read the same here.
std::string Describe(const CurvePoint& point) {
    std::ostringstream text;
    text.precision(21);
    text << point.slot << " " << KindWord(point) << " x=" << double(point.x) << " (" << point.exactX
         << ") y=" << double(point.y) << " (" << point.exactY << ")";
    return text.str();
}

// How many 80-bit numbers lie between a and b.
long double UlpsApart(long double a, long double b) {
    if (a == b) return 0;
    const long double larger = std::max(std::fabs(a), std::fabs(b));
    // The unit is the step just above the larger magnitude, 2^-63 for 1. When the true x is 0 the
    // unit shrinks with the found x, and an ordinary nonzero x comes out some 2^63 units away. The
    // limit of 4 ulps thus asks for 0 itself, give or take the tiniest subnormals.
    const long double ulp = nextafterl(larger, INFINITY) - larger;
    return std::fabs(a - b) / ulp;
}

// Lifts a number into Exact before any arithmetic, so that N(-1) / N(3) is divided there and not
// rounded as a long double first.
Exact N(long double x) {
    return Exact(x);
}

// A zero of slot 1, whose y form is "0" by definition. Zeros of slot 2 are written out as
// Expected, because the slot comes last in the braces.
const Expected Zero(std::function<Exact()> x, std::string exactX) {
    return {PointKind::Zero, x, exactX, "0"};
}

TEST(CurvePoints, FindsTheKnownPointsOfATableOfGraphs) {
    // p times pi over q: pi(3, 2) is 3π/2. The inner lambda copies its arguments, as it is called
    // long after this one has returned.
    const auto pi = [](long double p, long double q) { return [=] { return N(p) * Pi() / N(q); }; };
    const auto at = [](long double x) { return [=] { return N(x); }; };
    // (a + b√d) / c, with the radicand before the divisor: root(1, -1, 5, 2) is (1-√5)/2, about
    // -0.618.
    const auto root = [](long double a, long double b, long double d, long double c) {
        return [=] { return (N(a) + N(b) * Sqrt(N(d))) / N(c); };
    };
    // A point is listed once for each kind it has: "x^2" gives a zero, a minimum and a y-axis
    // point, all at 0. A zero at the end of a domain, as in "sqrt(x)", is not a minimum as well,
    // while the corner of "abs(x)" is. A graph with no value at 0, such as "ln(x)", has no y-axis
    // point.
    const std::vector<Row> rows{
        {{"x^2-1"},
         -3.5L,
         7,
         {Zero(at(-1), "-1"),
          Zero(at(1), "1"),
          {PointKind::Minimum, at(0), "0", "-1"},
          {PointKind::AxisY, at(0), "0", "-1"}}},
        {{"x^2-x-1"},
         -3.5L,
         7,
         {Zero(root(1, -1, 5, 2), "(1-√5)/2"),
          Zero(root(1, 1, 5, 2), "(1+√5)/2"),
          {PointKind::Minimum, at(0.5L), "1/2", "-5/4"},
          {PointKind::AxisY, at(0), "0", "-1"}}},
        // Two zeros inside one pixel column.
        {{"x^2-0,00000001"},
         -3.5L,
         7,
         {Zero(at(-1e-4L), ""),
          Zero(at(1e-4L), ""),
          {PointKind::Minimum, at(0), "0", ""},
          {PointKind::AxisY, at(0), "0", ""}}},
        // Zeros where the graph only touches the axis.
        {{"x^2"},
         -3.5L,
         7,
         {Zero(at(0), "0"),
          {PointKind::Minimum, at(0), "0", "0"},
          {PointKind::AxisY, at(0), "0", "0"}}},
        {{"(x-1)^2"},
         -3.5L,
         7,
         {Zero(at(1), "1"),
          {PointKind::Minimum, at(1), "1", "0"},
          {PointKind::AxisY, at(0), "0", "1"}}},
        {{"sin(x)^2"},
         -1,
         7,
         {Zero(at(0), "0"),
          Zero(pi(1, 1), "π"),
          Zero(pi(2, 1), "2π"),
          {PointKind::Minimum, at(0), "0", "0"},
          {PointKind::Minimum, pi(1, 1), "π", "0"},
          {PointKind::Minimum, pi(2, 1), "2π", "0"},
          {PointKind::Maximum, pi(1, 2), "π/2", "1"},
          {PointKind::Maximum, pi(3, 2), "3π/2", "1"},
          {PointKind::AxisY, at(0), "0", "0"}}},
        {{"(x-1)*(x-1,0000001)"},
         -3.5L,
         7,
         {Zero(at(1), "1"),
          Zero(at(1.0000001L), ""),
          {PointKind::Minimum, at(1.00000005L), "", ""},
          {PointKind::AxisY, at(0), "0", ""}}},
        {{"x^3-x"},
         -3.5L,
         7,
         {Zero(at(-1), "-1"),
          Zero(at(0), "0"),
          Zero(at(1), "1"),
          {PointKind::Maximum, root(0, -1, 3, 3), "-√3/3", "2√3/9"},
          {PointKind::Minimum, root(0, 1, 3, 3), "√3/3", "-2√3/9"},
          {PointKind::AxisY, at(0), "0", "0"}}},
        {{"(x+1/3)*(x-2)"},
         -3.5L,
         7,
         {Zero([] { return N(-1) / N(3); }, "-1/3"),
          Zero(at(2), "2"),
          {PointKind::Minimum, [] { return N(5) / N(6); }, "5/6", ""},
          {PointKind::AxisY, at(0), "0", "-2/3"}}},
        {{"x^2-2"},
         -3.5L,
         7,
         {Zero(root(0, -1, 2, 1), "-√2"),
          Zero(root(0, 1, 2, 1), "√2"),
          {PointKind::Minimum, at(0), "0", "-2"},
          {PointKind::AxisY, at(0), "0", "-2"}}},
        {{"sin(x)"},
         -3.5L,
         7,
         {Zero(pi(-1, 1), "-π"),
          Zero(at(0), "0"),
          Zero(pi(1, 1), "π"),
          Zero(pi(2, 1), "2π"),
          {PointKind::Minimum, pi(-1, 2), "-π/2", "-1"},
          {PointKind::Maximum, pi(1, 2), "π/2", "1"},
          {PointKind::Minimum, pi(3, 2), "3π/2", "-1"},
          {PointKind::AxisY, at(0), "0", "0"}}},
        {{"cos(x)"},
         -3.5L,
         7,
         {Zero(pi(-1, 2), "-π/2"),
          Zero(pi(1, 2), "π/2"),
          Zero(pi(3, 2), "3π/2"),
          {PointKind::Minimum, pi(-1, 1), "-π", "-1"},
          {PointKind::Maximum, at(0), "0", "1"},
          {PointKind::Minimum, pi(1, 1), "π", "-1"},
          {PointKind::Maximum, pi(2, 1), "2π", "1"},
          {PointKind::AxisY, at(0), "0", "1"}}},
        // Poles are neither zeros nor extrema.
        {{"tg(x)"},
         -3.5L,
         7,
         {Zero(pi(-1, 1), "-π"),
          Zero(at(0), "0"),
          Zero(pi(1, 1), "π"),
          Zero(pi(2, 1), "2π"),
          {PointKind::AxisY, at(0), "0", "0"}}},
        {{"1/(x-1)"}, -3.5L, 7, {{PointKind::AxisY, at(0), "0", "-1"}}},
        {{"1/(x-1)^2"}, -3.5L, 7, {{PointKind::AxisY, at(0), "0", "1"}}},
        // A jump is no zero, and a stretch of zeros has none to point at.
        {{"heaviside(x)-0,5"}, -3.5L, 7, {{PointKind::AxisY, at(0), "0", "1/2"}}},
        {{"heaviside(x)"}, -3.5L, 7, {{PointKind::AxisY, at(0), "0", "1"}}},
        // The ends of a domain.
        {{"sqrt(x)"}, -3.5L, 7, {Zero(at(0), "0"), {PointKind::AxisY, at(0), "0", "0"}}},
        {{"sqrt(1-x^2)"},
         -3.5L,
         7,
         {Zero(at(-1), "-1"),
          Zero(at(1), "1"),
          {PointKind::Maximum, at(0), "0", "1"},
          {PointKind::AxisY, at(0), "0", "1"}}},
        {{"ln(x)"}, -3.5L, 7, {Zero(at(1), "1")}},
        {{"abs(x)"},
         -3.5L,
         7,
         {Zero(at(0), "0"),
          {PointKind::Minimum, at(0), "0", "0"},
          {PointKind::AxisY, at(0), "0", "0"}}},
        {{"exp(x)"}, -3.5L, 7, {{PointKind::AxisY, at(0), "0", "1"}}},
        // A zero of higher order, whose computed value is 0 over a stretch around it.
        {{"x-sin(x)"}, -3.5L, 7, {Zero(at(0), "0"), {PointKind::AxisY, at(0), "0", "0"}}},
        // Crossings: one row each, under the smaller slot.
        {{"sin(x)", "cos(x)"},
         -3.5L,
         7,
         {Zero(pi(-1, 1), "-π"),
          Zero(at(0), "0"),
          Zero(pi(1, 1), "π"),
          Zero(pi(2, 1), "2π"),
          {PointKind::Minimum, pi(-1, 2), "-π/2", "-1"},
          {PointKind::Maximum, pi(1, 2), "π/2", "1"},
          {PointKind::Minimum, pi(3, 2), "3π/2", "-1"},
          {PointKind::AxisY, at(0), "0", "0"},
          {PointKind::Crossing, pi(-3, 4), "-3π/4", "-√2/2", 1, 2},
          {PointKind::Crossing, pi(1, 4), "π/4", "√2/2", 1, 2},
          {PointKind::Crossing, pi(5, 4), "5π/4", "-√2/2", 1, 2},
          Expected{PointKind::Zero, pi(-1, 2), "-π/2", "0", 2},
          Expected{PointKind::Zero, pi(1, 2), "π/2", "0", 2},
          Expected{PointKind::Zero, pi(3, 2), "3π/2", "0", 2},
          Expected{PointKind::Minimum, pi(-1, 1), "-π", "-1", 2},
          Expected{PointKind::Maximum, at(0), "0", "1", 2},
          Expected{PointKind::Minimum, pi(1, 1), "π", "-1", 2},
          Expected{PointKind::Maximum, pi(2, 1), "2π", "1", 2},
          Expected{PointKind::AxisY, at(0), "0", "1", 2}}},
        // A parabola and a line: the crossing where they touch too.
        {{"x^2", "2*x-1"},
         -3.5L,
         7,
         {Zero(at(0), "0"),
          {PointKind::Minimum, at(0), "0", "0"},
          {PointKind::AxisY, at(0), "0", "0"},
          {PointKind::Crossing, at(1), "1", "1", 1, 2},
          Expected{PointKind::Zero, at(0.5L), "1/2", "0", 2},
          Expected{PointKind::AxisY, at(0), "0", "-1", 2}}},
    };
    for (const Row& row : rows) {
        std::string name;
        for (const std::string& formula : row.formulas)
            name += formula + "; ";
        const ViewPoints found = Graphs(row.formulas).Find(row.from, row.to);
        std::string all;
        for (const CurvePoint& point : found.points)
            all += "\n  " + Describe(point);
        // A crowded graph may give no points at all, so this tells that case apart from points
        // that were missed.
        EXPECT_TRUE(found.crowded.empty()) << name;
        // Catches invented and doubled points, which the search below would pass over. It does not
        // end the test, so the missing points are still named.
        EXPECT_EQ(found.points.size(), row.points.size()) << name << all;
        for (const Expected& expected : row.points) {
            const long double x = expected.x().Rounded();
            const CurvePoint* match = nullptr;
            // Kind and slots are compared as well as x, since several points often share one x.
            // The pointer stays valid because found is not changed while it is in use.
            for (const CurvePoint& point : found.points)
                if (point.kind == expected.kind && point.slot == expected.slot &&
                    point.other == expected.other && UlpsApart(point.x, x) <= 4)
                    match = &point;
            if (!match) {
                ADD_FAILURE() << name << "missing " << int(expected.kind) << " at " << double(x)
                              << all;
                // Without a match there is no point whose forms could be compared.
                continue;
            }
            EXPECT_EQ(match->exactX, expected.exactX) << name << Describe(*match);
            // Empty forms are compared too: the minimum of "(x+1/3)*(x-2)" at 5/6 is 7/6 times
            // -7/6, or -49/36, and the row expects no text for it.
            EXPECT_EQ(match->exactY, expected.exactY) << name << Describe(*match);
        }
    }
}

// A curve with more points than a view can show says so, and gives them zoomed in; a curve that
// the drawing ends at its first failing sample has no points beyond it.
TEST(CurvePoints, ReportsACrowdedViewAndKeepsToWhatIsDrawn) {
    // The zeros lie π/100, about 0.0314, apart: 334 of them in this view, with barely three
    // samples from one to the next.
    const ViewPoints out = Graphs({"sin(100*x)"}).Find(-3.5L, 7);
    EXPECT_EQ(out.crowded, std::vector<int>{1});
    // Not even the y-axis point at 0 is given for a crowded graph.
    EXPECT_TRUE(out.points.empty());
    // Starting at 0.001 leaves out the zero at 0. Those at about 0.0314, 0.0628 and 0.0942 remain.
    const ViewPoints in = Graphs({"sin(100*x)"}).Find(0.001L, 0.1L);
    EXPECT_TRUE(in.crowded.empty());
    std::vector<std::string> zeros;
    for (const CurvePoint& point : in.points)
        if (point.kind == PointKind::Zero) zeros.push_back(point.exactX);
    // Three zeros, each without a form: π/100 and its multiples here are not written out.
    EXPECT_EQ(zeros, (std::vector<std::string>{
                         "",
                         "",
                         "",
                     }));

    // The first sample, at -3.5, already fails, so nothing is drawn. Without the stop the table
    // above expects a zero at 0 for the same formula.
    EXPECT_TRUE(Graphs({"sqrt(x)"}, true).Find(-3.5L, 7).points.empty());
    // Here the samples succeed up to x = 2, which keeps the y-axis point at 0 and the zero at 1.
    const ViewPoints stopped = Graphs({"sqrt(2-x)-1"}, true).Find(-3.5L, 7);
    // Ends the test on a wrong count, since the next line reads the second point.
    ASSERT_EQ(stopped.points.size(), 2u);
    EXPECT_EQ(stopped.points[1].exactX, "1");
}

// Forms recognised only within a few ulps, and only when the check at the form's value holds.
TEST(ExactForms, AreWrittenInSchoolNotationAndChecked) {
    // Accepts every candidate, so the table tests recognition by value alone.
    const auto always = [](Extended) { return true; };
    // A null text means that no form may be found. 1e-25 is such a case: it must not pass for 0.
    const struct {
        long double x;
        const char* text;
    } forms[] = {
        {-3, "-3"},
        {0.5L, "1/2"},
        {-7.0L / 3, "-7/3"},
        {3.141592653589793238462643383279502884L, "π"},
        {-3.141592653589793238462643383279502884L / 2, "-π/2"},
        {5 * 3.141592653589793238462643383279502884L / 4, "5π/4"},
        {2 * 3.141592653589793238462643383279502884L, "2π"},
        {1.41421356237309504880168872420969808L, "√2"},
        {-1.41421356237309504880168872420969808L / 2, "-√2/2"},
        {(1 + 2.23606797749978969640917366873127624L) / 2, "(1+√5)/2"},
        {1 - 1.73205080756887729352744634150587237L, "1-√3"},
        {2 * 1.73205080756887729352744634150587237L, "2√3"},
        {1.0L / 13, nullptr},
        {0.1234567L, nullptr},
        {1e-25L, nullptr},
    };
    for (const auto& form : forms) {
        const std::optional<ExactForm> found = RecogniseExactForm(form.x, always);
        // No form found and no form expected both become the empty string, and so compare equal.
        EXPECT_EQ(found ? found->text : "", form.text ? form.text : "") << double(form.x);
    }
    // 1/2 is recognised in the table above, so only the refusing check can turn it down here.
    EXPECT_FALSE(RecogniseExactForm(0.5L, [](Extended) { return false; }));
    // 1e-10 is nearly two thousand million ulps at 0.5, far outside the few allowed.
    EXPECT_FALSE(RecogniseExactForm(0.5L + 1e-10L, always));
}

} // namespace
