#pragma once
// Work that was never saved, kept in the user's state folder ($XDG_STATE_HOME/grafiki, else
// ~/.local/state/grafiki) when the window closes and every minute while it changes, so that
// neither a close nor a crash loses it. The window offers it first among the files used last.

#include "document/lesson_file.h"

#include <QDateTime>
#include <QString>
#include <optional>

class KeptWork {
public:
    // How far behind the kept work may be while the window is open.
    static constexpr int IntervalMs = 60 * 1000;

    // The file of the kept work.
    static QString Path();
    // When the work there was kept; none where nothing is kept.
    static std::optional<QDateTime> When();
    // The kept work, read as a lesson over start.
    static Lesson Read(const Lesson& start);
    // Nothing is kept any more: the work was saved, or the window started anew ("Нов").
    void Clear();
    // Keeps the lesson shown unless it is what this window kept last; work that does not differ
    // from start (the start-up work) is not kept. Throws ESaveFailed.
    void Keep(const Lesson& shown, const Lesson& start);

private:
    std::optional<Lesson> kept_;
};
