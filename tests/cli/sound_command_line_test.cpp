// The sound of a curve as the real program writes it with --sound: the WAV file is read back with
// a reader of the test's own and listened to over short windows, its pitch by zero crossings, its
// ticks by what is left of it after two differences, its balance by the loudness of each side.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;

// The start-up view of the command line's picture, 702 x 621 pixels: the origin at (235, 315),
// 67 pixels a unit.
constexpr double MinX = -235.0 / 67, MaxX = 467.0 / 67;
constexpr double MinY = (315.0 - 621) / 67, MaxY = 315.0 / 67;

// The pitch the curve is heard at where its value is y: two octaves over the view's height.
double ExpectedPitch(double y) {
    return 220 * std::pow(4.0, (y - MinY) / (MaxY - MinY));
}

struct Sound {
    std::vector<double> left, right; // of full scale
    std::size_t Frames() const { return left.size(); }
    // The x heard at a frame: the curve is played across the view in even time.
    double XAt(std::size_t frame) const {
        return MinX + (MaxX - MinX) * (double(frame) + 0.5) / double(Frames());
    }
    std::size_t FrameAt(double x) const {
        return std::size_t((x - MinX) / (MaxX - MinX) * double(Frames()));
    }
};

std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes.at(at + std::size_t(i)));
    return value;
}

// A WAV of 16-bit PCM stereo at 44100 Hz, as a player reads its RIFF chunks.
Sound ReadWave(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    Sound sound;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(Little(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 4), "WAVE");
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = Little(bytes, at + 4, 4);
        at += 8;
        if (id == "fmt ") {
            EXPECT_EQ(Little(bytes, at, 2), 1u) << "PCM";
            EXPECT_EQ(Little(bytes, at + 2, 2), 2u) << "channels";
            EXPECT_EQ(Little(bytes, at + 4, 4), std::uint32_t(Rate));
            EXPECT_EQ(Little(bytes, at + 8, 4), std::uint32_t(Rate * 4)) << "bytes a second";
            EXPECT_EQ(Little(bytes, at + 12, 2), 4u) << "bytes a frame";
            EXPECT_EQ(Little(bytes, at + 14, 2), 16u) << "bits a sample";
        } else if (id == "data") {
            EXPECT_EQ(at + size, bytes.size());
            for (std::size_t i = at; i + 4 <= at + size; i += 4) {
                sound.left.push_back(std::int16_t(Little(bytes, i, 2)) / 32768.0);
                sound.right.push_back(std::int16_t(Little(bytes, i + 2, 2)) / 32768.0);
            }
        }
        at += size;
    }
    return sound;
}

// The program writes the sound of the arguments' curve; the sound read back.
Sound Hear(const QStringList& arguments) {
    QTemporaryDir folder;
    const QString file = folder.filePath("графика.wav");
    QProcess program;
    program.start(GRAFIKI_PROGRAM, QStringList{"--sound", file} + arguments);
    EXPECT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    return ReadWave(file.toStdString());
}

// The windows a sound is listened to over: 30 ms each, every 60 ms.
constexpr std::size_t Window = Rate * 30 / 1000;
std::vector<std::size_t> Windows(const Sound& sound) {
    std::vector<std::size_t> starts;
    for (std::size_t start = 0; start + Window <= sound.Frames(); start += 2 * Window)
        starts.push_back(start);
    return starts;
}

double Mono(const Sound& sound, std::size_t frame) {
    return sound.left[frame] + sound.right[frame];
}

// The frequency over a window, from the time between its first and last upward zero crossings,
// each placed between its two frames.
double PitchOver(const Sound& sound, std::size_t start) {
    std::vector<double> crossings;
    for (std::size_t frame = start + 1; frame < start + Window; ++frame) {
        const double before = Mono(sound, frame - 1), after = Mono(sound, frame);
        if (before < 0 && after >= 0)
            crossings.push_back(double(frame - 1) + before / (before - after));
    }
    if (crossings.size() < 3) return 0;
    return double(crossings.size() - 1) * Rate / (crossings.back() - crossings.front());
}

double Peak(const Sound& sound, std::size_t start) {
    double peak = 0;
    for (std::size_t frame = start; frame < start + Window; ++frame)
        peak = std::max({peak, std::abs(sound.left[frame]), std::abs(sound.right[frame])});
    return peak;
}

// The x's where a tick sounds: the tone, a few hundred hertz, all but vanishes in the second
// difference, which keeps much of a tick's high pitch.
std::vector<double> Ticks(const Sound& sound) {
    constexpr std::size_t Short = Rate * 2 / 1000;
    std::vector<double> ticks;
    std::size_t lastLoud = 0;
    for (std::size_t start = 2; start + Short <= sound.Frames(); start += Short) {
        double energy = 0;
        for (std::size_t frame = start; frame < start + Short; ++frame) {
            const double curvature =
                Mono(sound, frame) - 2 * Mono(sound, frame - 1) + Mono(sound, frame - 2);
            energy += curvature * curvature;
        }
        if (std::sqrt(energy / Short) < 0.02) continue;
        if (ticks.empty() || start > lastLoud + Short) ticks.push_back(sound.XAt(start));
        lastLoud = start;
    }
    return ticks;
}

