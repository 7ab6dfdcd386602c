// The evaluator against muParser on the formulas of a typical plot: one iteration is one sample
// as the curve drawing takes it (set x, evaluate, round to three decimals, store as a double),
// x sweeping -10..10 in 2000 steps, k = 2, l = 3.

#include "bench/bench_formulas.h"
#include "formula/calc_express.h"
#include "numbers/numbers.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>

namespace {

constexpr int Steps = 2000;
constexpr double Left = -10;
constexpr double StepWidth = 20.0 / Steps;

void BM_Evaluate(benchmark::State& state) {
    SetDecimalSeparator(',');
    TCalcExpress calc;
    calc.SetVariables({"x", "k", "l", "m", "n"});
    calc.SetFormula(BenchFormulas[state.range(0)].ours);
    Extended values[] = {0, BenchK, BenchL, 0, 0};
    int step = 0;
    for (auto _ : state) {
        values[0] = Left + step * StepWidth;
        step = step + 1 == Steps ? 0 : step + 1;
        const double sample = ToDouble(Extended(Round(calc.Evaluate(values, 4) * 1000)) / 1000);
        benchmark::DoNotOptimize(sample);
    }
}
BENCHMARK(BM_Evaluate)->DenseRange(0, 4);

void BM_MuParserEval(benchmark::State& state) {
    double x = 0, k = BenchK, l = BenchL;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("k", &k);
    parser.DefineVar("l", &l);
    parser.SetExpr(BenchFormulas[state.range(0)].muParser);
    int step = 0;
    for (auto _ : state) {
        x = Left + step * StepWidth;
        step = step + 1 == Steps ? 0 : step + 1;
        const double sample = std::nearbyint(parser.Eval() * 1000) / 1000;
        benchmark::DoNotOptimize(sample);
    }
}
BENCHMARK(BM_MuParserEval)->DenseRange(0, 4);

} // namespace
