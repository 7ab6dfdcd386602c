/*
 * Turns a lesson into the part that undo covers, puts such a part back, and keeps the history as
 * steps that share unchanged texts through pointers. Note and NotePlay go through Push, which
 * moves the current step to undo_ and empties redo_; Undo and Redo move steps between the two
 * stacks, with current_ in between. Reset has to come first, as it fills the current step whose
 * pointers the other methods follow.
 */
#include "document/undo_history.h"

#include "numbers/numbers.h"

#include <algorithm>
#include <unordered_set>

namespace {

StoredPart WithoutPlace(StoredPart part) {
    part.Played.reset();
    return part;
}

// The part to show on a move from `left` to `shown`: a slider's place only between the two ends
// of a play, which differ in nothing else.
StoredPart Shown(const StoredPart& left, const StoredPart& shown) {
    const bool play = left.Played && shown.Played && WithoutPlace(left) == WithoutPlace(shown);
    return play ? shown : WithoutPlace(shown);
}

} // namespace

StoredPart StoredPartOf(const Lesson& lesson) {
    const Work& work = lesson.work;
    StoredPart part{work.Graphs,  work.Params, work.PiDenominator, work.Scale, work.XLabels,
                    work.Display, {},          std::nullopt};
    // With the values at 0, a parameter that only changes its value leaves two parts equal, and
    // Note makes no step of it.
    for (char letter = 'k'; letter <= 'n'; ++letter)
        part.Ranges[letter].Value = 0;
    return part;
}

Lesson WithStoredPart(Lesson lesson, const StoredPart& part) {
    Work& work = lesson.work;
    work.Graphs = part.Graphs;
    for (char letter = 'k'; letter <= 'n'; ++letter) {
        // The stored range carries a value of 0, so the lesson's own value is saved before the
        // copy and put back after it.
        const double value = work.Params[letter].Value;
        work.Params[letter] = part.Ranges[letter];
        work.Params[letter].Value = value;
    }
    work.PiDenominator = part.PiDenominator;
    work.Scale = part.Scale;
    work.XLabels = part.XLabels;
    work.Display = part.Display;
    // A slider at 8 whose parameter now counts to 5 moves to 5.
    lesson.SliderPosition = std::min(lesson.SliderPosition, work.Params[work.Slider].Count);
    if (part.Played) {
        work.Slider = part.Played->Letter;
        TParamRec& param = work.Params[work.Slider];
        // The range may be shorter than when the play was noted. With Min 1, Step 0.5 and position
        // 4 the value becomes 3.
        lesson.SliderPosition = std::min(part.Played->Position, param.Count);
        // As a step of the slider works it out.
        param.Value = ToDouble(Extended(param.Min) + Extended(param.Step) * lesson.SliderPosition);
    }
    return lesson;
}

namespace {

// The part with its formulas empty and no place of a play, made without copying the formulas.
StoredPart WithoutFormulas(const StoredPart& part) {
    StoredPart rest;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        rest.Graphs[slot].Visible = part.Graphs[slot].Visible;
        rest.Graphs[slot].Color = part.Graphs[slot].Color;
        // Cleared explicitly, so the rest is the same whatever formula a new table starts with.
        rest.Graphs[slot].Formula.clear();
    }
    rest.Ranges = part.Ranges;
    rest.PiDenominator = part.PiDenominator;
    rest.Scale = part.Scale;
    rest.XLabels = part.XLabels;
    rest.Display = part.Display;
    rest.File = part.File;
    return rest;
}

} // namespace

UndoHistory::Step UndoHistory::StepOf(const StoredPart& part, const Step& like) {
    Step step;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const std::string& formula = part.Graphs[slot].Formula;
        // Null when `like` is an empty Step, as in Reset; a new text is then made.
        const auto& shared = like.formulas[std::size_t(slot - 1)];
        step.formulas[std::size_t(slot - 1)] =
            shared && *shared == formula ? shared : std::make_shared<const std::string>(formula);
    }
    StoredPart rest = WithoutFormulas(part);
    step.rest = like.rest && *like.rest == rest
                    ? like.rest
                    : std::make_shared<const StoredPart>(std::move(rest));
    step.played = part.Played;
    return step;
}