TEST(SoundCommandLineTest, TheStartUpCurveRisesAndFallsInPitchWithYAndTicksAtItsZeros) {
    const Sound sound = Hear({});
    EXPECT_EQ(sound.Frames(), std::size_t(3 * Rate)) << "three seconds";
    int windows = 0;
    for (const std::size_t start : Windows(sound)) {
        const double x = sound.XAt(start + Window / 2);
        // A tick near a zero would add crossings of its own.
        if (std::abs(std::remainder(x, std::numbers::pi)) < 0.2) continue;
        ++windows;
        EXPECT_NEAR(PitchOver(sound, start) / ExpectedPitch(std::sin(x)), 1, 0.015) << "x = " << x;
    }
    EXPECT_GT(windows, 30);
    const std::vector<double> ticks = Ticks(sound);
    const std::vector<double> zeros{-std::numbers::pi, 0, std::numbers::pi, 2 * std::numbers::pi};
    ASSERT_EQ(ticks.size(), zeros.size()) << testing::PrintToString(ticks);
    for (std::size_t i = 0; i < zeros.size(); ++i)
        EXPECT_NEAR(ticks[i], zeros[i], 0.05) << "tick " << i;
}

TEST(SoundCommandLineTest, WhereTheCurveIsUndefinedItIsSilent) {
    const Sound sound = Hear({"sqrt(x)"});
    for (const std::size_t start : Windows(sound)) {
        const double x = sound.XAt(start + Window / 2);
        if (x < -0.05) {
            EXPECT_EQ(Peak(sound, start), 0) << "x = " << x;
        } else if (x > 0.1) {
            EXPECT_GT(Peak(sound, start), 0.25) << "x = " << x;
            EXPECT_NEAR(PitchOver(sound, start) / ExpectedPitch(std::sqrt(x)), 1, 0.015)
                << "x = " << x;
        }
    }
    EXPECT_TRUE(Ticks(sound).empty()) << "the curve only starts on the axis";
}

TEST(SoundCommandLineTest, TheSoundMovesFromTheLeftSpeakerToTheRightWithX) {
    // A line in the view from edge to edge: it sounds all the way.
    const Sound sound = Hear({"x/3"});
    double previous = -1;
    for (const std::size_t start : Windows(sound)) {
        double left = 0, right = 0;
        for (std::size_t frame = start; frame < start + Window; ++frame) {
            left += sound.left[frame] * sound.left[frame];
            right += sound.right[frame] * sound.right[frame];
        }
        const double balance = right / (left + right); // 0 all left, 1 all right
        const double share = (sound.XAt(start + Window / 2) - MinX) / (MaxX - MinX);
        EXPECT_GT(balance, previous) << "share " << share;
        if (share < 0.1) {
            EXPECT_LT(balance, 0.05);
        } else if (share > 0.9) {
            EXPECT_GT(balance, 0.95);
        }
        previous = balance;
    }
}

TEST(SoundCommandLineTest, TheGraphOptionChoosesTheCurveHeard) {
    const double x = 2, y = 2 * 2 - 3;
    const Sound sound = Hear({"--graph", "2", "--set", "k=2", "sin(x)", "k*x-3"});
    const std::size_t start = sound.FrameAt(x) - Window / 2;
    EXPECT_NEAR(PitchOver(sound, start) / ExpectedPitch(y), 1, 0.015);
}

TEST(SoundCommandLineTest, ABadRequestIsRefusedWithItsMessageAndWritesNothing) {
    QTemporaryDir folder;
    const QString dir = folder.path(), file = folder.filePath("звук.wav");
    const QString hint = "\nВижте „grafiki --help“.\n";
    const struct {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{"--sound", dir + "/звук.mp3"},
         "Звукът не е записан в „" + dir + "/звук.mp3“: името трябва да завършва на .wav.\n"},
        {{"--sound", dir + "/няма/звук.wav"},
         "Звукът не е записан в „" + dir + "/няма/звук.wav“: папката „" + dir +
             "/няма“ не съществува.\n"},
        {{"--sound", file, "2x"}, "Грешка във формулата на Графика 1\n"},
        {{"--sound", file, "--graph", "5"},
         "--graph иска номер на графика от 1 до 4, а не „5“" + hint},
        {{"--export", dir + "/картина.png", "--graph", "2"},
         "--graph избира графиката на --sound" + hint},
    };
    for (const auto& row : cases) {
        QProcess program;
        program.start(GRAFIKI_PROGRAM, row.arguments);
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 1) << row.arguments.join(' ').toStdString();
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()), "grafiki: " + row.error);
        EXPECT_TRUE(QDir(dir).isEmpty()) << row.arguments.join(' ').toStdString();
    }
}

} // namespace
