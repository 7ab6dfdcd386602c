#pragma once
// The points that matter on the graphs of a view: each graph's zeros, maxima and minima, its
// crossing with the y axis, and the crossings of every two graphs, each refined to the 80-bit x
// nearest the true one and named exactly where a form of exact_form.h is confirmed. Standard C++
// only: the plot area, the window and the command line all take their points from here.
//
// How the points are found: every graph is sampled once per device pixel column with its value
// and derivative (TCalcExpress::EvaluateWithSlope); the run of samples is split where the
// derivative changes sign, so that every piece is monotone and holds at most one zero; each
// extremum is the zero of the derivative, refined the same way. A sign change is a zero only where
// the graph is continuous: near a pole or a jump the values do not shrink towards it, and no point
// is reported there, nor where an evaluation fails.

#include "formula/slopes.h"
#include "numbers/numbers.h"

#include <functional>
#include <string>
#include <vector>

enum class PointKind { Zero, Maximum, Minimum, AxisY, Crossing };

struct CurvePoint {
    int slot = 0;
    PointKind kind = PointKind::Zero;
    int other = 0; // a crossing's other slot, always the larger number
    Extended x = 0;
    Extended y = 0;
    std::string exactX; // school notation, or empty
    std::string exactY;
};

// A graph as the finder sees it: its value and derivative at x, or an error (a runtime_error
// derived exception) where its evaluation fails.
struct TracedGraph {
    int slot = 0;
    std::function<Dual(Extended)> trace;
    // Optional: the values at count xs at once, as trace gives them; false where one may have
    // failed, and those are then taken one by one.
    std::function<bool(const Extended* xs, Extended* values, int count)> values;
    // The specified drawing ends a curve at its first failing sample: no point lies beyond it.
    bool stopsAtError = false;
};

// More points than this on one graph (or between two) are more than a view can show: the graph
// is reported crowded instead, and its points come back once the view is zoomed in.
constexpr int MaxPointsPerGraph = 100;
// The refining of one point takes at most this many evaluations.
constexpr int MaxRefineEvaluations = 100;
// So a call costs at most one evaluation per sample and graph, and for each graph and each pair of
// graphs (whose evaluations are two) at most MaxPointsPerGraph candidates of at most
// MaxRefineEvaluations + 30 evaluations each: the refining, the derivatives around a turn, the
// checks of continuity and of touching.

struct ViewPoints {
    std::vector<CurvePoint> points; // by slot, then by x; a crossing under its smaller slot
    std::vector<int> crowded;       // the slots with more points than can be shown
};

// Whether the points found are named in exact forms too: a redraw draws the dots alone, and the
// forms, which cost more than the finding, are worked out only where words are asked for.
enum class Naming { NumbersOnly, ExactForms };

// The points of graphs over the samples xs (ascending, at least one per device pixel column).
ViewPoints FindPoints(const std::vector<TracedGraph>& graphs, const std::vector<Extended>& xs,
                      Naming naming = Naming::ExactForms);

// The words of a kind as the program writes them: "нула", "максимум", "минимум", "ос y",
// "пресичане с N".
std::string KindWord(const CurvePoint& point);
