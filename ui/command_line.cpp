#include "ui/command_line.h"

#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/picture_formats.h"
#include "platform/save_file.h"
#include "plot/curves.h"
#include "plot/graph_sound.h"
#include "plot/work.h"
#include "ui/lesson_file.h"
#include "ui/picture_export.h"
#include "ui/plot_canvas.h"
#include "ui/regional_separator.h"

#include <QApplication>
#include <array>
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
    std::string sound;                 // a WAV file of the curve of graph (or the first visible)
    std::optional<int> graph;
};

// The options that take a value, and those that do not.
constexpr std::array<std::string_view, 7> ValueOptions{"--export", "--size",  "--pi",   "--set",
                                                       "--color",  "--sound", "--graph"};
constexpr std::array<std::string_view, 3> FlagOptions{"--no-scale", "--help", "--version"};

bool IsOption(std::string_view name) {
    for (const std::string_view option : ValueOptions)
        if (name == option) return true;
    for (const std::string_view option : FlagOptions)
        if (name == option) return true;
    return false;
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

void ReadSize(std::string_view text, ExportRequest& request) {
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

void ReadOption(std::string_view name, std::string_view value, ExportRequest& request) {
    if (name == "--export")
        request.file = value;
    else if (name == "--size")
        ReadSize(value, request);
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
    if (!request.help && !request.version && request.file.empty() && request.sound.empty())
        throw EUsage("липсва --export ФАЙЛ");
    if (request.graph && request.sound.empty()) throw EUsage("--graph избира графиката на --sound");
    return request;
}

void PrintHelp() {
    std::fputs(R"(Употреба: grafiki
  или:    grafiki УРОК.grafiki
  или:    grafiki --export ФАЙЛ [ОПЦИЯ]... [УРОК.grafiki] [ФОРМУЛА [--color ЦВЯТ]]...
  или:    grafiki --sound ФАЙЛ.wav [--graph N] [ОПЦИЯ]... [УРОК.grafiki] [ФОРМУЛА]...
Без аргументи отваря прозореца „Графиките на Тилмо“, с урок — този урок. С --export чертае до четири
формули на x без прозорец и без дисплей и записва картината във ФАЙЛ във формата
на разширението му: .png (точките, както на екрана), .svg или .pdf (вектори).

  --export ФАЙЛ         къде да се запише картината
  --size ШИРxВИС        размерът на картината в точки (702x621, като в прозореца)
  --pi N                скала по x в части от π: деления през π/N, N от 1 до 9
  --no-scale            без деления и числа по осите
  --set БУКВА=СТОЙНОСТ  стойността на параметъра k, l, m или n (иначе 0)
  --color ЦВЯТ          цветът на формулата преди опцията: име (red, orange, …)
                        или #ррззсс
  --sound ФАЙЛ.wav      записва звука на графиката във ФАЙЛ.wav (вижте по-долу)
  --graph N             коя графика звучи, от 1 до 4 (иначе първата видима)
  --help                показва тази помощ и излиза
  --version             показва версията и излиза

Формулите са в езика на прозореца и заемат Графика 1 до 4, в черно, червено,
синьо и зелено; без формули се чертае картината на прозореца при пускане.
С УРОК.grafiki се чертае урокът: формулите, цветовете, параметрите и изгледът
му; опциите и формулите до него имат предимство.
Десетичният знак е този от регионалните настройки; точка също се приема.
Изгледът е този при пускане: началото на 1/3 от ширината и 2/3 от височината
на прозореца, 67 точки за единица.

С --sound графиката звучи 3 секунди, отляво надясно през изгледа: тонът следва
y (220 Hz в долния край на изгледа, 880 Hz в горния), звукът минава от левия
към десния говорител, щракване бележи пресичане на оста x, а тишина — където
функцията не е определена или излиза от изгледа. Така звучи „Чуй графиката“
(Ctrl+H) в прозореца.

Пример: работен лист с параболата y = 2x² - 3 в оранжево и правата y = x:
  grafiki --export парабола.pdf --set k=2 "k*x^2-3" --color orange "x"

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
        canvas.KeepPixels(format == PictureFormat::Png);
        canvas.Resize(work.View.Width, work.View.Height);
        CurveMemory curves;
        PlotPicture picture(work, canvas, curves);
        if (format == PictureFormat::Png) messages = picture.Draw();
        const RedrawMessages recorded = SavePicture(request.file, picture);
        messages.insert(messages.end(), recorded.begin(), recorded.end());
    } catch (const std::exception& error) {
        messages.push_back(ErrorBoxText(error.what()));
    }
    for (const std::string& message : messages)
        PrintError(message);
    return messages.empty() ? 0 : 1;
}

} // namespace

bool IsCommandLineRun(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        if (IsOption(NameOf(argument))) return true;
    }
    return false;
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
    return exported != 0 ? exported : sounded;
}
