// A curve whose inputs have not changed since the last redraw takes its samples, and the error its
// walk ended with, from that redraw; when that walk ran to the edge, it draws again what it drew.
// Every picture, message, error and value a redraw leaves must be what working every curve out anew
// gives.
#include "plot/curves.h"
#include "tests/plot/picture.h"
#include "tests/window/window_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr TColor Red = RGBToColor(255, 0, 0);
constexpr TColor Blue = RGBToColor(0, 0, 255);
constexpr TColor Green = RGBToColor(0, 128, 0);

// What a step leaves: the picture after its handler's redraw and after one redraw more, the
// boxes shown, the error the redraw ends with, PrevY and the value vector, bytes and all.
struct Outcome {
    QImage shown;
    QImage redrawn;
    std::vector<std::string> messages;
    std::string error;
    double prevY;
    std::array<unsigned char, 10 * (ValuesHigh + 1)> values{};
    std::uint64_t reused;
};

struct Step {
    const char* name;
    std::function<void(TForm1&)> action;
};

class CurveSamplesTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        originX = OriginX;
        originY = OriginY;
        zoom = PixelsPerUnit;
        width = form->rav->Width();
    }

    // The steps from one starting state, every curve worked out anew (fresh) or not.
    std::vector<Outcome> Run(const std::vector<Step>& steps, bool fresh) {
        SetDecimalSeparator(',');
        ForgetSamples();
        OriginX = originX;
        OriginY = originY;
        PixelsPerUnit = zoom;
        form->rav->SetWidth(width);
        form->rav->Canvas().SetDevicePixelRatio(1);
        Graphs = GraphTable{};
        Graphs[1] = {true, Red, "x^2-k*x"};
        Graphs[2] = {true, Blue, "sin(x)*l"};
        Graphs[3] = {true, Green, "sqrt(2-x)+1"};
        Params['l'].Value = 0.5;
        form->Edit3->setText("1");
        form->Edit4->setText("8");
        form->Edit5->setText("0,5");
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        form->TrackBar1->setValue(0);
        std::vector<Outcome> outcomes;
        for (const Step& step : steps) {
            Outcome outcome;
            messages.Clear();
            if (fresh) ForgetSamples();
            const std::uint64_t reusedBefore = CurvesReused();
            step.action(*form);
            outcome.reused = CurvesReused() - reusedBefore;
            outcome.shown = Picture().copy();
            if (fresh) ForgetSamples();
            outcome.error = RedrawError();
            outcome.redrawn = Picture().copy();
            for (const ShownMessage& message : messages.Messages())
                outcome.messages.push_back(message.Text);
            outcome.prevY = PrevY;
            for (int i = 0; i <= ValuesHigh; ++i) {
                const Extended value = Values[i];
                std::memcpy(outcome.values.data() + 10 * i, &value, 10);
            }
            outcomes.push_back(outcome);
        }
        return outcomes;
    }

    std::int32_t originX = 0, originY = 0;
    double zoom = 0;
    int width = 0;
};

void Slide(TForm1& form, int position) {
    form.TrackBar1->setValue(position);
}

TEST_F(CurveSamplesTest, RedrawsGiveWhatWorkingEveryCurveOutAnewGives) {
    const std::vector<Step> steps = {
        // k moves: slot 1 follows it; slot 2 and slot 3, which stops at an error at x > 2, do not.
        {"k = 1,5", [](TForm1& form) { Slide(form, 1); }},
        {"k = 2", [](TForm1& form) { Slide(form, 2); }},
        {"a pan", [](TForm1& form) { QTest::mouseClick(form.Button6, Qt::LeftButton); }},
        {"k = 2,5", [](TForm1& form) { Slide(form, 3); }},
        {"a pan upwards", [](TForm1& form) { QTest::mouseClick(form.Button3, Qt::LeftButton); }},
        {"a zoom", [](TForm1& form) { QTest::mouseClick(form.Button8, Qt::LeftButton); }},
        {"slot 2 changes its formula",
         [](TForm1& form) {
             Graphs[2].Formula = "cos(x)*l";
             Slide(form, 4);
         }},
        // ln(k - x) stops where x reaches k: its error moves with k.
        {"slot 3 uses k",
         [](TForm1& form) {
             Graphs[3].Formula = "ln(k-x)";
             Slide(form, 5);
         }},
        {"k = 4", [](TForm1& form) { Slide(form, 6); }},
        {"slot 1 does not parse",
         [](TForm1& form) {
             Graphs[1].Formula = "x^2-k*";
             Slide(form, 5);
         }},
        {"k = 3", [](TForm1& form) { Slide(form, 4); }},
        {"l changes, k does not",
         [](TForm1& form) {
             Params['l'].Value = 2;
             QTest::mouseClick(form.Button2, Qt::LeftButton);
         }},
        // A literal reads by the separator in force, and so does the label's value of l.
        {"a literal with a point",
         [](TForm1& form) {
             Graphs[2].Formula = "0.5*sin(x)+l";
             Slide(form, 3);
         }},
        {"the point becomes the separator",
         [](TForm1& form) {
             SetDecimalSeparator('.');
             Slide(form, 2);
         }},
        {"a scaled screen",
         [](TForm1& form) {
             form.rav->Canvas().SetDevicePixelRatio(2);
             Slide(form, 3);
         }},
        {"a narrower area",
         [](TForm1& form) {
             form.rav->Canvas().SetDevicePixelRatio(1);
             form.rav->SetWidth(form.rav->Width() - 37);
             Slide(form, 4);
         }},
        {"k = 3,5 in the narrower area", [](TForm1& form) { Slide(form, 5); }},
        // The last curve drawn runs to the right edge: PrevY and x are what drawing it left.
        {"slot 3 runs to the edge",
         [](TForm1& form) {
             Graphs[3].Formula = "x/2";
             Slide(form, 4);
         }},
        {"k = 3,5 with slot 3 reused", [](TForm1& form) { Slide(form, 5); }},
        // Its pixels far beyond the whole-number segments, the line crosses the area in one step.
        {"slot 3 crosses the area past the whole-number range",
         [](TForm1& form) {
             Graphs[3].Formula = "(x-0.0000001)*100000000000000000000";
             PixelsPerUnit = 1e9;
             // "Начертай": "Съхрани променливата" would stop at "0,5", no number with the point.
             QTest::mouseClick(form.Button1, Qt::LeftButton);
         }},
        {"k = 4 with that line reused", [](TForm1& form) { Slide(form, 6); }}};
    const std::vector<Outcome> reused = Run(steps, false);
    const std::vector<Outcome> fresh = Run(steps, true);
    ASSERT_EQ(reused.size(), fresh.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        EXPECT_TRUE(reused[i].shown == fresh[i].shown);
        EXPECT_TRUE(reused[i].redrawn == fresh[i].redrawn);
        EXPECT_TRUE(reused[i].redrawn == reused[i].shown);
        EXPECT_EQ(reused[i].messages, fresh[i].messages);
        EXPECT_EQ(reused[i].error, fresh[i].error);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(reused[i].prevY),
                  std::bit_cast<std::uint64_t>(fresh[i].prevY));
        EXPECT_TRUE(reused[i].values == fresh[i].values);
        EXPECT_EQ(fresh[i].reused, 0u);
    }
    // The steps reuse what they may, and only that.
    const std::uint64_t expected[] = {2, 2, 0, 2, 0, 0, 1, 1, 1, 1, 1,
                                      1, 0, 0, 0, 0, 1, 1, 2, 0, 2};
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(reused[i].reused, expected[i]) << steps[i].name;
}

} // namespace
