#include "cli/points_command.h"

#include "plot/points_table.h"
#include "plot/value_table.h"
#include "plot/work_points.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

void PrintError(const std::string& message) {
    std::fprintf(stderr, "grafiki: %s\n", message.c_str());
}

// A field as spreadsheets read CSV: in quotes, its quotes doubled, when it holds the field
// separator, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void PrintRow(const PointRow& row) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i)
        line += (i == 0 ? "" : ";") + CsvField(row[i]);
    line += '\n';
    std::fputs(line.c_str(), stdout);
}

} // namespace

int PrintPoints(const Work& work, double ratio) {
    const ViewPoints found = PointsOfWork(work, ratio);
    PrintRow(PointsHeading());
    for (const CurvePoint& point : found.points)
        PrintRow(PointFields(point));
    for (const int slot : found.crowded)
        PrintError(GraphTable::Name(slot) +
                   ": точките в изгледа са повече, отколкото могат да се покажат; "
                   "приближете изгледа");
    const std::vector<int> failed = SlotsNotParsed(work);
    for (const int slot : failed)
        PrintError("Грешка във формулата на " + GraphTable::Name(slot));
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        PrintError("точките не са изведени докрай: грешка " + std::to_string(errno) +
                   " при писане");
        return 1;
    }
    return failed.empty() ? 0 : 1;
}
