// The work as a value: drawn onto any canvas, or by the command line, it gives the same pixels;
// a change of one of its fields works out again exactly the curves that read that field.
#include "numbers/numbers.h"
#include "platform/canvas.h"
#include "plot/curves.h"
#include "plot/plot_canvas.h"
#include "plot/redraw.h"
#include "plot/work.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr TColor Red = RGBToColor(255, 0, 0);
constexpr TColor Blue = RGBToColor(0, 0, 255);
constexpr TColor Green = RGBToColor(0, 128, 0);

// A canvas as the plot area's, with what its curves keep between redraws.
struct Target {
    TCanvas canvas;
    CurveMemory curves;
    std::vector<std::string> messages;

    explicit Target(const Work& work) {
        SetUpPlotCanvas(canvas);
        canvas.Resize(work.View.Width, work.View.Height);
    }
    void Draw(Work& work) {
        Redraw(work, canvas, curves, [this](const std::string& text) { messages.push_back(text); });
    }
};

class WorkTest : public testing::Test {
protected:
    void SetUp() override {
        SetDecimalSeparator('.');
        RegisterFontSubstitutes();
    }
};

// What `grafiki --export FILE --size 400x300 --pi 3 --set k=2 --set l=3 "k*sin(x)" "l*x^2-x"
// --color orange "x^3/4" "2x"` draws: the view of start-up on a plot area of 400 x 300.
Work ExportedWork() {
    Work work = StartWork(705, 473);
    work.View.Width = 400;
    work.View.Height = 300;
    work.XLabels = XScale::PiFractions;
    work.PiDenominator = "3";
    work.Params['k'].Value = 2;
    work.Params['l'].Value = 3;
    work.Graphs[1] = {true, clBlack, "k*sin(x)"};
    work.Graphs[2] = {true, FromQColor(QColor("orange")), "l*x^2-x"};
    work.Graphs[3] = {true, Blue, "x^3/4"};
    work.Graphs[4] = {true, Green, "2x"};
    return work;
}

TEST_F(WorkTest, SameWorkGivesSamePixelsOnEveryCanvasAndFromTheCommandLine) {
    Work work = ExportedWork();
    Target first(work), second(work);
    first.Draw(work);
    second.Draw(work);
    const std::vector<std::string> expected{"Грешка във формулата на Графика 4"};
    EXPECT_EQ(first.messages, expected);
    EXPECT_EQ(second.messages, expected);
    ASSERT_EQ(first.canvas.Image().size(), QSize(400, 300));
    EXPECT_TRUE(first.canvas.Image() == second.canvas.Image());
    // Drawn again onto a canvas that keeps its curves, it is the same picture.
    first.Draw(work);
    EXPECT_TRUE(first.canvas.Image() == second.canvas.Image());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("work.png");
    QProcess program;
    program.start(GRAFIKI_PROGRAM,
                  {"--export", file, "--size", "400x300", "--pi", "3", "--set", "k=2", "--set",
                   "l=3", "k*sin(x)", "l*x^2-x", "--color", "orange", "x^3/4", "2x"});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 1) << "the formula that does not parse is reported";
    EXPECT_EQ(program.readAllStandardError().toStdString(),
              "grafiki: Грешка във формулата на Графика 4\n");
    const QImage exported(file);
    ASSERT_FALSE(exported.isNull());
    EXPECT_TRUE(exported.convertToFormat(first.canvas.Image().format()) == first.canvas.Image());
}

// Four curves, each reading one parameter or none; the scale in fractions of pi.
Work ReadingWork() {
    Work work = StartWork(300, 200);
    work.Graphs[1] = {true, Red, "x+k"};
    work.Graphs[2] = {true, Blue, "sin(x)*l"};
    work.Graphs[3] = {true, Green, "m*x^2"};
    work.Graphs[4] = {true, clBlack, "x/2"};
    work.Params['k'].Value = 1;
    work.Params['l'].Value = 2;
    work.Params['m'].Value = 0.5;
    work.XLabels = XScale::PiFractions;
    return work;
}

