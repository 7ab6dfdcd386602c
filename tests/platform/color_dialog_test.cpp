/*
 * Checks which colour TColorDialog starts on, what Execute returns and which colour the dialog
 * holds afterwards, first with answers installed through SetTestAnswer and then with a real
 * QColorDialog. The installed answer is static state rather than part of one dialog, so the
 * fixture clears it after a test, and ChooseFirst clears it once a known colour is in place. What
 * is installed when Execute runs therefore decides whether a test meets the real dialog.
 */
#include "platform/color_dialog.h"

#include "platform/message_box.h"

#include <QApplication>
#include <QColorDialog>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr TColor Red = RGBToColor(255, 0, 0);
constexpr TColor Teal = RGBToColor(0, 128, 128);

class ColorDialogTest : public testing::Test {
protected:
    // An answer left behind would reach the dialogs of later tests; clearing it here also covers a
    // test that a fatal assertion ends early.
    void TearDown() override { TColorDialog::SetTestAnswer({}); }
    // The dialog comes to start on a colour as it does for a person: that colour chosen in it.
    void ChooseFirst(TColor color) {
        TColorDialog::SetTestAnswer([color](TColor) { return std::optional<TColor>(color); });
        ASSERT_TRUE(dialog.Execute(nullptr));
        TColorDialog::SetTestAnswer({});
    }
    TColorDialog dialog;
};

TEST_F(ColorDialogTest, StartsOnItsColourAndKeepsOnlyAnOkChoice) {
    struct Case {
        const char* name;
        std::optional<TColor> answer;
        bool expectedResult;
        TColor expectedColor;
    };
    const Case cases[] = {
        {"OK", Teal, true, Teal},
        {"Cancel", std::nullopt, false, Red},
        {"OK on the same colour", Red, true, Red},
    };
    for (const Case& c : cases) {
        // One dialog serves all rows, so Red is chosen again first; otherwise the Teal kept by the
        // OK row would be the Cancel row's starting colour.
        ChooseFirst(Red);
        std::optional<TColor> startedOn;
        bool openWhileAsked = false;
        TColorDialog::SetTestAnswer([&](TColor initial) {
            startedOn = initial;
            openWhileAsked = ModalBoxOpen();
            return c.answer;
        });
        EXPECT_EQ(dialog.Execute(nullptr), c.expectedResult) << c.name;
        EXPECT_EQ(dialog.Color(), c.expectedColor) << c.name;
        EXPECT_EQ(startedOn, Red) << c.name;
        EXPECT_TRUE(openWhileAsked) << c.name;
        EXPECT_FALSE(ModalBoxOpen()) << c.name;
    }
}

TEST_F(ColorDialogTest, NotOpenedOverAnotherBox) {
    MessageRecorder messages;
    bool asked = false;
    TColorDialog::SetTestAnswer([&](TColor) -> std::optional<TColor> {
        asked = true;
        return Teal;
    });
    bool result = true;
    // Execute is called while the box of ShowMessage is open. The result starts as true, so only a
    // refusal can turn it false.
    messages.SetWhileOpen([&] { result = dialog.Execute(nullptr); });
    ShowMessage("Помощ");
    EXPECT_FALSE(result);
    EXPECT_FALSE(asked);
    EXPECT_EQ(dialog.Color(), clBlack);
}

TEST_F(ColorDialogTest, RealDialogStartsOnTheColourAndReturnsTheChoice) {
    struct Case {
        const char* name;
        bool accept;
        bool expectedResult;
        TColor expectedColor;
    };
    const Case cases[] = {{"OK", true, true, Teal}, {"Cancel", false, false, Red}};
    for (const Case& c : cases) {
        ChooseFirst(Red);
        QColor startedOn;
        // Execute blocks in the dialog's own event loop, so the timer is set beforehand and fires
        // inside that loop, when the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            startedOn = shown->currentColor();
            shown->setCurrentColor(ToQColor(Teal));
            if (c.accept)
                shown->accept();
            else
                shown->reject();
        });
        EXPECT_EQ(dialog.Execute(nullptr), c.expectedResult) << c.name;
        EXPECT_EQ(startedOn, ToQColor(Red)) << c.name;
        EXPECT_EQ(dialog.Color(), c.expectedColor) << c.name;
    }
}

} // namespace
