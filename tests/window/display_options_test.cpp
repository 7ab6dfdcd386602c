// The display options in the real window: "Оформление" in the plot area's menu, kept for the next
// run, stepped through by undo, kept in a lesson file, and given on the command line.
#include "document/display_options.h"
#include "document/lesson_file.h"
#include "plot/axes.h"
#include "window/lesson_window.h"
#include "window_fixture.h"

#include <QActionGroup>
#include <QTemporaryDir>

namespace {

class DisplayOptionsWindowTest : public WindowFixture {
protected:
    // A window of a new run, the settings left as the one before left them.
    void StartAgain() {
        form.reset();
        WindowWork = Work{};
        form = std::make_unique<TForm1>();
        MakeAccessible(*form);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }
    static QImage Shown() { return Form1->rav->Canvas().Image(); }
    std::array<QAction*, 3>& Widths() { return form->LineWidthItems; }
    // The items whose check marks show the options, in the order of the fields.
    std::vector<bool> Checked() const {
        return {form->LineWidthItems[0]->isChecked(), form->LineWidthItems[1]->isChecked(),
                form->LineWidthItems[2]->isChecked(), form->DashesItem->isChecked(),
                form->GridItem->isChecked(),          form->WhereDefinedItem->isChecked()};
    }

    QTemporaryDir folder;
};

TEST_F(DisplayOptionsWindowTest, TheMenuOffersTheOptionsEachOffAtFirstStart) {
    EXPECT_EQ(ShownItems(*form->DisplayMenu),
              (QStringList{"Дебелина на линиите ", "Графики с пунктир ", "Мрежа ",
                           "Само в дефиниционната област ", "Особени точки Ctrl+T"}));
    QMenu* widths = form->DisplayMenu->actions()[0]->menu();
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(ShownItems(*widths), (QStringList{"Тънки ", "Средни ", "Дебели "}));
    EXPECT_TRUE(WindowWork.Display == DisplayOptions{});
    EXPECT_EQ(Checked(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_TRUE(KeptDisplayOptions() == DisplayOptions{});
    EXPECT_FALSE(form->PointsItem->isChecked());
}

// "Особени точки" is an option as the others: one redraw, kept for the next run, an undo step
// that brings back the picture without dots, and a field of a lesson written only when on.
TEST_F(DisplayOptionsWindowTest, ThePointsAreAnOptionAsTheOthers) {
    const QImage plain = Shown();
    EXPECT_EQ(RedrawsDuring([&] { form->PointsItem->trigger(); }), 1u);
    EXPECT_TRUE(WindowWork.Display.Points);
    EXPECT_TRUE(KeptDisplayOptions().Points);
    EXPECT_NE(Shown(), plain);
    const QByteArray text = LessonText(WindowLesson());
    EXPECT_TRUE(text.contains("\"points\": true")) << text.toStdString();
    EXPECT_TRUE(ParseLesson(text, "урок.grafiki", Lesson{}).work.Display.Points);
    form->UndoItem->trigger();
    EXPECT_FALSE(WindowWork.Display.Points);
    EXPECT_FALSE(form->PointsItem->isChecked());
    EXPECT_EQ(Shown(), plain);
    EXPECT_FALSE(LessonText(WindowLesson()).contains("points"));
}

// Each choice redraws once, reaches the work that every picture is drawn from, is kept for the next
// run and is an undo step; undo and redo keep what they show.
TEST_F(DisplayOptionsWindowTest, EachChoiceRedrawsIsKeptAndIsAnUndoStep) {
    const QImage plain = Shown();
    EXPECT_EQ(RedrawsDuring([&] { form->GridItem->trigger(); }), 1u);
    EXPECT_TRUE(WindowWork.Display.Grid);
    EXPECT_NE(Shown(), plain);
    EXPECT_EQ(RedrawsDuring([&] { Widths()[1]->trigger(); }), 1u);
    EXPECT_EQ(WindowWork.Display.Lines, DisplayOptions::Width::Medium);
    EXPECT_EQ(RedrawsDuring([&] { form->DashesItem->trigger(); }), 1u);
    EXPECT_EQ(RedrawsDuring([&] { form->WhereDefinedItem->trigger(); }), 1u);
    const DisplayOptions all{DisplayOptions::Width::Medium, true, true, true};
    EXPECT_TRUE(WindowWork.Display == all);
    EXPECT_TRUE(KeptDisplayOptions() == all);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false, true, true, true}));
    EXPECT_TRUE(WindowLesson().work.Display == all) << "what a lesson file and a picture take";

