#include "cli/run.h"

#include "cli/arguments.h"
#include "cli/csv_row.h"
#include "cli/help.h"
#include "cli/points_command.h"
#include "document/lesson_file.h"
#include "document/off_screen_picture.h"
#include "document/picture_export.h"
#include "numbers/numbers.h"
#include "platform/message_box.h"
#include "platform/picture_formats.h"
#include "platform/regional_separator.h"
#include "plot/curves.h"
#include "plot/graph_sound.h"
#include "plot/value_table.h"
#include "plot/view_rectangle.h"
#include "plot/work.h"

#include <QApplication>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Qt's own notes (a missing runtime folder and the like) are no concern of the command line's
// user; its errors still show.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) PrintError(message.toStdString());
}

// The status of a run whose output is its whole work: 1, with the reason, when standard output
// could not take it (a full device, a closed pipe).
int OutputWritten() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int error = errno;
    PrintError(std::string("изходът не може да бъде записан: ") +
               (error == ENOSPC  ? "на устройството няма място"
                : error == EPIPE ? "програмата, която го чете, е спряла"
                                 : "грешка " + std::to_string(error)));
    return 1;
}

// A typed "." stands for the decimal separator, as in the window's boxes.
std::string WithSeparator(std::string text) {
    for (char& c : text)
        if (c == '.') c = DecimalSeparator();
    return text;
}

PlaneRectangle RectangleOf(const std::array<std::string, 4>& sides) {
    return {StrToFloat(WithSeparator(sides[0])), StrToFloat(WithSeparator(sides[1])),
            StrToFloat(WithSeparator(sides[2])), StrToFloat(WithSeparator(sides[3]))};
}

// The work the window would have drawn after a user had given it the request: the view of
// start-up on a plot area of the size asked for, the scale, the parameters' values and the graph
// slots.
Work WorkOf(const ExportRequest& request) {
    Work work = StartWork(LaidOutWidth, LaidOutHeight);
    if (request.lesson) work = ReadLesson(*request.lesson, Lesson{work, 0}).work;
    work.View.Width = request.width;
    work.View.Height = request.height;
    if (!request.scale) work.Scale = false;
    if (request.piDenominator) {
        work.XLabels = XScale::PiFractions;
        work.PiDenominator = *request.piDenominator;
    }
    request.display.ApplyTo(work.Display);
    if (request.view) work.View = ViewShowing(RectangleOf(*request.view), work.View);
    for (const auto& [letter, text] : request.parameters)
        work.Params[letter].Value = double(StrToFloat(WithSeparator(text)));
    if (request.graphs.empty()) return work;
    work.Graphs = GraphTable{};
    for (std::size_t i = 0; i < request.graphs.size(); ++i)
        work.Graphs[int(i) + 1] = {true, request.graphs[i].color,
                                   WithSeparator(request.graphs[i].formula)};
    return work;
}

// The slot asked for, or the first one shown.
int SoundSlot(const ExportRequest& request, const Work& work) {
    if (request.graph) return *request.graph;
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (work.Graphs[slot].Visible) return slot;
    throw std::runtime_error("няма видима графика за --sound: изберете една с --graph N");
}

// Writes the sound of a graph of the work; its error is printed.
int WriteSound(const ExportRequest& request) {
    try {
        const Work work = WorkOf(request);
        const int slot = SoundSlot(request, work);
        // The file is written all the same: the view is the one asked for.
        if (SaveGraphSound(request.sound, work, slot).Silent())
            PrintError(GraphTable::Name(slot) + " е извън изгледа: записаният звук е тишина");
    } catch (const EGraphFormula& error) {
        PrintError(error.what()); // worded as the window's plain box, as the picture prints it
        return 1;
    } catch (const std::exception& error) {
        PrintError(ErrorBoxText(error.what()));
        return 1;
    }
    return 0;
}

