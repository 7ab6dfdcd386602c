#include "ui/command_line.h"

#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/picture_formats.h"
#include "platform/save_file.h"
#include "plot/curves.h"
#include "plot/graph_sound.h"
#include "plot/value_table.h"
#include "plot/view_rectangle.h"
#include "plot/work.h"
#include "ui/display_options.h"
#include "ui/lesson_file.h"
#include "ui/picture_export.h"
#include "ui/plot_canvas.h"
#include "ui/points_command.h"
#include "ui/regional_separator.h"

#include <QApplication>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Program = "grafiki";
constexpr int MaxSide = 8192; // pixels: a picture of 8192 x 8192 takes 256 MB
constexpr std::array<TColor, SlotCount> SlotColors{clBlack, RGBToColor(255, 0, 0),
                                                   RGBToColor(0, 0, 255), RGBToColor(0, 128, 0)};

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
constexpr int LowestDotsPerInch = 96;
constexpr int HighestDotsPerInch = 2400;
constexpr double MillimetresPerInch = 25.4;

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

// A length on paper in pixels at a resolution, rounded to the nearest.
long PixelsAt(double millimetres, double dotsPerInch) {
    return std::lround(millimetres / MillimetresPerInch * dotsPerInch);
}

// Device pixels per logical pixel of a PNG drawn at the request's resolution.
double Ratio(const ExportRequest& request) {
    return request.dotsPerInch.value_or(ScreenDotsPerInch) / double(ScreenDotsPerInch);
}

