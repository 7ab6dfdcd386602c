// The benchmarks' main: Qt's application object for the redraw benchmarks (off-screen unless a
// platform is asked for), five repetitions with only their aggregates shown unless the command
// line says otherwise, and, in the console format, the report that ends with the ratios of the
// speed targets. Every other flag keeps its Google Benchmark meaning: --benchmark_format=json or
// csv prints that format, --benchmark_out writes a file besides.

#include "bench/ratio_report.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

bool HasOption(const std::vector<char*>& arguments, std::string_view name) {
    for (const char* argument : arguments)
        if (std::string_view(argument).starts_with(name)) return true;
    return false;
}

// The display format the library will use: the last --benchmark_format on the command line, else
// the BENCHMARK_FORMAT environment variable, else the console.
std::string_view DisplayFormat(const std::vector<char*>& arguments) {
    constexpr std::string_view flag = "--benchmark_format=";
    std::string_view format = "console";
    if (const char* fromEnvironment = std::getenv("BENCHMARK_FORMAT")) format = fromEnvironment;
    for (const char* argument : arguments)
        if (std::string_view(argument).starts_with(flag))
            format = std::string_view(argument).substr(flag.size());
    return format;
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
    const bool console = DisplayFormat(arguments) == "console";
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(count, arguments.data());
    if (console) {
        RatioReporter reporter(isatty(STDOUT_FILENO) ? RatioReporter::OO_ColorTabular
                                                     : RatioReporter::OO_Tabular);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        // The library's own reporter for the format asked for (and its error for an unknown one).
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