// Draws and writes the picture; every message the window would have shown is printed.
int Export(const ExportRequest& request) {
    const bool png = FormatOfName(QString::fromStdString(request.file)) == PictureFormat::Png;
    RedrawMessages messages;
    try {
        const Work work = WorkOf(request);
        // SVG and PDF are recorded as vectors alone: no raster of the picture's size is made.
        OffScreenCanvas how;
        how.pixels = png;
        if (png && request.dotsPerInch) how.ratio = Ratio(request);
        if (png && request.paper) {
            const auto [width, height] = PicturePixels(request);
            how.devicePixels = QSize(int(width), int(height));
        }
        DrawOffScreen(
            work, how,
            [&request](PlotPicture& picture) {
                return SavePicture(request.file, picture, request.paper, request.dotsPerInch);
            },
            messages);
    } catch (const std::exception& error) {
        messages.push_back(ErrorBoxText(error.what()));
    }
    for (const std::string& message : messages)
        PrintError(message);
    return messages.empty() ? 0 : 1;
}

// Prints the table of values of the work the window would draw: a heading of x and the formulas,
// then one row per x. A formula that does not parse is named on standard error too.
int PrintTable(const ExportRequest& request) {
    const std::array<std::string, 3>& range = *request.table;
    Work work;
    std::vector<Extended> xs;
    try {
        work = WorkOf(request);
        xs = TableXs({StrToFloat(WithSeparator(range[0])), StrToFloat(WithSeparator(range[1])),
                      StrToFloat(WithSeparator(range[2]))});
        CheckTableCost(work, xs.size());
    } catch (const ETableRange& error) {
        PrintError(error.what());
        PrintUsageHint();
        return UsageStatus;
    } catch (const std::exception& error) {
        PrintError(ErrorBoxText(error.what()));
        return 1;
    }
    TableRow heading{"x"};
    for (const std::string& formula : TableColumns(work))
        heading.push_back(formula);
    PrintCsvRow(heading);
    ValueTable(work, xs, PrintCsvRow);
    const std::vector<int> failed = SlotsNotParsed(work);
    for (const int slot : failed)
        PrintError("Грешка във формулата на " + GraphTable::Name(slot));
    // A full disk or a closed file is told, not taken for a whole table.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        PrintError("таблицата не е изведена докрай: " +
                   (error == ENOSPC || error == EDQUOT
                        ? std::string("на диска няма място")
                        : "грешка " + std::to_string(error) + " при писане"));
        return 1;
    }
    return failed.empty() ? 0 : 1;
}

// The points of the picture that --export draws, at its device pixel ratio.
int PrintPointsOf(const ExportRequest& request) {
    try {
        return PrintPoints(WorkOf(request), request.dotsPerInch ? Ratio(request) : 1.0);
    } catch (const std::exception& error) {
        PrintError(ErrorBoxText(error.what()));
        return 1;
    }
}

} // namespace

int RunCommandLine(int argc, char** argv, const OpenPlatform& openPlatform) {
    ExportRequest request;
    try {
        request = ReadExportRequest(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const EUsage& error) {
        PrintError(error.what());
        PrintUsageHint();
        return UsageStatus;
    }
    if (request.help) {
        PrintHelp();
        return OutputWritten();
    }
    if (request.version) {
        PrintVersion();
        return OutputWritten();
    }
    if (request.table) {
        UseRegionalDecimalSeparator();
        return PrintTable(request);
    }
    if (request.points && request.file.empty() && request.sound.empty()) {
        UseRegionalDecimalSeparator();
        return PrintPointsOf(request);
    }
    qInstallMessageHandler(QuietQtNotes);
    const std::unique_ptr<QApplication> application = openPlatform();
    UseRegionalDecimalSeparator();
    const int exported = request.file.empty() ? 0 : Export(request);
    const int sounded = request.sound.empty() ? 0 : WriteSound(request);
    const int pointed = request.points ? PrintPointsOf(request) : 0;
    return exported != 0 ? exported : sounded != 0 ? sounded : pointed;
}
