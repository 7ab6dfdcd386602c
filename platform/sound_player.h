#pragma once
// Plays a sound on the computer's default output device while the program goes on: Play returns
// at once, and the sound stops at its end, on Stop, or when the player goes.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>

class QAudioSink;

// A sound that could not be played; what() says in Bulgarian why.
class ESoundFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SoundPlayer {
public:
    // changed runs whenever playing starts or stops, also at the end of the sound.
    explicit SoundPlayer(std::function<void()> changed);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Stops what plays and plays 16-bit samples, interleaved by channel, at rate frames a second.
    // Throws ESoundFailed, with nothing playing, when the computer has no output device or the
    // device refuses the sound.
    void Play(std::span<const std::int16_t> samples, int rate, int channels);
    void Stop();
    bool Playing() const { return sink_ != nullptr; }

private:
    void Stopped();

    std::unique_ptr<QAudioSink> sink_;
    std::function<void()> changed_;
};
