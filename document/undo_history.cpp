#include "document/undo_history.h"

#include <algorithm>

StoredPart StoredPartOf(const Lesson& lesson) {
    const Work& work = lesson.work;
    StoredPart part{work.Graphs, work.Params,  work.PiDenominator,
                    work.Scale,  work.XLabels, work.Display};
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
    return lesson;
}

void UndoHistory::Reset(const StoredPart& now) {
    current_ = now;
    undo_.clear();
    redo_.clear();
}

void UndoHistory::Note(const StoredPart& now) {
    if (now == current_) return;
    if (undo_.size() == Limit) undo_.erase(undo_.begin());
    undo_.push_back(std::move(current_));
    current_ = now;
    redo_.clear();
}

std::optional<StoredPart> UndoHistory::Undo() {
    if (undo_.empty()) return std::nullopt;
    redo_.push_back(std::move(current_));
    current_ = std::move(undo_.back());
    undo_.pop_back();
    return current_;
}

std::optional<StoredPart> UndoHistory::Redo() {
    if (redo_.empty()) return std::nullopt;
    undo_.push_back(std::move(current_));
    current_ = std::move(redo_.back());
    redo_.pop_back();
    return current_;
}
