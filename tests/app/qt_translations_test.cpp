#include "app/qt_translations.h"

#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

// Qt's standard dialogs speak Bulgarian when the catalogue for the user's locale is installed, and
// English again once it is gone.
TEST(QtTranslations, StandardDialogsSpeakTheLocalesLanguage) {
    {
        const auto translations =
            InstallQtTranslations(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
        ASSERT_NE(translations, nullptr);
        QColorDialog colours;
        EXPECT_EQ(colours.windowTitle(), QString::fromUtf8("Избор на цвят"));
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok);
        EXPECT_EQ(box.button(QMessageBox::Ok)->text().remove('&'), QString::fromUtf8("Добре"));
    }
    QColorDialog colours;
    EXPECT_EQ(colours.windowTitle(), QString("Select Color"));
}
