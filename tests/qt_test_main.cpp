// GoogleTest main for tests that need Qt: the application object lives for the whole run. Tests
// never need a display: the off-screen platform is the default, also when the test list is read,
// with one screen large enough for the laid-out window at the scale factors tested (up to 2). They
// run in the C locale, whatever the machine is set to, and keep their settings (the files used
// last, the display options, the work kept unsaved) in a folder of their own, never reading or
// writing the user's.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" GRAFIKI_TEST_SCREEN);
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // Work never saved is kept in the state folder.
    qputenv("XDG_STATE_HOME", settings.filePath("state").toUtf8());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
