#include "cli/arguments.h"

#include "cli/help.h"
#include "document/lesson_file.h"
#include "document/picture_export.h"
#include "numbers/numbers.h"
#include "platform/picture_formats.h"
#include "plot/work.h"

#include <QColor>
#include <QFileInfo>
#include <QString>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// A length on paper in pixels at a resolution, rounded to the nearest.
long PixelsAt(double millimetres, double dotsPerInch) {
    return std::lround(millimetres / MillimetresPerInch * dotsPerInch);
}

bool WritesPng(const ExportRequest& request) {
    return FormatOfName(QString::fromStdString(request.file)) == PictureFormat::Png;
}

} // namespace

// Device pixels per logical pixel of a PNG drawn at the request's resolution.
double Ratio(const ExportRequest& request) {
    return request.dotsPerInch.value_or(ScreenDotsPerInch) / double(ScreenDotsPerInch);
}

// The pixels of the picture the request writes: for a PNG the device's, for SVG and PDF the plot
// area's. A size on paper is drawn as a plot area of its size in screen pixels (96 to the inch),
// rounded, at dotsPerInch / 96 device pixels per pixel, on its size at dotsPerInch, rounded: 8 cm
// at 300 dpi is a plot area of 302 pixels on 945 of the PNG's. A PNG of a size in pixels drawn at
// a resolution has as many device pixels as a screen of that ratio shows, rounded outwards.
std::pair<long, long> PicturePixels(const ExportRequest& request) {
    const bool png = WritesPng(request);
    if (request.paper) {
        const int dotsPerInch = png ? *request.dotsPerInch : ScreenDotsPerInch;
        return {PixelsAt(request.paper->width(), dotsPerInch),
                PixelsAt(request.paper->height(), dotsPerInch)};
    }
    const double ratio = png ? Ratio(request) : 1;
    return {long(std::ceil(request.width * ratio)), long(std::ceil(request.height * ratio))};
}

namespace {

constexpr int MaxSide = 8192; // pixels: a picture of 8192 x 8192 takes 256 MB
constexpr std::array<TColor, SlotCount> SlotColors{clBlack, RGBToColor(255, 0, 0),
                                                   RGBToColor(0, 0, 255), RGBToColor(0, 128, 0)};

// The options that take a value, and those that do not.
constexpr std::array<std::string_view, 9> ValueOptions{"--export", "--size",  "--pi",
                                                       "--set",    "--color", "--line-width",
                                                       "--dpi",    "--sound", "--graph"};
constexpr std::array<std::string_view, 7> FlagOptions{
    "--no-scale", "--help", "--version", "--dashes", "--grid", "--where-defined", "--points"};
// The options of the display, which also start the window.
constexpr std::array<std::string_view, 4> DisplayOptionNames{"--line-width", "--dashes", "--grid",
                                                             "--where-defined"};
// "--table" takes three values, any of which may start with a minus.
constexpr std::string_view TableOption = "--table";
// "--view" takes four.
constexpr std::string_view ViewOption = "--view";

bool IsDisplayOption(std::string_view name) {
    for (const std::string_view option : DisplayOptionNames)
        if (name == option) return true;
    return false;
}

bool IsOption(std::string_view name) {
    for (const std::string_view option : ValueOptions)
        if (name == option) return true;
    for (const std::string_view option : FlagOptions)
        if (name == option) return true;
    return name == TableOption || name == ViewOption;
}

// "--name=value" or "--name".
std::string_view NameOf(std::string_view argument) {
    return argument.substr(0, argument.find('='));
}

bool TakesValue(std::string_view name) {
    for (const std::string_view option : ValueOptions)
        if (name == option) return true;
    return false;
}

int Side(std::string_view text, std::string_view whole) {
    int value = 0;
    if (text.empty() || text.size() > 5) value = -1;
    for (const char c : text)
        value = c >= '0' && c <= '9' && value >= 0 ? value * 10 + (c - '0') : -1;
    if (value < 1 || value > MaxSide)
        throw EUsage("размерът " + InQuotes(whole) + " трябва да е ШИРИНАxВИСОЧИНА, от 1 до " +
                     std::to_string(MaxSide) + " точки");
    return value;
}

// The limits of a PNG's resolution: a screen's 96 at least, and no more than printers print.
constexpr int LowestDotsPerInch = ScreenDotsPerInch;
constexpr int HighestDotsPerInch = 2400;

std::string PaperSizeForm(std::string_view whole) {
    return "размерът " + InQuotes(whole) +
           " трябва да е ШИРИНАxВИСОЧИНА в cm или mm, например 8cmx6cm или 80mmx60mm";
}

// Digits, then at most one "." or "," with digits after it.
bool IsDecimal(std::string_view text) {
    const std::size_t separator = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, separator);
    const std::string_view fraction =
        separator == std::string_view::npos ? std::string_view("0") : text.substr(separator + 1);
    const auto digits = [](std::string_view part) {
        if (part.empty() || part.size() > 9) return false;
        for (const char c : part)
            if (!IsDigit(c)) return false;
        return true;
    };
    return digits(whole) && digits(fraction);
}

