// The largest error of the engine's sine, cosine, e^x and x^y against MPFR over many random
// arguments in every range (tests/formula/accuracy_sweeps.h): a measurement, not a test.
//   grafiki_accuracy_survey [arguments per range] [seed] [sin|cos|exp|pow]

#include "accuracy_sweeps.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

int main(int argc, char** argv) {
    using namespace AccuracySweeps;
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    AccuracySweeps::Random random(argc > 2 ? std::atoll(argv[2]) : 1);
    std::map<std::string, std::pair<double, long>> perFunction;
    const std::string only = argc > 3 ? argv[3] : "";
    for (const Sweep& sweep : All()) {
        if (!only.empty() && only != Name(sweep.function)) continue;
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
        std::printf("%-4s %-34s %9ld  max %.4g ulp at x=%.21Lg y=%.21Lg\n", Name(sweep.function),
                    sweep.name, measured, worst, worstX, worstY);
        std::fflush(stdout);
        if (sweep.results == Results::Denormal) continue;
        auto& total = perFunction[Name(sweep.function)];
        total.first = std::max(total.first, worst);
        total.second += measured;
    }
    for (const auto& [name, total] : perFunction)
        std::printf("%-4s over %ld arguments: max %.4g ulp (normal results)\n", name.c_str(),
                    total.second, total.first);
}
