#include "document/undo_history.h"

#include "numbers/numbers.h"

#include <algorithm>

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
    StoredPart part{work.Graphs,  work.Params,  work.PiDenominator, work.Scale,
                    work.XLabels, work.Display, std::nullopt};
    for (char letter = 'k'; letter <= 'n'; ++letter)
        part.Ranges[letter].Value = 0;
    return part;
}

Lesson WithStoredPart(Lesson lesson, const StoredPart& part) {
    Work& work = lesson.work;
    work.Graphs = part.Graphs;
    for (char letter = 'k'; letter <= 'n'; ++letter) {
        const double value = work.Params[letter].Value;
        work.Params[letter] = part.Ranges[letter];
        work.Params[letter].Value = value;
    }
    work.PiDenominator = part.PiDenominator;
    work.Scale = part.Scale;
    work.XLabels = part.XLabels;
    work.Display = part.Display;
    lesson.SliderPosition = std::min(lesson.SliderPosition, work.Params[work.Slider].Count);
    if (part.Played) {
        work.Slider = part.Played->Letter;
        TParamRec& param = work.Params[work.Slider];
        lesson.SliderPosition = std::min(part.Played->Position, param.Count);
        // As a step of the slider works it out.
        param.Value = ToDouble(Extended(param.Min) + Extended(param.Step) * lesson.SliderPosition);
    }
    return lesson;
}

void UndoHistory::Reset(const StoredPart& now) {
    current_ = now;
    undo_.clear();
    redo_.clear();
}

void UndoHistory::Note(const StoredPart& now) {
    if (WithoutPlace(now) == WithoutPlace(current_)) return;
    Push(std::move(current_), now);
}

void UndoHistory::NotePlay(const SliderPlace& from, const SliderPlace& to) {
    if (from == to) return;
    StoredPart before = current_;
    before.Played = from;
    StoredPart after = std::move(current_);
    after.Played = to;
    Push(std::move(before), std::move(after));
}

void UndoHistory::Push(StoredPart before, StoredPart now) {
    if (undo_.size() == Limit) undo_.erase(undo_.begin());
    undo_.push_back(std::move(before));
    current_ = std::move(now);
    redo_.clear();
}

std::optional<StoredPart> UndoHistory::Undo() {
    if (undo_.empty()) return std::nullopt;
    redo_.push_back(std::move(current_));
    current_ = std::move(undo_.back());
    undo_.pop_back();
    return Shown(redo_.back(), current_);
}

std::optional<StoredPart> UndoHistory::Redo() {
    if (redo_.empty()) return std::nullopt;
    undo_.push_back(std::move(current_));
    current_ = std::move(redo_.back());
    redo_.pop_back();
    return Shown(undo_.back(), current_);
}
