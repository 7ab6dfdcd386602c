/*
 * Checks the text, kind and number of the application's message boxes, and the rule that one box
 * at a time is open. Most tests put a MessageRecorder on the stack before asking for boxes, so
 * that requests end up in its Messages() list instead of blocking on a window. The test of real
 * QMessageBox windows goes without one and answers them through ShowAndAnswer, from inside the
 * box's own event loop. ModalBoxOpen() is state shared by all of them, so tests that open a box
 * also check that it is false again afterwards.
 */
#include "platform/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(ErrorBoxText, FullStopAddedWhenLastCharacterIsAboveFullStop) {
    struct Case {
        const char* message;
        const char* expected;
    };
    // The last character is compared by its code with the full stop, 0x2E: a slash (0x2F) gets one
    // added, while a minus (0x2D), a bracket (0x29) and a blank (0x20) do not. The Cyrillic case
    // ends in the UTF-8 byte 0xB0, which has to count as above 0x2E although it is negative in a
    // signed char. Empty text stays empty.
    const Case cases[] = {
        {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
        {"'' is not a valid integer value", "'' is not a valid integer value."},
        {"Floating point overflow", "Floating point overflow."},
        {"ends with a digit 7", "ends with a digit 7."},
        {"ends with a slash /", "ends with a slash /."},
        {"Непозната променлива във формулата", "Непозната променлива във формулата."},
        {"Already a sentence.", "Already a sentence."},
        {"ends with a minus -", "ends with a minus -"},
        {"ends with a bracket )", "ends with a bracket )"},
        {"ends with a blank ", "ends with a blank "},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorBoxText(c.message), c.expected) << c.message;
}

TEST(MessageRecorder, RecordsEachKindOfBoxAsShown) {
    MessageRecorder recorder;
    ShowMessage("Грешка във формулата на Графика 1");
    ShowErrorBox("Floating point overflow");
    ShowException(std::runtime_error("'x' is not a valid floating point value"));
    bool afterThrow = false;
    RunHandler([&] {
        throw std::runtime_error("Invalid floating point operation");
        afterThrow = true;
    });
    // A thrown value that is not a std::exception has no what() to show, so the box says "Unknown
    // error." instead.
    RunHandler([] { throw 42; });
    // A handler that returns normally asks for no box: the six calls here leave five entries.
    RunHandler([] {});
    EXPECT_FALSE(afterThrow);
    const std::vector<std::pair<MessageKind, std::string>> expected = {
        {MessageKind::Plain, "Грешка във формулата на Графика 1"},
        {MessageKind::Error, "Floating point overflow."},
        {MessageKind::Error, "'x' is not a valid floating point value."},
        {MessageKind::Error, "Invalid floating point operation."},
        {MessageKind::Error, "Unknown error."},
    };
    // Stops the test on a wrong count, since the loop below indexes Messages() up to
    // expected.size().
    ASSERT_EQ(recorder.Messages().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(recorder.Messages()[i].Kind, expected[i].first) << "box " << i;
        EXPECT_EQ(recorder.Messages()[i].Text, expected[i].second) << "box " << i;
    }
    EXPECT_FALSE(ModalBoxOpen());
}

// A redraw while a box is open (the nested loop repaints) asks for the same box again: it is
// written once to the error stream and not shown.
TEST(MessageRecorder, NoBoxOpensWhileAnotherIsOpen) {
    MessageRecorder recorder;
    bool openDuringAction = false;
    int actions = 0;
    recorder.SetWhileOpen([&] {
        if (++actions > 1) return; // a box opened from here would run the action again
        openDuringAction = ModalBoxOpen();
        // Five requests are refused while the box is open, but two lines are written: the three
        // redraws share one text, and the error box and the exception both come to "Floating point
        // overflow." once the full stop is added.
        for (int redraw = 0; redraw < 3; ++redraw)
            ShowMessage("Грешка във формулата на Графика 2");
        ShowErrorBox("Floating point overflow");
        RunHandler([] { throw std::runtime_error("Floating point overflow"); });
    });
    testing::internal::CaptureStderr();
    ShowMessage("Грешка във формулата на Графика 2");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(openDuringAction);
    EXPECT_FALSE(ModalBoxOpen());
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].Text, "Грешка във формулата на Графика 2");
    EXPECT_EQ(written, std::string(ApplicationTitle) + ": Грешка във формулата на Графика 2\n" +
                           ApplicationTitle + ": Floating point overflow.\n");

    // Once the box is closed, the next one is shown again.
    recorder.SetWhileOpen({});
    // The text is the same as before, so this also shows that a repeat is dropped only while a box
    // is open.
    ShowMessage("Грешка във формулата на Графика 2");
    EXPECT_EQ(recorder.Messages().size(), 2u);
}

