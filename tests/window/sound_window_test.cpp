// "Чуй графиката" in the real window, on a computer with a sound device (a private sound server
// whose one output is a null sink: with_sound_server.sh) and on one without any: the tests of
// each kind run apart, with the machine set up for them.

#include "control_input.h"
#include "when_dialog_opens.h"
#include "window_fixture.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPushButton>

namespace {

class SoundWindow : public WindowSetup {
protected:
    void CtrlH() { QTest::keyClick(form->Edit2, Qt::Key_H, Qt::ControlModifier); }
    void Esc() { QTest::keyClick(form->Edit2, Qt::Key_Escape); }

    // The menu opened over the plot area and its item clicked, as a person does.
    void ClickMenuItem(QAction* item) {
        const QPoint at(300, 200);
        QTest::mouseClick(form->rav, Qt::RightButton, Qt::NoModifier, at);
        ASSERT_TRUE(form->PopupMenu1->isVisible());
        QTest::mouseClick(form->PopupMenu1, Qt::LeftButton, Qt::NoModifier,
                          form->PopupMenu1->actionGeometry(item).center());
    }

    // What the box that opens during action says; it is answered with OK.
    template <class Action>
    QString BoxDuring(Action&& action) {
        QString text;
        WhenDialogOpens<QMessageBox>([&text](QMessageBox& box) {
            text = box.text();
            box.button(QMessageBox::Ok)->click();
        });
        action();
        return text;
    }
};

class SoundWithDevice : public SoundWindow {
protected:
    void SetUp() override {
        ASSERT_FALSE(QMediaDevices::audioOutputs().isEmpty()) << "run under with_sound_server.sh";
        SoundWindow::SetUp();
    }
};

class SoundWithoutDevice : public SoundWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(QMediaDevices::audioOutputs().isEmpty()) << "run without a sound server";
        SoundWindow::SetUp();
    }
};

TEST_F(SoundWithDevice, TheMenuItemPlaysTheGraphWhileTheWindowWorksOnAndEscStopsIt) {
    ClickMenuItem(form->SoundItem);
    EXPECT_TRUE(form->SoundPlaying());
    const std::int32_t originY = OriginY;
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_NE(OriginY, originY) << "the window pans while the graph sounds";
    EXPECT_TRUE(form->SoundPlaying());
    Esc();
    EXPECT_FALSE(form->SoundPlaying());
}

TEST_F(SoundWithDevice, CtrlHStartsAndStopsTheSoundWhichAlsoEndsByItself) {
    CtrlH();
    EXPECT_TRUE(form->SoundPlaying());
    CtrlH();
    EXPECT_FALSE(form->SoundPlaying());
    CtrlH();
    ASSERT_TRUE(form->SoundPlaying());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->SoundPlaying(); }, 10000))
        << "three seconds of sound";
    CtrlH();
    EXPECT_TRUE(form->SoundPlaying()) << "and plays again";
}

TEST_F(SoundWithoutDevice, TheUserIsToldThereIsNoSoundDeviceAndTheWindowWorksOn) {
    const QString expected = "Звукът не е пуснат: компютърът няма устройство за звук.";
    EXPECT_EQ(BoxDuring([this] { CtrlH(); }), expected);
    EXPECT_FALSE(form->SoundPlaying());
    EXPECT_EQ(BoxDuring([this] { ClickMenuItem(form->SoundItem); }), expected);
    const std::int32_t originY = OriginY;
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_NE(OriginY, originY);
}

TEST_F(SoundWithoutDevice, AFormulaThatDoesNotParseIsNamedBeforeTheDeviceIsLookedFor) {
    Choose(form->ComboBox2, 1);
    Graphs[2].Formula = "2x";
    EXPECT_EQ(BoxDuring([this] { CtrlH(); }), "Грешка във формулата на Графика 2.");
}

} // namespace
