#include "window/slider_player.h"

#include "platform/controls.h"
#include "platform/message_box.h"

#include <algorithm>
#include <optional>

SliderPlayer::SliderPlayer(QObject* parent, TTrackBar& slider, std::function<char()> letter)
    : QObject(parent), slider_(slider), letter_(std::move(letter)),
      clock_([] { return std::chrono::steady_clock::now(); }) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    // The user's own move of the slider (a key, a click, a drag) takes it over from the play.
    connect(&slider_, &QSlider::actionTriggered, this, [this] { Stop(); });
    connect(&slider_, &QSlider::sliderPressed, this, [this] { Stop(); });
}

SliderPlace SliderPlayer::Here() const {
    return {letter_(), slider_.Position()};
}

void SliderPlayer::Start(const SliderPlay& play) {
    Stop();
    if (slider_.maximum() <= 0) return;
    play_ = play;
    from_ = Here();
    place_ = {from_.Position, 1};
    start_ = clock_();
    stepsDone_ = 0;
    firstDone_ = false;
    boxes_ = ModalBoxesAsked();
    playing_ = true;
    WaitForNextStep();
    if (OnStarted) OnStarted();
}

void SliderPlayer::Change(const SliderPlay& play) {
    play_ = play;
    if (!Playing()) return;
    start_ = clock_();
    stepsDone_ = 0;
    WaitForNextStep();
}

void SliderPlayer::Stop() {
    if (!Playing()) return;
    playing_ = false;
    timer_.stop();
    if (OnStopped) OnStopped(from_, Here());
}

// Every step due by now is counted, but the slider moves once, to the place of the last: the
// steps in between are dropped.
void SliderPlayer::Tick() {
    if (!Playing()) return;
    // A box (an error of a formula at this position, say) ends the play where it stands.
    if (ModalBoxesAsked() != boxes_) return Stop();
    const auto elapsed = clock_() - start_;
    const std::int64_t due =
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * play_.Speed / 1000;
    if (due <= stepsDone_) return WaitForNextStep();
    const std::int32_t count = slider_.maximum();
    bool ended = false;
    for (; stepsDone_ < due && !ended; ++stepsDone_) {
        const std::optional<PlayPlace> next = firstDone_
                                                  ? NextPlace(place_, count, play_.Loop)
                                                  : FirstStep(place_.Position, count, play_.Loop);
        firstDone_ = true;
        if (next) place_ = *next;
        ended = !next || (play_.Loop == PlayLoop::Once && place_.Position == count);
    }
    if (place_.Position != slider_.Position()) slider_.setValue(place_.Position);
    if (ended || ModalBoxesAsked() != boxes_) return Stop();
    WaitForNextStep();
}

void SliderPlayer::WaitForNextStep() {
    using std::chrono::milliseconds;
    const auto due = start_ + milliseconds((stepsDone_ + 1) * 1000 / play_.Speed);
    const auto wait = std::chrono::duration_cast<milliseconds>(due - clock_()).count();
    timer_.start(int(std::clamp<std::int64_t>(wait + 1, 0, 1000)));
}
