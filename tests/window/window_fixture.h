#pragma once
// A fresh main window for each test, as at program start, with the comma as decimal separator (the
// settings the program is made for). WindowFixture records the message boxes instead of showing
// them; RealBoxesFixture lets them open and answers them as a person would.

#include "accessibility/window_accessibility.h"
#include "box_answerer.h"
#include "document/display_options.h"
#include "numbers/numbers.h"
#include "platform/message_box.h"
#include "window/form1.h"
#include "window/window_plot.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

// Puts the plot state back to its zeroed start, as a new process would have it.
inline void ResetPlotState() {
    WindowWork = Work{};
    DragX = DragY = 0;
    PrevY = 0;
    Dragging = false;
    WindowCurves.Values = {};
    // Each window starts as at a new installation, whatever a test before chose.
    KeepDisplayOptions({});
}

// The window's view and the plot area's canvas, as the plot draws with them.
inline Extended ToPixelX(double x) {
    return WindowWork.View.ToPixelX(x);
}
inline Extended ToPixelY(double y) {
    return WindowWork.View.ToPixelY(y);
}
inline double MinX() {
    return WindowWork.View.MinX();
}
inline double MaxX() {
    return WindowWork.View.MaxX();
}
inline double MinY() {
    return WindowWork.View.MinY();
}
inline double MaxY() {
    return WindowWork.View.MaxY();
}
inline int TextW(const std::string& s) {
    return Form1->rav->Canvas().TextWidth(s);
}
inline int TextH() {
    return Form1->rav->Canvas().TextHeight();
}
// What a menu offers, as a person sees it: each visible item's text and its shortcut.
inline QStringList ShownItems(const QMenu& menu) {
    QStringList items;
    for (QAction* action : menu.actions())
        if (action->isVisible() && !action->isSeparator())
            items << action->text() + " " + action->shortcut().toString();
    return items;
}
inline void ForgetSamples() {
    WindowCurves.ForgetSamples();
}
inline std::uint64_t CurvesReused() {
    return WindowCurves.CurvesReused();
}

class WindowSetup : public testing::Test {
protected:
    void SetUp() override {
        SetDecimalSeparator(',');
        ResetPlotState();
        form = std::make_unique<TForm1>();
        MakeAccessible(*form);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }
    void TearDown() override { form.reset(); }

    // Redraws started by what `action` does, pending events included.
    template <class Action>
    std::uint64_t RedrawsDuring(Action&& action) {
        QCoreApplication::processEvents();
        const std::uint64_t before = RedrawCount();
        action();
        QCoreApplication::processEvents();
        return RedrawCount() - before;
    }

    // The message of the error a redraw ends with, or empty.
    static std::string RedrawError() {
        try {
            Redraw();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return {};
    }

    std::unique_ptr<TForm1> form;
};

class WindowFixture : public WindowSetup {
protected:
    void SetUp() override {
        WindowSetup::SetUp();
        messages.Clear();
    }

    MessageRecorder messages;
};

class RealBoxesFixture : public WindowSetup {
protected:
    void SetUp() override {
        WindowSetup::SetUp();
        boxes.Clear();
    }

    BoxAnswerer boxes;
};
