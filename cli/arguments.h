#pragma once
// The command line's arguments read into what they ask: a picture, a table or a sound of a work
// (the options, the formulas and the lesson), or the window's display options and lesson; the
// usage errors; the picture's size in pixels from a size on paper and a resolution.

#include "document/display_options.h"
#include "platform/color.h"

#include <QSizeF>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The exit status of arguments that are refused, before any window opens.
constexpr int UsageStatus = 2;

// An argument that can't be taken; what() is the message.
class EUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GraphRequest {
    std::string formula;
    TColor color;
};

struct ExportRequest {
    bool help = false;
    bool version = false;
    std::string file;
    int width = 702; // the plot area of the window at start-up
    int height = 621;
    std::optional<std::string> piDenominator;
    bool scale = true;
    std::vector<std::pair<char, std::string>> parameters;
    std::vector<GraphRequest> graphs;
    std::optional<std::string> lesson; // a lesson file to draw instead of the start-up work
    DisplayRequest display;
    // A size on paper ("8cmx6cm"): its text, and the size in millimetres. The pixels follow from it
    // once the resolution is known.
    std::string paperText;
    std::optional<QSizeF> paper;
    std::optional<int> dotsPerInch; // of a PNG; drawn at dotsPerInch / 96 device pixels per pixel
    // "--table FROM TO STEP": the three as given.
    std::optional<std::array<std::string, 3>> table;
    std::string sound; // a WAV file of the curve of graph (or the first visible)
    std::optional<int> graph;
    bool points = false;                            // "--points": the points as CSV
    std::optional<std::array<std::string, 4>> view; // "--view XMIN XMAX YMIN YMAX" as given
};

// Whether the arguments hold an option of the command line other than the display options;
// without one the window starts as always.
bool IsCommandLineRun(int argc, char** argv);

// What the window starts with: the display options named (over those kept) and the lesson file.
struct WindowArguments {
    DisplayRequest display;
    std::optional<std::string> lesson;
};
// The window's arguments; none, with the message printed, when one can't be taken: a display
// option's value, an unknown option, a formula, a second lesson.
std::optional<WindowArguments> ReadWindowArguments(int argc, char** argv);

// The request of the arguments after the program's name; throws EUsage.
ExportRequest ReadExportRequest(const std::vector<std::string_view>& arguments);

// Device pixels per logical pixel of a PNG drawn at the request's resolution.
double Ratio(const ExportRequest& request);
// The pixels of the picture the request writes (see arguments.cpp).
std::pair<long, long> PicturePixels(const ExportRequest& request);
