// The slider playing in the real window: the menu and its shortcut, the walk of each loop on a
// clock the test moves, dropped steps, every way a play stops, the play as one undo step, and the
// speed and loop kept in the settings and the lesson.

#include "document/lesson_file.h"
#include "document/slider_play.h"
#include "window/lesson_window.h"
#include "window/slider_player.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <functional>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Drives the player without waiting for real time: SetUp gives it a clock that returns now, and
// After moves now on and calls Tick itself. The tests start a play through the menu item, step it
// with After or Walk, then read the slider, the parameter and the label. The kept speed and loop
// outlive a window, so they are put back to their defaults both before and after each test.
class SliderPlayTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        KeepSliderPlayChoice(KeptSliderPlay(), SliderPlay{});
        // The form was built before the kept choice was reset, so its own copy is reset as well.
        form->PlayChoice = {};
        form->Player().SetClock([this] { return now; });
        // k from 0 in steps of 0,5, positions 0 to 4; slot 1 reads it.
        form->Edit2->setText("k*x");
        form->Button9->click();
        form->Edit3->setText("0");
        form->Edit5->setText("0,5");
        form->Edit4->setText("4");
        form->Button2->click();
        // Tests that count messages must start from none, whatever the storing above recorded.
        messages.Clear();
    }
    void TearDown() override {
        // Stops the play while the form still exists; the base TearDown destroys it.
        form->StopPlay();
        KeepSliderPlayChoice(KeptSliderPlay(), SliderPlay{});
        WindowFixture::TearDown();
    }

    // Moves the clock on by whole steps of the chosen speed and lets the player see it.
    void After(double steps) {
        // At 5 steps a second one step is 200 ms; at 25 it is 40 ms, so After(3.5) adds 140 ms.
        // The cast drops any part of a millisecond.
        now += milliseconds(std::int64_t(steps * 1000 / form->PlayChoice.Speed));
        form->Player().Tick();
    }
    // The positions of `steps` steps, one at a time.
    std::vector<int> Walk(int steps) {
        std::vector<int> positions;
        // Ends early once the play stops, so the result can be shorter than asked; the position
        // reached by the step that ended the play is still included.
        for (int i = 0; i < steps && form->SliderPlaying(); ++i) {
            After(1);
            positions.push_back(form->TrackBar1->Position());
        }
        return positions;
    }
    // The item toggles, so call this only while nothing plays. A failed ASSERT leaves just this
    // helper; the calling test runs on.
    void Play() {
        form->PlayItem->trigger();
        ASSERT_TRUE(form->SliderPlaying());
    }

    std::chrono::steady_clock::time_point now{};
};

TEST_F(SliderPlayTest, MenuOffersPlaySpeedAndLoopAndF5PlaysAndStopsWhereverTheFocusIs) {
    EXPECT_TRUE(ShownItems(*form->PopupMenu1).contains("Пусни плъзгача F5"));
    QStringList speeds, loops;
    for (QAction* item : form->PlaySpeedItems)
        speeds << item->text();
    for (QAction* item : form->PlayLoopItems)
        loops << item->text();
    EXPECT_EQ(speeds, QStringList({"1 стъпка в секунда", "2 стъпки в секунда", "5 стъпки в секунда",
                                   "10 стъпки в секунда", "25 стъпки в секунда"}));
    EXPECT_EQ(loops, QStringList({"напред и назад", "отначало", "веднъж"}));
    EXPECT_TRUE(form->PlaySpeedItems[2]->isChecked()); // 5 a second at first start
    EXPECT_TRUE(form->PlayLoopItems[0]->isChecked());  // back and forth

    form->Edit2->setFocus();
    QTest::keyClick(form->Edit2, Qt::Key_F5);
    EXPECT_TRUE(form->SliderPlaying());
    EXPECT_EQ(form->PlayItem->text(), "Спри плъзгача");
    QTest::keyClick(form->Edit2, Qt::Key_F5);
    EXPECT_FALSE(form->SliderPlaying());
    EXPECT_EQ(form->PlayItem->text(), "Пусни плъзгача");
}

