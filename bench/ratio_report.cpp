/*
 * Gathers CPU times by benchmark name while the console output goes on, and divides medians once
 * the run is over. ReportRuns fills times_; Finalize then walks the target list, asks Median for
 * both names of a row and prints the quotient with its verdict. The names in the list must equal
 * the run names the library builds, arguments included, or the row is left out without a word.
 */
#include "bench/ratio_report.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <ostream>
#include <string>

namespace {

struct Target {
    std::string measured;
    std::string base;
    double limit;
    double stretch; // 0 when there is none
};

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"BM_Redraw/1920/1080", "BM_YardstickRedraw/1920/1080", 0.8, 0.6},
        {"BM_Redraw/3840/2160", "BM_Redraw/1920/1080", 2.5, 0},
        {"BM_Redraw/1920/1080/2", "BM_Redraw/1920/1080", 4.5, 0},
        {"BM_RedrawFarOrigin", "BM_Redraw/1920/1080", 1.5, 0},
        {"BM_Evaluate/0", "BM_MuParserEval/0", 4, 0},
        {"BM_Evaluate/1", "BM_MuParserEval/1", 4, 0},
        {"BM_Evaluate/2", "BM_MuParserEval/2", 4, 0},
        {"BM_Evaluate/3", "BM_MuParserEval/3", 4, 0},
        {"BM_Evaluate/4", "BM_MuParserEval/4", 3, 0},
    };
    // Built once, on the first call: the nine fixed rows, then five for each of three actions, 24
    // in all.
    static const std::vector<Target> all = [] {
        std::vector<Target> list = targets;
        // Each action with the display options on against the same action plain: every option
        // alone (thick, dashes, grid, only where defined), then all of them.
        for (const std::string action : {"Pan", "Slider", "Wheel"}) {
            const std::string plain = "BM_" + action + "Action/1920/1080";
            // The last argument is a sum of option bits, so 15 = 1 + 2 + 4 + 8 below stands for
            // all four together.
            for (const int bits : {1, 2, 4, 8})
                list.push_back({"BM_" + action + "ActionWith/1920/1080/" + std::to_string(bits),
                                plain, 1.15, 0});
            list.push_back({"BM_" + action + "ActionWith/1920/1080/15", plain, 1.3, 0});
        }
        return list;
    }();
    return all;
}

double Seconds(const benchmark::BenchmarkReporter::Run& run) {
    // Benchmarks may report in different units; dividing by the units per second makes them
    // comparable: 1500 us / 1e6 = 0.0015 s.
    return run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// Needs at least one value, since middle - 1 would wrap on an empty list. {3, 1, 2} gives 2 and
// {4, 1, 2, 3} gives 2.5.
double MedianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
    for (const Run& run : reports) {
        if (run.error_occurred) continue;
        // The run name carries no aggregate suffix, so repetitions and their median meet in one
        // entry.
        Times& times = times_[run.run_name.str()];
        if (run.run_type == Run::RT_Iteration)
            times.runs.push_back(Seconds(run));
        else if (run.aggregate_name == "median" && run.aggregate_unit == benchmark::kTime)
            times.median = Seconds(run);
    }
    ConsoleReporter::ReportRuns(reports);
}

double RatioReporter::Median(const std::string& name) const {
    const auto found = times_.find(name);
    if (found == times_.end()) return -1;
    if (found->second.median >= 0) return found->second.median;
    if (found->second.runs.empty()) return -1;
    return MedianOf(found->second.runs);
}

void RatioReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    bool header = false;
    for (const Target& target : Targets()) {
        const double measured = Median(target.measured), base = Median(target.base);
        // A zero base is left out too, as nothing can be divided by it.
        if (measured < 0 || base <= 0) continue;
        if (!header) {
            out << "\nRatios of median CPU times, against their targets:\n";
            header = true;
        }
        const double ratio = measured / base;
        out << "  " << std::left << std::setw(52) << (target.measured + " / " + target.base)
            << std::right << std::fixed << std::setprecision(2) << std::setw(6) << ratio
            << "  target <= " << target.limit;
        if (target.stretch > 0) out << " (stretch " << target.stretch << ")";
        // The unrounded ratio decides: 0.804 prints as 0.80 but misses a limit of 0.8.
        out << ": " << (ratio <= target.limit ? "holds" : "MISSED");
        if (target.stretch > 0 && ratio <= target.limit)
            out << (ratio <= target.stretch ? ", stretch holds" : ", stretch missed");
        out << "\n";
    }
    out.flush();
    ConsoleReporter::Finalize();
}