    Widths()[2]->trigger();
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, true, true, true, true}));
    EXPECT_EQ(WindowWork.Display.Lines, DisplayOptions::Width::Thick);

    for (int step = 0; step < 5; ++step)
        form->UndoItem->trigger();
    EXPECT_TRUE(WindowWork.Display == DisplayOptions{});
    EXPECT_TRUE(KeptDisplayOptions() == DisplayOptions{});
    EXPECT_EQ(Checked(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(Shown(), plain);
    EXPECT_FALSE(form->UndoItem->isEnabled());
    form->RedoItem->trigger();
    EXPECT_TRUE(WindowWork.Display.Grid);
    EXPECT_TRUE(KeptDisplayOptions().Grid);
    EXPECT_TRUE(messages.Messages().empty());
}

// The next run starts with the options last chosen, and so does "Нов".
TEST_F(DisplayOptionsWindowTest, TheNextRunAndNewStartWithTheKeptOptions) {
    form->GridItem->trigger();
    Widths()[2]->trigger();
    const QImage chosen = Shown();
    StartAgain();
    EXPECT_TRUE(WindowWork.Display.Grid);
    EXPECT_EQ(WindowWork.Display.Lines, DisplayOptions::Width::Thick);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, true, false, true, false}));
    EXPECT_EQ(Shown(), chosen);
    EXPECT_FALSE(form->UndoItem->isEnabled()) << "the kept options are no step of this run";

    form->GridItem->trigger();
    form->NewItem->trigger();
    EXPECT_FALSE(WindowWork.Display.Grid) << "as kept";
    EXPECT_EQ(WindowWork.Display.Lines, DisplayOptions::Width::Thick);
}

// A lesson shows the options it was saved with; a file written before they were kept shows each
// off; neither changes the options kept for the next run.
TEST_F(DisplayOptionsWindowTest, ALessonShowsItsOwnOptions) {
    form->GridItem->trigger();
    form->WhereDefinedItem->trigger();
    const QImage withOptions = Shown();
    const std::string saved = folder.filePath("мрежа.grafiki").toStdString();
    WriteLesson(saved, WindowLesson());
    form->GridItem->trigger();
    form->WhereDefinedItem->trigger();
    form->DashesItem->trigger();
    const DisplayOptions kept = KeptDisplayOptions();

    form->OpenLesson(saved);
    EXPECT_TRUE(WindowWork.Display ==
                (DisplayOptions{DisplayOptions::Width::Thin, false, true, true}));
    EXPECT_EQ(Checked(), (std::vector<bool>{true, false, false, false, true, true}));
    EXPECT_EQ(Shown(), withOptions);
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_TRUE(KeptDisplayOptions() == kept);

    const std::string old = folder.filePath("стар.grafiki").toStdString();
    QFile file(QString::fromStdString(old));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "grafiki-lesson", "version": 1})");
    file.close();
    form->OpenLesson(old);
    EXPECT_TRUE(WindowWork.Display == DisplayOptions{});
    EXPECT_TRUE(KeptDisplayOptions() == kept);
}

// The command line's options start the window over the kept ones, and over a lesson's own, as
// neither a step nor a change to the lesson; they are not kept.
TEST_F(DisplayOptionsWindowTest, TheCommandLinesOptionsStartTheWindowWithoutBeingKept) {
    DisplayRequest request;
    request.lines = DisplayOptions::Width::Medium;
    request.grid = true;
    form->ShowDisplayRequest(request);
    EXPECT_TRUE(WindowWork.Display ==
                (DisplayOptions{DisplayOptions::Width::Medium, false, true, false}));
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false, false, true, false}));
    EXPECT_FALSE(form->UndoItem->isEnabled());
    EXPECT_TRUE(KeptDisplayOptions() == DisplayOptions{});

    const std::string path = folder.filePath("урок.grafiki").toStdString();
    Lesson lesson = WindowLesson();
    lesson.work.Display = {DisplayOptions::Width::Thick, true, false, false};
    WriteLesson(path, lesson);
    form->OpenLesson(path, request);
    EXPECT_TRUE(WindowWork.Display ==
                (DisplayOptions{DisplayOptions::Width::Medium, true, true, false}));
    EXPECT_FALSE(form->isWindowModified());
}

// A menu choice keeps that one option: the options the window shows because the command line or
// a lesson asked for them stay out of the settings, through undo and redo too.
TEST_F(DisplayOptionsWindowTest, AChoiceKeepsOnlyTheOptionChosen) {
    DisplayRequest request;
    request.lines = DisplayOptions::Width::Thick;
    request.grid = true;
    form->ShowDisplayRequest(request);
    form->DashesItem->trigger();
    EXPECT_TRUE(KeptDisplayOptions() ==
                (DisplayOptions{DisplayOptions::Width::Thin, true, false, false}));

    const std::string path = folder.filePath("свой.grafiki").toStdString();
    Lesson lesson = WindowLesson();
    lesson.work.Display = {DisplayOptions::Width::Medium, false, false, true};
    WriteLesson(path, lesson);
    form->OpenLesson(path);
    form->GridItem->trigger();
    EXPECT_TRUE(KeptDisplayOptions() ==
                (DisplayOptions{DisplayOptions::Width::Thin, true, true, false}));
    form->UndoItem->trigger();
    EXPECT_TRUE(KeptDisplayOptions() ==
                (DisplayOptions{DisplayOptions::Width::Thin, true, false, false}));
    form->RedoItem->trigger();
    EXPECT_TRUE(KeptDisplayOptions().Grid);

    StartAgain();
    EXPECT_TRUE(WindowWork.Display ==
                (DisplayOptions{DisplayOptions::Width::Thin, true, true, false}));
}

} // namespace
