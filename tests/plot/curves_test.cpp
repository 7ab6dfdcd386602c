// The curves: one sample per pixel column rounded to three decimals, one label per visible slot,
// and the errors that end a redraw or only skip a slot.
#include "plot/curves.h"
#include "plot/view.h"
#include "tests/plot/picture.h"
#include "tests/window/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <cmath>
#include <string>

namespace {

// The slots given, the others hidden, and the scale off: the curves over the two axes only.
class CurvesTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        form->CheckBox1->setChecked(false);
    }
    void Show(std::initializer_list<std::pair<int, grafika>> shown) {
        Graphs = GraphTable{};
        for (const auto& [slot, graph] : shown)
            Graphs[slot] = graph;
    }
    static void SetParam(char letter, double value) { Params[letter].Value = value; }
    bool PictureHolds(TColor color) const {
        for (int y = 0; y < Picture().height(); ++y)
            for (int x = 0; x < Picture().width(); ++x)
                if (PixelAt(x, y) == color) return true;
        return false;
    }
};

// A constant curve lies on the axis row 315; its label's box hangs from that row at the slot's
// label column, 2 * (702 div 3) - 100 * slot. The curve goes on along the box's top row, so the
// rows below it are compared.
void ExpectLabelAt(int column, const std::string& label, TColor color) {
    const int width = TextW(label), height = TextH();
    EXPECT_EQ(RegionDiffers(TextOnBlank(column, 315, label, color),
                            QRect(column, 316, width, height - 1)),
              "")
        << label << " at column " << column;
}

// 2 * (width div 3) - 100 * slot: the width is divided before it is doubled.
TEST_F(CurvesTest, EachSlotsLabelStandsAtItsColumn) {
    const struct {
        int width, slot, column;
    } cases[] = {{702, 1, 368}, {702, 2, 268}, {702, 3, 168}, {702, 4, 68}, {701, 1, 366}};
    for (const auto& c : cases) {
        form->rav->SetWidth(c.width);
        Show({{c.slot, {true, Red, "0"}}});
        Redraw();
        ExpectLabelAt(c.column, "f(x)=0", Red);
    }
}

// The label shows the formula as stored with the first k, l and m that stand as names of their
// own replaced by their values; n is never replaced, and the match keeps letter case.
TEST_F(CurvesTest, LabelShowsParameterValues) {
    SetParam('k', 2);
    SetParam('l', 3);
    SetParam('m', 0.5);
    SetParam('n', 7);
    const struct {
        const char* formula;
        const char* label;
    } cases[] = {
        {"0*(k+x)", "f(x)=0*(2+x)"},   {"0*(x+k+k)", "f(x)=0*(x+2+k)"},
        {"0*(n+x)", "f(x)=0*(n+x)"},   {"0*(ln(l)+l)", "f(x)=0*(ln(3)+l)"},
        {"0*(K+x)", "f(x)=0*(K+x)"},   {"0*m*l*k", "f(x)=0*0,5*3*2"},
        {"0*SIN(x)", "f(x)=0*SIN(x)"},
    };
    for (const auto& c : cases) {
        Show({{1, {true, clBlack, c.formula}}});
        Redraw();
        ExpectLabelAt(368, c.label, clBlack);
    }
}

