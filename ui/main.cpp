/*
 * Sends a command-line run off before any window exists, ends with code 1 when the display check
 * fails, and otherwise prepares the application, shows the form and runs the event loop.
 */
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "ui/app_icon.h"
#include "ui/command_line.h"
#include "ui/display.h"
#include "ui/form1.h"
#include "ui/qt_translations.h"

#include <QApplication>
#include <QLocale>

namespace {

// The separator of the user's regional settings, when it is one plain character.
char RegionalDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    // A comma passes; a separator outside printable ASCII, such as U+066B, falls back to the
    // point.
    if (point.size() == 1 && point[0].unicode() > ' ' && point[0].unicode() < 127)
        return char(point[0].unicode());
    return '.';
}

} // namespace

int main(int argc, char** argv) {
    if (IsCommandLineRun(argc, argv)) return RunCommandLine(argc, argv);
    if (!DisplayIsNamed(argv[0])) return 1;
    const auto application = OpenApplication(argc, argv);
    const auto translations = InstallQtTranslations(QLocale::system());
    SetApplicationIcon();
    QApplication::setApplicationDisplayName(QString::fromUtf8(ApplicationTitle));
    SetDecimalSeparator(RegionalDecimalSeparator());
    // Declared after application, so it is destroyed first: widgets must not outlive the
    // application object.
    TForm1 window;
    window.show();
    return application->exec();
}