// One side on paper: a decimal number and cm or mm, in millimetres.
double Millimetres(std::string_view side, std::string_view whole) {
    const bool cm = side.ends_with("cm");
    if (!cm && !side.ends_with("mm")) throw EUsage(PaperSizeForm(whole));
    std::string number(side.substr(0, side.size() - 2));
    if (!IsDecimal(number)) throw EUsage(PaperSizeForm(whole));
    for (char& c : number)
        if (c == ',') c = '.';
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    const double millimetres = cm ? value * 10 : value;
    if (!(millimetres >= 1))
        throw EUsage("размерът " + InQuotes(whole) + " трябва да е поне 1 mm на страна");
    return millimetres;
}

// "8cmx6cm", "80mmx60mm": the pixels follow once the resolution is known (SettlePaperSize).
void ReadPaperSize(std::string_view text, ExportRequest& request) {
    const std::size_t times = text.find('x');
    if (times == std::string_view::npos) throw EUsage(PaperSizeForm(text));
    request.paper =
        QSizeF(Millimetres(text.substr(0, times), text), Millimetres(text.substr(times + 1), text));
    request.paperText = text;
}

bool IsPaperSize(std::string_view text) {
    return text.find("cm") != std::string_view::npos || text.find("mm") != std::string_view::npos;
}

void ReadDotsPerInch(std::string_view text, ExportRequest& request) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value < LowestDotsPerInch || value > HighestDotsPerInch)
        throw EUsage("--dpi иска цяло число от " + std::to_string(LowestDotsPerInch) + " до " +
                     std::to_string(HighestDotsPerInch) + ", а не " + InQuotes(text));
    request.dotsPerInch = value;
}

// The plot area of a size on paper, and the limit of the picture's pixels.
void SettlePaperSize(ExportRequest& request) {
    if (request.paper && !request.dotsPerInch) request.dotsPerInch = PrintDotsPerInch;
    const auto [width, height] = PicturePixels(request);
    if (width > MaxSide || height > MaxSide) {
        const std::string size =
            request.paper ? request.paperText
                          : std::to_string(request.width) + "x" + std::to_string(request.height);
        const std::string at = WritesPng(request) && request.dotsPerInch
                                   ? " при " + std::to_string(*request.dotsPerInch) + " dpi"
                                   : "";
        throw EUsage("размерът " + InQuotes(size) + at + " дава " + std::to_string(width) + "×" +
                     std::to_string(height) + " точки, а страната е най-много " +
                     std::to_string(MaxSide));
    }
    if (!request.paper) return;
    request.width = int(PixelsAt(request.paper->width(), ScreenDotsPerInch));
    request.height = int(PixelsAt(request.paper->height(), ScreenDotsPerInch));
}

void ReadSize(std::string_view text, ExportRequest& request) {
    if (IsPaperSize(text)) return ReadPaperSize(text, request);
    request.paper.reset();
    const std::size_t times = text.find('x');
    if (times == std::string_view::npos)
        throw EUsage("размерът " + InQuotes(text) + " трябва да е ШИРИНАxВИСОЧИНА, от 1 до " +
                     std::to_string(MaxSide) + " точки");
    request.width = Side(text.substr(0, times), text);
    request.height = Side(text.substr(times + 1), text);
}

