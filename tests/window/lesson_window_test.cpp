// Lesson files through the real window: the menu and its shortcuts, saving and opening through
// the real file dialogs, the title, the question about unsaved changes through the real box, a
// dropped file, and bad files that leave the window exactly as it was.
#include "tests/window/when_dialog_opens.h"
#include "tests/window/window_fixture.h"

#include "document/lesson_file.h"
#include "document/undo_history.h"
#include "window/lesson_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace {

// Answers a file dialog as a user does: the folder, then the name typed once the folder's
// listing has settled.
void AnswerFileDialog(const QString& path, QString* startFolder = nullptr) {
    WhenDialogOpens<QFileDialog>([path, startFolder](QFileDialog& dialog) {
        if (startFolder) *startFolder = dialog.directory().absolutePath();
        dialog.setDirectory(QFileInfo(path).absolutePath());
        QTest::qWait(100);
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QFileInfo(path).fileName());
        static_cast<QDialog&>(dialog).accept();
    });
}

// Answers the question about unsaved changes with the button of that caption, noting its text.
void AnswerQuestion(const QString& caption, QString* text) {
    WhenDialogOpens<QMessageBox>([caption, text](QMessageBox& box) {
        *text = box.text();
        for (QAbstractButton* button : box.buttons())
            if (button->text() == caption) button->click();
    });
}

// Everything the user sees of the work: each box's text and state, and the picture.
struct Shown {
    std::vector<QString> texts;
    QImage picture;
    bool operator==(const Shown&) const = default;
};

Shown WhatIsShown(const TForm1& form) {
    Shown shown;
    for (const QLineEdit* box : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5})
        shown.texts.push_back(box->text());
    for (const QLabel* label : {form.Label6, form.Label7, form.Label8})
        shown.texts.push_back(label->text());
    shown.texts.push_back(form.ComboBox1->currentText());
    shown.texts.push_back(form.ComboBox2->currentText());
    for (const QAbstractButton* box : std::initializer_list<const QAbstractButton*>{
             form.CheckBox1, form.CheckBox2, form.RadioButton1, form.RadioButton2})
        shown.texts.push_back(box->isChecked() ? "checked" : "unchecked");
    shown.texts.push_back(QString::number(form.TrackBar1->Position()) + "/" +
                          QString::number(form.TrackBar1->maximum()));
    shown.texts.push_back(form.Shape1->BrushColor() == clBlack ? "black" : "coloured");
    shown.picture = form.rav->Canvas().Image().copy();
    return shown;
}

// A lesson with every part away from the start: formulas with commas and Cyrillic text, a hidden
// slot, colours, parameters, the slider on m, the π labels, no scale, a far view.
Lesson SampleLesson() {
    Lesson lesson{StartWork(705, 473), 3};
    Work& work = lesson.work;
    work.View = {-123456, 98765, 12345.678901234567, 0, 0, 1};
    work.Scale = false;
    work.XLabels = XScale::PiFractions;
    work.PiDenominator = "3";
    work.Graphs[1] = {true, RGBToColor(200, 0, 0), "k*x^2+0,5"};
    work.Graphs[2] = {false, RGBToColor(0, 0, 200), "sin(m*x) // синус"};
    work.Graphs[3] = {true, RGBToColor(0, 128, 0), "abs(x-l)"};
    work.Graphs[4] = {true, clBlack, "1/x"};
    work.Params['k'] = {-1.25, -2, 0.25, 16};
    work.Params['l'] = {3, 0, 1, 5};
    // The boxes of m as typed and stored: a lesson shows these texts, not the numbers' own.
    work.Params['m'] = {1.5, 0, 0.5, 8, "0,0", "0,50", "08"};
    work.Params['n'] = {-0.0, -0.0, 0.1, 0};
    work.Slider = 'm';
    return lesson;
}

class LessonWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        // The files used last go to a settings file of this test, not the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        WindowFixture::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QString FilePath(const QString& name) const { return folder.filePath(name); }
    // A shortcut of the window, pressed once the window is active again after a dialog.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form->Button1, Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }
    void SaveAs(const QString& path) {
        AnswerFileDialog(path);
        Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    }
    void Open(const QString& path) {
        AnswerFileDialog(path);
        Key(Qt::Key_O);
    }

    QTemporaryDir settings;
    QTemporaryDir folder;
};