TEST_F(SliderPlayTest, EachLoopWalksThePositionsAndTheValueAndLabelFollow) {
    struct Case {
        PlayLoop loop;
        int start;
        std::vector<int> positions;
        bool playsOn;
    };
    // Bounce does not repeat an end when it turns (3, 4, 3), and Repeat goes from 4 straight to 0.
    // Once, started at 4, spends its first step on going back to 0.
    const Case cases[] = {
        {PlayLoop::Bounce, 0, {1, 2, 3, 4, 3, 2, 1, 0, 1}, true},
        {PlayLoop::Bounce, 4, {3, 2, 1, 0, 1}, true},
        {PlayLoop::Repeat, 2, {3, 4, 0, 1, 2}, true},
        {PlayLoop::Once, 1, {2, 3, 4}, false},
        {PlayLoop::Once, 4, {0, 1, 2, 3, 4}, false}, // from the end: from the start again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlayLoopName(c.loop));
        // The enum value doubles as the index of the menu item: Bounce 0, Repeat 1, Once 2.
        form->PlayLoopItems.at(std::size_t(c.loop))->trigger();
        form->TrackBar1->setValue(c.start);
        Play();
        // A play that should end is asked for three steps too many. Once from 1 asks for 6 and
        // must give just 2, 3, 4; ending a tick late would add a second 4.
        EXPECT_EQ(Walk(int(c.positions.size()) + (c.playsOn ? 0 : 3)), c.positions);
        EXPECT_EQ(form->SliderPlaying(), c.playsOn);
        const int last = c.positions.back();
        EXPECT_EQ(Params['k'].Value, 0.5 * last);
        EXPECT_EQ(form->Label8->text().toStdString(), FloatToStr(0.5 * last));
        // Bounce and Repeat still play here, and the next Play would stop them instead of
        // starting.
        form->StopPlay();
    }
}

TEST_F(SliderPlayTest, ASlowRedrawDropsTheStepsItOverranInsteadOfQueueingThem) {
    form->PlaySpeedItems[4]->trigger(); // 25 a second
    Play();
    // 140 ms at 40 ms a step is three whole steps, taken in one tick with one redraw.
    EXPECT_EQ(RedrawsDuring([&] { After(3.5); }), 1u);
    EXPECT_EQ(form->TrackBar1->Position(), 3);
    // Half a step later nothing is due; at the whole step the next one is.
    EXPECT_EQ(RedrawsDuring([&] { After(0.4); }), 0u);
    // 140 + 16 + 4 = 160 ms, four whole steps since the start. The last move was only 20 ms ago,
    // so the half step left over then still counts.
    After(0.1);
    EXPECT_EQ(form->TrackBar1->Position(), 4);
}

TEST_F(SliderPlayTest, EachWayOfStoppingEndsThePlayWhereItStands) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the user's key on the slider", [&] { QTest::keyClick(form->TrackBar1, Qt::Key_Right); }},
        {"storing the parameter", [&] { form->Button2->click(); }},
        {"storing a graph", [&] { form->Button9->click(); }},
        {"another parameter",
         [&] {
             // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
             // user.
             form->ComboBox1->setCurrentIndex(1);
             emit form->ComboBox1->activated(1);
         }},
        {"a new lesson", [&] { form->NewItem->trigger(); }},
        {"a message box", [&] { ShowMessage("Съобщение"); }},
    };
    for (const auto& [name, stop] : ways) {
        SCOPED_TRACE(name);
        // An earlier way may have left another parameter chosen; the handler is called directly
        // because a change from code does not count as the user's choice.
        form->ComboBox1->setCurrentIndex(0);
        form->ComboBox1Change();
        form->TrackBar1->setValue(0);
        Play();
        After(1);
        stop();
        // The clock goes on; the slider does not.
        const int position = form->TrackBar1->Position();
        After(2);
        EXPECT_FALSE(form->SliderPlaying());
        EXPECT_EQ(form->TrackBar1->Position(), position);
    }
}

