/*
 * Writes a work's points to standard output as CSV and its messages to standard error, so a
 * redirected table holds rows alone.
 */
#include "cli/points_command.h"

#include "cli/csv_row.h"
#include "cli/help.h"

#include "plot/points_table.h"
#include "plot/value_table.h"
#include "plot/work_points.h"

#include <cerrno>
#include <cstdio>
#include <string>

int PrintPoints(const Work& work, double ratio) {
    const ViewPoints found = PointsOfWork(work, ratio);
    PrintCsvRow(PointsHeading());
    for (const CurvePoint& point : found.points)
        PrintCsvRow(PointFields(point));
    // A crowded graph is only reported and leaves the exit status at 0, unlike a formula that does
    // not parse.
    for (const int slot : found.crowded)
        PrintError(GraphTable::Name(slot) +
                   ": точките в изгледа са повече, отколкото могат да се покажат; "
                   "приближете изгледа");
    const std::vector<int> failed = SlotsNotParsed(work);
    for (const int slot : failed)
        PrintError("Грешка във формулата на " + GraphTable::Name(slot));
    // Rows may still sit in the buffer, so a full disk can first show at this flush.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        PrintError("точките не са изведени докрай: грешка " + std::to_string(errno) +
                   " при писане");
        return 1;
    }
    return failed.empty() ? 0 : 1;
}