TEST_F(LessonWindowTest, TheMenuOffersLessonFilesAndThePictureMovesToCtrlE) {
    EXPECT_EQ(ShownItems(*form->PopupMenu1),
              (QStringList{"Нов Ctrl+N", "Отвори… Ctrl+O", "Запази Ctrl+S",
                           "Запази като… Ctrl+Shift+S", "Отмени Ctrl+Z", "Върни Ctrl+Shift+Z",
                           "Оформление ", "Запази картината като… Ctrl+E",
                           "Копирай картината Ctrl+C", "Печат… Ctrl+P", "Начален изглед Ctrl+0",
                           "Копирай координатите ", "Чуй графиката Ctrl+H", "Пусни плъзгача F5",
                           "Скорост на плъзгача ", "Ход на плъзгача ", "Ръководство F1"}));
}

TEST_F(LessonWindowTest, ALessonSavedAndOpenedShowsEveryBoxAndPixelAsItWas) {
    ShowLesson(SampleLesson());
    const Shown before = WhatIsShown(*form);
    const Lesson lesson = WindowLesson();
    const QString path = FilePath("урок");
    SaveAs(path); // the extension is added
    ASSERT_TRUE(QFile::exists(path + ".grafiki"));
    EXPECT_EQ(form->windowTitle(), "урок.grafiki[*]");
    EXPECT_FALSE(form->isWindowModified());

    Key(Qt::Key_N);
    EXPECT_EQ(form->windowTitle(), "Графиките на Тилмо");
    EXPECT_EQ(form->Edit2->text(), "sin(x)");
    EXPECT_NE(WhatIsShown(*form), before);

    Open(path + ".grafiki");
    EXPECT_TRUE(WindowLesson() == lesson);
    EXPECT_EQ(WhatIsShown(*form).texts, before.texts);
    // m's boxes as they were typed, not as its numbers would be written.
    EXPECT_EQ(form->Edit3->text(), "0,0");
    EXPECT_EQ(form->Edit5->text(), "0,50");
    EXPECT_EQ(form->Edit4->text(), "08");
    EXPECT_EQ(WhatIsShown(*form).picture, before.picture);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(form->isWindowModified());

    // The file is now among those used last, by name.
    EXPECT_TRUE(form->RecentItems[0]->isVisible());
    EXPECT_EQ(form->RecentItems[0]->text(), "урок.grafiki");
    EXPECT_FALSE(form->RecentItems[1]->isVisible());
}

// Counts the window's changes of its mark of unsaved changes.
struct ModifiedChanges : QObject {
    explicit ModifiedChanges(QWidget& window) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::ModifiedChange;
        return false;
    }
    int count = 0;
};

TEST_F(LessonWindowTest, SaveWritesIntoTheOpenFileAndTheTitleMarksChanges) {
    const QString path = FilePath("a.grafiki");
    WriteLesson(path.toStdString(), SampleLesson());
    form->OpenLesson(path.toStdString());
    EXPECT_FALSE(form->isWindowModified());
    form->Edit2->setText("cos(x)");
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    EXPECT_TRUE(form->isWindowModified());
    Key(Qt::Key_S); // no dialog: the open file
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_EQ(ReadLesson(path.toStdString(), {}).work.Graphs[1].Formula, "cos(x)");
    // The view is kept too, so moving it is a change.
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_TRUE(form->isWindowModified());
    // Each change of the mark goes to the window system: a redraw that leaves it sends none.
    ModifiedChanges changes(*form);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(changes.count, 0);
}