bool WritesPng(const ExportRequest& request) {
    return FormatOfName(QString::fromStdString(request.file)) == PictureFormat::Png;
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
    if (text.ends_with(LessonExtension)) {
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

// Options start with "--" ("--name value" or "--name=value"); every other argument is a formula,
// so that one may start with a minus; after "--" every argument is a formula.
ExportRequest Parse(const std::vector<std::string_view>& arguments) {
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

void PrintHelp() {
    std::fputs(R"(Употреба: grafiki
  или:    grafiki УРОК.grafiki
  или:    grafiki --export ФАЙЛ [ОПЦИЯ]... [УРОК.grafiki] [ФОРМУЛА [--color ЦВЯТ]]...
  или:    grafiki --table ОТ ДО СТЪПКА [ОПЦИЯ]... [УРОК.grafiki] [ФОРМУЛА]...
  или:    grafiki --sound ФАЙЛ.wav [--graph N] [ОПЦИЯ]... [УРОК.grafiki] [ФОРМУЛА]...
  или:    grafiki --points [ОПЦИЯ]... [УРОК.grafiki] [ФОРМУЛА]...
Без аргументи отваря прозореца „Графиките на Тилмо“, с урок — този урок. С --export чертае до четири
формули на x без прозорец и без дисплей и записва картината във ФАЙЛ във формата
на разширението му: .png (точките, както на екрана), .svg или .pdf (вектори).

  --export ФАЙЛ         къде да се запише картината
  --size ШИРxВИС        размерът на картината в точки (702x621, като в прозореца)
                        или в cm или mm (8cmx6cm, 80mmx60mm): SVG и PDF са с този
                        размер, а PNG е същата картина, начертана с --dpi точки
                        на инч (8cmx6cm при 300 dpi: 945x709 точки)
  --dpi N               точки на инч на PNG, от 96 до 2400 (при размер в cm или
                        mm: 300); с размер в точки картината е по-ситна, не по-голяма
  --pi N                скала по x в части от π: деления през π/N, N от 1 до 9
  --no-scale            без деления и числа по осите
  --set БУКВА=СТОЙНОСТ  стойността на параметъра k, l, m или n (иначе 0)
  --color ЦВЯТ          цветът на формулата преди опцията: име (red, orange, …)
                        или #ррззсс
  --line-width ДЕБЕЛИНА линиите на графиките и осите: thin (тънки, иначе),
                        medium (средни) или thick (дебели), или 1, 2, 3
  --dashes              Графика 2 с пунктир, 3 с точки, 4 с точка-тире
  --grid                светлосива мрежа при всяко деление на осите
  --where-defined       графиките само където са определени, без грешка
                        и без линия през полюс
                        Тези четири важат и без --export: прозорецът се
                        отваря с тях (без да ги запомни).
  --table ОТ ДО СТЪПКА  вместо картина извежда таблица на стойностите: x от ОТ до
                        ДО през СТЪПКА и стойността на всяка формула, като CSV с „;“
                        между полетата и десетичния знак от регионалните настройки;
                        грешката при стойност стои в клетката ѝ
  --points              извежда особените точки на картината: нулите, максимумите
                        и минимумите на всяка графика, пресичането ѝ с оста y и
                        пресичанията на всеки две графики, като CSV с „;“ и ред
                        „графика;вид;x;y;x точно;y точно“; x и y с 21 цифри,
                        точните стойности (π/4, (1+√5)/2, -1/3) където са потвърдени
  --view XMIN XMAX YMIN YMAX
                        изгледът, който показва поне този правоъгълник в един и
                        същ мащаб по двете оси, центриран върху него
  --sound ФАЙЛ.wav      записва звука на графиката във ФАЙЛ.wav (вижте по-долу)
  --graph N             коя графика звучи, от 1 до 4 (иначе първата видима)
  --help                показва тази помощ и излиза
  --version             показва версията и излиза

Формулите са в езика на прозореца и заемат Графика 1 до 4, в черно, червено,
синьо и зелено; без формули се чертае картината на прозореца при пускане.
С УРОК.grafiki се чертае урокът: формулите, цветовете, параметрите и изгледът
му; опциите и формулите до него имат предимство.
Десетичният знак е този от регионалните настройки; точка също се приема.
Изгледът е този на прозореца при пускане, какъвто и да е размерът: началото
е на 235 точки от левия и на 315 от горния край, 67,14 точки за единица
(10,5 единици в 705 точки); по-голяма картина показва повече от равнината
вдясно и надолу, по-малка — само горния ляв ъгъл. С --view изгледът е
центриран върху дадения правоъгълник.

С --sound графиката звучи 3 секунди, отляво надясно през изгледа: тонът следва
y (220 Hz в долния край на изгледа, 880 Hz в горния), звукът минава от левия
към десния говорител, щракване бележи пресичане на оста x, а тишина — където
функцията не е определена или излиза от изгледа. Така звучи „Чуй графиката“
(Ctrl+H) в прозореца.

Пример: работен лист с параболата y = 2x² - 3 в оранжево и правата y = x:
  grafiki --export парабола.pdf --set k=2 "k*x^2-3" --color orange "x"
Таблица на стойностите ѝ от -2 до 2 през 0,5 за електронна таблица:
  grafiki --table -2 2 0.5 --set k=2 "k*x^2-3" > парабола.csv
Нулите, върхът и пресичанията ѝ с правата, в изгледа от -3 до 3 по x:
  grafiki --points --view -3 3 -4 4 --set k=2 "k*x^2-3" "x" > точки.csv

Изход: 0 при успех; 1 при грешка, със съобщението в стандартния изход за грешки.
Картина, чието чертане спира при грешка, се записва до мястото на грешката.
)",
               stdout);
}

void PrintVersion() {
    std::printf("%s (%s) %s", Program, ApplicationTitle, GRAFIKI_VERSION);
    std::fputs(R"(
Copyright (C) 2026 Grafiki maintainers
Лиценз GPLv3+: GNU GPL версия 3 или по-нова <https://gnu.org/licenses/gpl.html>.
Това е свободен софтуер: можете да го променяте и разпространявате.
Няма НИКАКВА ГАРАНЦИЯ, доколкото законът позволява.
)",
               stdout);
}

void PrintError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", Program, message.c_str());
}

// Qt's own notes (a missing runtime folder and the like) are no concern of the command line's
// user; its errors still show.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) PrintError(message.toStdString());
}

// A typed "." stands for the decimal separator, as in the window's boxes.
std::string WithSeparator(std::string text) {
    for (char& c : text)
        if (c == '.') c = DecimalSeparator();
    return text;
}

