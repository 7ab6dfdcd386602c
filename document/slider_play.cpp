/*
 * Walks the slider's positions during a play and keeps the chosen speed and loop between runs.
 * Kept values are read as text and checked, so a missing or unusable one leaves the default of
 * SliderPlay. FirstStep opens a play, and its result goes back into NextPlace step by step until
 * that returns none.
 */
#include "document/slider_play.h"

#include "document/program_settings.h"

namespace {

const char SpeedKey[] = "play/speed";
const char LoopKey[] = "play/loop";

} // namespace

bool IsPlaySpeed(std::int64_t speed) {
    return speed >= SliderPlay::SlowestSpeed && speed <= SliderPlay::FastestSpeed;
}

std::optional<PlayLoop> PlayLoopNamed(std::string_view text) {
    if (text == "bounce") return PlayLoop::Bounce;
    if (text == "repeat") return PlayLoop::Repeat;
    if (text == "once") return PlayLoop::Once;
    return std::nullopt;
}

const char* PlayLoopName(PlayLoop loop) {
    switch (loop) {
    case PlayLoop::Repeat:
        return "repeat";
    case PlayLoop::Once:
        return "once";
    case PlayLoop::Bounce:
        break;
    }
    return "bounce";
}

SliderPlay KeptSliderPlay() {
    SliderPlay play;
    bool isNumber = false;
    const int speed = SettingValue(SpeedKey).toString().toInt(&isNumber);
    if (isNumber && IsPlaySpeed(speed)) play.Speed = speed;
    play.Loop = PlayLoopNamed(SettingValue(LoopKey).toString().toStdString()).value_or(play.Loop);
    return play;
}

// With a lesson's speed 10 shown and 5 kept, a change of loop alone leaves chosen.Speed equal to
// shown.Speed, so the 10 is not written.
void KeepSliderPlayChoice(const SliderPlay& shown, const SliderPlay& chosen) {
    const SliderPlay kept = KeptSliderPlay();
    if (chosen.Speed != shown.Speed && chosen.Speed != kept.Speed)
        KeepSetting(SpeedKey, chosen.Speed);
    if (chosen.Loop != shown.Loop && chosen.Loop != kept.Loop)
        KeepSetting(LoopKey, QString::fromLatin1(PlayLoopName(chosen.Loop)));
}

std::optional<PlayPlace> FirstStep(std::int32_t position, std::int32_t count, PlayLoop loop) {
    if (count <= 0) return std::nullopt;
    if (position < count) return PlayPlace{position + 1, 1};
    if (loop == PlayLoop::Bounce) return PlayPlace{count - 1, -1};
    return PlayPlace{0, 1};
}

std::optional<PlayPlace> NextPlace(PlayPlace place, std::int32_t count, PlayLoop loop) {
    if (count <= 0) return std::nullopt;
    // Added in 64 bits, so a position at the top of the 32-bit range cannot overflow.
    const std::int64_t next = std::int64_t(place.Position) + place.Direction;
    if (next >= 0 && next <= count) return PlayPlace{std::int32_t(next), place.Direction};
    switch (loop) {
    case PlayLoop::Bounce:
        // At 5 of 5 moving up, next is 6, so the play turns to 4 moving down.
        return PlayPlace{std::int32_t(place.Position - place.Direction), -place.Direction};
    case PlayLoop::Repeat:
        return PlayPlace{0, 1};
    case PlayLoop::Once:
        break;
    }
    return std::nullopt;
}
