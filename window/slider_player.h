#pragma once
// The slider playing: the program moves it one position a step, as an arrow key on it does, so
// that its handler works out the value and redraws. The steps keep time on a steady clock: a
// redraw that takes longer than a step drops the steps it overran instead of queueing them.

#include "document/slider_play.h"
#include "document/undo_history.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>

class TTrackBar;

class SliderPlayer : public QObject {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // letter names the parameter the slider drives when a play starts.
    SliderPlayer(QObject* parent, TTrackBar& slider, std::function<char()> letter);

    // Starts a play from where the slider stands; on an empty range there is nothing to play.
    void Start(const SliderPlay& play);
    // Goes on from where it stands at another speed or loop.
    void Change(const SliderPlay& play);
    // Ends the play where it stands; does nothing while none plays.
    void Stop();
    bool Playing() const { return playing_; }
    // Where the play under way started (the undo step goes back there).
    SliderPlace StartedAt() const { return from_; }

    // Called when a play starts and when it ends.
    std::function<void()> OnStarted;
    std::function<void(const SliderPlace& from, const SliderPlace& to)> OnStopped;

    // For tests: the clock the steps keep time by, and one tick of the timer.
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    void Tick();

private:
    SliderPlace Here() const;
    // Sets the timer for the moment the next step is due.
    void WaitForNextStep();
    TTrackBar& slider_;
    std::function<char()> letter_;
    Clock clock_;
    QTimer timer_;
    SliderPlay play_;
    SliderPlace from_;
    PlayPlace place_;
    std::chrono::steady_clock::time_point start_;
    std::int64_t stepsDone_ = 0;
    bool firstDone_ = false;
    bool playing_ = false;
    std::uint64_t boxes_ = 0;
};
