// The benchmarks' main: Qt's application object for the redraw benchmarks (off-screen unless a
// platform is asked for), five repetitions with only their aggregates shown unless the command
// line says otherwise, and the report that ends with the ratios of the speed targets.

#include "bench/ratio_report.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool HasOption(const std::vector<char*>& arguments, const std::string& name) {
    for (const char* argument : arguments)
        if (std::string(argument).rfind(name, 0) == 0) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregatesOnly = "--benchmark_display_aggregates_only=true";
    if (!HasOption(arguments, "--benchmark_repetitions")) arguments.push_back(repetitions.data());
    if (!HasOption(arguments, "--benchmark_display_aggregates_only") &&
        !HasOption(arguments, "--benchmark_report_aggregates_only"))
        arguments.push_back(aggregatesOnly.data());
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(count, arguments.data());
    RatioReporter reporter(isatty(STDOUT_FILENO) ? RatioReporter::OO_ColorTabular
                                                 : RatioReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
