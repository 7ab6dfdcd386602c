// The sound of a curve worked out from its values, and the values taken from a work's curve.

#include "plot/curve_sound.h"
#include "plot/curves.h"
#include "plot/work.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using Values = std::vector<std::optional<double>>;
constexpr std::optional<double> None;

// The largest step between neighbouring samples of either channel.
int LargestStep(const StereoSound& sound) {
    int largest = 0;
    for (std::size_t i = StereoSound::Channels; i < sound.samples.size(); ++i)
        largest = std::max(largest, std::abs(sound.samples[i] - sound.samples[i - 2]));
    return largest;
}

// Whether a tick sounds: what is left after two differences, over a few milliseconds, is loud.
bool Ticks(const StereoSound& sound) {
    constexpr std::size_t Short = StereoSound::Rate * 2 / 1000;
    const auto& s = sound.samples;
    for (std::size_t start = 0; start + Short < sound.Frames(); start += Short) {
        double energy = 0;
        for (std::size_t frame = std::max<std::size_t>(start, 2); frame < start + Short; ++frame) {
            const double left = s[2 * frame] - 2.0 * s[2 * frame - 2] + s[2 * frame - 4];
            energy += left * left;
        }
        if (std::sqrt(energy / Short) > 0.02 * 32768) return true;
    }
    return false;
}

TEST(CurveSoundTest, ColumnsJoinWithoutAClickWhateverTheirPitchOrSilence) {
    // Jumps from the bottom of the view to its top, into and out of silence, out of view; no
    // change of sign, so no tick.
    Values values;
    for (int i = 0; i < 600; ++i) {
        const std::optional<double> kinds[] = {0.01, 0.99, None, 0.5, 2.0, 0.3, 0.999, None};
        values.push_back(kinds[(i * 7 + i / 3) % 8]);
    }
    const StereoSound sound = CurveSound(values, 0, 1);
    // The steepest the loudest tone at the highest pitch can be, and a fade's step on top.
    const double tone = 2 * std::numbers::pi * CurveSoundScale::HighPitch / StereoSound::Rate;
    EXPECT_LE(LargestStep(sound), int(32767 * 0.5 * tone * 1.1));
    EXPECT_FALSE(Ticks(sound));
}

TEST(CurveSoundTest, ItLastsThreeSecondsAndIsSilentWhereNothingIsInView) {
    for (const Values& values : {Values{None, None, None}, Values{5.0, -5.0, None}}) {
        const StereoSound sound = CurveSound(values, -1, 1);
        EXPECT_EQ(sound.Frames(), std::size_t(3 * StereoSound::Rate));
        EXPECT_EQ(LargestStep(sound), 0);
    }
    EXPECT_EQ(CurveSound({}, -1, 1).Frames(), 0u) << "a plot area without columns";
}

TEST(CurveSoundTest, ATickSoundsWhereTheCurveCrossesTheAxisInView) {
    const struct {
        Values values;
        bool tick;
    } cases[] =
        {
            {{-0.5, 0.5}, true},        {{0.5, -0.5}, true}, {{-0.5, 0.0}, true},
            {{-5.0, 0.5}, true},        {{0.0, 0.0}, false}, {{0.5, 0.25}, false},
            {{-5.0, 5.0}, false},       // a pole: both sides out of view
            {{-0.5, None, 0.5}, false}, // undefined between
        };
    for (const auto& row : cases)
        EXPECT_EQ(Ticks(CurveSound(row.values, -1, 1)), row.tick)
            << testing::PrintToString(row.values);
}

TEST(CurveSoundTest, TheColumnsAreTheSamplesOfTheRedrawEachOnItsOwn) {
    Work work = StartWork(705, 473);
    work.View.Width = 702;
    work.Graphs[2] = {false, clBlack, "sqrt(x)"};
    const std::vector<std::optional<double>> columns = CurveColumns(work, 2);
    // From the left edge, one sample a column, to the right edge.
    const double last = work.View.MinX() + double(columns.size() - 1) / work.View.PixelsPerUnit;
    EXPECT_NEAR(last, work.View.MaxX(), 1 / work.View.PixelsPerUnit);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const double x = work.View.MinX() + double(i) / work.View.PixelsPerUnit;
        if (x < -1e-9) {
            EXPECT_FALSE(columns[i]) << "x = " << x;
        } else if (x > 1e-9) {
            ASSERT_TRUE(columns[i]) << "x = " << x;
            EXPECT_NEAR(*columns[i], std::sqrt(x), 0.0005 + 1e-12) << "x = " << x;
            EXPECT_DOUBLE_EQ(*columns[i], std::round(*columns[i] * 1000) / 1000)
                << "three decimals";
        }
    }
}

TEST(CurveSoundTest, AFormulaThatDoesNotParseIsNamed) {
    Work work = StartWork(705, 473);
    work.Graphs[3].Formula = "2x";
    try {
        CurveColumns(work, 3);
        FAIL() << "no error";
    } catch (const EGraphFormula& error) {
        EXPECT_STREQ(error.what(), "Грешка във формулата на Графика 3");
    }
}

} // namespace