TEST_F(LessonWindowTest, UnsavedChangesAskAndEachAnswerDoesWhatItSays) {
    const QString path = FilePath("b.grafiki");
    const auto changeAndNew = [&](const QString& answer) {
        form->OpenLesson(path.toStdString());
        form->Edit2->setText("x^3");
        QTest::mouseClick(form->Button9, Qt::LeftButton);
        QString question;
        AnswerQuestion(answer, &question);
        Key(Qt::Key_N);
        EXPECT_EQ(question, "Урокът „b.grafiki“ е променен. Да се запазят ли промените?");
    };
    WriteLesson(path.toStdString(), SampleLesson());

    changeAndNew("Отказ");
    EXPECT_EQ(form->Edit2->text(), "x^3");
    EXPECT_EQ(form->windowTitle(), "b.grafiki[*]");

    changeAndNew("Не запазвай");
    EXPECT_EQ(form->Edit2->text(), "sin(x)");
    EXPECT_EQ(ReadLesson(path.toStdString(), {}).work.Graphs[1].Formula, "k*x^2+0,5");

    changeAndNew("Запази");
    EXPECT_EQ(form->windowTitle(), "Графиките на Тилмо");
    EXPECT_EQ(ReadLesson(path.toStdString(), {}).work.Graphs[1].Formula, "x^3");

    // Closing asks too; work that never came from a file closes without a question.
    form->OpenLesson(path.toStdString());
    form->Edit2->setText("x^4");
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    QString question;
    AnswerQuestion("Отказ", &question);
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(question.isEmpty());
    AnswerQuestion("Не запазвай", &question);
    Key(Qt::Key_N);
    EXPECT_TRUE(form->close());
}

// The other window of the two below, in a process of its own: it opens the file that
// GRAFIKI_OTHER_WRITER names, stores "x+222" in Графика 1 and saves.
TEST_F(LessonWindowTest, OtherWriterStoresAndSaves) {
    const QString path = qEnvironmentVariable("GRAFIKI_OTHER_WRITER");
    if (path.isEmpty()) GTEST_SKIP() << "the second window of ASaveOverAFileChangedElsewhereAsks";
    form->OpenLesson(path.toStdString());
    form->Edit2->setText("x+222");
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    Key(Qt::Key_S);
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_TRUE(messages.Messages().empty());
}

// Two windows, in two real processes, have one lesson open; each stores a change and saves. The
// second save must not silently undo the first: it asks, and each answer does what it says.
TEST_F(LessonWindowTest, ASaveOverAFileChangedElsewhereAsks) {
    const QString path = FilePath("shared.grafiki");
    WriteLesson(path.toStdString(), SampleLesson());
    const auto formulaOnDisk = [&] {
        return ReadLesson(path.toStdString(), {}).work.Graphs[1].Formula;
    };
    form->OpenLesson(path.toStdString());
    form->Edit2->setText("x+111");
    QTest::mouseClick(form->Button9, Qt::LeftButton);

    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("GRAFIKI_OTHER_WRITER", path);
    other.setProcessEnvironment(environment);
    other.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=LessonWindowTest.OtherWriterStoresAndSaves"});
    ASSERT_TRUE(other.waitForFinished(120000));
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardOutput().toStdString();
    ASSERT_EQ(formulaOnDisk(), "x+222");

    const QString asked =
        "Урокът „shared.grafiki“ е променен извън програмата. Да се запише ли върху промените?";
    QString question;
    AnswerQuestion("Отказ", &question);
    Key(Qt::Key_S);
    EXPECT_EQ(question, asked);
    EXPECT_EQ(formulaOnDisk(), "x+222");
    EXPECT_TRUE(form->isWindowModified());

    // "Запиши като…" keeps both: the other's in the file, this window's under a new name.
    question.clear();
    AnswerQuestion("Запиши като…", &question);
    AnswerFileDialog(FilePath("mine.grafiki"));
    Key(Qt::Key_S);
    EXPECT_EQ(question, asked);
    EXPECT_EQ(formulaOnDisk(), "x+222");
    EXPECT_EQ(ReadLesson(FilePath("mine.grafiki").toStdString(), {}).work.Graphs[1].Formula,
              "x+111");
    EXPECT_EQ(form->windowTitle(), "mine.grafiki[*]");

    // A file edited outside the program, then "Запиши": this window's work replaces it.
    form->OpenLesson(path.toStdString());
    form->Edit2->setText("x+333");
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    Lesson edited = SampleLesson();
    edited.work.Graphs[1].Formula = "x+444";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(LessonText(edited));
    file.close();
    question.clear();
    AnswerQuestion("Запиши", &question);
    Key(Qt::Key_S);
    EXPECT_EQ(question, asked);
    EXPECT_EQ(formulaOnDisk(), "x+333");
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_TRUE(messages.Messages().empty());
}

