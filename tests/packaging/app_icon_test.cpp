// The window icon comes from the program's own resources, linked in through the window library.
#include "ui/app_icon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QSize>

#include <gtest/gtest.h>

TEST(AppIcon, SetsTheIconInEveryWindowSizeAndTheDesktopEntry) {
    SetApplicationIcon();

    const QList<QSize> sizes = QGuiApplication::windowIcon().availableSizes();
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side << "x" << side << " is missing";
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(GRAFIKI_APP_ID));
}