// The plot area of the window as laid out, which gives the view at start-up.
constexpr int LaidOutWidth = 705;
constexpr int LaidOutHeight = 473;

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
        SaveGraphSound(request.sound, work, SoundSlot(request, work));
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
    const std::optional<PictureFormat> format = FormatOfName(QString::fromStdString(request.file));
    RedrawMessages messages;
    try {
        Work work = WorkOf(request);
        RegisterFontSubstitutes();
        TCanvas canvas;
        SetUpPlotCanvas(canvas);
        // SVG and PDF are recorded as vectors alone: no raster of the picture's size is made.
        const bool png = format == PictureFormat::Png;
        canvas.KeepPixels(png);
        if (png && request.dotsPerInch) canvas.SetDevicePixelRatio(Ratio(request));
        if (png && request.paper) {
            const auto [width, height] = PicturePixels(request);
            canvas.ResizeExactly(work.View.Width, work.View.Height, int(width), int(height));
        } else
            canvas.Resize(work.View.Width, work.View.Height);
        CurveMemory curves;
        PlotPicture picture(work, canvas, curves);
        if (png) messages = picture.Draw();
        const RedrawMessages recorded =
            SavePicture(request.file, picture, request.paper, request.dotsPerInch);
        messages.insert(messages.end(), recorded.begin(), recorded.end());
    } catch (const std::exception& error) {
        messages.push_back(ErrorBoxText(error.what()));
    }
    for (const std::string& message : messages)
        PrintError(message);
    return messages.empty() ? 0 : 1;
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

void PrintRow(const TableRow& row) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i)
        line += (i == 0 ? "" : ";") + CsvField(row[i]);
    line += '\n';
    std::fputs(line.c_str(), stdout);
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
    } catch (const ETableRange& error) {
        PrintError(error.what());
        std::fprintf(stderr, "Вижте „%s --help“.\n", Program);
        return 1;
    } catch (const std::exception& error) {
        PrintError(ErrorBoxText(error.what()));
        return 1;
    }
    TableRow heading{"x"};
    for (const std::string& formula : TableColumns(work))
        heading.push_back(formula);
    PrintRow(heading);
    ValueTable(work, xs, PrintRow);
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

bool IsCommandLineRun(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        if (IsOption(NameOf(argument)) && !IsDisplayOption(NameOf(argument))) return true;
    }
    return false;
}

// As for a picture, but only the display options are options here; the last other argument names
// the lesson, as it always has.
std::optional<WindowArguments> ReadWindowArguments(int argc, char** argv) {
    WindowArguments arguments;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string_view argument = argv[i];
            const std::string_view name = NameOf(argument);
            if (!IsDisplayOption(name)) {
                arguments.lesson = std::string(argument);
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
        std::fprintf(stderr, "Вижте „%s --help“.\n", Program);
        return std::nullopt;
    }
    return arguments;
}

int RunCommandLine(int argc, char** argv) {
    ExportRequest request;
    try {
        request = Parse(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const EUsage& error) {
        PrintError(error.what());
        std::fprintf(stderr, "Вижте „%s --help“.\n", Program);
        return 1;
    }
    if (request.help) {
        PrintHelp();
        return 0;
    }
    if (request.version) {
        PrintVersion();
        return 0;
    }
    if (request.table) {
        UseRegionalDecimalSeparator();
        return PrintTable(request);
    }
    if (request.points && request.file.empty() && request.sound.empty()) {
        UseRegionalDecimalSeparator();
        return PrintPointsOf(request);
    }
    // No window is shown: the off-screen platform needs no display. A picture's size is in
    // pixels, whatever scale the user's screens are set to.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* scale : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        qunsetenv(scale);
    qInstallMessageHandler(QuietQtNotes);
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);
    UseRegionalDecimalSeparator();
    const int exported = request.file.empty() ? 0 : Export(request);
    const int sounded = request.sound.empty() ? 0 : WriteSound(request);
    const int pointed = request.points ? PrintPointsOf(request) : 0;
    return exported != 0 ? exported : sounded != 0 ? sounded : pointed;
}