// The open lesson written by another program: a window without changes of its own offers to open
// it again; one with changes says so in its title.
TEST_F(LessonWindowTest, ALessonChangedOnDiskIsOfferedAgainOrMarked) {
    const QString path = FilePath("общ.grafiki");
    WriteLesson(path.toStdString(), SampleLesson());
    form->OpenLesson(path.toStdString());
    const auto writeElsewhere = [&](const std::string& formula) {
        Lesson edited = SampleLesson();
        edited.work.Graphs[1].Formula = formula;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(LessonText(edited));
    };
    QString question;
    AnswerQuestion("Отвори отново", &question);
    writeElsewhere("x+444");
    for (int i = 0; i < 200 && question.isEmpty(); ++i)
        QTest::qWait(20);
    EXPECT_EQ(question,
              "Урокът „общ.grafiki“ е променен извън програмата. Да се отвори ли отново?");
    EXPECT_EQ(form->Edit2->text(), "x+444");
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_EQ(form->windowTitle(), "общ.grafiki[*]");

    form->Edit2->setText("x+555");
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    writeElsewhere("x+666");
    for (int i = 0; i < 200 && !form->windowTitle().contains("извън"); ++i)
        QTest::qWait(20);
    EXPECT_EQ(form->windowTitle(), "общ.grafiki (променен и извън програмата)[*]");
    EXPECT_EQ(form->Edit2->text(), "x+555");
    EXPECT_TRUE(messages.Messages().empty());
}

// `grafiki LESSON` opens the lesson before the window is shown: a formula that does not parse is
// reported once, not once before the window appears and again at its first paint.
TEST_F(LessonWindowTest, AStartUpLessonsFormulaErrorIsShownOnce) {
    const QString path = FilePath("грешка.grafiki");
    Lesson lesson = SampleLesson();
    lesson.work.Graphs[1].Formula = "2x";
    WriteLesson(path.toStdString(), lesson);
    form.reset();
    WindowWork = Work{};
    messages.Clear();
    form = std::make_unique<TForm1>();
    form->OpenLesson(path.toStdString());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Text, "Грешка във формулата на Графика 1");
    EXPECT_EQ(form->Edit2->text(), "2x");
}

TEST_F(LessonWindowTest, ADroppedFileOpens) {
    const QString path = FilePath("пуснат.grafiki");
    WriteLesson(path.toStdString(), SampleLesson());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    EXPECT_EQ(form->windowTitle(), "пуснат.grafiki[*]");
    EXPECT_EQ(form->Edit2->text(), "k*x^2+0,5");
}

TEST_F(LessonWindowTest, ABadFileShowsItsMessageAndLeavesTheWindowAsItWas) {
    ShowLesson(SampleLesson());
    const Shown before = WhatIsShown(*form);
    const Lesson lesson = WindowLesson();
    struct BadFile {
        const char* name;
        QByteArray text;
        const char* message;
    };
    const std::vector<BadFile> files = {
        {"празен.grafiki", "", "Файлът „празен.grafiki“ е празен."},
        {"снимка.grafiki", "\x89PNG\r\n",
         "Файлът „снимка.grafiki“ не е урок на „Графиките на Тилмо“."},
        {"нов.grafiki", R"({"format": "grafiki-lesson", "version": 7})",
         "Урокът „нов.grafiki“ е записан от по-нова версия на програмата, която пази уроците по "
         "друг начин. Тази версия не може да го отвори."},
        {"мащаб.grafiki", R"({"format": "grafiki-lesson", "version": 1, "view": {"zoom": 0}})",
         "Урокът „мащаб.grafiki“ е повреден: мащабът трябва да е положително число."},
    };
    for (const BadFile& bad : files) {
        SCOPED_TRACE(bad.name);
        QFile file(FilePath(bad.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bad.text);
        file.close();
        messages.Clear();
        Open(FilePath(bad.name));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].Text, bad.message);
        EXPECT_TRUE(WindowLesson() == lesson);
        EXPECT_EQ(WhatIsShown(*form), before);
        EXPECT_EQ(form->windowTitle(), "Графиките на Тилмо");
    }
}