TEST_F(WorkTest, AChangedFieldWorksOutAgainExactlyTheCurvesThatReadIt) {
    const std::set<int> all{1, 2, 3, 4}, none{};
    const struct {
        const char* field;
        std::function<void(Work&)> change;
        std::set<int> workedOut;
        bool pictureChanges = true;
    } cases[] = {
        {"View.OriginX", [](Work& w) { w.View.OriginX += 3; }, all},
        {"View.OriginY", [](Work& w) { w.View.OriginY -= 3; }, all},
        {"View.PixelsPerUnit", [](Work& w) { w.View.PixelsPerUnit += 2; }, all},
        {"View.Width", [](Work& w) { w.View.Width -= 10; }, all},
        {"View.Height", [](Work& w) { w.View.Height -= 10; }, all},
        {"View.Ratio", [](Work& w) { w.View.Ratio = 2; }, all},
        {"Scale", [](Work& w) { w.Scale = false; }, none},
        {"XLabels", [](Work& w) { w.XLabels = XScale::Numbers; }, none},
        {"PiDenominator", [](Work& w) { w.PiDenominator = "7"; }, none},
        {"Graphs[1].Formula", [](Work& w) { w.Graphs[1].Formula = "x-k"; }, {1}},
        {"Graphs[3].Formula", [](Work& w) { w.Graphs[3].Formula = "m*x^3"; }, {3}},
        {"Graphs[2].Color", [](Work& w) { w.Graphs[2].Color = Green; }, none},
        {"Graphs[4].Visible", [](Work& w) { w.Graphs[4].Visible = false; }, none},
        {"Params['k'].Value", [](Work& w) { w.Params['k'].Value = 1.5; }, {1}},
        {"Params['l'].Value", [](Work& w) { w.Params['l'].Value = -1; }, {2}},
        {"Params['m'].Value", [](Work& w) { w.Params['m'].Value = 3; }, {3}},
        {"Params['n'].Value", [](Work& w) { w.Params['n'].Value = 4; }, none, false},
        {"Params['k'].Min", [](Work& w) { w.Params['k'].Min = -2; }, none, false},
        {"Params['l'].Step", [](Work& w) { w.Params['l'].Step = 0.25; }, none, false},
        {"Params['m'].Count", [](Work& w) { w.Params['m'].Count = 9; }, none, false},
        {"Slider", [](Work& w) { w.Slider = 'm'; }, none, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Work base = ReadingWork();
        Target target(base);
        target.Draw(base);
        target.Draw(base);
        Work changed = ReadingWork();
        c.change(changed);
        EXPECT_FALSE(changed == base) << "the comparison sees the field";
        const QImage old = target.canvas.Image().copy();
        target.canvas.Resize(changed.View.Width, changed.View.Height);
        if (changed.View.Ratio != 1) target.canvas.SetDevicePixelRatio(changed.View.Ratio);
        std::array<std::uint64_t, SlotCount + 1> before{};
        for (int slot = 1; slot <= SlotCount; ++slot)
            before[slot] = target.curves.WalksWorkedOut(slot);
        target.Draw(changed);
        std::set<int> workedOut;
        for (int slot = 1; slot <= SlotCount; ++slot)
            if (target.curves.WalksWorkedOut(slot) != before[slot]) workedOut.insert(slot);
        EXPECT_EQ(workedOut, c.workedOut);
        EXPECT_TRUE(target.messages.empty());
        // The slider's limits and the unread parameter n leave the picture as it was.
        EXPECT_EQ(!(target.canvas.Image() == old), c.pictureChanges);
    }
}

// `grafiki --export FILE --size 400x300 --line-width thick --dashes --grid --where-defined
// "sqrt(x)" "ln(x)" "tg(x)" "1/(x-1)"` draws the work with those display options: each reaches the
// drawing of the command line's picture as it reaches the window's.
TEST_F(WorkTest, TheCommandLinesDisplayOptionsReachTheDrawing) {
    Work work = StartWork(705, 473);
    work.View.Width = 400;
    work.View.Height = 300;
    work.Graphs[1] = {true, clBlack, "sqrt(x)"};
    work.Graphs[2] = {true, Red, "ln(x)"};
    work.Graphs[3] = {true, Blue, "tg(x)"};
    work.Graphs[4] = {true, Green, "1/(x-1)"};
    work.Display = {DisplayOptions::Width::Thick, true, true, true};
    Target target(work);
    target.Draw(work);
    EXPECT_TRUE(target.messages.empty());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("options.png");
    QProcess program;
    program.start(GRAFIKI_PROGRAM,
                  {"--export", file, "--size", "400x300", "--line-width", "thick", "--dashes",
                   "--grid", "--where-defined", "sqrt(x)", "ln(x)", "tg(x)", "1/(x-1)"});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QImage exported(file);
    ASSERT_FALSE(exported.isNull());
    EXPECT_TRUE(exported.convertToFormat(target.canvas.Image().format()) == target.canvas.Image());
}

} // namespace
