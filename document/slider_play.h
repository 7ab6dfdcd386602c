#pragma once
// How the slider plays: how many steps it makes a second and how it goes on at the end of its
// range, as the window's menu chooses them, the settings keep them and a lesson file holds them;
// and the walk of its positions.

#include <cstdint>
#include <optional>
#include <string_view>

// At the last position: back down ("напред и назад"), from the first again ("отначало"), or stop
// ("веднъж").
enum class PlayLoop { Bounce, Repeat, Once };

struct SliderPlay {
    // The speeds that a lesson file may hold; the menu offers a few of them.
    static constexpr int SlowestSpeed = 1;
    static constexpr int FastestSpeed = 25;
    int Speed = 5; // steps per second
    PlayLoop Loop = PlayLoop::Bounce;
    bool operator==(const SliderPlay&) const = default;
};

// The speeds the menu offers, steps per second.
inline constexpr int OfferedSpeeds[] = {1, 2, 5, 10, 25};

bool IsPlaySpeed(std::int64_t speed);
// The loop a text names: bounce, repeat or once; none for another text.
std::optional<PlayLoop> PlayLoopNamed(std::string_view text);
// The name of a loop as the lesson file and the command line write it.
const char* PlayLoopName(PlayLoop loop);

// The speed and loop last chosen in the window; the defaults when none were chosen (or the settings
// hold something else).
SliderPlay KeptSliderPlay();
// Keeps the one choice made in the menu (what differs between shown and chosen) for the next run;
// a speed or loop that came from a lesson is not kept.
void KeepSliderPlayChoice(const SliderPlay& shown, const SliderPlay& chosen);

// Where a play stands: the slider's position and the way it moves (+1 or -1).
struct PlayPlace {
    std::int32_t Position = 0;
    int Direction = 1;
    bool operator==(const PlayPlace&) const = default;
};

// The first step of a play from the slider's position on a range of 0 to count: up, except at the
// last position, from where it bounces back down or starts again at 0 (also "веднъж"); none on an
// empty range.
std::optional<PlayPlace> FirstStep(std::int32_t position, std::int32_t count, PlayLoop loop);
// The place one step after `place`, or none where a play "веднъж" has reached the end.
std::optional<PlayPlace> NextPlace(PlayPlace place, std::int32_t count, PlayLoop loop);
