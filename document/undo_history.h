#pragma once
// Undo and redo of what the user stores: the slots (formula, colour, hidden), the parameters'
// ranges, the π box, "Скала" and the display options. The view, the slider and the parameters'
// values move too often to be steps of their own and are left where they are; only a play of the
// slider is a step, one for the whole play.

#include "document/lesson_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The slider's parameter and position.
struct SliderPlace {
    char Letter = 'k';
    std::int32_t Position = 0;
    bool operator==(const SliderPlace&) const = default;
};

// The part of a lesson that undo steps through.
struct StoredPart {
    GraphTable Graphs;
    ParamTable Ranges; // the parameters with their values left at 0
    std::string PiDenominator;
    bool Scale = true;
    XScale XLabels = XScale::Numbers;
    DisplayOptions Display;
    // Where a play started or stopped, on the two ends of its step; none elsewhere.
    std::optional<SliderPlace> Played;
    bool operator==(const StoredPart&) const = default;
};

StoredPart StoredPartOf(const Lesson& lesson);
// The lesson with its stored part replaced; the slider stays, within the parameter's new range,
// except where the part holds a place of a play: it goes there, with its value.
Lesson WithStoredPart(Lesson lesson, const StoredPart& part);

class UndoHistory {
public:
    // The most steps kept; the oldest go first.
    static constexpr std::size_t Limit = 1000;

    // Forgets every step: the window shows other work (started, "Нов", opened).
    void Reset(const StoredPart& now);
    // The window's stored part after a redraw: a change from the last one noted becomes a step.
    void Note(const StoredPart& now);
    // A play that moved the slider from one place to another: one step.
    void NotePlay(const SliderPlace& from, const SliderPlace& to);
    // The stored part to show instead, or none at the end of the history. It holds a place of the
    // slider only for a step of a play, undone or done again.
    std::optional<StoredPart> Undo();
    std::optional<StoredPart> Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

private:
    void Push(StoredPart before, StoredPart now);
    StoredPart current_;
    std::vector<StoredPart> undo_;
    std::vector<StoredPart> redo_;
};
