#include "plot/curve_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Scale = CurveSoundScale;
using Value = std::optional<double>;

constexpr double Loudness = 0.5;     // of full scale, for the tone
constexpr double TickLoudness = 0.3; // tone and tick together stay below full scale
constexpr double TwoPi = 2 * std::numbers::pi;

bool InView(const Value& y, double minY, double maxY) {
    return y && *y >= minY && *y <= maxY;
}

// Low at the bottom of the view, high at its top: HighPitch / LowPitch raised to y's share of
// the view's height.
double Pitch(double y, double minY, double maxY) {
    const double share = (y - minY) / (maxY - minY);
    return Scale::LowPitch * std::pow(Scale::HighPitch / Scale::LowPitch, share);
}

// The curve meets the x axis between two neighbouring columns. A value of exactly 0 counts once,
// where it is reached. A change of sign with both values out of view is a pole, not a crossing.
bool CrossesAxis(const Value& before, const Value& after, double minY, double maxY) {
    if (!before || !after) return false;
    if (!InView(before, minY, maxY) && !InView(after, minY, maxY)) return false;
    return (*before < 0 && *after >= 0) || (*before > 0 && *after <= 0);
}

// The synthesiser's state, carried from one column to the next.
class Voice {
public:
    // One frame of the tone, its loudness moved a step towards target.
    double Tone(double pitch, double target) {
        const double step = Loudness / (Scale::FadeSeconds * StereoSound::Rate);
        loudness_ = target > loudness_ ? std::min(target, loudness_ + step)
                                       : std::max(target, loudness_ - step);
        phase_ = std::fmod(phase_ + TwoPi * pitch / StereoSound::Rate, TwoPi);
        return loudness_ * std::sin(phase_);
    }

    void StartTick() { tickFrame_ = 0; }

    // One frame of the tick, if one is sounding: a short high tone that dies away.
    double Tick() {
        constexpr int TickFrames = int(Scale::TickSeconds * StereoSound::Rate);
        if (tickFrame_ < 0 || tickFrame_ >= TickFrames) return 0;
        const double t = double(tickFrame_++) / StereoSound::Rate;
        const double decay = std::exp(-t / (Scale::TickSeconds / 4)) * (1 - t / Scale::TickSeconds);
        return TickLoudness * decay * std::sin(TwoPi * Scale::TickPitch * t);
    }

private:
    double phase_ = 0;
    double loudness_ = 0;
    int tickFrame_ = -1;
};

std::int16_t ToSample(double value) {
    return std::int16_t(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
}

} // namespace

StereoSound CurveSound(const std::vector<Value>& values, double minY, double maxY) {
    StereoSound sound;
    const std::size_t columns = values.size();
    if (columns == 0) return sound;
    const auto frames = std::size_t(Scale::Seconds * StereoSound::Rate);
    sound.samples.reserve(frames * StereoSound::Channels);
    Voice voice;
    double pitch = Scale::LowPitch; // kept through silence, so a fade out keeps its pitch
    for (std::size_t column = 0; column < columns; ++column) {
        const Value& y = values[column];
        const bool heard = InView(y, minY, maxY);
        if (heard) pitch = Pitch(*y, minY, maxY);
        if (column > 0 && CrossesAxis(values[column - 1], y, minY, maxY)) voice.StartTick();
        const std::size_t end = (column + 1) * frames / columns;
        for (std::size_t frame = column * frames / columns; frame < end; ++frame) {
            const double value = voice.Tone(pitch, heard ? Loudness : 0) + voice.Tick();
            // Equal-power panning, frame by frame, so a column does not jump from side to side:
            // as loud in the middle as at either side.
            const double place = (double(frame) + 0.5) / double(frames) * std::numbers::pi / 2;
            sound.samples.push_back(ToSample(value * std::cos(place)));
            sound.samples.push_back(ToSample(value * std::sin(place)));
        }
    }
    return sound;
}
