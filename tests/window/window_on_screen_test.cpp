// The window opens on its screen: run on one 1920 x 1080 screen (full_hd_screen.json) at the scale
// factors 1, 1.5 and 2, which leave 1920 x 1080, 1280 x 720 and 960 x 540 logical pixels.
#include "tests/window/window_fixture.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

struct Placement {
    QSize screen;    // logical pixels
    QRect outer;     // the window's place and size, frame included
    bool columnFits; // the whole left column of controls shows, with no scroll bar
};

// Where the laid-out 214, 139, 890 x 656 does not fit, the window moves up (1280 x 720), and on a
// screen shorter than the window it also shrinks to the screen's height (960 x 540), where the
// column of controls, 593 pixels tall, can't show whole: it scrolls.
const Placement Placements[] = {
    {{1920, 1080}, {214, 139, 890, 656}, true},
    {{1280, 720}, {214, 64, 890, 656}, true},
    {{960, 540}, {70, 0, 890, 540}, false},
};

const Placement* PlacementFor(QSize screen) {
    for (const Placement& placement : Placements)
        if (placement.screen == screen) return &placement;
    return nullptr;
}

using WindowOnScreenTest = WindowFixture;

TEST_F(WindowOnScreenTest, OpensWithinTheAvailableArea) {
    const QRect area = form->screen()->availableGeometry();
    const Placement* expected = PlacementFor(area.size());
    ASSERT_NE(expected, nullptr) << "run with full_hd_screen.json and QT_SCALE_FACTOR 1, 1.5 or 2; "
                                 << "screen is " << area.width() << " x " << area.height();
    const QRect outer = form->frameGeometry();
    EXPECT_EQ(outer, expected->outer)
        << outer.x() << ", " << outer.y() << ", " << outer.width() << " x " << outer.height();
    EXPECT_TRUE(area.contains(outer));
    // The plot area follows the window's size as on any resize.
    EXPECT_EQ(form->rav->Height(), form->Height() - 35);
    EXPECT_EQ(form->rav->Width(), form->Width() - form->rav->Left() - 20);
    // Every control shows on the screen as laid out, or, where the column can't show whole, once
    // the column is scrolled to it; the plot area stays beside the column and its scroll bar.
    EXPECT_EQ(form->ControlColumn->verticalScrollBar()->isVisible(), !expected->columnFits);
    EXPECT_EQ(form->rav->Left(), form->ControlColumn->geometry().right() + 1);
    const QRect column(form->ControlColumn->viewport()->mapToGlobal(QPoint(0, 0)),
                       form->ControlColumn->viewport()->size());
    for (QWidget* control :
         form->ControlColumn->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisible()) continue;
        if (!expected->columnFits) form->ControlColumn->ensureWidgetVisible(control, 0, 0);
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        EXPECT_TRUE(area.contains(onScreen) && column.contains(onScreen))
            << control->metaObject()->className() << " at " << control->x() << ", " << control->y();
    }
    EXPECT_TRUE(
        area.contains(QRect(form->Button10->mapToGlobal(QPoint(0, 0)), form->Button10->size())));
}

} // namespace
