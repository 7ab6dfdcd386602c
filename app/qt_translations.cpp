/*
 * Loads Qt's base catalogue for a locale and installs it on the application object, which must
 * already exist.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

std::unique_ptr<QTranslator> InstallQtTranslations(const QLocale& locale) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    // Qt takes no ownership of the translator; its destructor uninstalls it.
    QCoreApplication::installTranslator(translator.get());
    return translator;
}