// Leaves the place of a play out of the comparison, so a Note right after NotePlay finds nothing
// changed. The step must be filled, as its pointers are followed unchecked.
bool UndoHistory::Holds(const Step& step, const StoredPart& part) {
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (*step.formulas[std::size_t(slot - 1)] != part.Graphs[slot].Formula) return false;
    return *step.rest == WithoutFormulas(part);
}

StoredPart UndoHistory::PartOf(const Step& step) {
    StoredPart part = *step.rest;
    for (int slot = 1; slot <= SlotCount; ++slot)
        part.Graphs[slot].Formula = *step.formulas[std::size_t(slot - 1)];
    part.Played = step.played;
    return part;
}

namespace {

std::size_t TextBytes(const std::string& text) {
    return sizeof text + text.capacity();
}

std::size_t RestBytes(const StoredPart& rest) {
    std::size_t bytes = sizeof rest + TextBytes(rest.PiDenominator);
    for (char letter = 'k'; letter <= 'n'; ++letter) {
        const TParamRec& param = rest.Ranges[letter];
        bytes += TextBytes(param.MinText) + TextBytes(param.StepText) + TextBytes(param.CountText);
    }
    return bytes;
}

} // namespace

std::size_t UndoHistory::MemoryUsed() const {
    // The addresses of texts already counted: a formula shared by 50 steps adds its bytes once,
    // though each step adds its own size.
    std::unordered_set<const void*> counted;
    std::size_t bytes = 0;
    const auto count = [&](const Step& step) {
        bytes += sizeof step;
        for (const auto& formula : step.formulas)
            if (counted.insert(formula.get()).second) bytes += TextBytes(*formula);
        if (counted.insert(step.rest.get()).second) bytes += RestBytes(*step.rest);
    };
    count(current_);
    for (const Step& step : undo_)
        count(step);
    for (const Step& step : redo_)
        count(step);
    return bytes;
}

void UndoHistory::DropOldestBeyondLimits() {
    // With 1003 steps the first 3 go.
    if (undo_.size() > Limit) undo_.erase(undo_.begin(), undo_.end() - Limit);
    // One at a time from the front, so the shared texts are counted exactly.
    while (!undo_.empty() && MemoryUsed() > MemoryLimit)
        undo_.erase(undo_.begin());
}

// An empty Step to compare with means nothing is shared with the history being dropped.
void UndoHistory::Reset(const StoredPart& now) {
    current_ = StepOf(now, Step{});
    undo_.clear();
    redo_.clear();
}

void UndoHistory::Note(const StoredPart& now) {
    if (current_.rest && Holds(current_, now)) return;
    Push(StepOf(now, current_));
}

// Both ends share the texts of the current step and differ only in their place. The start replaces
// any place current_ held: after plays from 0 to 4 and from 6 to 9, the step between them holds 6,
// and undoing the second play returns there.
void UndoHistory::NotePlay(const SliderPlace& from, const SliderPlace& to) {
    if (from == to || !current_.rest) return;
    Step before = current_;
    before.played = from;
    Step after = std::move(current_);
    after.played = to;
    current_ = std::move(before);
    Push(std::move(after));
}

void UndoHistory::Push(Step next) {
    undo_.push_back(std::move(current_));
    current_ = std::move(next);
    // The undone steps followed from the state before this change. They go before the limits are
    // applied, so their memory does not cost older steps.
    redo_.clear();
    DropOldestBeyondLimits();
}

void UndoHistory::Rename(const std::string& file) {
    if (!current_.rest || current_.rest->File == file) return;
    // The rest may be shared with earlier steps, which must keep their own file name, so a changed
    // copy replaces it in the current step alone.
    StoredPart rest = *current_.rest;
    rest.File = file;
    current_.rest = std::make_shared<const StoredPart>(std::move(rest));
}

std::optional<StoredPart> UndoHistory::Undo() {
    if (undo_.empty()) return std::nullopt;
    redo_.push_back(std::move(current_));
    current_ = std::move(undo_.back());
    undo_.pop_back();
    // The step just left is now at the back of redo_, and Shown needs it to tell whether both are
    // ends of one play.
    return Shown(PartOf(redo_.back()), PartOf(current_));
}

std::optional<StoredPart> UndoHistory::Redo() {
    if (redo_.empty()) return std::nullopt;
    // Not done through Push, which would clear the steps still to be redone.
    undo_.push_back(std::move(current_));
    current_ = std::move(redo_.back());
    redo_.pop_back();
    return Shown(PartOf(undo_.back()), PartOf(current_));
}