// What a real box looked like while it was open.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*>::size_type buttons = 0;
    bool okButton = false, openFlag = false, secondOpened = false;
};

// Answers the box that show() opens: notes what it shows, asks for a second box, then presses OK.
SeenBox ShowAndAnswer(const std::function<void()>& show) {
    SeenBox seen;
    // Queued before show() is called, because show() blocks in the box's modal loop and it is that
    // loop which fires the timer.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Filled by position, so the order must match SeenBox's fields; secondOpened is left out
        // and keeps its default of false.
        seen = {box->windowTitle(),
                box->text(),
                box->icon(),
                box->buttons().size(),
                box->button(QMessageBox::Ok) != nullptr,
                ModalBoxOpen()};
        // Should a second box open, its loop runs this and closes it: the test fails instead of
        // waiting. The timer ends with this scope.
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* second = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (second == nullptr || second == box) return;
            seen.secondOpened = true;
            second->button(QMessageBox::Ok)->click();
        });
        // Started before the second request, which would not return if it opened a box.
        closer.start(0);
        testing::internal::CaptureStderr();
        ShowMessage("a second box");
        testing::internal::GetCapturedStderr();
        // Ends the first box's loop, which lets show() below return with seen filled in.
        box->button(QMessageBox::Ok)->click();
    });
    show();
    return seen;
}

TEST(MessageBox, RealBoxesShowTitleIconTextAndOneOkButton) {
    struct Case {
        const char* name;
        std::function<void()> show;
        QMessageBox::Icon icon;
        QString text;
    };
    // An LF CR pair becomes a single line feed, so two pairs in a row leave one empty line between
    // b and c.
    const Case cases[] = {
        {"plain message", [] { ShowMessage("Помощ"); }, QMessageBox::NoIcon, "Помощ"},
        {"error box", [] { ShowErrorBox("Floating point overflow"); }, QMessageBox::Critical,
         "Floating point overflow."},
        {"LF CR pairs", [] { ShowMessage("a\n\rb\n\r\n\rc"); }, QMessageBox::NoIcon, "a\nb\n\nc"},
    };
    for (const Case& c : cases) {
        const SeenBox seen = ShowAndAnswer(c.show);
        EXPECT_EQ(seen.title, QString::fromUtf8(ApplicationTitle)) << c.name;
        EXPECT_EQ(seen.text, c.text) << c.name;
        EXPECT_EQ(seen.icon, c.icon) << c.name;
        EXPECT_EQ(seen.buttons, 1) << c.name;
        EXPECT_TRUE(seen.okButton) << c.name;
        EXPECT_TRUE(seen.openFlag) << c.name;
        EXPECT_FALSE(seen.secondOpened) << c.name;
        EXPECT_FALSE(ModalBoxOpen()) << c.name;
    }
}

TEST(MessageBox, BoxesAskedForDuringAPaintOpenOnceAfterIt) {
    {
        // Requests made during this object's lifetime are held back, hence the inner block that
        // ends it before the results are read.
        const PaintScope painting;
        // A real box here would block the test: none may open yet.
        ShowMessage("formula");
        ShowErrorBox("Floating point overflow");
        ShowMessage("formula");
        EXPECT_FALSE(ModalBoxOpen());
    }
    // Must exist before events are processed, so that the postponed boxes are recorded and do not
    // open as real windows that wait for an answer.
    MessageRecorder recorder;
    QCoreApplication::processEvents();
    // Three requests give two boxes: the repeated "formula" is dropped, and the rest keep the
    // order in which they were first asked for.
    ASSERT_EQ(recorder.Messages().size(), 2u);
    EXPECT_EQ(recorder.Messages()[0].Kind, MessageKind::Plain);
    EXPECT_EQ(recorder.Messages()[0].Text, "formula");
    EXPECT_EQ(recorder.Messages()[1].Kind, MessageKind::Error);
    EXPECT_EQ(recorder.Messages()[1].Text, "Floating point overflow.");
}

} // namespace
