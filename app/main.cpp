#include "accessibility/window_accessibility.h"
#include "app/app_icon.h"
#include "app/display.h"
#include "app/qt_translations.h"
#include "cli/arguments.h"
#include "cli/run.h"
#include "platform/message_box.h"
#include "platform/regional_separator.h"
#include "window/form1.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    if (IsCommandLineRun(argc, argv))
        return RunCommandLine(argc, argv, [argv] { return OpenOffScreenApplication(argv); });
    const std::optional<WindowArguments> arguments = ReadWindowArguments(argc, argv);
    if (!arguments) return 1;
    if (!DisplayIsNamed(argv[0])) return 1;
    const auto application = OpenApplication(argc, argv);
    const auto translations = InstallQtTranslations(QLocale::system());
    SetApplicationIcon();
    QApplication::setApplicationDisplayName(QString::fromUtf8(ApplicationTitle));
    UseRegionalDecimalSeparator();
    TForm1 window;
    MakeAccessible(window);
    // `grafiki FILE` starts with that lesson; a file that is not one leaves the start-up work. The
    // display options named beside it are drawn over the kept ones, or the lesson's.
    if (arguments->display.Any())
        RunHandler([&] { window.ShowDisplayRequest(arguments->display); });
    if (arguments->lesson)
        RunHandler([&] { window.OpenLesson(*arguments->lesson, arguments->display); });
    window.show();
    return application->exec();
}
