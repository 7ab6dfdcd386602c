#pragma once
// The console report of the benchmarks, followed at the end of a run by the ratios that the
// program's speed targets are stated in, each with its target and whether it holds. A ratio
// compares medians of CPU time: the median aggregate of repeated runs, or the median of the runs
// reported when there is none. A ratio whose benchmarks did not run (filtered out) is left out.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using benchmark::ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    struct Times {
        std::vector<double> runs; // seconds per iteration
        double median = -1;       // of the median aggregate, when reported
    };
    // The median CPU time per iteration in seconds, or a negative value when it did not run.
    double Median(const std::string& name) const;

    std::map<std::string, Times> times_;
};
