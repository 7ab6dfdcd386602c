#pragma once
// The sound of a curve, worked out from its values alone: the curve is played from left to right
// in a few seconds, its pitch following y, its place between the speakers following x. Pure
// computation: it knows nothing of formulas, files or devices.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

// 16-bit stereo samples at Rate frames a second, interleaved left then right.
struct StereoSound {
    static constexpr int Rate = 44100;
    static constexpr int Channels = 2;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const { return samples.size() / Channels; }
    // Whether nothing is heard: the curve is nowhere in the view, nor defined where it is.
    bool Silent() const {
        return std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; });
    }
};

// How the curve sounds: the whole curve lasts Seconds; y at the bottom of the view sounds at
// LowPitch, at the top at HighPitch, and between them on a logarithmic scale, so that equal steps
// of y are equal musical intervals.
struct CurveSoundScale {
    static constexpr double Seconds = 3;
    static constexpr double LowPitch = 220; // Hz, two octaves below HighPitch
    static constexpr double HighPitch = 880;
    static constexpr double TickPitch = 3520; // the tick where the curve crosses the x axis
    static constexpr double TickSeconds = 0.012;
    static constexpr double FadeSeconds = 0.005; // into and out of silence
};

// The sound of a curve given by its values at equally spaced columns, left to right (none where
// the curve is undefined), in a view that shows y from minY to maxY. Each column gets an equal
// share of the time, heard from the left speaker at the first column to the right at the last.
// A column with no value or one outside the view is silent; a short tick sounds where
// neighbouring values change sign, one of them in the view. The tone runs on without a break of
// phase from column to column, and fades in and out at the edges of silence, so no column clicks.
StereoSound CurveSound(const std::vector<std::optional<double>>& values, double minY, double maxY);
