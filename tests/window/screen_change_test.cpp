// The window moved between two screens, one of device pixel ratio 1 and one of 2 (the off-screen
// platform configured with two_screens.json): the picture is drawn again at each screen's ratio.
#include "tests/plot/picture.h"
#include "tests/window/window_fixture.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

class ScreenChangeTest : public WindowFixture {
protected:
    // Moves the window onto the screen and waits for the plot area's picture to follow.
    void MoveTo(const QScreen* screen) {
        form->move(screen->geometry().topLeft() + QPoint(100, 50));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return Picture().devicePixelRatio() == screen->devicePixelRatio() &&
                   form->rav->devicePixelRatio() == screen->devicePixelRatio();
        }));
        QCoreApplication::processEvents();
    }
};

TEST_F(ScreenChangeTest, MovingToAScreenWithAnotherRatioRedrawsAtIt) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "run with the platform configured by two_screens.json";
    ASSERT_EQ(screens[1]->devicePixelRatio(), 2);
    ASSERT_EQ(form->screen(), screens[0]);
    const QImage plain = Picture().copy();
    ASSERT_EQ(plain.devicePixelRatio(), 1);

    const std::uint64_t redraws = RedrawsDuring([&] { MoveTo(screens[1]); });
    EXPECT_GE(redraws, 1u);
    ASSERT_EQ(Picture().devicePixelRatio(), 2);
    ASSERT_EQ(Picture().size(), plain.size() * 2);
    // Drawn, not only resized: every logical pixel of an axis is two by two device pixels.
    for (int x = 0; x < plain.width(); ++x)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                ASSERT_EQ(PixelAt(2 * x + dx, 2 * OriginY + dy), clBlack) << "column " << x;

    MoveTo(screens[0]);
    ASSERT_EQ(Picture().devicePixelRatio(), 1);
    EXPECT_EQ(Picture(), plain);
}

} // namespace
