// Work never saved is kept, not lost: at the window's close and every minute while it changes (so
// that a kill leaves it on the disk), offered first among the files used last, opened as unsaved
// work; "Нов" and "Отвори…" are steps that Ctrl+Z takes back.
#include "document/lesson_file.h"
#include "tests/window/control_input.h"
#include "tests/window/window_fixture.h"
#include "window/kept_work.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using KeptWorkTest = WindowFixture;

// The formula typed into Graph 1 and stored with Enter, as a teacher does.
void StoreFormula(TForm1& form, const QString& formula) {
    Retype(form.Edit2, formula);
    QTest::keyClick(form.Edit2, Qt::Key_Return);
}

std::string KeptFormula() {
    return ReadLesson(KeptWork::Path().toStdString(), Lesson{}).work.Graphs[1].Formula;
}

TEST_F(KeptWorkTest, WorkNeverSavedIsKeptAtCloseAndOfferedFirstAsUnsavedWork) {
    EXPECT_FALSE(form->KeptWorkItem->isVisible()) << "nothing is kept at the first start";
    form->close();
    EXPECT_FALSE(QFileInfo::exists(KeptWork::Path())) << "the start-up work is no work to keep";

    form = std::make_unique<TForm1>();
    form->show();
    StoreFormula(*form, "x^3-2*x");
    EXPECT_TRUE(form->close()) << "the window closes without a question";
    EXPECT_EQ(KeptFormula(), "x^3-2*x");

    // The next start shows the start-up work, with the kept work offered first.
    ResetPlotState();
    form = std::make_unique<TForm1>();
    form->show();
    EXPECT_EQ(form->Edit2->text(), "sin(x)");
    ASSERT_TRUE(form->KeptWorkItem->isVisible());
    EXPECT_TRUE(form->KeptWorkItem->text().startsWith("Последната незаписана работа ("));
    const QList<QAction*> items = form->PopupMenu1->actions();
    EXPECT_EQ(items.indexOf(form->KeptWorkItem) + 1, items.indexOf(form->RecentItems[0]));

    form->KeptWorkItem->trigger();
    EXPECT_EQ(WindowWork.Graphs[1].Formula, "x^3-2*x");
    EXPECT_EQ(form->windowTitle(), "Графиките на Тилмо") << "opened as work without a file";
    EXPECT_TRUE(messages.Messages().empty());

    // "Нов" lets it go, but is a step back.
    form->NewItem->trigger();
    EXPECT_FALSE(QFileInfo::exists(KeptWork::Path()));
    EXPECT_FALSE(form->KeptWorkItem->isVisible());
    form->UndoItem->trigger();
    EXPECT_EQ(WindowWork.Graphs[1].Formula, "x^3-2*x");
}

// The periodic keeping writes only when the work changed: a kill at any moment leaves the work of
// a minute before at most.
TEST_F(KeptWorkTest, WorkIsKeptEveryMinuteWhenItChangedSoAKillLeavesIt) {
    auto* timer = form->findChild<QTimer*>("keepUnsavedWork");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_LE(timer->interval(), 60 * 1000);
    const auto minutePasses = [&] { QMetaObject::invokeMethod(timer, "timeout"); };

    minutePasses();
    EXPECT_FALSE(QFileInfo::exists(KeptWork::Path()));
    StoreFormula(*form, "x^2-4");
    minutePasses();
    EXPECT_EQ(KeptFormula(), "x^2-4");
    EXPECT_TRUE(form->KeptWorkItem->isVisible());

    QFile::remove(KeptWork::Path());
    minutePasses();
    EXPECT_FALSE(QFileInfo::exists(KeptWork::Path())) << "unchanged work is not written again";
    StoreFormula(*form, "x^2-9");
    minutePasses();
    EXPECT_EQ(KeptFormula(), "x^2-9");
    // The temporary file of the write is gone: only the work is there.
    EXPECT_EQ(QFileInfo(KeptWork::Path()).dir().entryList(QDir::Files).size(), 1);

    // Work with a file is not kept: its changes are asked about; its save lets the kept work go.
    QTemporaryDir folder;
    const std::string lesson = folder.filePath("урок.grafiki").toStdString();
    WriteLesson(lesson, Lesson{WindowWork, 0});
    form->OpenLesson(lesson);
    StoreFormula(*form, "x^2-16");
    minutePasses();
    EXPECT_EQ(KeptFormula(), "x^2-9");
    form->SaveItem->trigger();
    EXPECT_FALSE(QFileInfo::exists(KeptWork::Path())) << "a save lets the kept work go";
    EXPECT_FALSE(form->KeptWorkItem->isVisible());
}

TEST_F(KeptWorkTest, NewAndOpenAreStepsThatCtrlZTakesBack) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("урок.grafiki").toStdString();
    Lesson lesson{WindowWork, 0};
    lesson.work.Graphs[1].Formula = "cos(x)";
    WriteLesson(path, lesson);

    StoreFormula(*form, "x^3-2*x");
    form->OpenLesson(path);
    EXPECT_EQ(WindowWork.Graphs[1].Formula, "cos(x)");
    EXPECT_TRUE(form->UndoItem->isEnabled());

    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(WindowWork.Graphs[1].Formula, "x^3-2*x");
    EXPECT_EQ(form->Edit2->text(), "x^3-2*x");
    EXPECT_EQ(form->windowTitle(), "Графиките на Тилмо") << "back to work without a file";

    form->RedoItem->trigger();
    EXPECT_EQ(WindowWork.Graphs[1].Formula, "cos(x)");
    EXPECT_TRUE(form->windowTitle().startsWith("урок.grafiki"));
    EXPECT_FALSE(form->isWindowModified());

    form->NewItem->trigger();
    EXPECT_EQ(WindowWork.Graphs[1].Formula, "sin(x)");
    form->UndoItem->trigger();
    EXPECT_EQ(WindowWork.Graphs[1].Formula, "cos(x)");
    EXPECT_TRUE(form->windowTitle().startsWith("урок.grafiki"));
    EXPECT_TRUE(messages.Messages().empty());
}

} // namespace