void ReadParameter(std::string_view text, ExportRequest& request) {
    if (text.size() < 3 || !ParamTable::IsParam(text[0]) || text[1] != '=')
        throw EUsage("--set иска БУКВА=СТОЙНОСТ с буква k, l, m или n, а не " + InQuotes(text));
    request.parameters.emplace_back(text[0], std::string(text.substr(2)));
}

// The window's box takes one character; the command line takes only what draws.
void ReadPiDenominator(std::string_view text, ExportRequest& request) {
    if (text.size() != 1 || text[0] < '1' || text[0] > '9')
        throw EUsage("--pi иска цифра от 1 до 9, а не " + InQuotes(text));
    request.piDenominator = std::string(1, text[0]);
}

void ReadColor(std::string_view text, ExportRequest& request) {
    if (request.graphs.empty()) throw EUsage("--color трябва да следва формулата, която оцветява");
    const QColor color(QString::fromUtf8(text.data(), qsizetype(text.size())));
    if (!color.isValid())
        throw EUsage("непознат цвят " + InQuotes(text) + " (име като red или orange, или #ррззсс)");
    request.graphs.back().color = FromQColor(color);
}

void ReadGraph(std::string_view text, ExportRequest& request) {
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + SlotCount)
        throw EUsage("--graph иска номер на графика от 1 до 4, а не " + InQuotes(text));
    request.graph = text[0] - '0';
}

// An argument that names a lesson file draws that lesson; one that does not is a formula.
void ReadFormula(std::string_view text, ExportRequest& request) {
    if (NamesLessonFile(std::string(text))) {
        if (request.lesson) throw EUsage("урокът е само един");
        request.lesson = std::string(text);
        return;
    }
    if (request.graphs.size() == SlotCount) throw EUsage("формулите са най-много четири");
    request.graphs.push_back({std::string(text), SlotColors[request.graphs.size()]});
}

void ReadLineWidth(std::string_view text, DisplayRequest& request) {
    request.lines = LineWidthNamed(text);
    if (!request.lines)
        throw EUsage("--line-width иска thin, medium или thick (или 1, 2, 3), а не " +
                     InQuotes(text));
}

// One of the display options, with its value if it takes one.
void ReadDisplayOption(std::string_view name, std::string_view value, DisplayRequest& request) {
    if (name == "--line-width")
        ReadLineWidth(value, request);
    else if (name == "--dashes")
        request.dashes = true;
    else if (name == "--grid")
        request.grid = true;
    else if (name == "--where-defined")
        request.whereDefined = true;
}

void ReadOption(std::string_view name, std::string_view value, ExportRequest& request) {
    if (IsDisplayOption(name)) return ReadDisplayOption(name, value, request.display);
    if (name == "--export")
        request.file = value;
    else if (name == "--size")
        ReadSize(value, request);
    else if (name == "--dpi")
        ReadDotsPerInch(value, request);
    else if (name == "--pi")
        ReadPiDenominator(value, request);
    else if (name == "--set")
        ReadParameter(value, request);
    else if (name == "--color")
        ReadColor(value, request);
    else if (name == "--no-scale")
        request.scale = false;
    else if (name == "--sound")
        request.sound = value;
    else if (name == "--graph")
        ReadGraph(value, request);
    else if (name == "--help")
        request.help = true;
    else if (name == "--points")
        request.points = true;
    else if (name == "--version")
        request.version = true;
}

} // namespace