TEST_F(SliderPlayTest, AFormulaErrorStopsThePlayAtThePositionThatRaisedIt) {
    // At positions 0 to 3 the root is taken of 1, 0,5, 0 and -0,5, so position 3 is the first to
    // fail.
    form->Edit2->setText("sqrt(1-k)+x");
    form->Button9->click();
    messages.Clear();
    form->TrackBar1->setValue(0);
    Play();
    Walk(4);
    EXPECT_FALSE(form->SliderPlaying());
    EXPECT_EQ(form->TrackBar1->Position(), 3); // k = 1,5
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(SliderPlayTest, PanAndZoomKeepItPlaying) {
    Play();
    form->Button3->click();
    form->Button7->click();
    EXPECT_TRUE(form->SliderPlaying());
}

TEST_F(SliderPlayTest, APlayIsOneUndoStepBothWays) {
    form->TrackBar1->setValue(1);
    const double startValue = Params['k'].Value;
    Play();
    Walk(2);
    form->PlayItem->trigger();
    ASSERT_EQ(form->TrackBar1->Position(), 3);
    // Goes from 3 straight to 1: position 2, walked on the way, is no undo step of its own.
    form->UndoItem->trigger();
    EXPECT_EQ(form->TrackBar1->Position(), 1);
    EXPECT_EQ(Params['k'].Value, startValue);
    EXPECT_EQ(form->Label8->text().toStdString(), FloatToStr(startValue));
    form->RedoItem->trigger();
    EXPECT_EQ(form->TrackBar1->Position(), 3);
    EXPECT_EQ(Params['k'].Value, 1.5);
    // Undo of the stored graph after it leaves the slider where it stands.
    form->UndoItem->trigger();
    form->TrackBar1->setValue(4);
    form->Edit2->setText("k");
    form->Button9->click();
    form->UndoItem->trigger();
    EXPECT_EQ(form->TrackBar1->Position(), 4);
    EXPECT_EQ(Graphs[1].Formula, "k*x");
}

TEST_F(SliderPlayTest, SpeedAndLoopAreKeptForTheNextRunAndInTheLesson) {
    form->PlaySpeedItems[3]->trigger();
    form->PlayLoopItems[2]->trigger();
    const SliderPlay chosen{10, PlayLoop::Once};
    EXPECT_TRUE(KeptSliderPlay() == chosen);
    EXPECT_TRUE(WindowLesson().Play == chosen);

    // A lesson shows its own, and its file holds them.
    Lesson lesson = WindowLesson();
    // Both fields differ from the chosen ones, so a value left over from the menu would show.
    lesson.Play = {2, PlayLoop::Repeat};
    ShowLesson(ParseLesson(LessonText(lesson), "урок", lesson));
    EXPECT_TRUE(form->PlayChoice == lesson.Play);
    EXPECT_TRUE(form->PlaySpeedItems[1]->isChecked());
    EXPECT_TRUE(form->PlayLoopItems[1]->isChecked());
    // "Нов" returns to the kept ones.
    form->NewItem->trigger();
    // Showing the lesson must not have replaced the kept choice.
    EXPECT_TRUE(form->PlayChoice == chosen);
}

// Only the parser is called, so no window is built.
TEST(SliderPlayLesson, AFileWithASpeedOrLoopItDoesNotKnowIsRefusedWithItsMessage) {
    const struct {
        const char* slider;
        const char* message;
    } cases[] = {
        {R"("speed": 0)", "скоростта на плъзгача трябва да е цяло число от 1 до 25"},
        {R"("speed": 2.5)", "скоростта на плъзгача трябва да е цяло число от 1 до 25"},
        {R"("loop": "sideways")", "ходът на плъзгача трябва да е bounce (напред и назад), repeat "
                                  "(отначало) или once (веднъж)"},
    };
    for (const auto& c : cases) {
        // The first row gives {"format": "grafiki-lesson", "version": 1, "slider": {"speed": 0}}.
        const QByteArray text =
            QByteArray(R"({"format": "grafiki-lesson", "version": 1, "slider": {)") + c.slider +
            "}}";
        try {
            ParseLesson(text, "урок.grafiki", Lesson{});
            // Reached only if the parser accepted the text.
            ADD_FAILURE() << c.slider;
        } catch (const ELessonFile& error) {
            EXPECT_EQ(error.what(),
                      std::string("Урокът „урок.grafiki“ е повреден: ") + c.message + ".");
        }
    }
}

} // namespace
