// Undo of a large lesson: steps share what they did not change, so memory grows by what changed,
// and the history's memory limit drops the oldest steps of large changes.
#include "document/undo_history.h"
#include "tests/window/window_fixture.h"
#include "window/lesson_window.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <iostream>
#include <malloc.h>
#include <string>

namespace {

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

constexpr std::size_t Megabyte = 1 << 20;

} // namespace

// A lesson with a hidden formula of a megabyte, and a thousand stored changes to another slot.
TEST(UndoHistory, AThousandSmallChangesToALargeLessonCostWhatChanged) {
    StoredPart part;
    part.Graphs[4].Formula = std::string(Megabyte, 'x');
    part.Graphs[4].Visible = false;
    const std::size_t before = HeapInUse();
    {
        UndoHistory history;
        history.Reset(part);
        for (int i = 0; i < 1000; ++i) {
            part.Graphs[1].Formula = "x+" + std::to_string(i);
            history.Note(part);
        }
        const std::size_t grown = HeapInUse() - before;
        std::cout << "1,000 steps of a 1 MB lesson: the heap grew by " << grown / 1024 << " KB\n";
        EXPECT_LT(grown, 4 * Megabyte);
        EXPECT_LT(history.MemoryUsed(), 2 * Megabyte);
        // Every step is there and comes back whole.
        for (int i = 998; i >= 0; --i) {
            const std::optional<StoredPart> back = history.Undo();
            ASSERT_TRUE(back);
            EXPECT_EQ(back->Graphs[1].Formula, "x+" + std::to_string(i));
            EXPECT_EQ(back->Graphs[4].Formula.size(), Megabyte);
        }
        EXPECT_TRUE(history.Undo()) << "the state before the first change";
        EXPECT_FALSE(history.CanUndo());
        for (int i = 0; i < 1000; ++i)
            ASSERT_TRUE(history.Redo());
        EXPECT_FALSE(history.CanRedo());
    }
}

// The same in the real window: a lesson with a hidden formula of a megabyte, and a thousand changes
// stored with "Съхрани графиката". The heap grows by what the steps hold, not by copies.
class UndoWindowTest : public WindowFixture {};

TEST_F(UndoWindowTest, AThousandStoredChangesToALargeLesson) {
    Lesson lesson = WindowLesson();
    lesson.work.Graphs[4] = {false, clBlack, std::string(Megabyte, 'x')};
    ShowLesson(lesson);
    const std::size_t before = HeapInUse();
    for (int i = 0; i < 1000; ++i) {
        form->Edit2->setText(QString("x+%1").arg(i));
        QTest::mouseClick(form->Button9, Qt::LeftButton);
    }
    const std::size_t grown = HeapInUse() - before;
    std::cout << "1,000 stored changes in the window: the heap grew by " << grown / 1024 << " KB\n";
    EXPECT_LT(grown, 16 * Megabyte);
    EXPECT_TRUE(form->UndoItem->isEnabled());
    EXPECT_TRUE(messages.Messages().empty());
}

// Changes to the large formula itself cost its size each: the oldest go beyond the limit.
TEST(UndoHistory, TheOldestStepsGoBeyondTheMemoryLimit) {
    StoredPart part;
    UndoHistory history;
    history.Reset(part);
    for (int i = 0; i < 200; ++i) {
        part.Graphs[1].Formula = std::string(Megabyte, 'x') + std::to_string(i);
        history.Note(part);
        ASSERT_LE(history.MemoryUsed(), UndoHistory::MemoryLimit);
    }
    int steps = 0;
    std::optional<StoredPart> last;
    while (std::optional<StoredPart> back = history.Undo()) {
        ++steps;
        last = back;
    }
    EXPECT_GT(steps, 50);
    EXPECT_LT(steps, 64);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Graphs[1].Formula, std::string(Megabyte, 'x') + std::to_string(199 - steps));
}