TEST(ReplaceFirst, ReplacesTheFirstWholeName) {
    const struct {
        const char *text, *pattern, *replacement, *result;
    } cases[] = {
        {"ln(x)+l", "l", "3", "ln(x)+3"},
        {"x+k+k", "k", "2", "x+2+k"},
        {"K+x", "k", "2", "K+x"},
        {"kk+k_1+k", "k", "2", "kk+k_1+2"},
        {"k", "k", "-1,5", "-1,5"},
        {"x", "k", "2", "x"},
        {"", "k", "2", ""},
        {"k+x", "", "2", "k+x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceFirst(c.text, c.pattern, c.replacement), c.result)
            << c.text << " / " << c.pattern;
}

// A sample is v * 1000 rounded half to even, divided by 1000; PrevY keeps the last one drawn.
TEST_F(CurvesTest, SamplesAreRoundedToThreeDecimals) {
    const struct {
        const char* formula;
        double sample;
    } cases[] = {{"1/16", 0.062},   {"3/16", 0.188}, {"-1/16", -0.062},
                 {"-3/16", -0.188}, {"2/3", 0.667},  {"1/3", 0.333}};
    for (const auto& c : cases) {
        Show({{1, {true, Red, c.formula}}});
        Redraw();
        EXPECT_DOUBLE_EQ(PrevY, c.sample) << c.formula;
    }
}

// Slot 2 fails to parse: its message names slot 2, whichever slot the list shows, nothing of it is
// drawn, and the slots before and after it are drawn.
TEST_F(CurvesTest, FormulaErrorNamesTheSlotBeingDrawn) {
    const struct {
        int listed;
        const char* message;
    } cases[] = {{0, "Грешка във формулата на Графика 2"},
                 {2, "Грешка във формулата на Графика 2"}};
    for (const auto& c : cases) {
        form->ComboBox2->setCurrentIndex(c.listed);
        Show({{1, {true, Red, "0"}}, {2, {true, Green, "sin("}}, {3, {true, Blue, "1"}}});
        messages.Clear();
        EXPECT_NO_THROW(Redraw());
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].Kind, MessageKind::Plain);
        EXPECT_EQ(messages.Messages()[0].Text, c.message);
        EXPECT_EQ(PixelAt(600, 315), Red);
        EXPECT_EQ(PixelAt(600, int(ToPixelY(1))), Blue);
        EXPECT_FALSE(PictureHolds(Green));
    }
}

// sqrt(x) fails at its first sample left of the origin: nothing of it or of a later slot is
// drawn, an earlier slot stays, and through a paint the error reaches the default display.
TEST_F(CurvesTest, ErrorAtTheFirstSampleEndsTheRedraw) {
    Show({{1, {true, Red, "0"}}, {2, {true, Green, "sqrt(x)"}}, {3, {true, Blue, "1"}}});
    EXPECT_EQ(RedrawError(), "Invalid floating point operation");
    EXPECT_EQ(PixelAt(600, 315), Red);
    EXPECT_FALSE(PictureHolds(Green));
    EXPECT_FALSE(PictureHolds(Blue));

    form->repaint();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Kind, MessageKind::Error);
    EXPECT_EQ(messages.Messages()[0].Text, "Invalid floating point operation.");
}

// exp(x) times 1000 passes 2^63 just after x = 36.76: the curve is drawn up to the sample before.
TEST_F(CurvesTest, ErrorInsideTheRangeKeepsTheCurveDrawnSoFar) {
    PixelsPerUnit = 10; // the view reaches x = 46.7
    Show({{1, {true, Red, "exp(x)"}}});
    EXPECT_EQ(RedrawError(), "Invalid floating point operation");
    const double limit = std::log(9223372036854775808.0 / 1000); // 36.7605
    const double failing = double(Values[0]);
    EXPECT_TRUE(failing > limit && failing - 0.1 < limit) << "the failing sample, x = " << failing;
    EXPECT_NEAR(PrevY / std::exp(failing - 0.1), 1, 1e-9) << "the last sample drawn";
    EXPECT_EQ(PixelAt(235, 305), Red) << "the curve through (0, 1)";
}

// Values and zooms far beyond the area end the redraw normally, the curve clipped.
TEST_F(CurvesTest, ExtremeValuesAndZoomsDrawWithoutError) {
    const struct {
        const char* formula;
        double zoom;
    } cases[] = {{"10^12", 1410.0 / 21}, {"-10^12*x", 1410.0 / 21}, {"sin(x)", 1e9}, {"x", 1e9}};
    for (const bool scale : {false, true}) {
        form->CheckBox1->setChecked(scale);
        for (const auto& c : cases) {
            PixelsPerUnit = c.zoom;
            Show({{1, {true, Red, c.formula}}});
            EXPECT_EQ(RedrawError(), "") << c.formula << " at zoom " << c.zoom;
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}

} // namespace