// Options start with "--" ("--name value" or "--name=value"); every other argument is a formula,
// so that one may start with a minus; after "--" every argument is a formula.
ExportRequest ReadExportRequest(const std::vector<std::string_view>& arguments) {
    ExportRequest request;
    bool formulasOnly = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (formulasOnly || !argument.starts_with("--")) {
            ReadFormula(argument, request);
            continue;
        }
        if (argument == "--") {
            formulasOnly = true;
            continue;
        }
        const std::string_view name = NameOf(argument);
        if (!IsOption(name)) throw EUsage("непозната опция " + InQuotes(argument));
        if (name == TableOption) {
            if (argument != TableOption || i + 3 >= arguments.size())
                throw EUsage("опцията „--table“ иска три стойности: ОТ ДО СТЪПКА");
            request.table = {std::string(arguments[i + 1]), std::string(arguments[i + 2]),
                             std::string(arguments[i + 3])};
            i += 3;
            continue;
        }
        if (name == ViewOption) {
            if (argument != ViewOption || i + 4 >= arguments.size())
                throw EUsage("опцията „--view“ иска четири стойности: XMIN XMAX YMIN YMAX");
            request.view = {std::string(arguments[i + 1]), std::string(arguments[i + 2]),
                            std::string(arguments[i + 3]), std::string(arguments[i + 4])};
            i += 4;
            continue;
        }
        const bool inline_ = name.size() < argument.size();
        if (!TakesValue(name)) {
            if (inline_) throw EUsage("опцията " + InQuotes(name) + " не приема стойност");
            ReadOption(name, {}, request);
            continue;
        }
        if (!inline_ && i + 1 == arguments.size())
            throw EUsage("опцията " + InQuotes(name) + " иска стойност");
        ReadOption(name, inline_ ? argument.substr(name.size() + 1) : arguments[++i], request);
    }
    if (request.table && !request.file.empty())
        throw EUsage(
            "--table и --export не вървят заедно: таблицата се извежда в стандартния изход");
    if (request.table && !request.sound.empty())
        throw EUsage(
            "--table и --sound не вървят заедно: таблицата се извежда в стандартния изход");
    if (request.table && request.points)
        throw EUsage(
            "--table и --points не вървят заедно: и двете се извеждат в стандартния изход");
    if (!request.help && !request.version && request.file.empty() && request.sound.empty() &&
        !request.table && !request.points)
        throw EUsage("липсва --export ФАЙЛ");
    if (request.graph && request.sound.empty()) throw EUsage("--graph избира графиката на --sound");
    SettlePaperSize(request);
    return request;
}

namespace {

// The window's one other argument: a lesson, named by its extension or by being a file that is
// there (a file that is no lesson is said so over the window). Anything else would be drawn by no
// one: an option the window does not know, or a formula, which only the modes without a window
// draw.
void TakeLessonArgument(std::string_view argument, WindowArguments& arguments) {
    if (argument.starts_with("--")) throw EUsage("непозната опция " + InQuotes(argument));
    const bool lesson = argument.ends_with(LessonExtension) ||
                        QFileInfo::exists(QString::fromUtf8(argument.data(), argument.size()));
    if (!lesson)
        throw EUsage(
            "формулата " + InQuotes(argument) +
            " се чертае само с --export, --table, --points или --sound; урокът е файл .grafiki");
    if (arguments.lesson) throw EUsage("урокът е само един");
    arguments.lesson = std::string(argument);
}

} // namespace

bool IsCommandLineRun(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        if (IsOption(NameOf(argument)) && !IsDisplayOption(NameOf(argument))) return true;
    }
    return false;
}

// As for a picture, but only the display options are options here; one other argument names the
// lesson.
std::optional<WindowArguments> ReadWindowArguments(int argc, char** argv) {
    WindowArguments arguments;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string_view argument = argv[i];
            const std::string_view name = NameOf(argument);
            if (!IsDisplayOption(name)) {
                TakeLessonArgument(argument, arguments);
                continue;
            }
            const bool inline_ = name.size() < argument.size();
            if (!TakesValue(name)) {
                if (inline_) throw EUsage("опцията " + InQuotes(name) + " не приема стойност");
                ReadDisplayOption(name, {}, arguments.display);
                continue;
            }
            if (!inline_ && i + 1 == argc)
                throw EUsage("опцията " + InQuotes(name) + " иска стойност");
            ReadDisplayOption(name, inline_ ? argument.substr(name.size() + 1) : argv[++i],
                              arguments.display);
        }
    } catch (const EUsage& error) {
        PrintError(error.what());
        PrintUsageHint();
        return std::nullopt;
    }
    return arguments;
}
