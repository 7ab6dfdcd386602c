#pragma once
// The formulas of a typical plot that every benchmark draws or evaluates, as the program writes
// them and as muParser does, and the parameter values they are taken with.

struct BenchFormula {
    const char* ours;
    const char* muParser;
};

inline constexpr BenchFormula BenchFormulas[] = {
    {"sin(x)", "sin(x)"},
    {"x^2-3*x+1", "x^2-3*x+1"},
    {"sin(x)*k+cos(l*x)", "sin(x)*k+cos(l*x)"},
    {"sqrt(abs(x))*exp(-x^2/4)", "sqrt(abs(x))*exp(-x^2/4)"},
    // evaluated only: a hyperbolic function, an inverse one and a whole power
    {"sh(x)+arcsin(x/10)+x^7", "sinh(x)+asin(x/10)+x^7"},
};

// The plot that the redraw benchmarks draw holds the first four.
inline constexpr int BenchPlotFormulas = 4;

inline constexpr double BenchK = 2;
inline constexpr double BenchL = 3;
