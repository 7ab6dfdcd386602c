#pragma once
// Undo and redo of what the user stores: the slots (formula, colour, hidden), the parameters'
// ranges, the π box, "Скала" and the display options. The view, the slider and the parameters'
// values move too often to be steps of their own and are left where they are; only a play of the
// slider is a step, one for the whole play.

#include "document/lesson_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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
    // The lesson file the window showed the work of, empty for work never saved: "Нов" and
    // "Отвори…" are steps too, and a step back to another file's work is back in that file.
    std::string File;
    // Where a play started or stopped, on the two ends of its step; none elsewhere.
    std::optional<SliderPlace> Played;
    bool operator==(const StoredPart&) const = default;
};

StoredPart StoredPartOf(const Lesson& lesson);
// The lesson with its stored part replaced; the slider stays, within the parameter's new range,
// except where the part holds a place of a play: it goes there, with its value.
Lesson WithStoredPart(Lesson lesson, const StoredPart& part);

// The steps share what they have in common: a formula or the rest of the stored part that a step
// did not change is held once, so a large lesson costs its size once and each step only what it
// changed.
class UndoHistory {
public:
    // The most steps kept, and the most memory the texts of all steps may take; beyond either the
    // oldest steps go first.
    static constexpr std::size_t Limit = 1000;
    static constexpr std::size_t MemoryLimit = std::size_t(64) << 20;

    // Forgets every step: the window shows other work (started, "Нов", opened).
    void Reset(const StoredPart& now);
    // The window's stored part after a redraw: a change from the last one noted becomes a step.
    void Note(const StoredPart& now);
    // The stored part as it is now, without a step: the work was saved under another name.
    void Rename(const std::string& file);
    // A play that moved the slider from one place to another: one step.
    void NotePlay(const SliderPlace& from, const SliderPlace& to);
    // The stored part to show instead, or none at the end of the history. It holds a place of the
    // slider only for a step of a play, undone or done again.
    std::optional<StoredPart> Undo();
    std::optional<StoredPart> Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // The bytes the steps hold, each shared text counted once.
    std::size_t MemoryUsed() const;

private:
    // A stored part as a step keeps it: the formulas, and the rest with its formulas left empty.
    struct Step {
        std::array<std::shared_ptr<const std::string>, SlotCount> formulas;
        std::shared_ptr<const StoredPart> rest;
        // Where a play started or stopped, on the two ends of its step; none elsewhere.
        std::optional<SliderPlace> played;
    };
    // The part as a step that shares with `like` whatever the two have in common.
    static Step StepOf(const StoredPart& part, const Step& like);
    static StoredPart PartOf(const Step& step);
    static bool Holds(const Step& step, const StoredPart& part);
    void Push(Step next);
    void DropOldestBeyondLimits();

    Step current_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
};
