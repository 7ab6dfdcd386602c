#pragma once

#include <QLocale>
#include <QTranslator>
#include <memory>

// Installs Qt's own translations for locale (the texts of its standard dialogs and buttons), so
// that a colour dialog or a message box speaks the user's language. They stay installed while the
// returned translator lives; without a catalogue for the locale, Qt's English texts remain.
std::unique_ptr<QTranslator> InstallQtTranslations(const QLocale& locale);
