#include "platform/message_box.h"
#include "platform/numbers.h"
#include "ui/app_icon.h"
#include "ui/form1.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Without any of these Qt would only abort with a message about platform plugins.
bool HasDisplay() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

// The separator of the user's regional settings, when it is one plain character.
char RegionalDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point[0].unicode() > ' ' && point[0].unicode() < 127)
        return char(point[0].unicode());
    return '.';
}

} // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "grafiki: no display; run it in a desktop session, or headless with: "
                     "xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }
    QApplication application(argc, argv);
    SetApplicationIcon();
    QApplication::setApplicationDisplayName(QString::fromUtf8(ApplicationTitle));
    SetDecimalSeparator(RegionalDecimalSeparator());
    TForm1 window;
    window.show();
    return application.exec();
}
