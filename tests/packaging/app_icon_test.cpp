// The window icon comes from the program's own resources, linked in through the window library.
#include "app/app_icon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QSize>

#include <gtest/gtest.h>

TEST(AppIcon, SetsTheIconInEveryWindowSizeAndTheDesktopEntry) {
    SetApplicationIcon();

    const QIcon icon = QGuiApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side << "x" << side << " is missing";
        EXPECT_EQ(icon.pixmap(QSize(side, side)).size(), QSize(side, side)) << side;
    }
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(GRAFIKI_APP_ID));
}

// Each size is read when asked for: a size between two is the larger one scaled down, never
// larger than asked; beyond the largest, the largest; and a disabled icon still has its pixels.
TEST(AppIcon, PixmapsOfAnySizeAndModeComeFromTheNearestSize) {
    SetApplicationIcon();
    const QIcon icon = QGuiApplication::windowIcon();
    EXPECT_EQ(icon.pixmap(QSize(40, 40)).size(), QSize(40, 40));
    EXPECT_EQ(icon.pixmap(QSize(40, 20)).size(), QSize(20, 20));
    EXPECT_EQ(icon.pixmap(QSize(1000, 1000)).size(), QSize(256, 256));
    EXPECT_EQ(icon.actualSize(QSize(1000, 1000)), QSize(256, 256));
    const QImage disabled = icon.pixmap(QSize(48, 48), QIcon::Disabled).toImage();
    ASSERT_EQ(disabled.size(), QSize(48, 48));
    EXPECT_NE(disabled, icon.pixmap(QSize(48, 48)).toImage());
}