TEST_F(LessonWindowTest, AFailedSaveKeepsTheWindowAndTheOldFile) {
    const QString path = FilePath("c.grafiki");
    WriteLesson(path.toStdString(), SampleLesson());
    form->OpenLesson(path.toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    form->Edit2->setText("x^5");
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    // The folder vanished while the lesson was open.
    ASSERT_TRUE(QFile::rename(folder.path(), folder.path() + "-moved"));
    Key(Qt::Key_S);
    ASSERT_TRUE(QFile::rename(folder.path() + "-moved", folder.path()));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Text.rfind("Урокът не е записан в „" + path.toStdString(), 0),
              0u)
        << messages.Messages()[0].Text;
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(form->Edit2->text(), "x^5");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(LessonWindowTest, TheSaveDialogStartsInTheDocumentsFolderThenInTheLastUsed) {
    QString start;
    AnswerFileDialog(FilePath("d.grafiki"), &start);
    Key(Qt::Key_S);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (QFileInfo(documents).isDir()) {
        EXPECT_EQ(start, QDir(documents).absolutePath());
    }
    AnswerFileDialog(FilePath("e.grafiki"), &start);
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(start, QDir(folder.path()).absolutePath());
    EXPECT_TRUE(QFile::exists(FilePath("e.grafiki")));
}

// Each kind of stored change is a step: Ctrl+Z steps back with one redraw, Ctrl+Shift+Z and
// Ctrl+Y forward; the view and the slider are left where they are.
TEST_F(LessonWindowTest, UndoAndRedoStepThroughStoredChangesOneRedrawEach) {
    struct Change {
        const char* what;
        std::function<void(TForm1&)> make;
    };
    const std::vector<Change> changes = {
        {"slot stored",
         [](TForm1& f) {
             f.Edit2->setText("x^2");
             QTest::mouseClick(f.Button9, Qt::LeftButton);
         }},
        {"hidden and colour",
         [](TForm1& f) {
             f.CheckBox2->setChecked(true);
             f.Shape1->SetBrushColor(RGBToColor(0, 0, 255));
             QTest::mouseClick(f.Button9, Qt::LeftButton);
         }},
        {"parameter stored",
         [](TForm1& f) {
             f.Edit3->setText("-3");
             f.Edit4->setText("12");
             QTest::mouseClick(f.Button2, Qt::LeftButton);
         }},
        {"π box",
         [](TForm1& f) {
             QTest::mouseClick(f.RadioButton2, Qt::LeftButton);
             f.Edit1->selectAll();
             QTest::keyClick(f.Edit1, Qt::Key_6);
         }},
        {"Скала", [](TForm1& f) { QTest::mouseClick(f.CheckBox1, Qt::LeftButton); }},
    };
    std::vector<Lesson> states{WindowLesson()};
    std::vector<QImage> pictures{form->rav->Canvas().Image().copy()};
    for (const Change& change : changes) {
        change.make(*form);
        states.push_back(WindowLesson());
        pictures.push_back(form->rav->Canvas().Image().copy());
        EXPECT_FALSE(StoredPartOf(states.back()) == StoredPartOf(states[states.size() - 2]))
            << change.what;
    }
    // The view moves; undo leaves it.
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    const PlotView view = WindowWork.View;
    for (std::size_t i = changes.size(); i-- > 0;) {
        SCOPED_TRACE(changes[i].what);
        EXPECT_EQ(RedrawsDuring([&] { Key(Qt::Key_Z); }), 1u);
        EXPECT_TRUE(StoredPartOf(WindowLesson()) == StoredPartOf(states[i]));
        EXPECT_EQ(WindowWork.View, view);
    }
    EXPECT_EQ(RedrawsDuring([&] { Key(Qt::Key_Z); }), 0u) << "nothing left to undo";
    EXPECT_FALSE(form->UndoItem->isEnabled());
    for (std::size_t i = 1; i <= changes.size(); ++i) {
        SCOPED_TRACE(changes[i - 1].what);
        EXPECT_EQ(RedrawsDuring([&] {
                      Key(i % 2 ? Qt::Key_Y : Qt::Key_Z,
                          i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
                  }),
                  1u);
        EXPECT_TRUE(StoredPartOf(WindowLesson()) == StoredPartOf(states[i]));
    }
    // Back at the view of the last change, the picture is that of the last change.
    Lesson last = states.back();
    ShowLesson(last, form->ComboBox2->currentIndex() + 1);
    EXPECT_EQ(form->rav->Canvas().Image(), pictures.back());
}

TEST_F(LessonWindowTest, AHundredStepsAreKeptAndCtrlZInAnEditBoxUndoesTyping) {
    for (int i = 0; i < 120; ++i) {
        form->Edit2->setText(QString("x+%1").arg(i));
        QTest::mouseClick(form->Button9, Qt::LeftButton);
    }
    for (int i = 0; i < 110; ++i)
        Key(Qt::Key_Z);
    EXPECT_EQ(WindowWork.Graphs[1].Formula, "x+9");
    form->Edit2->setFocus();
    form->Edit2->setText("");
    QTest::keyClicks(form->Edit2, "cos");
    const std::string formula = WindowWork.Graphs[1].Formula;
    QTest::keyClick(form->Edit2, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(form->Edit2->text(), "cos") << "the box undid its typing";
    EXPECT_EQ(WindowWork.Graphs[1].Formula, formula) << "the stored slot stays";
}

// Opening a lesson is a step of its own: one Ctrl+Z brings back the work it replaced, with one
// redraw.
TEST_F(LessonWindowTest, OpeningALessonIsAStepBack) {
    form->Edit2->setText("x^2");
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    const QString path = FilePath("f.grafiki");
    WriteLesson(path.toStdString(), SampleLesson());
    form->OpenLesson(path.toStdString());
    EXPECT_TRUE(form->UndoItem->isEnabled());
    EXPECT_EQ(RedrawsDuring([&] { Key(Qt::Key_Z); }), 1u);
    EXPECT_EQ(WindowWork.Graphs[1].Formula, "x^2");
}

// The same window with its boxes shown and answered as a person answers them.
class LessonRealBoxesTest : public RealBoxesFixture {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        RealBoxesFixture::SetUp();
    }

    QTemporaryDir settings;
    QTemporaryDir folder;
};

// Closing with unsaved changes, answered "Запази", where the save fails: its message follows the
// question, and the window stays open with its lesson until the changes are let go.
TEST_F(LessonRealBoxesTest, ASaveThatFailsOnClosingShowsItsMessageAndKeepsTheWindow) {
    const QString path = folder.filePath("g.grafiki");
    WriteLesson(path.toStdString(), SampleLesson());
    form->OpenLesson(path.toStdString());
    form->Edit2->setText("x^6");
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    ASSERT_TRUE(QFile::rename(folder.path(), folder.path() + "-moved"));
    boxes.SetButtonAnswer("Запази");
    EXPECT_FALSE(form->close());
    ASSERT_TRUE(QFile::rename(folder.path() + "-moved", folder.path()));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].Text, "Урокът „g.grafiki“ е променен. Да се запазят ли промените?");
    EXPECT_EQ(boxes.Boxes()[1].Kind, MessageKind::Error);
    EXPECT_EQ(boxes.Boxes()[1].Text.rfind("Урокът не е записан в „" + path.toStdString(), 0), 0u)
        << boxes.Boxes()[1].Text;
    EXPECT_EQ(form->Edit2->text(), "x^6");
    EXPECT_TRUE(form->isWindowModified());

    boxes.SetButtonAnswer("Не запазвай");
    EXPECT_TRUE(form->close());
    EXPECT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(ReadLesson(path.toStdString(), {}).work.Graphs[1].Formula, "k*x^2+0,5");
}

} // namespace
