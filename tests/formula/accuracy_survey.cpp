// The largest error of every function of the engine against MPFR over many random arguments in
// every range (tests/formula/accuracy_sweeps.h): a measurement, not a test.
//   grafiki_accuracy_survey [arguments per function] [seed] [name]
// A function's arguments are shared out among its ranges; name is a function's name as the table
// gives it (sin, sh, "x^n, whole n > 0", ...), to survey that one alone.

#include "accuracy_sweeps.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

int main(int argc, char** argv) {
    using namespace AccuracySweeps;
    const long perFunction = argc > 1 ? std::atol(argv[1]) : 2000000;
    AccuracySweeps::Random random(argc > 2 ? std::atoll(argv[2]) : 1);
    const std::string only = argc > 3 ? argv[3] : "";
    const std::vector<Sweep> sweeps = All();
    std::map<std::string, int> ranges;
    for (const Sweep& sweep : sweeps)
        if (sweep.results == Results::Normal) ++ranges[Group(sweep)];
    struct Total {
        double worst = 0;
        long measured = 0;
    };
    std::map<std::string, Total> totals;
    for (const Sweep& sweep : sweeps) {
        const std::string group = Group(sweep);
        if (!only.empty() && only != group) continue;
        const long count = (perFunction + ranges[group] - 1) / ranges[group];
        double worst = 0;
        Extended worstX = 0, worstY = 0;
        long measured = 0;
        for (long i = 0; i < count; ++i) {
            const auto [x, y] = sweep.argument(random);
            if (!Measures(sweep, x, y)) continue;
            ++measured;
            const double error =
                ExactReference::UlpError(Ours(sweep.function, x, y), sweep.function, x, y);
            if (error > worst) worst = error, worstX = x, worstY = y;
        }
        std::printf("%-18s %-40s %9ld  max %.4g ulp at x=%.21Lg y=%.21Lg\n", group.c_str(),
                    sweep.name, measured, worst, worstX, worstY);
        std::fflush(stdout);
        if (sweep.results == Results::Denormal) continue;
        Total& total = totals[group];
        total.worst = std::max(total.worst, worst);
        total.measured += measured;
    }
    for (const auto& [name, total] : totals)
        std::printf("%-18s over %9ld arguments: max %.4g ulp (normal results)\n", name.c_str(),
                    total.measured, total.worst);
}
